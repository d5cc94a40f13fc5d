#pragma once
// The main menu: a strip of three pages side by side (events, level map, shop) that switches by the
// navigation buttons, by swipe and on request, the navigation bar with its sliding highlight, and the top
// bar on a sub-canvas of its own. Opened afresh it plays its intro: the top bar, map and navigation slide
// in with input held, then the daily prize, the game-start offer and, at level 5, the events-page lesson
// are queued one after another.
//
// The pages are nested templates; a page's class derives from SubUI_Main_Page to be initialised when the
// strip comes to rest on it, and the map page's from SubUI_Main_MapLevel_Seam too. The map page object
// carries the animator of "MapLevel_In", on which the intro ends.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_SuperimpositionParentScroll.h"
#include "meta/SubUI_TopInfo.h"

// A page of the main menu's strip.
QIV_ENUM_NAMES(UI_Main_E_SubUIType, PersonalData, MapLevel, Shop, End)

class SubUI_Main_Page {
  public:
    virtual ~SubUI_Main_Page() = default;
    // The strip has come to rest on the page.
    virtual void Init() = 0;
};

// One navigation button's icon and its two looks.
struct UI_Main_MenuButtonInfo {
    qiv::WeakRef<qiv::Image> m_UImg_Icon;
    std::string m_Sprite_Normal;
    std::string m_Sprite_Select;
};
QIV_TEMPLATE_FIELDS(UI_Main_MenuButtonInfo, m_UImg_Icon, m_Sprite_Normal, m_Sprite_Select)

class UI_Main : public qiv::Component, public UI_Main_Seam {
    QIV_COMPONENT(UI_Main)

  public:
    using E_SubUIType = UI_Main_E_SubUIType;
    using MenuButtonInfo = UI_Main_MenuButtonInfo;

    static constexpr float kInitDelay = 0.5f;  // from a switch to the page's initialisation
    static constexpr float kMoveTime = 0.8f;
    static constexpr float kNavButtonY = -89;
    static constexpr float kNavBarY = -142;
    static constexpr float kHighlightY = -140;
    static constexpr float kHighlightHeight = 246;

    // ---- Set in the template ----
    qiv::WeakRef<qiv::Canvas> m_SubCanvas_TopInfo;
    qiv::WeakRef<SubUI_TopInfo> m_Script_TopInfo;
    qiv::WeakRef<Qiv_SuperimpositionParentScroll> m_ScrollRect_About;
    qiv::WeakRef<qiv::GameObject> m_URTrans_AboutScrollContent;
    qiv::WeakRef<qiv::GameObject> m_URTrans_SelectBackground;
    // The navigation bar's animator; its object (the seam's m_Animator_Navigation) holds the buttons.
    qiv::WeakRef<qiv::Animator> m_Animator_NavigationBar;
    std::vector<qiv::WeakRef<qiv::GameObject>> m_Array_SubUIGObj;   // by page type
    std::vector<qiv::WeakRef<qiv::Animator>> m_Array_MenuAnimator;  // one per navigation button
    std::vector<MenuButtonInfo> m_Array_MenuButtonInfo;
    std::vector<qiv::WeakRef<qiv::GameObject>> m_Array_NavigationBar;
    qiv::WeakRef<qiv::GameObject> m_UGObj_NewEvent;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Lv12;
    qiv::WeakRef<qiv::GameObject> redPoint;

    // ---- State ----
    qiv::WeakRef<Qiv_Adaptation> m_Script_Adaptation;
    std::array<bool, 3> layerEnable{false, true, true};
    int layerEnableCount = 0;
    std::vector<int> SubUITypeMapping;
    int m_E_SubUIType = static_cast<int>(E_SubUIType::End);  // the strip position shown
    bool isOpenDynamicStrategyUI = false;

    static UI_Main* GetInstance();

    // UI_Main_Seam.
    E_SubUIType GetSubUIType() const override { return static_cast<E_SubUIType>(m_E_SubUIType); }
    // The navigation buttons' tap (the page type is given per button in the template); a type without a
    // page is ignored.
    void OnClick_Menu(E_SubUIType type) override;
    SubUI_Main_MapLevel_Seam* GetMapLevel() override;
    qiv::GameObject* GetTopInfo() override;

    // Switches to a strip position (a page type with isMapping).
    void ToSubUI(int page, bool isPlayMoveAni, bool isMapping);
    void EventFunc_AboutScrollViewMove();
    bool isShowEventLayer() const { return true; }

    // Screen hooks.
    void ReadyInUI(qiv::ValueList& args);
    void UpdateUI() {}
    void SuccessInUI() {}

    void Awake() override;
    void OnEnable() override;
    // The menu is reachable from its creation on, before its first showing.
    void OnCloned(const qiv::CloneMap& map) override;

    // The strip's resting x for a position.
    float RestingX(int position) const;
    float Width() const;
    float Height() const;

    QIV_FIELDS(UI_Main, m_SubCanvas_TopInfo, m_Script_TopInfo, m_ScrollRect_About,
               m_URTrans_AboutScrollContent, m_URTrans_SelectBackground, m_Animator_NavigationBar,
               m_Array_SubUIGObj, m_Array_MenuAnimator, m_Array_MenuButtonInfo, m_Array_NavigationBar,
               m_UGObj_NewEvent, m_UGObj_Lv12, redPoint)
    QIV_HANDLERS(UI_Main, ReadyInUI, UpdateUI, SuccessInUI, OnClick_Menu, EventFunc_AboutScrollViewMove)

  private:
    void Layout();
    void InitPage(int position);
    void SetButtonLook(int type, bool selected);
    void OnScrollMoveEnd(const qiv::ValueList& args);
    void OnUnlockNewTheme(const qiv::ValueList& args);
    qiv::Animator* MapAnimator() const;
    void EndIntro();
    // The daily prize, then the game-start offer.
    void QueueGreetings();
    bool created_ = false;
};
