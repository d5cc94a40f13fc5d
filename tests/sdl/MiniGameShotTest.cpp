// Headless screenshots of the mini-game run's screens drawn with the shipped art:
// build/screenshots/minigames/ (the ladder and the Trivia hub mid-run, the half-way choice, the revive
// offers, the quit pop-up with either bar).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "minigames/association/AssociationGame.h"
#include "minigames/collect/CollectGame.h"
#include "minigames/trivia/UI_TriviaGame.h"
#include "support/MiniGameHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Model = SubUI_Main_PersonalData_GameModel;

// Shared set-up for the tests below: every Shooter starts the player and opens the Trivia hub, so
// a test begins on that screen. The log capture is a member and is therefore running before the
// constructor body, which means errors during start-up count too. The destructor checks the
// collected lines while all members still exist.
struct Shooter {
    MiniGameHarness m;
    Shots s{"minigames"};
    LogCapture log;
    Shooter() {
        // A fatal assertion cannot be used in a constructor, because it returns from the function,
        // so a failed start is recorded and the set-up carries on.
        EXPECT_TRUE(s.player.Start()) << s.player.error();
        m.h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {false, 0});
        m.h.Run(0.5f);
    }
    ~Shooter() {
        for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
    }
    // A word game's third level, opened over its ladder.
    template <class Screen_>
    Screen_* LevelThree(E_UIType screen, Model model) {
        m.h.Mount(screen);
        m.h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {model, false, 0});
        m.h.Run(0.3f);
        // Progress counts from 0, so 2 means the third level. It is set after the ladder has
        // opened and before the word game opens, which then builds its board for that level.
        m.State().MiniGameProgress = 2;
        m.h.Manager().OpenUI(screen, E_UIKinds::UI);
        m.h.Run(0.5f);
        return m.Screen<Screen_>(screen);
    }
    // Plays n rounds from the hub: tap Start, give the game two frames to open, then end it with a
    // win directly. The 1.5 seconds afterwards bring the hub back, which the next round needs
    // because it taps Start again.
    void Wins(int n) {
        for (int i = 0; i < n; ++i) {
            m.h.Tap("Canvas_MiniGameTrivia_Main(Clone)/Content/StartGamePanel/UBtn_Start");
            m.h.Frames(2);
            m.Game(E_UIType::TriviaGame)->Win();
            m.h.Run(1.5f);
        }
    }
};

}  // namespace

TEST(MiniGameShot, TriviaHubAndItsPopups) {
    {
        // Each block has its own Shooter, so wins and progress from one run do not reach the next.
        Shooter t;
        t.Wins(3);
        t.m.h.Tap("Canvas_MiniGameTrivia_Main(Clone)/Content/Board/ProgressContent/GoldChest");
        t.m.h.Frames(3);
        t.s.Take("trivia_hub");
        t.Wins(1);
        t.m.h.Manager().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {false, Model::Trivia});
        t.m.h.Run(0.6f);
        t.s.Take("quit_trivia");
        // The pop-up has to go before the next round, since the Start button lies beneath it.
        t.m.h.Manager().CloseTopInUI();
        t.m.h.Run(0.5f);
        // The fifth win of this run (3 + 1 + 1), after which the choice to continue is on screen.
        t.Wins(1);
        t.m.h.Run(0.6f);
        t.s.Take("trivia_continue");
    }
    {
        // the ladder after one win, the next level opening
        Shooter t;
        t.m.h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {Model::Collect, false, 0});
        t.m.h.Run(0.5f);
        t.m.h.Tap("Canvas_MiniGame_Main(Clone)/Content/StartGamePanel/UBtn_Start");
        t.m.h.Frames(2);
        t.m.Game(E_UIType::CollectGame)->Win();
        // A little over a second after the win the ladder is still moving; one more second shows
        // it on the next level.
        t.m.h.Run(1.05f);
        t.s.Take("ladder_mid_run");
        t.m.h.Run(1.0f);
        t.s.Take("ladder_level_2");
    }
    {
        Shooter t;
        // The progress is set before the pop-up opens, so that it is shown for a run with one
        // level behind it.
        t.m.State().MiniGameProgress = 1;
        t.m.h.Manager().OpenUI(E_UIType::Continue, E_UIKinds::PopUi, {Model::Association});
        t.m.h.Run(0.6f);
        t.s.Take("continue");
        t.m.h.Manager().CloseTopInUI();
        t.m.h.Run(0.5f);
        t.m.h.Manager().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {true, Model::Association});
        t.m.h.Run(0.6f);
        t.s.Take("quit_word_game");
        t.m.h.Manager().CloseTopInUI();
        t.m.h.Run(0.5f);
        t.m.h.Manager().OpenUI(E_UIType::LivesOut, E_UIKinds::PopUi);
        t.m.h.Run(0.6f);
        t.s.Take("lives_out");
    }
}

