#include "framework/Qiv_Component_UI.h"

#include "engine/template/Registry.h"
#include "framework/Background.h"
#include "framework/Canvas_Mask.h"
#include "framework/Tool.h"

namespace {

constexpr auto kAnimationMask = Canvas_Mask::E_MaskType::Animation;

}  // namespace

bool Qiv_Component_UI::PlayAnimation_In() {
    qiv::Animator* animator = m_Animator_UI.get();
    if (!animator || m_Str_InUIAnimationName.empty()) return false;
    animator->SetEnabled(true);
    animator->Play(m_Str_InUIAnimationName, 0);
    animator->SetSpeed(0);  // the first pose holds for two frames
    qiv::WeakRef<Qiv_Component_UI> self(this);
    m_Bool_Animating = true;
    Tool::IE_WaitFrameFunc(
        this,
        [self] {
            if (!self) return;
            if (qiv::Animator* a = self->m_Animator_UI.get()) {
                a->transform().SetLocalScale({1, 1, 1});
                a->SetSpeed(1);
            }
            self->OnAnimationStateExit_InUI(Tool::GetLengthByName(self->m_Animator_UI.get(),
                                                                  self->m_Str_InUIAnimationName));
        },
        {.onCancel =
             [self] {
                 // Cut short: the pose is let go, so the screen is not frozen on its first frame when shown
                 // again.
                 if (!self) return;
                 self->m_Bool_Animating = false;
                 if (qiv::Animator* a = self->m_Animator_UI.get()) {
                     a->transform().SetLocalScale({1, 1, 1});
                     a->SetSpeed(1);
                 }
             },
         .mask = kAnimationMask});
    return true;
}

void Qiv_Component_UI::OnAnimationStateExit_InUI(float time) {
    qiv::WeakRef<Qiv_Component_UI> self(this);
    m_Bool_Animating = true;
    // The hold clears the Animation reason before the shown hook, or at the moment the wait is cut short.
    Tool::IE_DelayTimeFunc(
        this, time,
        [self] {
            if (!self) return;
            self->m_Bool_Animating = false;
            self->OnAnimationStateExit_InUI();
            if (self)
                if (qiv::Animator* a = self->m_Animator_UI.get()) a->SetEnabled(false);
        },
        {.onCancel =
             [self] {
                 if (self) self->m_Bool_Animating = false;
             },
         .mask = kAnimationMask});
}

void Qiv_Component_UI::OnAnimationStateExit_InUI() {
    m_ClickedEvent_SuccessInUI.Invoke();
}

bool Qiv_Component_UI::PlayAnimation_Out() {
    qiv::Animator* animator = m_Animator_UI.get();
    if (!animator || m_Str_OutUiAnimationName.empty()) return false;
    animator->SetEnabled(true);
    animator->Play(m_Str_OutUiAnimationName, 0);
    OnAnimationStateExit_SuccessOutUI(Tool::GetLengthByName(animator, m_Str_OutUiAnimationName));
    return true;
}

void Qiv_Component_UI::OnAnimationStateExit_SuccessOutUI(float time) {
    qiv::WeakRef<Qiv_Component_UI> self(this);
    const int openCount = m_Int_OpenCount;
    auto finish = [self, openCount] {
        if (self) self->FinishClose(openCount);
    };
    m_Bool_Animating = true;
    // Cut short by a hide or a destruction, the end of the close still runs, at that moment.
    Tool::IE_DelayTimeFunc(this, time, finish, {.onCancel = finish, .mask = kAnimationMask});
}

void Qiv_Component_UI::OnAnimationStateExit_SuccessOutUI() {
    Tool::SetCanClick(kAnimationMask, true);
    FinishClose(m_Int_OpenCount);
}

void Qiv_Component_UI::FinishClose(int openCount) {
    m_Bool_Animating = false;
    qiv::WeakRef<Qiv_Component_UI> self(this);
    const bool destroyed = m_Bool_Discarded || gameObject()->destroying();
    Qiv_Manager_UI& manager = Qiv_Manager_UI::GetInstance();
    if (!destroyed) m_ClickedEvent_SuccessOutUI.Invoke();
    manager.PopCachePopup();
    if (!self) return;
    // Opened again by the closed hook or by the queued pop-up: it stays as that open left it.
    const bool reopened = m_Int_OpenCount != openCount;
    const bool registered = manager.GetComponentUI(m_E_UiType) == this;
    // Cut short by a hide, the screen is out of sight already: hiding it again would lose its recorded
    // sub-canvases.
    if (registered && !destroyed && !reopened && gameObject()->activeSelf()) manager.HideComponentUI(m_E_UiType);
    if (!self) return;
    if (reopened) return;
    if (manager.m_E_TopInUIType != Qiv_UIHelper::E_UIType::None && m_E_UIKinds == Qiv_Manager_UI::E_UIKinds::UI)
        manager.ShowComponentUI(manager.m_E_TopInUIType);
    if (self)
        if (qiv::Animator* a = m_Animator_UI.get()) a->SetEnabled(false);
}

void Qiv_Component_UI::ShowBackground(int id) {
    if (Background* background = Background::GetInstance()) background->ChangeBackground(id);
}

void Qiv_Component_UI::UpdateBackground() {
    if (m_E_UIKinds != Qiv_Manager_UI::E_UIKinds::UI) return;
    if (m_ClickedEvent_UpdateBackground.GetPersistentEventCount() > 0)
        m_ClickedEvent_UpdateBackground.Invoke();
    else
        ShowBackground(0);
}

void Qiv_Component_UI::OnEnable() {
    UpdateBackground();
}

namespace {

using Self = Qiv_Component_UI;
[[maybe_unused]] const bool registered = [] {
    qiv::RegisterComponent<Self>()
        .Handler("OnAnimationStateExit_InUI", static_cast<void (Self::*)()>(&Self::OnAnimationStateExit_InUI))
        .Handler("OnAnimationStateExit_InUI", static_cast<void (Self::*)(float)>(&Self::OnAnimationStateExit_InUI))
        .Handler("OnAnimationStateExit_SuccessOutUI",
                 static_cast<void (Self::*)()>(&Self::OnAnimationStateExit_SuccessOutUI))
        .Handler("OnAnimationStateExit_SuccessOutUI",
                 static_cast<void (Self::*)(float)>(&Self::OnAnimationStateExit_SuccessOutUI))
        .Handler("UpdateBackground", &Self::UpdateBackground);
    return true;
}();

}  // namespace
