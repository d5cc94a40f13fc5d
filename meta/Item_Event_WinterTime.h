#pragma once
// One card of the events page: a theme pack's title, picture, progress and lock, its free-entry countdown
// (refreshed once a second), its entry price (coins or a rewarded video), the claim of a complete pack's
// chest, and the entry into the pack: the details screen of an ordinary pack or the mini-game's screen.
//
// The pack record (Qiv_LocalData::GetLevelBag) is fetched afresh at every use: the reference it returns
// ends when another pack's record is created.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_WipesLight.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

// What the play button does.
enum class Item_Event_WinterTime_State : std::int32_t { Free = 0, ReceiveChest = 1, ReadConfig = 2 };

class Item_Event_WinterTime : public qiv::Component {
    QIV_COMPONENT(Item_Event_WinterTime)

  public:
    using State = Item_Event_WinterTime_State;
    using ThemeInfo = SubUI_Main_PersonalData_ThemeInfo;

    static constexpr std::int64_t kDay = 86400;

    // ---- Set in the template (those marked optional may be empty) ----
    qiv::WeakRef<qiv::Image> m_UImg_Background;
    qiv::WeakRef<qiv::Text> m_UTxMP_Title;
    qiv::WeakRef<qiv::Text> m_UTxMP_Des;          // optional
    qiv::WeakRef<qiv::Text> m_UTxMP_PuzzleCount;  // optional
    qiv::WeakRef<qiv::Text> m_UTxMP_Progress;     // optional
    qiv::WeakRef<qiv::Text> m_UTxMP_BtnDes;
    qiv::WeakRef<qiv::Text> m_UTxMP_Time;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Tag;
    qiv::WeakRef<qiv::GameObject> m_UGObj_New;
    qiv::WeakRef<qiv::Text> m_UTxMp_Free;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Time;
    qiv::WeakRef<qiv::GameObject> m_UGObj_CoinIcon;
    qiv::WeakRef<qiv::Image> m_UImg_Progress;  // optional
    qiv::WeakRef<qiv::GameObject> m_UGObj_AdIcon;
    qiv::WeakRef<qiv::SkeletonAnimation> m_SkeletonGraphic_Ok;  // optional
    std::shared_ptr<qiv::Material> grayMaterial;
    qiv::WeakRef<qiv::Image> playBtnBackground;
    qiv::WeakRef<qiv::Image> playBtn;
    qiv::WeakRef<qiv::GameObject> lockContent;
    qiv::WeakRef<qiv::GameObject> priceContent;
    qiv::WeakRef<qiv::Image> freeTagImg;
    qiv::WeakRef<qiv::Animator> myAnimator;
    qiv::WeakRef<Qiv_WipesLight> wipesLight;
    std::vector<std::string> freeTagSps;  // [0] free period, [1] next free entry
    std::vector<std::shared_ptr<qiv::Material>> m_FontMaterial;  // [0] ordinary packs, [1] mini-games

    // ---- State ----
    std::shared_ptr<ThemeInfo> themeInfo;  // shared with the page
    State state = State::Free;

    void InitData(std::shared_ptr<ThemeInfo> info);
    void UpdateChestProgress();
    void UpdateTime();
    void UpdateButton(bool isFree);
    void ToGame(bool isFree);
    // Bound to the play button.
    void OnClick_Play();

    // The coin price of the rest of the pack: the whole count scaled by the levels still to play, rounded
    // up; a pack with no level count costs its whole count.
    static int Price(const ThemeInfo& info, int levelIndex);
    // The current local time in whole seconds, as the pack records store it.
    static std::int64_t Now();

    void Awake() override;
    void OnEnable() override;

    QIV_FIELDS(Item_Event_WinterTime, m_UImg_Background, m_UTxMP_Title, m_UTxMP_Des, m_UTxMP_PuzzleCount,
               m_UTxMP_Progress, m_UTxMP_BtnDes, m_UTxMP_Time, m_UGObj_Tag, m_UGObj_New, m_UTxMp_Free,
               m_UGObj_Time, m_UGObj_CoinIcon, m_UImg_Progress, m_UGObj_AdIcon, m_SkeletonGraphic_Ok,
               grayMaterial, playBtnBackground, playBtn, lockContent, priceContent, freeTagImg, myAnimator,
               wipesLight, freeTagSps, m_FontMaterial)
    QIV_HANDLERS(Item_Event_WinterTime, OnClick_Play)

  private:
    bool IsNormal() const;
    bool IsComplete(const Qiv_LocalData::LevelBag& record) const;
    std::shared_ptr<qiv::Material> ownMaterial_;  // the play button's material from the template
    bool awake_ = false;
};
