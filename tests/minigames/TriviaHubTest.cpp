// The Trivia hub and its ten-level bar, driven headless with their shipped templates over a stand-in question
// screen: a fresh run, the advance after each won question (timings, input block, sounds), the bronze choice
// at five and the gold chest at ten, the prize bubble, the free entry and the back button.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "framework/Qiv_Config.h"
#include "meta/UI_OpenChest.h"
#include "minigames/hub/QuitAndFail.h"
#include "minigames/trivia/TriviaMain_ProgressContent.h"
#include "minigames/trivia/UI_MiniGameTrivia_Main.h"
#include "support/MiniGameHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Model = SubUI_Main_PersonalData_GameModel;
// This path starts at the canvas because it is fed to Tap, while kBar below starts under the hub's
// root because it is fed to Find. Both end in a slash, so a child's name can be appended directly.
constexpr const char* kHub = "Canvas_MiniGameTrivia_Main(Clone)/Content/";
constexpr const char* kBar = "Content/Board/ProgressContent/";

// Opens the hub over a new harness with the free flag and the pack number as its parameters. The
// log and the recorded host calls from the opening are dropped in the constructor, so a test reads
// only what its own steps cause. State that the opening should see must be set before a Hub is
// constructed.
struct Hub : MiniGameHarness {
    explicit Hub(bool free = false, int pack = 2) {
        h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {free, pack});
        h.Run(0.3f);
        h.TakeLog();
        host->ClearCalls();
    }
    GameObject* root() { return Root(E_UIType::MiniGameTrivia_Main); }
    std::string Level() { return TextAt(root(), "Content/LevelCount/UTxMP_Level"); }
    std::string TagText() { return TextAt(root(), std::string(kBar) + "Tag/UTxMP_Progress"); }
    // The tag starts at x -390 and one win moves it by 78, to -312, while the fill goes from 0 to
    // 0.1.
    float TagX() { return root()->Find(std::string(kBar) + "Tag")->transform().anchoredPosition().x; }
    float Fill() { return root()->Find(std::string(kBar) + "Bar/Fill")->GetComponent<Image>()->fillAmount(); }
    bool Highlight(const char* chest) { return ActiveAt(root(), std::string(kBar) + chest + "/Highlight"); }
    // Start, then the stand-in question screen wins its level and returns here.
    void WinOne() {
        // The ASSERT macro returns from this helper only, not from the calling test, so a missed
        // tap leaves the level unwon and shows up again in the caller's later checks.
        ASSERT_TRUE(h.Tap(std::string(kHub) + "StartGamePanel/UBtn_Start"));
        // The question screen must be open before Game() can fetch it.
        h.Frames(2);
        Game(E_UIType::TriviaGame)->Win();
    }
    // A won level with the whole advance played out.
    void WinAndSettle() {
        WinOne();
        // Longer than the whole advance: input comes back about 1.3 s after the win, and a due
        // pop-up is up by 1.34 s. A shorter run would leave input blocked for the next tap on
        // Start.
        h.Run(1.4f);
    }
};

}  // namespace

TEST(TriviaHub, FreshOpeningStartsARun) {
    // Leftovers of an earlier run, set before the hub opens. The opening has to replace them with
    // progress 0 and vitality 3, otherwise the bar would start at seven.
    RAMData::Get().MiniGameProgress = 7;
    RAMData::Get().MiniGameVitality = 1;
    Hub hub;
    EXPECT_EQ(hub.State().MiniGameProgress, 0);
    EXPECT_EQ(hub.State().MiniGameVitality, 3);
    EXPECT_EQ(hub.Level(), "Level 1");
    EXPECT_EQ(hub.TagText(), "0");
    EXPECT_FLOAT_EQ(hub.TagX(), -390);
    EXPECT_FLOAT_EQ(hub.Fill(), 0);
    EXPECT_FALSE(MiniGameHarness::Blocked());
}

