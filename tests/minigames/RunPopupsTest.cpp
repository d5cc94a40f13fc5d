// The run pop-ups of the mini-games (revive, lives out, quit, Trivia half way), driven headless on the start
// scene with their shipped templates over stand-in games: the fail cycle, the revive prices and videos, the
// level-quit reports and the ten-level bar of a Trivia quit.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "minigames/hub/Continue.h"
#include "minigames/hub/PopUI_LivesOut.h"
#include "minigames/hub/QuitAndFail.h"
#include "support/MiniGameHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Model = SubUI_Main_PersonalData_GameModel;
// The panels' paths for Tap, from the canvas down. Each ends in a slash so that a button's name
// can follow directly.
constexpr const char* kContinue = "Canvas_Continue(Clone)/Panel/";
constexpr const char* kLivesOut = "Canvas_LivesOut(Clone)/Panel/";
constexpr const char* kQuit = "Canvas_QuitAndFail(Clone)/Panel/";

// Gives -1 if the root, the path or the image is missing. No fill has that value, so a wrong path
// fails the comparison instead of crashing the test.
float FillAt(GameObject* root, const std::string& path) {
    GameObject* g = root ? root->Find(path) : nullptr;
    Image* i = g ? g->GetComponent<Image>() : nullptr;
    return i ? i->fillAmount() : -1;
}

// A word-game run in play over its game: the given levels won, hearts as given.
struct InPlay : MiniGameHarness {
    InPlay(E_UIType game, int won, int hearts = 3) {
        const Model model = Game(game)->model;
        if (model == Model::Trivia)
            h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {false, 0});
        else
            h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {model, false, 0});
        // The game opens after its hub, which gives the chain game, hub, main that the tests
        // compare.
        h.Manager().OpenUI(game, E_UIKinds::UI);
        // Written after both screens are open, so nothing that opening them does to the run can
        // replace the values asked for.
        State().MiniGameProgress = won;
        State().MiniGameVitality = hearts;
        h.Run(0.2f);
        h.TakeLog();
        host->ClearCalls();
    }
};

}  // namespace

TEST(RunPopups, ContinueShowsTheRunAndThePriceByLevelsWon) {
    struct Case {
        int won;
        float fill;
        const char* progress;
        const char* des;
    };
    // The bar shows won levels out of three, so 1 gives a third. With nothing won there is no
    // chest close at hand, and the text leaves it out.
    const Case cases[] = {{0, 0, "0/3", "Revive to keep playing!"},
                          {1, 1.0f / 3, "1/3", Continue::kLoseChestText},
                          {2, 2.0f / 3, "2/3", Continue::kLoseChestText}};
    // The cases compare the pop-up with the constant itself, so the wording is spelled out once
    // here. Otherwise a change to the constant would go unseen.
    EXPECT_EQ(std::string(Continue::kLoseChestText),
              "Almost reach the chest!\nOnce failed,you'll lose the chest.\nRevive to keep playing!");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        InPlay r(E_UIType::CollectGame, c.won, 0);
        r.h.Manager().OpenUI(E_UIType::Continue, E_UIKinds::PopUi, {Model::Collect});
        r.h.Run(0.5f);
        GameObject* root = r.Root(E_UIType::Continue);
        // Thirds have no exact float value, so a small tolerance is needed.
        EXPECT_NEAR(FillAt(root, "Panel/ChestBar/Bar/UImg_Progress"), c.fill, 1e-5);
        EXPECT_EQ(RewardHarness::TextAt(root, "Panel/ChestBar/Bar/UTxMP_Progress"), c.progress);
        EXPECT_EQ(RewardHarness::TextAt(root, "Panel/UTxMP_Des"), c.des);
        // The price stays at 100 however many levels are won.
        EXPECT_EQ(RewardHarness::TextAt(root, "Panel/UBtn_Buy/UTxMP_CoinCount"), "100");
    }
}

