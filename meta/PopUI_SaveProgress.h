#pragma once
// Sign-in with Apple to keep the progress in the host's cloud: the request under the SDK mask, then the
// host's answers: the sign-in confirmed, refused (a banner; try again) or a storage conflict, settled by the
// record rule of the start-up (the cloud copy wins with a higher level, or the same level and more coins),
// announced with IosLoginSuccess [taken], saved and confirmed to the host. A host that never answers gets
// the refusal after 60 s.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class PopUI_SaveProgress : public qiv::Component {
    QIV_COMPONENT(PopUI_SaveProgress)

  public:
    static constexpr const char* STR_FAILED = "Sign in with Apple failed, please try it again";
    static constexpr float TIMEOUT_SECONDS = 60.0f;

    // A picture no behaviour reads.
    std::string m_Sprite_GirlIcon;

    void OnDestroy() override;
    void OnClick_SignInWithApple();
    void EventFunc_SignInWithApple(int type, const std::string& msg);
    void OnClick_CloseUI();

    QIV_FIELDS(PopUI_SaveProgress, m_Sprite_GirlIcon)
    QIV_HANDLERS(PopUI_SaveProgress, OnClick_SignInWithApple, OnClick_CloseUI)

  private:
    void StopListening();
    void Failed();
    void ChooseRecord();
    bool m_Bool_Listening = false;
    std::uint64_t m_Int_Wait = 0;
};
