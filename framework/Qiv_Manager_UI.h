#pragma once
// The screen manager: one registered screen per type, the back-chain of open screens, sorting orders by kind,
// the pop-up queue, and the lifecycle hooks of each screen's Qiv_Component_UI.
//
// The chain's top is m_E_TopInUIType; each screen's m_E_PrevUiType names the screen below it, down to None.
// Opening a full screen (kind UI) hides the chain down to and including the previous full screen; closing it
// shows that part again. Hooks run inside the open and close calls and may open or close screens themselves.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Shop, E_UIKinds::UI, {});
//   Qiv_Manager_UI::GetInstance().CloseTopInUI();
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Canvas.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_UIHelper.h"

class Qiv_Component_UI;

class Qiv_Manager_UI : public qiv::EngineSystem {
  public:
    using E_UIType = Qiv_UIHelper::E_UIType;

    // The stacking class of an open; a screen's canvas sorts at kind x 5.
    enum class E_UIKinds : std::int32_t { UI = 1, PopUi = 2, SubPopUI = 3, SystemUI = 4, BlurUI = 5, HelpUI = 100 };

    struct CachePopupInfo {
        E_UIType e_UIType = E_UIType::None;
        E_UIKinds e_UIKinds = E_UIKinds::PopUi;
        qiv::ValueList args;
    };

    // A canvas inside a screen and its sorting offset above the screen's own order.
    struct Qiv_SubUI_Info {
        qiv::WeakRef<qiv::Canvas> m_Canvas;
        std::int32_t m_Layer = 0;
    };

    // Created on first use (it finds the scene's canvases then) and alive as long as the engine.
    static Qiv_Manager_UI& GetInstance();
    Qiv_Manager_UI();

    // The registry entry of a screen: stores the component under the type and sets its m_E_UiType.
    void Register(E_UIType type, Qiv_Component_UI* component);

    void OpenUI(E_UIType type, E_UIKinds kind, qiv::ValueList args = {});
    // As OpenUI, but the ready hook and the in-animation run also when the screen is already in the chain.
    void RetryOpenUI(E_UIType type, E_UIKinds kind, qiv::ValueList args = {});
    // Clears the chain unless the type is in it, then opens it as kind UI.
    void OpenRootUI(E_UIType type, qiv::ValueList args = {});
    // Queues a pop-up; it opens at once when no queued pop-up is pending, else at a later close.
    void OpenCachePopup(E_UIType type, E_UIKinds kind, qiv::ValueList args = {});
    void CloseTopInUI();
    // Takes a screen out of the chain and hides it, without sound, animation or hook.
    void CloseUI(E_UIType type);
    // Whether the type is in the chain.
    bool IsSameUI(E_UIType type) const;
    // Hides every screen of the chain from the top down; the chain is then empty.
    void Clear();
    // Opens the screen below the type (with its stored kind, no arguments) and returns its type; None when
    // the type is not in the chain or has nothing below it.
    E_UIType PopUI(E_UIType type);
    // The registered component of a type; null when there is none.
    Qiv_Component_UI* GetComponentUI(E_UIType type) const;
    E_UIType GetTopInUIType() const { return m_E_TopInUIType; }
    void ShowSubUI(qiv::Canvas* canvas);
    void HideSubUI(qiv::Canvas* canvas);

    // The steps open and close are made of.
    void ShowComponentUI(E_UIType type);
    void HideComponentUI(E_UIType type);
    void PopCachePopup();

    std::map<E_UIType, qiv::WeakRef<Qiv_Component_UI>> m_Dict_UIComponent;
    E_UIType m_E_TopInUIType = E_UIType::None;
    // The arguments of the last open; the opened screen's ready hook receives this list itself.
    qiv::ValueList m_List_TmpArgs;
    std::int32_t m_CachePopupCursor = 0;
    std::vector<CachePopupInfo> m_List_CachePopup;
    // "Canvas_UIs/Safe Area", the parent of every screen but blur-kind ones.
    qiv::WeakRef<qiv::GameObject> m_Canvas_UIs;
    // "Canvas_Blur/Safe Area", the parent of blur-kind screens.
    qiv::WeakRef<qiv::GameObject> m_Canvas_BlurUIs;
    // The adaptations of the two safe areas; screens call them when they are created.
    qiv::WeakRef<Qiv_Adaptation> m_Adaptation_UIs;
    qiv::WeakRef<Qiv_Adaptation> m_Adaptation_BlurUIs;

  private:
    // Whether the type can be opened: registered, or the tutorial with its template. Logs the refusal.
    bool CanOpen(E_UIType type) const;
    void TOpenUI(E_UIType type, E_UIKinds kind, bool isRetry, qiv::ValueList args);
    void SetUIParent(Qiv_Component_UI* component, qiv::GameObject* parent);
    // The tutorial's fresh instance from its template; false (logged) when the template is missing.
    bool RecreateGameGuide();
    void SetBlurCanvasActive(bool active);
    static void PlayEffect(const char* name);
    static void ShowBlur();
    static void HideBlur();
};

QIV_TEMPLATE_FIELDS(Qiv_Manager_UI::Qiv_SubUI_Info, m_Canvas, m_Layer)
QIV_ENUM_NAMES(Qiv_Manager_UI::E_UIKinds, UI, PopUi, SubPopUI, SystemUI, BlurUI, HelpUI)