// Walks through one advance in steps measured from the return to the hub: 0.25 s is mid-slide,
// 0.52 s just after the slide, 0.74 s after the label change, and 1.30 s after the input block has
// gone.
TEST(TriviaHub, AWinSlidesTheBarThenOpensTheNextLevel) {
    Hub hub;
    hub.WinOne();
    // The chain lists the top screen first and the root last, so the question screen has already
    // closed here.
    EXPECT_EQ(hub.h.Chain(), "MiniGameTrivia_Main<Main");
    EXPECT_EQ(hub.TakeLevelEvents(), "lvComplete 1 triviaQuiz");
    EXPECT_TRUE(MiniGameHarness::Blocked());
    hub.h.Run(0.25f);
    // One won level is a tenth of the bar, so a fill strictly between 0 and 0.1 shows the slide is
    // running. The tag's number still has its old value, because it changes at the end of the
    // slide.
    EXPECT_GT(hub.Fill(), 0.0f);  // on its way
    EXPECT_LT(hub.Fill(), 0.1f);
    EXPECT_EQ(hub.TagText(), "0");
    // Clears the return's own entries, so the exact comparison below covers just the sounds made
    // around the end of the slide.
    hub.h.TakeLog();
    hub.h.Run(0.27f);  // the slide has ended
    EXPECT_EQ(hub.TagText(), "1");
    EXPECT_NEAR(hub.TagX(), -312, 1e-3);
    EXPECT_NEAR(hub.Fill(), 0.1f, 1e-5);
    EXPECT_EQ(hub.h.TakeLog(), "sound:LevelUnlock sound:LevelBtn");
    EXPECT_TRUE(hub.ActiveAt(hub.root(), "Content/StartGamePanel/LevelButtonEffect"));
    // The level label lags behind the tag: it still shows the old level when the slide ends and
    // has changed 0.22 s later.
    EXPECT_EQ(hub.Level(), "Level 1");
    hub.h.Run(0.22f);
    EXPECT_EQ(hub.Level(), "Level 2");
    EXPECT_TRUE(MiniGameHarness::Blocked());
    hub.h.Run(0.56f);  // 0.8 s after the slide
    EXPECT_FALSE(MiniGameHarness::Blocked());
    EXPECT_FALSE(hub.ActiveAt(hub.root(), "Content/StartGamePanel/LevelButtonEffect"));
    EXPECT_FALSE(hub.h.Shown(E_UIType::TriviaContinue));
}

// Follows one run through both chests. The fifth and tenth wins are stepped by hand to check their
// timing, and the wins between them are simply settled.
TEST(TriviaHub, FiveWinsOfferTheBronzeChestTenOpenTheGold) {
    Hub hub;
    for (int i = 0; i < 4; ++i) hub.WinAndSettle();
    hub.WinOne();
    hub.h.TakeLog();
    hub.h.Run(0.52f);
    EXPECT_EQ(hub.h.TakeLog(), "sound:LevelUnlock sound:LevelBtn sound:chestfull");
    EXPECT_TRUE(hub.Highlight("BronzeChest"));
    // That makes 1.22 s since the win, still too early for the choice. The next 0.12 s reach 1.34
    // s, which brackets the pop-up's opening at about 0.8 s after the slide.
    hub.h.Run(0.7f);
    EXPECT_FALSE(hub.h.Shown(E_UIType::TriviaContinue));
    hub.h.Run(0.12f);
    EXPECT_EQ(hub.h.Chain(), "TriviaContinue<MiniGameTrivia_Main<Main");
    EXPECT_TRUE(hub.Highlight("BronzeChest"));
    hub.h.Run(0.22f);  // 1 s after it came on
    EXPECT_FALSE(hub.Highlight("BronzeChest"));

    // play on: the question screen for level 6
    hub.h.Run(0.3f);
    ASSERT_TRUE(hub.h.Tap("Canvas_TriviaContinue(Clone)/Panel/UBtn_Continue"));
    hub.h.TakeLog();
    // Continue goes straight to the next question screen, without another tap on the hub's Start
    // button.
    hub.h.Frames(2);
    EXPECT_EQ(hub.h.TakeLog(), "TriviaGame[] sound:Btn");
    // This win is made directly rather than through WinOne, because the question screen is already
    // open. It is the sixth, so the loop from 6 to 8 adds three more and leaves nine won, with
    // level 10 next.
    hub.Game(E_UIType::TriviaGame)->Win();
    hub.h.Run(1.4f);
    for (int i = 6; i < 9; ++i) hub.WinAndSettle();
    EXPECT_EQ(hub.Level(), "Level 10");
    hub.TakeLevelEvents();
    hub.h.TakeLog();
    hub.WinOne();
    hub.h.TakeLog();
    hub.h.Run(0.52f);
    EXPECT_EQ(hub.h.TakeLog(), "sound:chestfull");  // no start-panel animation
    EXPECT_TRUE(hub.Highlight("GoldChest"));
    // There is no eleventh level to announce, so the label stays where it was.
    EXPECT_EQ(hub.Level(), "Level 10");
    hub.h.Run(0.7f);
    EXPECT_FALSE(hub.h.Shown(E_UIType::OpenChest));
    hub.h.Run(0.12f);
    // At ten wins the chest opens directly over the hub, with no choice between stopping and
    // playing on.
    EXPECT_EQ(hub.h.Chain(), "OpenChest<MiniGameTrivia_Main<Main");
    EXPECT_EQ(hub.Screen<UI_OpenChest>(E_UIType::OpenChest)->m_E_ChestType,
              UI_OpenChest::E_ChestType::TriviaGoldChest);

    // the gold chest claimed: its prizes granted, the main menu as root
    hub.h.Run(2.2f);
    // Read just before the claim, so the check measures the difference and does not depend on the
    // starting balance.
    const int coins = hub.h.Data().m_List_ResCount[0];
    ASSERT_TRUE(hub.h.Tap("Canvas_OpenChest(Clone)/Panel/UBtn_Claim"));
    hub.h.Run(1.0f);
    EXPECT_EQ(hub.h.Data().m_List_ResCount[0], coins + 60);
    EXPECT_EQ(hub.h.Chain(), "Main");
}

