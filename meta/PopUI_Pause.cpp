/*
 * Carries out the pause buttons on whichever play screen lies underneath, word search or a level.
 * The UI chain decides which one that is, and each button looks it up again when tapped, so the
 * pop-up stores no pointer to it. Quitting reports the level to the analytics, then picks the
 * screen to return to. The switches change the stored settings and redraw their icons from them.
 * The SDK is told when the pause starts and when it ends.
 */
#include "meta/PopUI_Pause.h"

#include "engine/template/Registry.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "game/UI_Game.h"
#include "meta/SoundSwitches.h"
#include "sdk/QivCode.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivUtil.h"

QIV_REGISTER_COMPONENT(PopUI_Pause)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {
// A missing icon, or a sprite list too short for the state, leaves the picture as it was: with one
// sprite, off is drawn and on is skipped.
void ShowSwitch(qiv::Image* icon, const std::vector<std::string>& sprites, bool on) {
    const size_t i = on ? 1 : 0;
    if (icon && i < sprites.size()) icon->SetSprite(sprites[i]);
}

// The word-search screen, when it is in the chain and registered.
WordSearch_PauseSeam* PausedWordSearch() {
    // Registration lasts until the owner is destroyed, so it does not prove that word search is
    // the paused screen; the chain does.
    if (!Qiv_Manager_UI::GetInstance().IsSameUI(E_UIType::WordSearch)) return nullptr;
    return WordSearch_PauseSeam::GetInstance();
}

// The level screen, when it is in the chain.
UI_Game* PausedGame() {
    if (!Qiv_Manager_UI::GetInstance().IsSameUI(E_UIType::Game)) return nullptr;
    return UI_Game::GetInstance();
}
}  // namespace

void PopUI_Pause::Awake() {
    Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get();
    if (qiv::GameObject* mask = gameObject()->FindChild("UImg_MaskBackground"); adaptation && mask)
        adaptation->AdaptBackground(&mask->transform());
}

// Sent on deactivation rather than from the close button, so it does not depend on which button
// ended the pause. It is the counterpart of the "on_lvPause" sent in ReadyInUI.
void PopUI_Pause::OnDisable() { QivGameSDK::AdNgsShow("on_lvPauseOff"); }

void PopUI_Pause::ReadyInUI(qiv::ValueList&) {
    UpdateMusicButtonUI();
    UpdateSoundButtonUI();
    UpdateVibrationButtonUI();
    QivGameSDK::AdNgsShow("on_lvPause");
}

void PopUI_Pause::OnClick_CloseUI() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void PopUI_Pause::OnClick_Retry() {
    if (PausedGame()) {
        // The restart is left to the listeners of this event; this branch does not close the
        // pop-up itself.
        Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::Game_Retry);
    } else if (PausedWordSearch()) {
        Qiv_Manager_UI::GetInstance().CloseTopInUI();
    }
}

