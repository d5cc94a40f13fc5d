/*
 * Runs one sign-in attempt at a time: it subscribes to the SDK callback, blocks input, sends the
 * request and waits for events. m_Bool_Listening marks the open attempt, and each way of ending it
 * unsubscribes. A storage answer decides which record is kept, while a refusal or the timeout
 * shows the failure banner. The outcome goes out as an event.
 */
#include "meta/PopUI_SaveProgress.h"

#include "engine/core/Log.h"
#include "engine/motion/Routine.h"
#include "engine/template/Registry.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(PopUI_SaveProgress)

namespace {

// Subscribing and unsubscribing both build the delegate here, so the removal names the same method
// and object as the addition.
QivGameSDK::dgt_callback Handler(PopUI_SaveProgress* popup) {
    return QivGameSDK::dgt_callback::Bind<&PopUI_SaveProgress::EventFunc_SignInWithApple>(popup);
}

}  // namespace

// The delegate is bound to this object's plain pointer and must not outlive it.
void PopUI_SaveProgress::OnDestroy() { StopListening(); }

void PopUI_SaveProgress::OnClick_SignInWithApple() {
    // A second tap during the wait would subscribe twice and start another request.
    if (m_Bool_Listening) return;
    QivGameSDK::CallBack += Handler(this);
    m_Bool_Listening = true;
    Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, false);
    // No answer at all: the refusal, on the frame manager so a hidden pop-up still lets input go.
    const std::uint64_t wait = ++m_Int_Wait;
    if (Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance()) {
        qiv::WeakRef<PopUI_SaveProgress> self(this);
        qiv::Routines().Delay(
            fm->gameObject(), TIMEOUT_SECONDS,
            [self, wait] {
                PopUI_SaveProgress* popup = self.get();
                // The number ties the timer to its own attempt. If the first fails at 10 s and a
                // second starts at 20 s, the first timer finds 2 instead of 1 at 60 s and does
                // nothing; the second one is due at 80 s.
                if (!popup || !popup->m_Bool_Listening || popup->m_Int_Wait != wait) return;
                qiv::LogWarning("PopUI_SaveProgress: no answer to the sign-in for 60 s");
                popup->Failed();
            },
            true);
    }
    // Sent last, so that the subscription and the mask are in place even if the answer comes at
    // once.
    QivGameSDK::Invoke(QivCode::APPLE_LOGIN, "");
}

void PopUI_SaveProgress::EventFunc_SignInWithApple(int type, const std::string& msg) {
    if (!m_Bool_Listening) return;
    switch (type) {
        case QivCode::EV_SOCIAL_BIND_DONE:
            // A confirmed sign-in does not end the attempt: mask and timer stay until the storage
            // answer.
            if (msg == "true")
                Qiv_LocalData::GetInstance().m_Bool_IosIsLogin = true;
            else
                Failed();
            return;
        case QivCode::APPLE_LOGIN:
            if (msg == "false") Failed();
            return;
        case QivCode::EV_STORAGE_CONFLICT:
            // An empty message counts as a conflict too; any other text keeps the local record and
            // reports false.
            if (msg == "true" || msg.empty()) {
                ChooseRecord();
            } else {
                StopListening();
                Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
                Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::IosLoginSuccess, {false});
            }
            return;
        default:
            return;
    }
}

void PopUI_SaveProgress::OnClick_CloseUI() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void PopUI_SaveProgress::StopListening() {
    if (!m_Bool_Listening) return;
    m_Bool_Listening = false;
    QivGameSDK::CallBack -= Handler(this);
}

void PopUI_SaveProgress::Failed() {
    StopListening();
    Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
    Tool::ShowTopBanner(&transform(), STR_FAILED, false);
}

void PopUI_SaveProgress::ChooseRecord() {
    StopListening();
    Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
    const std::string cloud = QivGameSDK::Invoke(QivCode::ACCOUNT_GET_CONFLICT_DATA, Qiv_LocalData::STR_SAVE_KEY);
    const bool taken = Qiv_LocalData::TakeCloudCopyIfNewer(cloud);
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::IosLoginSuccess, {taken});
    Qiv_LocalData::GetInstance().Save();
    // The host is told only after the chosen record has been saved.
    QivGameSDK::Invoke(QivCode::ACCOUNT_CHOOSE_DATA, "true");
}
