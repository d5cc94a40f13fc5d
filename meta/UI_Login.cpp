/*
 * Decides where the player goes from the title screen and looks after the looping logo sound.
 * ReadyInUI arranges the buttons and starts the sound after a delay, OnDisable stops it, and both
 * the start button and the sign-in event end in OnClick_StartGame.
 */
#include "meta/UI_Login.h"

#include "engine/platform/Platform.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Data.h"

QIV_REGISTER_COMPONENT(UI_Login)

using E_UIType = Qiv_UIHelper::E_UIType;

void UI_Login::Awake() {
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::IosLoginSuccess, gameObject(),
                                              [this](const qiv::ValueList&) { OnClick_StartGame(); });
}

void UI_Login::OnDisable() {
    if (qiv::AudioSource* source = m_AudioSource_LogoWheel.get()) {
        // The pooled source may have been handed to another effect since; stop only our own loop.
        if (source->isPlaying() && source->loop && source->clip() && source->clip()->name == kLogoSound)
            source->Stop();
    }
    // The reference is dropped even when the source was left playing, since it may now belong to
    // another effect.
    m_AudioSource_LogoWheel = nullptr;
}

void UI_Login::ReadyInUI(qiv::ValueList&) {
    // Where there is no sign-in left to offer, the start button moves into the place for standing
    // alone.
    if (Qiv_LocalData::GetInstance().m_Bool_IosIsLogin ||
        qiv::Platform::Current() == qiv::RuntimePlatform::Android) {
        if (qiv::GameObject* save = m_UGObj_SaveProgress.get()) save->SetActive(false);
        if (qiv::GameObject* start = m_URTrans_StartGame.get())
            start->transform().SetAnchoredPosition(kStartAlonePosition);
    }
    Tool::IE_DelayTimeFunc(this, kLogoSoundDelay, [this] {
        // The source is kept because OnDisable needs it to end the loop.
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance())
            m_AudioSource_LogoWheel = sound->PlayAudioEffect(kLogoSound, true);
    });
}

void UI_Login::OnClick_StartGame() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    if (data.m_Bool_IsFirstLogin) {
        // Cleared before the game opens, so the next start leads to the main menu.
        data.m_Bool_IsFirstLogin = false;
        Qiv_Manager_UI::GetInstance().OpenRootUI(E_UIType::Game,
                                                 {qiv::Value(static_cast<int>(GameEntrance::Normal))});
    } else {
        Qiv_Manager_UI::GetInstance().OpenRootUI(E_UIType::Main, {});
    }
}

void UI_Login::OnClick_SaveProgress() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::SaveProgress, Qiv_Manager_UI::E_UIKinds::PopUi, {});
}