void PopUI_Pause::OnClick_Quit() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    // Word search is handled first and returns, so neither the search for a previous screen nor
    // the music change below runs for it.
    if (WordSearch_PauseSeam* ws = PausedWordSearch()) {
        QivHashtable extras;
        extras.Set("text_2", "wordSearch");
        // Levels are counted from 0 in the code and from 1 in the report: index 4 is sent as level
        // 5.
        QivDEvent::Instance().lvQuit(ws->GetCurLevel() + 1, extras);
        ui.OpenUI(E_UIType::WordSearchDetails, E_UIKinds::UI);
        return;
    }
    UI_Game* game = UI_Game::GetInstance();
    if (!game) return;
    QivHashtable extras;
    if (game->GetGameEntrance() == GameEntrance::LevelBag) {
        // The pack number is shifted by one as well: bag 2, index 4 is reported as "pack3", level
        // 5.
        extras.Set("text_2", "pack" + std::to_string(game->GetLevelBagId() + 1));
        QivDEvent::Instance().lvQuit(game->GetLevelBagIndex() + 1, extras);
    } else {
        extras.Set("text_2", "main");
        QivDEvent::Instance().lvQuit(game->GetCurLevel() + 1, extras);
    }
    // None stands until the level screen's component names a previous screen, so a missing
    // component leads to the main menu.
    E_UIType prev = E_UIType::None;
    if (Qiv_Component_UI* component = ui.GetComponentUI(E_UIType::Game)) prev = component->m_E_PrevUiType;
    bool toMain = prev == E_UIType::None || prev == E_UIType::Main;
    // A level opened from some other screen normally returns there. When the main menu is in the
    // chain and its map has a newly unlocked level flagged, the player goes to the map instead.
    if (!toMain && ui.IsSameUI(E_UIType::Main)) {
        UI_Main_Seam* menu = UI_Main_Seam::GetInstance();
        SubUI_Main_MapLevel_Seam* map = menu ? menu->GetMapLevel() : nullptr;
        toMain = map && map->m_Bool_IsUnlockNewLevel;
    }
    if (toMain) {
        ui.OpenRootUI(E_UIType::Main, {qiv::Value(false)});
    } else {
        Qiv_Component_UI* target = ui.GetComponentUI(prev);
        // The previous screen is reopened with the kind its component carries, or as a plain UI if
        // it has no component.
        ui.OpenUI(prev, target ? target->m_E_UIKinds : E_UIKinds::UI);
    }
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) {
        // The playing position must be read before the menu track starts, or it would be that of
        // the menu music. It is kept in a static member, so it does not depend on the level
        // screen's lifetime.
        UI_Game::m_Float_MusicTime = sound->GetBGaudioTime();
        sound->PlayBGaudio("BGM_Menu");
    }
}

void PopUI_Pause::OnClick_Music() {
    // The redraw reads the stored flag, so the toggle has to come first; the other two switches
    // work alike.
    SoundSwitches::ToggleMusic();
    UpdateMusicButtonUI();
}

void PopUI_Pause::OnClick_Sound() {
    SoundSwitches::ToggleSound();
    UpdateSoundButtonUI();
}

void PopUI_Pause::OnClick_Vibration() {
    SoundSwitches::ToggleVibration();
    UpdateVibrationButtonUI();
}

void PopUI_Pause::OnClick_ContactUs() {
    // The mail title tells where the player was: index 4 gives "WordSearch5", "winter-levelx5" or
    // "Level5". With neither screen present the title stays empty and the mail is still requested.
    std::string title;
    if (WordSearch_PauseSeam* ws = PausedWordSearch()) {
        title = "WordSearch" + std::to_string(ws->GetCurLevel() + 1);
    } else if (UI_Game* game = UI_Game::GetInstance()) {
        title = game->GetGameEntrance() == GameEntrance::LevelBag
                    ? "winter-levelx" + std::to_string(game->GetLevelBagIndex() + 1)
                    : "Level" + std::to_string(game->GetCurLevel() + 1);
    }
    QivGameSDK::Invoke(QivCode::OP_MAIL, Tool::GetJsonStr({{"title", title}}));
}

void PopUI_Pause::OnClick_FollowUs() { QivGameSDK::Invoke(QivCode::OP_OPEN_URL, STR_FOLLOW_URL); }

void PopUI_Pause::UpdateMusicButtonUI() {
    ShowSwitch(m_UImg_MusicIcon.get(), m_Array_MusicSpriteIcon, Qiv_LocalData::GetInstance().m_Bool_IsPlayMusic);
}

void PopUI_Pause::UpdateSoundButtonUI() {
    ShowSwitch(m_UImg_SoundIcon.get(), m_Array_SoundSpriteIcon, Qiv_LocalData::GetInstance().m_Bool_IsPlaySound);
}

void PopUI_Pause::UpdateVibrationButtonUI() {
    ShowSwitch(m_UImg_VibrationIcon.get(), m_Array_VibrationSpriteIcon,
               Qiv_LocalData::GetInstance().m_Bool_IsPlayVibration);
}
