#pragma once
// The screen component every screen template carries beside the screen's own class: its type, kind and place
// in the back-chain, its in and out animations, its sub-canvases, and the hooks through which the screen
// manager reaches the screen's handlers (bound in the template, by convention ReadyInUI, SuccessInUI,
// SuccessOutUI, UpdateUI and UpdateBackground).
//
// The animation waits run on the screen's own object. When it is deactivated or destroyed before a wait ends,
// the Animation mask reason is cleared at that moment and the shown hook is not called; the end of a close
// still runs once (the closed hook only while the screen is not being destroyed, the hide only while the
// screen was not opened again meanwhile).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Routine.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Qiv_UIHelper.h"

// An event whose listeners take the open's argument list.
class Qiv_Component_UIEvent : public qiv::Event<qiv::ValueList&> {};

class Qiv_Component_UI : public qiv::Component {
    QIV_COMPONENT(Qiv_Component_UI)

  public:
    Qiv_Manager_UI::E_UIKinds m_E_UIKinds{};
    qiv::WeakRef<qiv::Animator> m_Animator_UI;
    std::string m_Str_InUIAnimationName;
    std::string m_Str_OutUiAnimationName;
    Qiv_UIHelper::E_UIType m_E_UiType = Qiv_UIHelper::E_UIType::None;
    Qiv_UIHelper::E_UIType m_E_PrevUiType = Qiv_UIHelper::E_UIType::None;
    std::vector<bool> m_List_IsActive;
    std::vector<Qiv_Manager_UI::Qiv_SubUI_Info> m_List_SubCanvasInfo;
    Qiv_Component_UIEvent m_ClickedEvent_ReadyInUI;
    qiv::Event<> m_ClickedEvent_SuccessInUI;
    qiv::Event<> m_ClickedEvent_SuccessOutUI;
    qiv::Event<> m_ClickedEvent_UpdateUI;
    qiv::Event<> m_ClickedEvent_UpdateBackground;
    qiv::Event<> m_ClickedEvent_AndroidBack;

    // Starts the in-animation: the first pose holds for two frames, then the clip plays and the shown hook
    // follows its length. False when there is none.
    bool PlayAnimation_In();
    // Starts the out-animation; the end-of-close steps follow its length. False when there is none.
    bool PlayAnimation_Out();
    // Full screens only: the background hook when the template binds one, else the shared background 0.
    void UpdateBackground();

    void OnAnimationStateExit_InUI(float time);
    void OnAnimationStateExit_InUI();
    void OnAnimationStateExit_SuccessOutUI(float time);
    void OnAnimationStateExit_SuccessOutUI();

    void OnEnable() override;

    // Set by the manager on an instance it is about to destroy: its hooks are not called any more.
    bool m_Bool_Discarded = false;
    // Counts the opens of this screen; an out-animation ends without hiding a screen opened again meanwhile.
    int m_Int_OpenCount = 0;
    // While an in- or out-animation wait is pending (a wait that cannot start, the object being inactive,
    // ends at once).
    bool IsAnimationPending() const { return m_Bool_Animating; }

    QIV_FIELDS(Qiv_Component_UI, m_E_UIKinds, m_Animator_UI, m_Str_InUIAnimationName, m_Str_OutUiAnimationName,
               m_E_UiType, m_E_PrevUiType, m_List_SubCanvasInfo, m_ClickedEvent_ReadyInUI,
               m_ClickedEvent_SuccessInUI, m_ClickedEvent_SuccessOutUI, m_ClickedEvent_UpdateUI,
               m_ClickedEvent_UpdateBackground, m_ClickedEvent_AndroidBack)

  private:
    bool m_Bool_Animating = false;
    // The end of a close after the out-animation: closed hook, next queued pop-up, hide, top shown again.
    void FinishClose(int openCount);
    static void ShowBackground(int id);
};