// The third lost heart opens the revive offer; closing it confirms the failure once it has gone; resuming
// the confirmation offers the revive again; quitting reports the level and goes to the main menu.
TEST(RunPopups, FailCycleOfAWordGame) {
    // One heart left, so a single wrong answer ends the run.
    InPlay r(E_UIType::AssociationGame, 1, 1);
    r.Game(E_UIType::AssociationGame)->Wrong();
    EXPECT_TRUE(MiniGameHarness::Blocked());
    // The offer is still away after 1.45 s and there after 1.55 s.
    r.h.Run(1.45f);
    EXPECT_FALSE(r.h.Shown(E_UIType::Continue));
    r.h.Run(0.1f);
    EXPECT_EQ(r.h.Chain(), "Continue<AssociationGame<MiniGame_Main<Main");
    EXPECT_TRUE(MiniGameHarness::Blocked());  // until the pop-up's in-animation has ended
    r.h.Run(0.5f);
    EXPECT_FALSE(MiniGameHarness::Blocked());
    EXPECT_EQ(RewardHarness::TextAt(r.Root(E_UIType::Continue), "Panel/UTxMP_Des"), Continue::kLoseChestText);

    ASSERT_TRUE(r.h.Tap(std::string(kContinue) + "UBtn_Close"));
    r.h.Frames(2);
    EXPECT_FALSE(r.h.Shown(E_UIType::QuitAndFail));  // not before the out-animation has ended
    r.h.Run(0.8f);
    EXPECT_EQ(r.h.Chain(), "QuitAndFail<AssociationGame<MiniGame_Main<Main");
    auto* quit = r.Screen<QuitAndFail>(E_UIType::QuitAndFail);
    // The failure flag is what sends Resume back to the revive offer. The pop-up opened without it
    // simply closes, as the Back button test shows.
    EXPECT_TRUE(quit->isFail);
    EXPECT_EQ(quit->gameModel, Model::Association);

    ASSERT_TRUE(r.h.Tap(std::string(kQuit) + "UBtn_Resume"));
    r.h.Run(0.8f);
    EXPECT_EQ(r.h.Chain(), "Continue<AssociationGame<MiniGame_Main<Main");
    // The model has to survive the way through both pop-ups, or the revive would be offered for
    // the wrong game.
    EXPECT_EQ(r.Screen<Continue>(E_UIType::Continue)->gameModel, Model::Association);

    ASSERT_TRUE(r.h.Tap(std::string(kContinue) + "UBtn_Close"));
    r.h.Run(0.8f);
    ASSERT_TRUE(r.h.Tap(std::string(kQuit) + "UBtn_Quit"));
    r.h.Run(0.6f);
    EXPECT_EQ(r.h.Chain(), "Main");
    // The report names the level being played, one more than the levels won: 1 won gives level 2.
    EXPECT_EQ(r.TakeLevelEvents(), "lvQuit 2 association");
    // Quitting changes neither the levels won nor the hearts. It only reports and leaves.
    EXPECT_EQ(r.State().MiniGameProgress, 1);
    EXPECT_EQ(r.State().MiniGameVitality, 0);
}

// The three-level bar of the revive and quit pop-ups ends in the chest the run's ladder opens.
TEST(RunPopups, TheChestBarShowsTheRunsChest) {
    const std::pair<E_UIType, const char*> runs[] = {{E_UIType::AssociationGame, "Chest/AssociationChest_closed"},
                                                     {E_UIType::CollectGame, "Chest/CollectChest_closed"},
                                                     {E_UIType::SortGame, "Chest/AssociationChest_closed"}};
    for (const auto& [game, picture] : runs) {
        InPlay r(game, 1);
        const Model model = r.Game(game)->model;
        SCOPED_TRACE(static_cast<int>(model));
        r.h.Manager().OpenUI(E_UIType::Continue, E_UIKinds::PopUi, {model});
        r.h.Run(0.5f);
        EXPECT_EQ(RewardHarness::SpriteAt(r.Root(E_UIType::Continue), "Panel/ChestBar/Chest"), picture);
        // Opened on top of the revive pop-up, which stays open beneath. Each picture is read from
        // its own root, so the two do not mix.
        r.h.Manager().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {true, model});
        r.h.Run(0.5f);
        EXPECT_EQ(RewardHarness::SpriteAt(r.Root(E_UIType::QuitAndFail), "Panel/NormalChestContent/Chest"), picture);
    }
}

TEST(RunPopups, ResumeAfterABackButtonReopensNothing) {
    InPlay r(E_UIType::SortGame, 1);
    // The first argument is the failure flag, false here as from a Back button.
    r.h.Manager().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {false, Model::Sort});
    r.h.Run(0.5f);
    ASSERT_TRUE(r.h.Tap(std::string(kQuit) + "UBtn_Resume"));
    r.h.Run(1.0f);
    EXPECT_EQ(r.h.Chain(), "SortGame<MiniGame_Main<Main");
    // Going on with the level is not a quit, so nothing is reported.
    EXPECT_EQ(r.TakeLevelEvents(), "");
}

