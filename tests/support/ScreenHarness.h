#pragma once
// Stub screens on the real start scene and screen manager: templates under tests/fixtures/screens whose
// handlers write "Type.Hook" lines into one log, together with the effects played ("sound:Msg").
//
//   ScreenHarness h;                      // start scene, stub screens registered as the boot does
//   h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
//   EXPECT_EQ(h.TakeLog(), "Main.OnEnable(top None) Main.ReadyInUI[] ...");
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Audio.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/template/Value.h"
#include "framework/Background.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Qiv_UIHelper.h"
#include "support/TempDir.h"

namespace qiv::test {

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// The screen manager's chain from the top down: "Pause<Shop<Main".
inline std::string ScreenChain() {
    Qiv_Manager_UI& manager = Qiv_Manager_UI::GetInstance();
    std::string out;
    E_UIType t = manager.m_E_TopInUIType;
    for (int n = 0; t != E_UIType::None && n < 50; ++n) {
        out += (out.empty() ? "" : "<") + Qiv_UIHelper::GetName(t);
        auto* ui = manager.GetComponentUI(t);
        if (!ui) break;
        t = ui->m_E_PrevUiType;
    }
    return out;
}
// The hook log since the last call, one line joined by spaces; the log emptied.
inline std::string TakeHookLog() {
    std::string out;
    for (auto& line : HookLog()) out += (out.empty() ? "" : " ") + line;
    HookLog().clear();
    return out;
}

// The screen class of every stub screen: each hook and activation is logged under the screen's type.
class StubScreen : public Component {
    QIV_COMPONENT(StubScreen)

  public:
    // Shown by the background hook of screens that bind it.
    int m_Int_Background = 1;
    // Extra behaviour of the ready hook, for a test.
    std::function<void(ValueList&)> onReady;

    std::string ScreenType() const {
        auto* ui = gameObject() ? gameObject()->GetComponent<Qiv_Component_UI>() : nullptr;
        return ui ? Qiv_UIHelper::GetName(ui->m_E_UiType) : std::string("?");
    }
    void Log(const std::string& hook) const { HookLog().push_back(ScreenType() + "." + hook); }

    void OnEnable() override {
        Log("OnEnable(top " + Qiv_UIHelper::GetName(Qiv_Manager_UI::GetInstance().m_E_TopInUIType) + ")");
    }
    void OnDisable() override { Log("OnDisable"); }
    void ReadyInUI(ValueList& args) {
        std::string text;
        for (const Value& v : args)
            text += (text.empty() ? "" : ",") + (v.kind() == Value::Kind::Int    ? std::to_string(v.AsInt())
                                                 : v.kind() == Value::Kind::Text ? v.AsText()
                                                                                  : v.Describe());
        Log("ReadyInUI[" + text + "]");
        if (onReady) onReady(args);
    }
    void SuccessInUI() { Log("SuccessInUI"); }
    void SuccessOutUI() { Log("SuccessOutUI"); }
    void UpdateUI() { Log("UpdateUI"); }
    void UpdateBackground() {
        Log("UpdateBackground");
        if (Background* bg = Background::GetInstance()) bg->ChangeBackground(m_Int_Background);
    }

    // Buttons.
    void OpenFull(E_UIType type) { Qiv_Manager_UI::GetInstance().OpenUI(type, E_UIKinds::UI); }
    void OpenPopUp(E_UIType type) { Qiv_Manager_UI::GetInstance().OpenUI(type, E_UIKinds::PopUi); }
    void OpenBlur(E_UIType type) { Qiv_Manager_UI::GetInstance().OpenUI(type, E_UIKinds::BlurUI); }
    void Close() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }
    void CloseSelf() {
        auto* ui = gameObject()->GetComponent<Qiv_Component_UI>();
        Qiv_Manager_UI::GetInstance().CloseUI(ui->m_E_UiType);
    }

    QIV_FIELDS(StubScreen, m_Int_Background)
    QIV_HANDLERS(StubScreen, ReadyInUI, SuccessInUI, SuccessOutUI, UpdateUI, UpdateBackground, OpenFull, OpenPopUp,
                 OpenBlur, Close, CloseSelf)
};
[[maybe_unused]] inline const bool kStubScreenRegistered = (RegisterComponent<StubScreen>(), true);

