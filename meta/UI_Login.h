#pragma once
// The title screen: the logo with its looping wheel sound, the start button and, on an iPhone before sign-in
// (and on the desktop), the save-progress button. Start leads a first-time player straight into level play
// and everybody else into the main menu; a completed sign-in starts the same way.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/Audio.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"

class UI_Login : public qiv::Component {
    QIV_COMPONENT(UI_Login)

  public:
    static constexpr float kLogoSoundDelay = 0.4f;
    static constexpr const char* kLogoSound = "LogoWheel_02";
    // Where the start button stands when it is alone.
    static constexpr qiv::Vec2 kStartAlonePosition{0, -435};

    qiv::WeakRef<qiv::GameObject> m_URTrans_StartGame;
    qiv::WeakRef<qiv::GameObject> m_UGObj_SaveProgress;
    // The looping logo sound while it plays.
    qiv::WeakRef<qiv::AudioSource> m_AudioSource_LogoWheel;

    void Awake() override;
    void OnDisable() override;

    // Screen hooks.
    void ReadyInUI(qiv::ValueList& args);
    void SuccessIn() {}

    void OnClick_StartGame();
    void OnClick_SaveProgress();

    QIV_FIELDS(UI_Login, m_URTrans_StartGame, m_UGObj_SaveProgress)
    QIV_HANDLERS(UI_Login, ReadyInUI, SuccessIn, OnClick_StartGame, OnClick_SaveProgress)
};
