/*
 * Connects the settings buttons to stored switches, SDK requests and the sign-in pop-up. The three
 * switches follow one pattern: toggle the stored flag, then redraw the icon from it, which opening
 * the pop-up also does. The result of a sign-in does not come back from the pop-up directly but
 * through the IosLoginSuccess event registered in Awake. Its flag decides between merely closing
 * the top pop-up and rebuilding the map before the main menu is reopened.
 */
#include "meta/PopUI_Setting.h"

#include "engine/platform/Platform.h"
#include "engine/template/Registry.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/Item_Shop_Restore.h"
#include "meta/SoundSwitches.h"
#include "meta/SubUI_Main_MapLevel.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(PopUI_Setting)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {

// The icon is left unchanged when it is gone or when the list has no sprite for the state.
void DrawSwitch(const qiv::WeakRef<qiv::Image>& icon, const std::vector<std::string>& sprites, bool on) {
    qiv::Image* img = icon.get();
    const std::size_t i = on ? 1 : 0;
    if (img && i < sprites.size()) img->SetSprite(sprites[i]);
}

}  // namespace

void PopUI_Setting::Awake() {
    Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get();
    if (qiv::GameObject* mask = gameObject()->FindChild("UImg_MaskBackground"); adaptation && mask)
        adaptation->AdaptBackground(&mask->transform());
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::IosLoginSuccess, gameObject(),
                                              [this](const qiv::ValueList& args) {
                                                  // An event without arguments, or with a first
                                                  // argument that is not a bool, counts as "local
                                                  // record kept", so no reload happens.
                                                  const bool taken = !args.empty() && args[0].Is<bool>() &&
                                                                     args[0].Get<bool>();
                                                  IosLoginSuccess(taken);
                                              });
}

void PopUI_Setting::ReadyInUI(qiv::ValueList&) {
    // Icons and the sign-in row are brought up to date at opening, since the pause pop-up changes
    // the same stored switches.
    UpdateMusicButtonUI();
    UpdateSoundButtonUI();
    UpdateVibrationButtonUI();
    UpdateSaveProgressActive();
}

void PopUI_Setting::OnClick_CloseUI() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void PopUI_Setting::OnClick_Music() {
    // The stored flag has to change before the icon is drawn from it.
    SoundSwitches::ToggleMusic();
    UpdateMusicButtonUI();
}

void PopUI_Setting::OnClick_Sound() {
    SoundSwitches::ToggleSound();
    UpdateSoundButtonUI();
}

void PopUI_Setting::OnClick_Vibration() {
    SoundSwitches::ToggleVibration();
    UpdateVibrationButtonUI();
}

void PopUI_Setting::OnClick_PrivacyPolicy() { QivGameSDK::Invoke(QivCode::OP_OPEN_PRIVACY, ""); }
void PopUI_Setting::OnClick_ContactUs() { QivGameSDK::Invoke(QivCode::OP_MAIL, ""); }
void PopUI_Setting::OnClick_RateUs() { QivGameSDK::Invoke(QivCode::OP_RATE, ""); }
void PopUI_Setting::OnClick_Share() {
    // The text is wrapped as a JSON object with the single key "text".
    QivGameSDK::Invoke(QivCode::OP_SHARE, Tool::GetJsonStr({{"text", STR_SHARE_TEXT}}));
}
void PopUI_Setting::OnClick_FollowUs() { QivGameSDK::Invoke(QivCode::OP_OPEN_URL, m_Str_FollowUrl); }

void PopUI_Setting::OnClick_RestorePurchase() {
    // Restore reports its result directly, so the banner can be chosen on the spot without waiting
    // for an event.
    const bool ok = Item_Shop_Restore::Restore();
    Tool::ShowTopBanner(&transform(), ok ? STR_RESTORE_SUCCESS : STR_RESTORE_FAILED, false);
}

void PopUI_Setting::OnClick_SaveProgress() {
    // Opened as a SubPopUI; what the sign-in leads to is handled in IosLoginSuccess.
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::SaveProgress, E_UIKinds::SubPopUI);
}

void PopUI_Setting::UpdateMusicButtonUI() {
    DrawSwitch(m_UImg_MusicIcon, m_Array_MusicSpriteIcon, Qiv_LocalData::GetInstance().m_Bool_IsPlayMusic);
}
void PopUI_Setting::UpdateSoundButtonUI() {
    DrawSwitch(m_UImg_SoundIcon, m_Array_SoundSpriteIcon, Qiv_LocalData::GetInstance().m_Bool_IsPlaySound);
}
void PopUI_Setting::UpdateVibrationButtonUI() {
    DrawSwitch(m_UImg_VibrationIcon, m_Array_VibrationSpriteIcon, Qiv_LocalData::GetInstance().m_Bool_IsPlayVibration);
}

void PopUI_Setting::UpdateSaveProgressActive() {
    // This method only ever hides the row and never shows it again. Off Android and not signed in,
    // it returns and leaves the row as it is; on Android the row goes whether or not the player is
    // signed in.
    if (!Qiv_LocalData::GetInstance().m_Bool_IosIsLogin && qiv::Platform::Current() != qiv::RuntimePlatform::Android)
        return;
    if (qiv::GameObject* row = m_UGObj_SaveProgress.get()) row->SetActive(false);
}

void PopUI_Setting::IosLoginSuccess(bool taken) {
    // The local record is unchanged here, so the map needs no rebuilding; only the row is updated
    // before the top pop-up closes.
    if (!taken) {
        UpdateSaveProgressActive();
        Qiv_Manager_UI::GetInstance().CloseTopInUI();
        return;
    }
    UI_Main_Seam* menu = UI_Main_Seam::GetInstance();
    // A first launch goes straight to the level screen: the map may never have been set up.
    if (auto* map = dynamic_cast<SubUI_Main_MapLevel*>(menu ? menu->GetMapLevel() : nullptr)) {
        // The map still shows the record that was replaced, so its level, size and background are
        // set up again before the menu reopens.
        map->Init();
        map->UpdateCurLevel();
        map->Init_MapContentSize();
        map->Init_MapBackground();
    }
    // Runs even when no map was found, so the main menu is opened on the new record in either
    // case.
    Qiv_Manager_UI::GetInstance().RetryOpenUI(E_UIType::Main, E_UIKinds::UI);
}