// Writes "sound:<clip>" into the hook log for every clip started.
class SoundLog : public AudioOutput {
  public:
    void OnSource(const AudioSource& source, Change change) override {
        if (change == Change::Play && source.clip()) HookLog().push_back("sound:" + source.clip()->name);
    }
    void OnSourceGone(const AudioSource&) override {}
};

// An asset root holding the packaged assets with the stub screens laid over them.
class ScreenAssets {
  public:
    ScreenAssets() {
        namespace fs = std::filesystem;
        // Without a folder of its own (no temporary folder could be made: a full disk) nothing is laid out:
        // the links would land in the working folder, and through an earlier link over the packaged files.
        if (dir_.path().empty()) return;
        const fs::path packaged = Assets::DefaultRoot();
        const fs::path stubs = fs::path(QIV_FIXTURES) / "screens";
        std::error_code ec;
        for (const fs::path& from : {packaged, stubs})
            for (auto it = fs::recursive_directory_iterator(from, ec); it != fs::recursive_directory_iterator();
                 it.increment(ec)) {
                const fs::path to = fs::path(dir_.path()) / it->path().lexically_relative(from);
                if (it->is_directory()) {
                    fs::create_directories(to, ec);
                } else {
                    fs::remove(to, ec);
                    fs::create_symlink(it->path(), to, ec);
                }
            }
    }
    const std::string& root() const { return dir_.path(); }

  private:
    TempDir dir_;
};

// The stub screens in their registry as the boot leaves them: Main and Shop (full screens), Pause (a pop-up)
// and GameTargetTip (a blur-kind pop-up); the tutorial GameGuide is made by the manager at each open.
class ScreenHarness {
  public:
    // Each harness starts on a fresh engine, so a test may make several.
    ScreenHarness() {
        Engine::Reset();
        Assets::SetRoot(assets_.root());
        TemplateCache::Get().LoadScene("Scenes/Start");
        // The stub screens are mounted here instead of by the boot, which hides its loading screen before it
        // opens the first screen.
        if (GameObject* sign = Engine::Instance().Find("Canvas_Sign")) sign->SetActive(false);
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->Init();
        Mixer::Instance().SetOutput(&sounds_);
        Engine::Instance().RunFrames(1);
        for (E_UIType t : {E_UIType::Main, E_UIType::Shop, E_UIType::Pause, E_UIType::GameTargetTip}) Mount(t);
        HookLog().clear();
    }
    ~ScreenHarness() {
        Mixer::Instance().SetOutput(nullptr);
        Engine::Reset();
        Assets::Reset();
        HookLog().clear();
    }

    Qiv_Manager_UI& Manager() { return Qiv_Manager_UI::GetInstance(); }

    // Instantiates a stub template under the screens' canvas and registers it under the type (the template
    // of `as`, by default the type's own).
    Qiv_Component_UI* Mount(E_UIType type, E_UIType as = E_UIType::None) {
        GameObject* object = TemplateCache::Get().Instantiate(
            Qiv_UIHelper::GetTemplatePath(as == E_UIType::None ? type : as), Manager().m_Canvas_UIs.get());
        auto* ui = object ? object->GetComponent<Qiv_Component_UI>() : nullptr;
        if (ui) Manager().Register(type, ui);
        return ui;
    }
    Qiv_Component_UI* Screen(E_UIType type) { return Manager().GetComponentUI(type); }
    StubScreen* Stub(E_UIType type) {
        auto* ui = Screen(type);
        return ui ? ui->gameObject()->GetComponent<StubScreen>() : nullptr;
    }
    bool Shown(E_UIType type) {
        auto* ui = Screen(type);
        return ui && ui->gameObject()->activeInHierarchy();
    }

    // The chain from the top down: "Pause<Shop<Main".
    std::string Chain() { return ScreenChain(); }
    // The log since the last call, one line joined by spaces.
    std::string TakeLog() { return TakeHookLog(); }
    void Frames(int n) { Engine::Instance().RunFrames(n); }
    // Long enough for every stub animation to end.
    void Settle() { Engine::Instance().RunFor(1.0f); }
    const std::string& AssetRoot() const { return assets_.root(); }

  private:
    ScreenAssets assets_;
    SoundLog sounds_;
};

}  // namespace qiv::test