// The question screen with one wrong answer tried; and every shipped question and answer fits its label at
// the template's font size with the fonts the player draws with.
TEST(MiniGameShot, TriviaQuestionWithAWrongAnswerTried) {
    Shooter t;
    t.m.h.Mount(E_UIType::TriviaGame);
    auto* game = t.m.Screen<UI_TriviaGame>(E_UIType::TriviaGame);
    t.m.h.Tap("Canvas_MiniGameTrivia_Main(Clone)/Content/StartGamePanel/UBtn_Start");
    t.m.h.Run(0.3f);
    for (auto& b : game->item_TriviaGames)
        if (b->GetAnswerStr() != game->wordInfo.rightAnswer) {
            ASSERT_TRUE(Input::Tap(b->gameObject()));
            break;
        }
    t.m.h.Run(1.0f);
    t.s.Take("trivia_question");

    // The labels of the open screen are reused for measuring. Their texts are overwritten from
    // here on, so this has to come after the screenshot.
    Text* question = game->questionsTxMP.get();
    Text* answer = game->item_TriviaGames[0]->answerTxMP.get();
    const Vec2 qBox = question->gameObject()->transform().sizeDelta();
    const Vec2 aBox = answer->gameObject()->transform().sizeDelta();
    for (const TriviaAlgorithm::WordInfo& w : game->triviaAlgorithmScript->wordInfos) {
        SCOPED_TRACE(w.questions);
        question->SetText(w.questions);
        // The question is laid out at the width of its box, so a long one wraps and its height is
        // the real limit. The width check allows one unit of tolerance.
        const TextLayout q = question->GenerateLayout(qBox.x);
        EXPECT_LE(q.height, qBox.y);
        EXPECT_LE(q.width, qBox.x + 1);
        // A copy, so that adding the right answer does not change the game's own list.
        std::vector<std::string> answers = w.errorAnswers;
        answers.push_back(w.rightAnswer);
        for (const std::string& a : answers) {
            answer->SetText(a);
            const TextLayout l = answer->GenerateLayout(aBox.x);
            // The width alone would not be enough: a long answer could wrap into two lines that
            // are each narrow enough.
            EXPECT_EQ(l.lines.size(), 1u) << a;
            EXPECT_LE(l.width, aBox.x) << a;
        }
    }
}

// Words Association's board at level 3 with a pair found and one chip selected.
TEST(MiniGameShot, AssociationBoardAtLevelThree) {
    Shooter t;
    auto* game = t.LevelThree<AssociationGame>(E_UIType::AssociationGame, Model::Association);
    ASSERT_EQ(game->wordGObjs.size(), 24u);
    auto chip = [&](std::size_t i) { return game->wordGObjs[i]->GetComponent<Item_AssociationGame_Text>(); };
    Item_AssociationGame_Text* first = chip(0);
    // The lookup throws if the first chip's word has no entry, which fails the test at once
    // instead of searching for a partner that does not exist.
    const std::string partner = game->levelWordsDict.at(first->GetText());
    // Starts at 1 because chip 0 is the first half of the pair.
    for (std::size_t i = 1; i < game->wordGObjs.size(); ++i)
        if (chip(i)->GetText() == partner) {
            ASSERT_TRUE(Input::Tap(first->text->gameObject()));
            t.m.h.Frames(2);
            ASSERT_TRUE(Input::Tap(chip(i)->text->gameObject()));
            t.m.h.Frames(2);
            break;
        }
    // Chips whose text no longer takes raycasts are passed over, so the tap goes to one that can
    // still be selected.
    for (std::size_t i = 1; i < game->wordGObjs.size(); ++i)
        if (chip(i)->text->raycastTarget()) {
            ASSERT_TRUE(Input::Tap(chip(i)->text->gameObject()));
            break;
        }
    t.m.h.Run(1.0f);
    t.s.Take("association_level_3");
}

// Words Collect's board at level 3 with one related word found.
TEST(MiniGameShot, CollectBoardAtLevelThree) {
    Shooter t;
    auto* game = t.LevelThree<CollectGame>(E_UIType::CollectGame, Model::Collect);
    ASSERT_EQ(game->wordGObjs.size(), 21u);
    for (auto& g : game->wordGObjs) {
        auto* chip = g->GetComponent<Item_AssociationGame_Text>();
        // The dictionary holds the related words, so membership picks a correct chip wherever it
        // lies on the board.
        if (game->dict.count(chip->GetText())) {
            ASSERT_TRUE(Input::Tap(chip->text->gameObject()));
            break;
        }
    }
    // Only 0.15 seconds after the tap, while the word is still in flight; the next shot waits for
    // it to land.
    t.m.h.Run(0.15f);
    t.s.Take("collect_flight");
    t.m.h.Run(1.2f);
    t.s.Take("collect_level_3");

    // every shipped word fits its chip's plate (the grid's cell) with room to spare at the sides
    auto* chip = game->wordGObjs[0]->GetComponent<Item_AssociationGame_Text>();
    auto* grid = game->content->GetComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    const float cell = grid->cellSize().x;
    for (const std::string& line : game->collectAlgorithm->wordInfoArr)
        for (std::string_view w : qiv::Split(line, ',')) {
            // Split yields views into the line, so each word is copied into a string of its own
            // for the chip.
            chip->InitData(std::string(w));
            EXPECT_LE(chip->text->preferredWidth(), cell - 30) << w;
        }
}