// Both revive pop-ups: coins buy a heart (the event fired, the pop-up closed), too few open the shop with
// the pop-up kept beneath, each revive costs the same, a watched video gives a heart and a cancelled one
// nothing.
TEST(RunPopups, ReviveByCoinsOrVideo) {
    // What differs between the two pop-ups: Continue is told the model, while LivesOut takes no
    // arguments because it serves Trivia.
    struct Popup {
        E_UIType type;
        const char* panel;
        E_UIType game;
        ValueList args;
    };
    const Popup popups[] = {{E_UIType::Continue, kContinue, E_UIType::CollectGame, {Model::Collect}},
                            {E_UIType::LivesOut, kLivesOut, E_UIType::TriviaGame, {}}};
    for (const Popup& p : popups) {
        SCOPED_TRACE(Qiv_UIHelper::GetName(p.type));
        const std::string game = Qiv_UIHelper::GetName(p.game);
        const std::string popup = Qiv_UIHelper::GetName(p.type);
        const std::string hub = p.game == E_UIType::TriviaGame ? "MiniGameTrivia_Main" : "MiniGame_Main";
        // A new run for each pop-up, with no hearts, so the coins and the revive count start
        // afresh.
        InPlay r(p.game, 1, 0);
        int revives = 0;
        GameObject* listener = GameObject::Create("ReviveLog");
        // Counts the events of all the steps below. The sum is checked at the very end, so a
        // revive too many anywhere in between shows up there.
        Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::MiniGame_AddVitality, listener,
                                                  [&](const ValueList&) { ++revives; });
        // Opens the pop-up and clears the grants, so the next check lists only what the button
        // itself did.
        auto open = [&] {
            r.h.Manager().OpenUI(p.type, E_UIKinds::PopUi, p.args);
            r.h.Run(0.5f);
            r.TakeGrants();
        };

        // Enough for exactly two revives at 100 each. The second must find the same price, and the
        // coins end at 0.
        r.h.Data().m_List_ResCount[0] = 200;
        open();
        ASSERT_TRUE(r.h.Tap(std::string(p.panel) + "UBtn_Buy"));
        r.h.Run(0.5f);
        EXPECT_EQ(r.State().MiniGameVitality, 1);
        EXPECT_EQ(revives, 1);
        EXPECT_EQ(r.h.Chain(), game + "<" + hub + "<Main");
        EXPECT_EQ(r.TakeGrants(), "resUse packRevie coin 100");
        // The heart just bought is taken away again to put the run back to where a revive is
        // offered.
        r.State().MiniGameVitality = 0;
        open();
        ASSERT_TRUE(r.h.Tap(std::string(p.panel) + "UBtn_Buy"));
        r.h.Run(0.5f);
        EXPECT_EQ(r.State().MiniGameVitality, 1);
        EXPECT_EQ(r.h.Data().m_List_ResCount[0], 0);

        r.State().MiniGameVitality = 0;
        // One coin short of the price, the closest case that must be refused. Nothing may be
        // taken.
        r.h.Data().m_List_ResCount[0] = 99;
        open();
        ASSERT_TRUE(r.h.Tap(std::string(p.panel) + "UBtn_Buy"));
        r.h.Run(0.5f);
        EXPECT_EQ(r.h.Chain(), "Shop<" + popup + "<" + game + "<" + hub + "<Main");
        EXPECT_EQ(r.h.Data().m_List_ResCount[0], 99);
        EXPECT_EQ(r.TakeGrants(), "");
        // Closes the shop alone. The pop-up beneath must come back by itself, since it was never
        // closed.
        r.h.Manager().CloseTopInUI();
        r.h.Run(0.5f);
        EXPECT_EQ(r.h.Chain(), popup + "<" + game + "<" + hub + "<Main");
        EXPECT_TRUE(r.h.Shown(p.type));

        ASSERT_TRUE(r.h.Tap(std::string(p.panel) + "UBtn_WatchAds"));
        r.h.Run(0.6f);
        // A cancelled video leaves the pop-up open with its button working, so the next try starts
        // from the same one.
        r.AnswerVideo("cancel");
        r.h.Run(0.5f);
        EXPECT_EQ(r.State().MiniGameVitality, 0);
        EXPECT_TRUE(r.h.Shown(p.type));
        ASSERT_TRUE(r.h.Tap(std::string(p.panel) + "UBtn_WatchAds"));
        r.h.Run(0.6f);
        r.AnswerVideo("success");
        r.h.Run(0.5f);
        EXPECT_EQ(r.State().MiniGameVitality, 1);
        // Two purchases and one finished video. The refused purchase and the cancelled video add
        // nothing.
        EXPECT_EQ(revives, 3);
        EXPECT_EQ(r.h.Chain(), game + "<" + hub + "<Main");
    }
}

