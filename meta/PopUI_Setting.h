#pragma once
// The settings pop-up: music, sound and vibration switches, the host's privacy page, mail, rating, sharing
// and the community page, restoring the remove-ads purchase with its own banners, and the save-progress
// sign-in (its row hidden on Android and once signed in). A sign-in that took the cloud copy reloads the main
// menu on it; one that kept the local record closes the sign-in pop-up.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"

class PopUI_Setting : public qiv::Component {
    QIV_COMPONENT(PopUI_Setting)

  public:
    static constexpr const char* STR_SHARE_TEXT =
        "This is my favorite word game to share with you that you've never seen before! ";
    static constexpr const char* STR_RESTORE_SUCCESS = "<color=#81ef00>Restore Purchase Successed!</color>";
    static constexpr const char* STR_RESTORE_FAILED = "<color=#e92323>Restore Purchase Failed!</color>";

    qiv::WeakRef<qiv::GameObject> m_UGObj_SaveProgress;
    qiv::WeakRef<qiv::Image> m_UImg_MusicIcon;
    // [0] off, [1] on.
    std::vector<std::string> m_Array_MusicSpriteIcon;
    qiv::WeakRef<qiv::Image> m_UImg_SoundIcon;
    std::vector<std::string> m_Array_SoundSpriteIcon;
    qiv::WeakRef<qiv::Image> m_UImg_VibrationIcon;
    std::vector<std::string> m_Array_VibrationSpriteIcon;
    // The community page the follow button opens.
    std::string m_Str_FollowUrl;

    void Awake() override;
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_CloseUI();
    void OnClick_Music();
    void OnClick_Sound();
    void OnClick_Vibration();
    void OnClick_PrivacyPolicy();
    void OnClick_ContactUs();
    void OnClick_RateUs();
    void OnClick_Share();
    void OnClick_FollowUs();
    void OnClick_RestorePurchase();
    void OnClick_SaveProgress();
    void UpdateMusicButtonUI();
    void UpdateSoundButtonUI();
    void UpdateVibrationButtonUI();
    void UpdateSaveProgressActive();

    QIV_FIELDS(PopUI_Setting, m_UGObj_SaveProgress, m_UImg_MusicIcon, m_Array_MusicSpriteIcon, m_UImg_SoundIcon,
               m_Array_SoundSpriteIcon, m_UImg_VibrationIcon, m_Array_VibrationSpriteIcon, m_Str_FollowUrl)
    QIV_HANDLERS(PopUI_Setting, ReadyInUI, OnClick_CloseUI, OnClick_Music, OnClick_Sound, OnClick_Vibration,
                 OnClick_PrivacyPolicy, OnClick_ContactUs, OnClick_RateUs, OnClick_Share, OnClick_FollowUs,
                 OnClick_RestorePurchase, OnClick_SaveProgress)

  private:
    void IosLoginSuccess(bool taken);
};