TEST(TriviaHub, TakingTheBronzeChestEndsTheRunWithoutAQuitReport) {
    Hub hub;
    // The last of the five settles runs past the 1.34 s at which the choice appears, so the pop-up
    // is already on top afterwards.
    for (int i = 0; i < 5; ++i) hub.WinAndSettle();
    ASSERT_EQ(hub.h.Chain(), "TriviaContinue<MiniGameTrivia_Main<Main");
    hub.h.Run(0.5f);
    // Discards the level events of the five wins. The empty result expected at the end then proves
    // that neither taking the chest nor leaving the hub reported anything.
    hub.TakeLevelEvents();
    ASSERT_TRUE(hub.h.Tap("Canvas_TriviaContinue(Clone)/Panel/UBtn_Quit"));
    hub.h.Run(2.5f);
    EXPECT_EQ(hub.Screen<UI_OpenChest>(E_UIType::OpenChest)->m_E_ChestType,
              UI_OpenChest::E_ChestType::TriviaBronzeChest);
    const int coins = hub.h.Data().m_List_ResCount[0];
    ASSERT_TRUE(hub.h.Tap("Canvas_OpenChest(Clone)/Panel/UBtn_Claim"));
    hub.h.Run(1.0f);
    EXPECT_EQ(hub.h.Data().m_List_ResCount[0], coins + 20);
    EXPECT_EQ(hub.h.Chain(), "Main");
    EXPECT_EQ(hub.TakeLevelEvents(), "");
}

TEST(TriviaHub, PrizeBubbleTogglesAndMovesBetweenTheChests) {
    Hub hub;
    // Set after the hub has opened, so the amounts checked below can only appear if the bubble
    // reads the config when it is shown. The Gem amount is expected in the row named CoinContent.
    Qiv_Config::GetInstance()->m_Config_TriviaGoldChestPrize = {{E_ResType::Gem, 50}, {E_ResType::Hint, 2}};
    GameObject* bubble = hub.root()->Find(std::string(kBar) + "RewardPreview");
    auto* bar = hub.Screen<TriviaMain_ProgressContent>(E_UIType::MiniGameTrivia_Main);
    const std::string bronze = std::string(kHub) + "Board/ProgressContent/BronzeChest";
    const std::string gold = std::string(kHub) + "Board/ProgressContent/GoldChest";
    ASSERT_TRUE(hub.h.Tap(bronze));
    hub.h.Frames(2);
    EXPECT_TRUE(bubble->activeSelf());
    // The type tells which chest the bubble belongs to: 0 for none, 1 for bronze and 2 for gold. A
    // second tap on the same chest returns it to 0.
    EXPECT_EQ(bar->rewardPreviewType, 1);
    EXPECT_EQ(bubble->transform().anchoredPosition(), (Vec2{0, 312}));
    EXPECT_TRUE(hub.ActiveAt(bubble, "Rows/CoinContent"));
    EXPECT_FALSE(hub.ActiveAt(bubble, "Rows/HintContent"));
    EXPECT_EQ(hub.TextAt(bubble, "Rows/CoinContent/UTxMP_CoinCount"), "20");
    ASSERT_TRUE(hub.h.Tap(bronze));
    hub.h.Frames(2);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(bar->rewardPreviewType, 0);

    ASSERT_TRUE(hub.h.Tap(bronze));
    hub.h.Frames(2);
    // Tapping the other chest while the bubble is open moves and refills it in one tap, where the
    // same chest would have closed it.
    ASSERT_TRUE(hub.h.Tap(gold));
    hub.h.Frames(2);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(bar->rewardPreviewType, 2);
    EXPECT_EQ(bubble->transform().anchoredPosition(), (Vec2{300, 312}));
    EXPECT_EQ(bubble->FindChild("UImg_Arrow")->transform().anchoredPosition(), (Vec2{86, -111}));
    EXPECT_EQ(hub.TextAt(bubble, "Rows/CoinContent/UTxMP_CoinCount"), "50");
    EXPECT_EQ(hub.TextAt(bubble, "Rows/HintContent/UTxMP_HintCount"), "x2");

    // a new activation of the bar starts without a bubble
    hub.h.Manager().OpenUI(E_UIType::TriviaGame, E_UIKinds::UI);
    hub.h.Run(0.2f);
    hub.h.Manager().CloseTopInUI();
    hub.h.Run(0.2f);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(bar->rewardPreviewType, 0);
}