TEST(RunPopups, QuitReportsTheLevelWithTheGamesName) {
    struct Case {
        E_UIType game;
        Model model;
        int won;
        const char* event;
    };
    // The level reported is the one after those won, so 7 won in Trivia gives level 8. The name at
    // the end is the game's own and differs from its screen's name.
    const Case cases[] = {{E_UIType::SortGame, Model::Sort, 1, "lvQuit 2 wordSort"},
                          {E_UIType::AssociationGame, Model::Association, 0, "lvQuit 1 association"},
                          {E_UIType::CollectGame, Model::Collect, 2, "lvQuit 3 collect"},
                          {E_UIType::TriviaGame, Model::Trivia, 7, "lvQuit 8 triviaQuiz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        InPlay r(c.game, c.won);
        // The failure flag is off here, so leaving by choice is reported just as leaving after a
        // failure is.
        r.h.Manager().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {false, c.model});
        r.h.Run(0.5f);
        ASSERT_TRUE(r.h.Tap(std::string(kQuit) + "UBtn_Quit"));
        r.h.Run(0.5f);
        EXPECT_EQ(r.TakeLevelEvents(), c.event);
        EXPECT_EQ(r.h.Chain(), "Main");
        // The count is left as it was, for Trivia's longer run too.
        EXPECT_EQ(r.State().MiniGameProgress, c.won);
    }
}

TEST(RunPopups, QuitForTriviaShowsTheTenLevelBar) {
    InPlay r(E_UIType::TriviaGame, 4);
    r.h.Manager().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {false, Model::Trivia});
    r.h.Run(0.5f);
    GameObject* root = r.Root(E_UIType::QuitAndFail);
    // The pop-up holds both bars and shows one of them, chosen by the model.
    EXPECT_FALSE(RewardHarness::ActiveAt(root, "Panel/NormalChestContent"));
    ASSERT_TRUE(RewardHarness::ActiveAt(root, "Panel/ProgressContent"));
    const std::string bar = "Panel/ProgressContent/Bar/";
    EXPECT_EQ(RewardHarness::TextAt(root, bar + "Tag/UTxMP_Progress"), "4");
    // Four of ten levels fill 0.4 of the bar, and the tag with the number moves along with it.
    EXPECT_NEAR(FillAt(root, bar + "Bar/Fill"), 0.4f, 1e-5);
    EXPECT_NEAR(root->Find(bar + "Tag")->transform().anchoredPosition().x, -78, 1e-3);

    r.h.Manager().CloseTopInUI();
    r.h.Run(0.5f);
    // The same pop-up for a word game must undo what Trivia switched. The root found before is
    // used again, so the test relies on the closed pop-up's object being kept and reused.
    r.h.Manager().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {true, Model::Collect});
    r.h.Run(0.5f);
    EXPECT_TRUE(RewardHarness::ActiveAt(root, "Panel/NormalChestContent"));
    EXPECT_FALSE(RewardHarness::ActiveAt(root, "Panel/ProgressContent"));
    // The run still has 4 levels won from the Trivia setup, and the text prints that count as it
    // is over the three levels.
    EXPECT_EQ(RewardHarness::TextAt(root, "Panel/NormalChestContent/Bar/UTxMP_Progress"), "4/3");
}

TEST(RunPopups, LivesOutClosedConfirmsTheTriviaFailure) {
    InPlay r(E_UIType::TriviaGame, 3, 1);
    r.Game(E_UIType::TriviaGame)->Wrong();
    // Trivia waits far less than the word games: the pop-up is away after 0.05 s and there after
    // 0.15 s, against about 1.5 s.
    r.h.Run(0.05f);
    EXPECT_FALSE(r.h.Shown(E_UIType::LivesOut));
    r.h.Run(0.1f);
    EXPECT_EQ(r.h.Chain(), "LivesOut<TriviaGame<MiniGameTrivia_Main<Main");
    r.h.Run(0.5f);
    ASSERT_TRUE(r.h.Tap(std::string(kLivesOut) + "UBtn_Close"));
    r.h.Run(0.8f);
    EXPECT_EQ(r.h.Chain(), "QuitAndFail<TriviaGame<MiniGameTrivia_Main<Main");
    auto* quit = r.Screen<QuitAndFail>(E_UIType::QuitAndFail);
    EXPECT_TRUE(quit->isFail);
    EXPECT_EQ(quit->gameModel, Model::Trivia);
    ASSERT_TRUE(r.h.Tap(std::string(kQuit) + "UBtn_Resume"));
    r.h.Run(0.8f);
    // Resume picks the revive pop-up by the model: Trivia gets LivesOut back and not Continue.
    EXPECT_EQ(r.h.Chain(), "LivesOut<TriviaGame<MiniGameTrivia_Main<Main");
}
