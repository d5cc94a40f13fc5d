#pragma once
// The pause pop-up of the two play screens: resume, retry, quit, the music, sound and vibration switches,
// the contact mail and the community link. The paused screen is found from the screen chain.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"

// The word-search screen as the pause pop-up sees it; that screen registers itself when it is created.
class WordSearch_PauseSeam {
  public:
    virtual ~WordSearch_PauseSeam() = default;
    // The word-search level being played (0-based).
    virtual int GetCurLevel() const = 0;

    // The registered screen, or null; a destroyed owner reads as null.
    static WordSearch_PauseSeam* GetInstance() {
        auto* slot = qiv::Engine::Instance().FindSystem<Slot>();
        return slot && slot->owner ? slot->screen : nullptr;
    }
    static void Register(qiv::Object* owner, WordSearch_PauseSeam* screen) {
        auto& slot = qiv::Engine::Instance().System<Slot>();
        slot.owner = qiv::WeakRef<qiv::Object>(owner);
        slot.screen = screen;
    }

  private:
    struct Slot : qiv::EngineSystem {
        qiv::WeakRef<qiv::Object> owner;
        WordSearch_PauseSeam* screen = nullptr;
    };
};

class PopUI_Pause : public qiv::Component {
    QIV_COMPONENT(PopUI_Pause)

  public:
    static constexpr const char* STR_FOLLOW_URL = "https://www.facebook.com/groups/qivwords";

    qiv::WeakRef<qiv::Image> m_UImg_MusicIcon;
    qiv::WeakRef<qiv::Image> m_UImg_SoundIcon;
    qiv::WeakRef<qiv::Image> m_UImg_VibrationIcon;
    // [0] off, [1] on
    std::vector<std::string> m_Array_MusicSpriteIcon;
    std::vector<std::string> m_Array_SoundSpriteIcon;
    std::vector<std::string> m_Array_VibrationSpriteIcon;

    void Awake() override;
    void OnDisable() override;
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_CloseUI();
    void OnClick_Retry();
    void OnClick_Quit();
    void OnClick_Music();
    void OnClick_Sound();
    void OnClick_Vibration();
    void OnClick_ContactUs();
    void OnClick_FollowUs();
    void UpdateMusicButtonUI();
    void UpdateSoundButtonUI();
    void UpdateVibrationButtonUI();

    QIV_FIELDS(PopUI_Pause, m_UImg_MusicIcon, m_UImg_SoundIcon, m_UImg_VibrationIcon, m_Array_MusicSpriteIcon,
               m_Array_SoundSpriteIcon, m_Array_VibrationSpriteIcon)
    QIV_HANDLERS(PopUI_Pause, ReadyInUI, OnClick_CloseUI, OnClick_Retry, OnClick_Quit, OnClick_Music, OnClick_Sound,
                 OnClick_Vibration, OnClick_ContactUs, OnClick_FollowUs, UpdateMusicButtonUI, UpdateSoundButtonUI,
                 UpdateVibrationButtonUI)
};