// Only a return to the hub advances it: after a ladder run left one level won, a fresh Trivia run shows
// level 1 and plays nothing.
TEST(TriviaHub, FreshOpeningAfterAnotherRunPlaysNoAdvance) {
    // Uses the plain harness because Hub's constructor would run 0.3 s and empty the log before
    // the first check. Progress is set to 1 beforehand, so an advance wrongly started by the
    // opening would have something to play.
    MiniGameHarness m;
    RAMData::Get().MiniGameProgress = 1;
    m.h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {false, 0});
    EXPECT_FALSE(MiniGameHarness::Blocked());
    // Outlasts a full advance of about 1.3 s, so a late sound or label change would be caught too.
    m.h.Run(1.5f);
    GameObject* root = m.Root(E_UIType::MiniGameTrivia_Main);
    EXPECT_EQ(RewardHarness::TextAt(root, "Content/LevelCount/UTxMP_Level"), "Level 1");
    EXPECT_EQ(RewardHarness::TextAt(root, std::string(kBar) + "Tag/UTxMP_Progress"), "0");
    EXPECT_EQ(m.h.TakeLog(), "");
}

TEST(TriviaHub, FreeEntryIsStampedByTheFirstStartOfAFreeRunOnly) {
    struct Case {
        bool free;
        bool stamped;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.free);
        Hub hub(c.free, 2);
        ASSERT_TRUE(hub.h.Tap(std::string(kHub) + "UBtn_Back"));  // backing out leaves the entry
        hub.h.Run(0.3f);
        EXPECT_EQ(hub.h.Data().GetLevelBag(2).freeEnterTimeByEveryDay, 0);
        // Opened again with the same parameters, since backing out ended the first visit before
        // any start.
        hub.h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {c.free, 2});
        hub.h.Run(0.3f);
        hub.WinOne();
        const std::int64_t stamp = hub.h.Data().GetLevelBag(2).freeEnterTimeByEveryDay;
        EXPECT_EQ(stamp != 0, c.stamped);
        hub.h.Run(1.4f);
        // Zeroing the stamp makes a second write visible: if the next start stamped again, the
        // value would no longer be 0. The run before it lets the input block lift so that the
        // start can be tapped.
        hub.h.Data().GetLevelBag(2).freeEnterTimeByEveryDay = 0;
        hub.WinOne();  // a later start does not stamp again
        EXPECT_EQ(hub.h.Data().GetLevelBag(2).freeEnterTimeByEveryDay, 0);
    }
}

TEST(TriviaHub, BackClosesWithNoWinAndAsksAfterOne) {
    Hub hub;
    ASSERT_TRUE(hub.h.Tap(std::string(kHub) + "UBtn_Back"));
    hub.h.Run(0.3f);
    EXPECT_EQ(hub.h.Chain(), "Main");
    hub.h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {false, 2});
    hub.h.Run(0.3f);
    // The advance must finish first, because the back button cannot be tapped while input is
    // blocked. One level is now won, so Back opens the quit pop-up over the hub instead of closing
    // it.
    hub.WinAndSettle();
    ASSERT_TRUE(hub.h.Tap(std::string(kHub) + "UBtn_Back"));
    hub.h.Run(0.5f);
    EXPECT_EQ(hub.h.Chain(), "QuitAndFail<MiniGameTrivia_Main<Main");
    auto* quit = hub.Screen<QuitAndFail>(E_UIType::QuitAndFail);
    EXPECT_FALSE(quit->isFail);
    EXPECT_EQ(quit->gameModel, Model::Trivia);
}
