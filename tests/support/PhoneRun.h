#pragma once
// The real game booted on the simulated phone host with a headless player, driven as a person drives it:
// frames run until something shows, buttons tapped only when shown, not covered and not masked, the menu's own
// pop-ups closed on the way, the events page scrolled by a finger.
//
//   class MyLoop : public qiv::test::PhoneRun<> {
//     public:
//       MyLoop() : PhoneRun("loop") {}
//       void SeedRecord() override { ReturningPlayer(); }   // else a fresh data folder
//   };
//   ASSERT_TRUE(Until([&] { return Top(E_UIType::Login); }, 60));
//   ASSERT_TRUE(TapWhenUsable(Root(E_UIType::Login), "UBtn_StartGame"));
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SimulatedPhoneHost.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/Qiv_Button.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "support/Reach.h"
#include "support/Shots.h"
#include "support/TempDir.h"

namespace qiv::test {

template <class Base = ::testing::Test>
class PhoneRun : public Base {
  protected:
    using E_UIType = Qiv_UIHelper::E_UIType;

    explicit PhoneRun(const std::string& shotFolder) : shots{shotFolder} {}

    // Writes the save record the boot finds; the default leaves the data folder empty (a first launch).
    virtual void SeedRecord() {}
    // A returning player well into the main line (the mini-games are open).
    static void ReturningPlayer() {
        Qiv_LocalData record;
        record.m_Bool_IsFirstLogin = false;
        record.m_Int_CurLevel = 40;
        Qiv_LocalData::SetInstance(std::move(record));
        Qiv_LocalData::GetInstance().Save();
    }

    void SetUp() override {
        Engine::Reset();
        Host::Reset();
        Platform::Set(RuntimePlatform::Android);
        Platform::SetDataPath(dir.path());
        Prefs::Open(dir.path());
        SeedRecord();
        host = SimulatedPhoneHost::Install();
        ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
        ASSERT_TRUE(shots.player.Start()) << shots.player.error();
    }
    void TearDown() override {
        Engine::Reset();
        Host::Reset();
        Platform::Reset();
        Prefs::OpenInMemory();
    }

