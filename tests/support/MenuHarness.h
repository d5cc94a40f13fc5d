#pragma once
// The start scene with the packaged assets and the real screen manager, as the boot leaves it, on a fresh
// engine: mount the screens a test drives from their shipped templates, and stand-ins for the screens they
// lead to (each stand-in logs "Type[args]" when readied).
//
//   MenuHarness h;
//   h.Mount(E_UIType::Login);
//   h.Stub(E_UIType::Game);
//   h.Manager().OpenUI(E_UIType::Login, E_UIKinds::UI);
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Qiv_UIHelper.h"
#include "support/ScreenHarness.h"

namespace qiv::test {

class MenuHarness {
  public:
    explicit MenuHarness(RuntimePlatform platform = RuntimePlatform::Other,
                         Qiv_LocalData record = NewRecord()) {
        Engine::Reset();
        Assets::Reset();
        Prefs::OpenInMemory();
        Platform::Set(platform);
        Qiv_LocalData::SetInstance(std::move(record));
        TemplateCache::Get().LoadScene("Scenes/Start");
        if (GameObject* sign = Engine::Instance().Find("Canvas_Sign")) sign->SetActive(false);
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->Init();
        Mixer::Instance().SetOutput(&sounds_);
        Engine::Instance().RunFrames(1);
        HookLog().clear();
    }
    ~MenuHarness() {
        Mixer::Instance().SetOutput(nullptr);
        Engine::Reset();
        Assets::Reset();
        Platform::Reset();
        Prefs::OpenInMemory();
        HookLog().clear();
    }

    // A record as a returning player has it: past the first launch, sound on.
    static Qiv_LocalData NewRecord() {
        Qiv_LocalData r;
        r.m_Bool_IsFirstLogin = false;
        return r;
    }

    Qiv_Manager_UI& Manager() { return Qiv_Manager_UI::GetInstance(); }
    Qiv_LocalData& Data() { return Qiv_LocalData::GetInstance(); }

    // The screen from its shipped template, registered as the boot does.
    Qiv_Component_UI* Mount(E_UIType type) {
        GameObject* object = TemplateCache::Get().Instantiate(Qiv_UIHelper::GetTemplatePath(type),
                                                              Manager().m_Canvas_UIs.get());
        auto* ui = object ? object->GetComponent<Qiv_Component_UI>() : nullptr;
        if (ui) Manager().Register(type, ui);
        return ui;
    }
    // A stand-in screen: an empty canvas that logs "Type[arg,...]" when readied.
    Qiv_Component_UI* Stub(E_UIType type) {
        GameObject* g =
            GameObject::Create("Stub_" + Qiv_UIHelper::GetName(type), Manager().m_Canvas_UIs.get());
        g->SetActive(false);
        g->AddComponent<Canvas>()->SetOverrideSorting(true);
        auto* ui = g->AddComponent<Qiv_Component_UI>();
        const std::string name = Qiv_UIHelper::GetName(type);
        ui->m_ClickedEvent_ReadyInUI.AddListenerUnowned([name](ValueList& args) {
            std::string text;
            for (const Value& v : args) text += (text.empty() ? "" : ",") + v.Describe();
            HookLog().push_back(name + "[" + text + "]");
        });
        Manager().Register(type, ui);
        return ui;
    }
    template <class T>
    T* Screen(E_UIType type) {
        auto* ui = Manager().GetComponentUI(type);
        return ui ? ui->gameObject()->GetComponentInChildren<T>(true) : nullptr;
    }
    bool Shown(E_UIType type) {
        auto* ui = Manager().GetComponentUI(type);
        return ui && ui->gameObject()->activeInHierarchy();
    }
    // The chain from the top down: "Pause<Shop<Main".
    std::string Chain() { return ScreenChain(); }
    // Everything logged since the last call (readied stand-ins, "sound:<clip>"), joined by spaces.
    std::string TakeLog() { return TakeHookLog(); }
    // Taps an object below the screens' safe area by its path there.
    bool Tap(const std::string& path) { return Input::Tap("Canvas_UIs/Safe Area/" + path); }
    void Frames(int n) { Engine::Instance().RunFrames(n); }
    void Run(float seconds) { Engine::Instance().RunFor(seconds); }

  private:
    SoundLog sounds_;
};

}  // namespace qiv::test
