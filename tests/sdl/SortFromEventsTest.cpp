// Words Sort reached as a player reaches it: the real boot on the simulated phone host with a returning
// player's record, the title's start to the main menu (its daily prize and offers closed), the events page scrolled to
// the Words Sort card, its Play to the ladder, the ladder's start, and the first level sorted by taps on the
// chips; the ladder then offers level 2. Headless screenshot: build/screenshots/minigames/sort_from_events.png.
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
#include "meta/RAMData.h"
#include "minigames/sort/SortGame.h"
#include "support/Shots.h"
#include "support/TempDir.h"

using E_UIType = Qiv_UIHelper::E_UIType;

namespace {

bool Shown(const qiv::GameObject* g) { return g && g->activeInHierarchy(); }

// Whether a press at the object's centre reaches it.
bool OnTop(const qiv::GameObject* g) {
    std::vector<qiv::RaycastResult> hits;
    qiv::UISystem::Get().RaycastAll(qiv::Input::CenterOf(g), hits);
    for (const qiv::GameObject* o = hits.empty() ? nullptr : hits.front().gameObject; o; o = o->parent())
        if (o == g) return true;
    return false;
}

class SortFromEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Engine::Reset();
        qiv::Host::Reset();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        qiv::Platform::SetDataPath(dir.path());
        qiv::Prefs::Open(dir.path());
        // a returning player well into the main line (the mini-games are open)
        Qiv_LocalData record;
        record.m_Bool_IsFirstLogin = false;
        record.m_Int_CurLevel = 40;
        Qiv_LocalData::SetInstance(std::move(record));
        Qiv_LocalData::GetInstance().Save();
        host = qiv::SimulatedPhoneHost::Install();
        ASSERT_FALSE(qiv::TemplateCache::Get().LoadScene("Scenes/Start").empty());
        ASSERT_TRUE(shots.player.Start()) << shots.player.error();
    }
    void TearDown() override {
        qiv::Engine::Reset();
        qiv::Host::Reset();
        qiv::Platform::Reset();
        qiv::Prefs::OpenInMemory();
    }
    Qiv_Manager_UI& UI() { return Qiv_Manager_UI::GetInstance(); }
    void Frames(int n) { qiv::Engine::Instance().RunFrames(n); }
    bool Until(const std::function<bool()>& done, float seconds = 30) {
        const double end = qiv::Time::unscaledTime() + seconds;
        while (!done()) {
            if (qiv::Time::unscaledTime() > end) return false;
            Frames(1);
        }
        return true;
    }
    qiv::GameObject* Root(E_UIType t) {
        Qiv_Component_UI* ui = UI().GetComponentUI(t);
        return ui ? ui->gameObject() : nullptr;
    }
    bool Top(E_UIType t) {
        return UI().GetTopInUIType() == t && Shown(Root(t)) && !Tool::MaskIsVisible() &&
               !qiv::Input::hasPendingEvents();
    }
    // A shown button of that name under root that a press reaches.
    qiv::GameObject* Button(qiv::GameObject* root, const std::string& name) {
        if (!root || Tool::MaskIsVisible()) return nullptr;
        std::vector<Qiv_Button*> buttons;
        root->GetComponentsInChildren<Qiv_Button>(buttons);
        for (Qiv_Button* b : buttons)
            if (b->gameObject()->name() == name && Shown(b->gameObject()) && OnTop(b->gameObject()))
                return b->gameObject();
        return nullptr;
    }
    // Waits for the button and taps it.
    bool TapWhenUsable(qiv::GameObject* root, const std::string& name, float seconds = 10) {
        qiv::GameObject* b = nullptr;
        if (!Until([&] { return (b = Button(root, name)) != nullptr; }, seconds)) return false;
        return qiv::Input::Tap(b);
    }
    // Until the screen is on top, closing the pop-ups the menu opens by itself (daily prize, offers).
    bool ReachClosingPopups(E_UIType want, float seconds = 30) {
        return Until([&] {
            if (Top(want)) return true;
            const E_UIType top = UI().GetTopInUIType();
            if (top != want && Shown(Root(top)) && !Tool::MaskIsVisible())
                for (const char* name : {"UBtn_Claim", "UBtn_Close", "Btn_Close"})
                    if (qiv::GameObject* b = Button(Root(top), name)) {
                        qiv::Input::Tap(b);
                        Frames(30);
                        break;
                    }
            return false;
        }, seconds);
    }
    // The events card of the mini-game with that title.
    qiv::GameObject* Card(const std::string& title) {
        std::vector<qiv::Text*> texts;
        Root(E_UIType::Main)->GetComponentsInChildren<qiv::Text>(texts);
        for (qiv::Text* t : texts)
            if (t->gameObject()->name() == "UTxMP_Title" && t->text() == title && t->gameObject()->parent())
                return t->gameObject()->parent()->parent();
        return nullptr;
    }
    // A finger moved up the screen (screen points have y up).
    void DragUp(float distance) {
        const qiv::Vec2 from{qiv::Screen::width() / 2.0f, qiv::Screen::height() * 0.3f};
        qiv::Input::PointerDown(from);
        Frames(2);
        for (int i = 1; i <= 20; ++i) {
            qiv::Input::PointerMove(from + qiv::Vec2{0, distance * static_cast<float>(i) / 20});
            Frames(1);
        }
        Frames(3);
        qiv::Input::PointerUp(from + qiv::Vec2{0, distance});
        Frames(40);
    }

    qiv::test::TempDir dir;
    qiv::test::Shots shots{"minigames"};
    std::shared_ptr<qiv::SimulatedPhoneHost> host;
};

