// Words Association and Words Collect played as a player plays them: the real boot on the simulated phone host
// with a returning player's record, the title's start to the main menu (its daily prize and offers closed), the
// events page and the game's card, its Play to the ladder (its chest the run's own), then each of the three levels
// started from the ladder and solved by taps on the chips (a wrong tap in the first costs a heart; the pause pop-up
// of the second shows the run's chest), and the chest the ladder opens after the third, claimed. Headless
// screenshots: build/screenshots/minigames/<game>_from_events.png, <game>_quit.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_LocalData.h"
#include "meta/RAMData.h"
#include "minigames/association/AssociationGame.h"
#include "minigames/collect/CollectGame.h"
#include "support/PhoneRun.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using qiv::test::OnTop;

namespace {

struct WordGame {
    const char* card;  // the events card's title
    E_UIType screen;
    const char* shot;
    const char* chest;  // the picture of the run's chest
    const char* quitShot;
};


class WordGameFromEvents : public qiv::test::PhoneRun<::testing::TestWithParam<WordGame>> {
  protected:
    WordGameFromEvents() : PhoneRun("minigames") {}
    void SeedRecord() override { ReturningPlayer(); }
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
    ASSERT_NO_FATAL_FAILURE(OpenMiniGameFromEvents(g.card));
    EXPECT_EQ(SpriteAt(Root(E_UIType::MiniGame_Main), "Content/Board/Chest"), g.chest);
    const int coins = Qiv_LocalData::GetInstance().m_List_ResCount[0];

    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(TapWhenUsable(Root(E_UIType::MiniGame_Main), "UBtn_Start"));
        ASSERT_TRUE(Until([&] { return Top(g.screen); }, 10));
        if (level == 2) {
            ASSERT_NO_FATAL_FAILURE(PauseAndResume(g.screen, g.chest, g.quitShot));
        }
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
                                                    "association_from_events", "Chest/AssociationChest_closed", "association_quit"},
                                           WordGame{"WORDS COLLECT", E_UIType::CollectGame, "collect_from_events", "Chest/CollectChest_closed", "collect_quit"}),
                         [](const auto& info) { return info.index == 0 ? "Association" : "Collect"; });

}  // namespace
