// Words Association and Words Collect played as a player plays them: the real boot on the simulated phone host
// with a returning player's record, the title's start to the main menu (its daily prize and offers closed), the
// events page and the game's card, its Play to the ladder, then each of the three levels started from the
// ladder and solved by taps on the chips (a wrong tap in the first costs a heart), and the chest the ladder opens after the
// third, claimed. Headless screenshots: build/screenshots/minigames/<game>_from_events.png.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "minigames/association/AssociationGame.h"
#include "minigames/collect/CollectGame.h"
#include "support/Shots.h"
#include "support/TempDir.h"

using E_UIType = Qiv_UIHelper::E_UIType;

namespace {

struct WordGame {
    const char* card;  // the events card's title
    E_UIType screen;
    const char* shot;
};


bool Shown(const qiv::GameObject* g) { return g && g->activeInHierarchy(); }

// Whether a press at the object's centre reaches it.
bool OnTop(const qiv::GameObject* g) {
    std::vector<qiv::RaycastResult> hits;
    qiv::UISystem::Get().RaycastAll(qiv::Input::CenterOf(g), hits);
    for (const qiv::GameObject* o = hits.empty() ? nullptr : hits.front().gameObject; o; o = o->parent())
        if (o == g) return true;
    return false;
}

class WordGameFromEvents : public ::testing::TestWithParam<WordGame> {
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

// The chips of the board that still take a tap.
std::vector<Item_AssociationGame_Text*> OpenChips(const std::vector<qiv::WeakRef<qiv::GameObject>>& objects) {
    std::vector<Item_AssociationGame_Text*> out;
    for (const auto& g : objects)
        if (g && g->activeInHierarchy())
            if (auto* c = g->GetComponent<Item_AssociationGame_Text>(); c && c->text->raycastTarget()) out.push_back(c);
    return out;
}

// The taps that solve the board: pairs of partners for Words Association, every related word for Words Collect;
// with wrong, first a wrong tap: two chips of different pairs, or an unrelated word.
std::vector<Item_AssociationGame_Text*> Solution(qiv::GameObject* root, E_UIType screen, bool wrong) {
    std::vector<Item_AssociationGame_Text*> taps;
    if (screen == E_UIType::CollectGame) {
        auto* game = root->GetComponent<CollectGame>();
        for (auto* c : OpenChips(game->wordGObjs))
            if (!game->dict.count(c->GetText()) && taps.empty() && wrong) taps.push_back(c);
        for (auto* c : OpenChips(game->wordGObjs))
            if (game->dict.count(c->GetText())) taps.push_back(c);
        return taps;
    }
    auto* game = root->GetComponent<AssociationGame>();
    const auto& dict = game->levelWordsDict;
    auto partners = [&](Item_AssociationGame_Text* a, Item_AssociationGame_Text* b) {
        auto x = dict.find(a->GetText());
        auto y = dict.find(b->GetText());
        return (x != dict.end() && x->second == b->GetText()) || (y != dict.end() && y->second == a->GetText());
    };
    std::vector<Item_AssociationGame_Text*> open = OpenChips(game->wordGObjs);
    for (auto* b : open)
        if (b != open[0] && !partners(open[0], b) && taps.empty() && wrong) taps = {open[0], b};
    while (!open.empty()) {
        Item_AssociationGame_Text* a = open.front();
        auto b = std::find_if(open.begin() + 1, open.end(), [&](auto* c) { return partners(a, c); });
        if (b == open.end()) break;
        taps.push_back(a);
        taps.push_back(*b);
        open.erase(b);
        open.erase(open.begin());
    }
    return taps;
}

TEST_P(WordGameFromEvents, TheCardLeadsThroughTheLadderToTheChest) {
    const WordGame& g = GetParam();
    ASSERT_TRUE(Until([&] { return Top(E_UIType::Login); }, 60));
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    ASSERT_TRUE(TapWhenUsable(Root(E_UIType::Login), "UBtn_StartGame"));
    ASSERT_TRUE(ReachClosingPopups(E_UIType::Main)) << Qiv_UIHelper::GetName(UI().GetTopInUIType());
    ASSERT_TRUE(TapWhenUsable(Root(E_UIType::Main), "UBtn_Events"));
    ASSERT_TRUE(ReachClosingPopups(E_UIType::Main));
    Frames(60);

    qiv::GameObject* card = nullptr;
    ASSERT_TRUE(Until([&] { return (card = Card(g.card)) != nullptr && Shown(card); }, 5));
    for (int i = 0; i < 6 && !Button(card, "UBtn_Play"); ++i) DragUp(qiv::Screen::height() * 0.25f);
    ASSERT_TRUE(TapWhenUsable(card, "UBtn_Play"));
    ASSERT_TRUE(Until([&] { return Top(E_UIType::MiniGame_Main); }, 10));
    const int coins = Qiv_LocalData::GetInstance().m_List_ResCount[0];

    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(TapWhenUsable(Root(E_UIType::MiniGame_Main), "UBtn_Start"));
        ASSERT_TRUE(Until([&] { return Top(g.screen); }, 10));
        const bool wrong = level == 1;
        const std::vector<Item_AssociationGame_Text*> taps = Solution(Root(g.screen), g.screen, wrong);
        ASSERT_GT(taps.size(), 2u);
        for (std::size_t i = 0; i < taps.size(); ++i) {
            ASSERT_TRUE(OnTop(taps[i]->text->gameObject())) << taps[i]->GetText();
            ASSERT_TRUE(qiv::Input::Tap(taps[i]->text->gameObject()));
            Frames(3);
            if (level == 3 && i == taps.size() / 2) {
                qiv::Engine::Instance().RunFor(0.6f);
                shots.Take(g.shot);
            }
            // after the wrong tap, the red flash ends before the chip is tapped again
            const std::size_t wrongTaps = wrong ? (g.screen == E_UIType::CollectGame ? 1u : 2u) : 0u;
            qiv::Engine::Instance().RunFor(i < wrongTaps ? 0.5f : 0.1f);
        }
        EXPECT_EQ(RAMData::Get().MiniGameVitality, 2);
        ASSERT_TRUE(Until([&] { return UI().GetTopInUIType() != g.screen; }, 10));
        EXPECT_EQ(RAMData::Get().MiniGameProgress, level);
    }
    // the ladder's chest after the third level, claimed: back on the events page with the prize's coins
    ASSERT_TRUE(Until([&] { return Top(E_UIType::OpenChest); }, 15)) << Qiv_UIHelper::GetName(UI().GetTopInUIType());
    ASSERT_TRUE(TapWhenUsable(Root(E_UIType::OpenChest), "UBtn_Claim"));
    ASSERT_TRUE(Until([&] { return Top(E_UIType::Main); }, 15)) << Qiv_UIHelper::GetName(UI().GetTopInUIType());
    EXPECT_EQ(Qiv_LocalData::GetInstance().m_List_ResCount[0], coins + 40);
}

INSTANTIATE_TEST_SUITE_P(Games, WordGameFromEvents,
                         ::testing::Values(WordGame{"WORDS ASSOCIATION", E_UIType::AssociationGame,
                                                    "association_from_events"},
                                           WordGame{"WORDS COLLECT", E_UIType::CollectGame, "collect_from_events"}),
                         [](const auto& info) { return info.index == 0 ? "Association" : "Collect"; });

}  // namespace