    Qiv_Manager_UI& UI() { return Qiv_Manager_UI::GetInstance(); }
    void Frames(int n) { Engine::Instance().RunFrames(n); }
    // Runs frames until the condition holds (at most `seconds` of game time).
    bool Until(const std::function<bool()>& done, float seconds = 30) {
        const double end = Time::unscaledTime() + seconds;
        while (!done()) {
            if (Time::unscaledTime() > end) return false;
            Frames(1);
        }
        return true;
    }
    GameObject* Root(E_UIType t) {
        Qiv_Component_UI* ui = UI().GetComponentUI(t);
        return ui ? ui->gameObject() : nullptr;
    }
    // The screen is on top, shown, with no input mask up and no input waiting.
    bool Top(E_UIType t) {
        return UI().GetTopInUIType() == t && Shown(Root(t)) && !Tool::MaskIsVisible() && !Input::hasPendingEvents();
    }
    // A shown button of that name under root that a press reaches, with no input mask up.
    GameObject* Button(GameObject* root, const std::string& name) {
        if (!root || Tool::MaskIsVisible()) return nullptr;
        std::vector<Qiv_Button*> buttons;
        root->GetComponentsInChildren<Qiv_Button>(buttons);
        for (Qiv_Button* b : buttons)
            if (b->gameObject()->name() == name && Shown(b->gameObject()) && OnTop(b->gameObject()))
                return b->gameObject();
        return nullptr;
    }
    // Waits for the button and taps it.
    bool TapWhenUsable(GameObject* root, const std::string& name, float seconds = 10) {
        GameObject* b = nullptr;
        if (!Until([&] { return (b = Button(root, name)) != nullptr; }, seconds)) return false;
        return Input::Tap(b);
    }
    // Until the screen is on top, closing the pop-ups the menu opens by itself (daily prize, offers).
    bool ReachClosingPopups(E_UIType want, float seconds = 30) {
        return Until([&] {
            if (Top(want)) return true;
            const E_UIType top = UI().GetTopInUIType();
            if (top != want && Shown(Root(top)) && !Tool::MaskIsVisible())
                for (const char* name : {"UBtn_Claim", "UBtn_Close", "Btn_Close"})
                    if (GameObject* b = Button(Root(top), name)) {
                        Input::Tap(b);
                        Frames(30);
                        break;
                    }
            return false;
        }, seconds);
    }
    // The events card of the mini-game with that title.
    GameObject* Card(const std::string& title) {
        std::vector<Text*> texts;
        GameObject* menu = Root(E_UIType::Main);
        if (!menu) return nullptr;
        menu->GetComponentsInChildren<Text>(texts);
        for (Text* t : texts)
            if (t->gameObject()->name() == "UTxMP_Title" && t->text() == title && t->gameObject()->parent())
                return t->gameObject()->parent()->parent();
        return nullptr;
    }
    // A finger moved up the screen (screen points have y up).
    void DragUp(float distance) {
        const Vec2 from{Screen::width() / 2.0f, Screen::height() * 0.3f};
        Input::PointerDown(from);
        Frames(2);
        for (int i = 1; i <= 20; ++i) {
            Input::PointerMove(from + Vec2{0, distance * static_cast<float>(i) / 20});
            Frames(1);
        }
        Frames(3);
        Input::PointerUp(from + Vec2{0, distance});
        Frames(40);
    }
    // From the title to the ladder of the mini-game whose events card has that title: the title's start, the
    // menu's pop-ups closed, the events page, the card scrolled into reach and its Play.
    void OpenMiniGameFromEvents(const std::string& cardTitle) {
        ASSERT_TRUE(Until([&] { return Top(E_UIType::Login); }, 60));
        Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
        ASSERT_TRUE(TapWhenUsable(Root(E_UIType::Login), "UBtn_StartGame"));
        ASSERT_TRUE(ReachClosingPopups(E_UIType::Main)) << Qiv_UIHelper::GetName(UI().GetTopInUIType());
        ASSERT_TRUE(TapWhenUsable(Root(E_UIType::Main), "UBtn_Events"));
        ASSERT_TRUE(ReachClosingPopups(E_UIType::Main));
        Frames(60);
        GameObject* card = nullptr;
        ASSERT_TRUE(Until([&] { return (card = Card(cardTitle)) != nullptr && Shown(card); }, 5));
        for (int i = 0; i < 6 && !Button(card, "UBtn_Play"); ++i) DragUp(Screen::height() * 0.25f);
        ASSERT_TRUE(TapWhenUsable(card, "UBtn_Play"));
        ASSERT_TRUE(Until([&] { return Top(E_UIType::MiniGame_Main); }, 10));
    }
    // The sprite of the image at path below root ("<none>" without one).
    static std::string SpriteAt(GameObject* root, const std::string& path) {
        GameObject* g = root ? root->Find(path) : nullptr;
        Image* i = g ? g->GetComponent<Image>() : nullptr;
        return i ? i->sprite() : "<none>";
    }
    // A word game's pause opens the quit pop-up over it (shot), whose three-level bar ends in that chest
    // picture; Resume goes back to the game.
    void PauseAndResume(E_UIType game, const std::string& chestPicture, const std::string& shot) {
        ASSERT_TRUE(TapWhenUsable(Root(game), "UBtn_Pause"));
        ASSERT_TRUE(Until([&] { return Top(E_UIType::QuitAndFail); }, 10));
        Engine::Instance().RunFor(0.5f);
        EXPECT_EQ(SpriteAt(Root(E_UIType::QuitAndFail), "Panel/NormalChestContent/Chest"), chestPicture);
        shots.Take(shot);
        ASSERT_TRUE(TapWhenUsable(Root(E_UIType::QuitAndFail), "UBtn_Resume"));
        ASSERT_TRUE(Until([&] { return Top(game); }, 10));
    }

    TempDir dir;
    Shots shots;
    std::shared_ptr<SimulatedPhoneHost> host;
};

}  // namespace qiv::test