TEST_F(SortFromEvents, TheCardLeadsToTheLadderAndALevelIsSortedByTaps) {
    ASSERT_TRUE(Until([&] { return Top(E_UIType::Login); }, 60));
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    ASSERT_TRUE(TapWhenUsable(Root(E_UIType::Login), "UBtn_StartGame"));
    ASSERT_TRUE(ReachClosingPopups(E_UIType::Main)) << Qiv_UIHelper::GetName(UI().GetTopInUIType());
    ASSERT_TRUE(TapWhenUsable(Root(E_UIType::Main), "UBtn_Events"));
    ASSERT_TRUE(ReachClosingPopups(E_UIType::Main));
    Frames(60);

    // the Words Sort card is below the fold: scrolled up until its Play takes a press
    qiv::GameObject* card = nullptr;
    ASSERT_TRUE(Until([&] { return (card = Card("WORDS SORT")) != nullptr && Shown(card); }, 5));
    for (int i = 0; i < 6 && !Button(card, "UBtn_Play"); ++i) DragUp(qiv::Screen::height() * 0.25f);
    ASSERT_TRUE(TapWhenUsable(card, "UBtn_Play"));
    ASSERT_TRUE(Until([&] { return Top(E_UIType::MiniGame_Main); }, 10));
    ASSERT_TRUE(TapWhenUsable(Root(E_UIType::MiniGame_Main), "UBtn_Start"));
    ASSERT_TRUE(Until([&] { return Top(E_UIType::SortGame); }, 10));

    // sorted by taps on the chips: each time an away chip, then an away chip of the row its word belongs to
    SortGame* game = Root(E_UIType::SortGame)->GetComponent<SortGame>();
    ASSERT_EQ(game->Rows(), 3);
    for (int moves = 0; !game->AllHome(); ++moves) {
        ASSERT_LT(moves, 20);
        Item_SortGame_Text *a = nullptr, *b = nullptr;
        for (int r = 0; r < game->Rows() && !b; ++r)
            for (int i = 0; i < SortGame::kSlots && !b; ++i) {
                a = game->Chip(r, i);
                if (a->IsHome()) continue;
                for (int s = 0; s < game->Rows() && !b; ++s)
                    for (int j = 0; j < SortGame::kSlots && !b; ++j) {
                        Item_SortGame_Text* c = game->Chip(s, j);
                        if (c->GetCurId() == a->GetSrcId() && !c->IsHome()) b = c;
                    }
            }
        ASSERT_NE(b, nullptr);
        for (Item_SortGame_Text* chip : {a, b}) {
            ASSERT_TRUE(OnTop(chip->text->gameObject())) << chip->GetText();
            ASSERT_TRUE(qiv::Input::Tap(chip->text->gameObject()));
            Frames(3);
        }
        if (moves == 3) {
            qiv::Engine::Instance().RunFor(0.8f);
            shots.Take("sort_from_events");
        }
        qiv::Engine::Instance().RunFor(0.8f);
    }
    EXPECT_EQ(RAMData::Get().MiniGameVitality, 3);
    ASSERT_TRUE(Until([&] { return Top(E_UIType::MiniGame_Main); }, 10));
    EXPECT_EQ(RAMData::Get().MiniGameProgress, 1);
    ASSERT_TRUE(Until([&] { return Button(Root(E_UIType::MiniGame_Main), "UBtn_Start") != nullptr; }, 5));
    auto* label = Root(E_UIType::MiniGame_Main)->Find("Content/StartGamePanel/UBtn_Start/UTxMP_Level");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<qiv::Text>()->text(), "Level 2");
}

}  // namespace
