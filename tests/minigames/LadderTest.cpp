// The ladder of a word-game run (MiniGameRun), driven headless with its shipped template over stand-in games:
// a fresh run per model, the three wins with their timings and input block, the chest of each model and its
// claim, the free entry, back and the screen's behaviour for a model it does not play.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "meta/UI_OpenChest.h"
#include "minigames/hub/MiniGame_Main.h"
#include "minigames/hub/QuitAndFail.h"
#include "support/MiniGameHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Model = SubUI_Main_PersonalData_GameModel;
using NodeType = Item_Map_Level::E_Type;
// Taps take the path from the canvas down, with its "(Clone)" name, while Text() and ActiveAt()
// start at the screen's root and need only "Content/".
constexpr const char* kLadder = "Canvas_MiniGame_Main(Clone)/Content/";

// Opens the ladder for one model and reads its state back as plain values. Time moves only where a
// test or the constructor runs it, so the moments checked below count from the last call.
struct Ladder : MiniGameHarness {
    Model model;
    E_UIType game;
    explicit Ladder(Model m, bool free = false, int pack = 3) : model(m) {
        // Every model other than Collect and Sort falls to the association game, Normal included.
        // That matters only to WinOne, which needs a game to win.
        game = m == Model::Collect ? E_UIType::CollectGame
               : m == Model::Sort  ? E_UIType::SortGame
                                   : E_UIType::AssociationGame;
        h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {m, free, pack});
        h.Run(0.3f);
        // Forgets what opening the ladder logged and reported, so a test can compare the whole log
        // with what it did itself.
        h.TakeLog();
        host->ClearCalls();
    }
    MiniGame_Main* screen() { return Screen<MiniGame_Main>(E_UIType::MiniGame_Main); }
    GameObject* root() { return Root(E_UIType::MiniGame_Main); }
    std::string Text(const std::string& path) { return TextAt(root(), "Content/" + path); }
    std::string Level() { return Text("StartGamePanel/UBtn_Start/UTxMP_Level"); }
    bool HardShown() { return ActiveAt(root(), "Content/StartGamePanel/UBtn_Start/UTxMP_Hard"); }
    Vec2 LevelAt() { return screen()->levelCountTx->gameObject()->transform().anchoredPosition(); }
    float Fill() { return screen()->progressImg->fillAmount(); }
    // "U L L" for the rungs' types and "- - -" / "v" for their ticks.
    std::string Rungs() {
        // A rung without a tick adds nothing after its letter, so "Uv U L" is a won rung, an open
        // one and a locked one.
        std::string out;
        for (int i = 0; i < 3; ++i) {
            // Only Lock and Select are told apart by name; a node of another type prints as U.
            const NodeType t = screen()->nodes[i]->GetEType();
            out += (i ? " " : "") + std::string(t == NodeType::Lock     ? "L"
                                                : t == NodeType::Select ? "S"
                                                                        : "U");
            out += screen()->bingos[i]->gameObject()->activeSelf() ? "v" : "";
        }
        return out;
    }
    // A failed ASSERT in here returns from this helper alone, and the calling test goes on.
    void Start() {
        ASSERT_TRUE(h.Tap(std::string(kLadder) + "StartGamePanel/UBtn_Start"));
        h.Frames(2);
    }
    void WinOne() {
        Start();
        Game(game)->Win();
    }
};

}  // namespace

TEST(MiniGameRun, ThreeWinsToTheChestForEachModel) {
    struct Case {
        Model model;
        const char* title;
        const char* des1;
        UI_OpenChest::E_ChestType chest;
        const char* text2;
        const char* chestPicture;
    };
    const Case cases[] = {{Model::Association, "Words association", "Connect two words",
                           UI_OpenChest::E_ChestType::AssociationChest, "association", "Chest/AssociationChest_closed"},
                          {Model::Collect, "Words collect", "Collect all the associated words",
                           UI_OpenChest::E_ChestType::CollectChest, "collect", "Chest/CollectChest_closed"},
                          {Model::Sort, "Words Sort", "Sort all the words",
                           UI_OpenChest::E_ChestType::AssociationChest, "wordSort", "Chest/AssociationChest_closed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new ladder for each case, so no progress passes from one model to the next.
        Ladder l(c.model);
        EXPECT_EQ(l.Text("Ribbon/UTxMP_Title"), c.title);
        EXPECT_EQ(l.Text("UTxMP_Des1"), c.des1);
        EXPECT_EQ(l.Text("UTxMP_Des2"),
                  c.model == Model::Sort ? "and <color=#FFDB00>finish 3 levels</color> to get your reward!"
                                         : "and <color=#FEE600>finish 3 levels</color> to get your reward!");
        EXPECT_EQ(l.Level(), "Level 1");
        EXPECT_FALSE(l.HardShown());
        EXPECT_EQ(l.LevelAt(), (Vec2{0, 7}));
        EXPECT_FLOAT_EQ(l.Fill(), 0);
        EXPECT_EQ(l.Rungs(), "U L L");
        EXPECT_EQ(l.SpriteAt(l.root(), "Content/Board/Chest"), c.chestPicture);

        l.WinOne();
        // The level is reported at once, before the ladder has moved.
        EXPECT_EQ(l.TakeLevelEvents(), std::string("lvComplete 1 ") + c.text2);
        EXPECT_EQ(l.h.Chain(), "MiniGame_Main<Main");
        EXPECT_EQ(l.h.TakeLog(), Qiv_UIHelper::GetName(l.game) + "[] sound:Btn sound:correct");
        EXPECT_EQ(l.Rungs(), "Uv L L");
        EXPECT_TRUE(MiniGameHarness::Blocked());
        // 0.4 s into the climb the bar is on its way. It stops at half, since three rungs have two
        // stretches between them and each of the first two wins fills one.
        l.h.Run(0.4f);
        EXPECT_GT(l.Fill(), 0.0f);
        EXPECT_LT(l.Fill(), 0.5f);
        l.h.Run(0.42f);  // the fill has ended
        EXPECT_FLOAT_EQ(l.Fill(), 0.5f);
        // The second rung opens when the fill ends, not at the win, and the unlock sounds come
        // with it.
        EXPECT_EQ(l.Rungs(), "Uv U L");
        EXPECT_EQ(l.h.TakeLog(), "sound:LevelUnlock sound:LevelBtn");
        // The button still names the old level here and changes within the next 0.22 s.
        EXPECT_EQ(l.Level(), "Level 1");
        l.h.Run(0.22f);
        EXPECT_EQ(l.Level(), "Level 2");
        EXPECT_TRUE(l.HardShown());
        EXPECT_EQ(l.Text("StartGamePanel/UBtn_Start/UTxMP_Hard"), "HARD");
        // The level text moves up from 7 to 31 to make room for the difficulty line below it.
        EXPECT_EQ(l.LevelAt(), (Vec2{0, 31}));
        EXPECT_EQ(l.SpriteAt(l.root(), "Content/StartGamePanel/UBtn_Start"), "Common/btn_orange");
        EXPECT_TRUE(MiniGameHarness::Blocked());
        l.h.Run(0.56f);  // 0.8 s after the fill
        EXPECT_FALSE(MiniGameHarness::Blocked());

        l.WinOne();
        // The whole climb, block included, takes about 1.6 s, as the steps above add up to, so 1.7
        // s gets past it.
        l.h.Run(1.7f);
        EXPECT_FLOAT_EQ(l.Fill(), 1.0f);
        EXPECT_EQ(l.Level(), "Level 3");
        EXPECT_EQ(l.Text("StartGamePanel/UBtn_Start/UTxMP_Hard"), "SUPER HARD");
        EXPECT_EQ(l.Rungs(), "Uv Uv U");
        EXPECT_FALSE(MiniGameHarness::Blocked());
        l.h.TakeLog();

        l.WinOne();
        // One frame is enough: the third win has no climb to wait for, and the chest opens over
        // the ladder.
        l.h.Frames(1);
        EXPECT_EQ(l.h.Chain(), "OpenChest<MiniGame_Main<Main");
        EXPECT_EQ(l.Screen<UI_OpenChest>(E_UIType::OpenChest)->m_E_ChestType, c.chest);
        // The ladder's own count stays at 2 after the third win, and the bar is already full.
        EXPECT_EQ(l.screen()->progress, 2);
        EXPECT_FLOAT_EQ(l.Fill(), 1.0f);
        l.h.Run(2.4f);
        EXPECT_EQ(l.Rungs(), "Uv Uv Uv");
        EXPECT_FALSE(MiniGameHarness::Blocked());
        // Drops earlier grants, so the list below holds just what the claim gives. It is the same
        // for each model, whichever chest is shown.
        l.TakeGrants();
        ASSERT_TRUE(l.h.Tap("Canvas_OpenChest(Clone)/Panel/UBtn_Claim"));
        l.h.Run(1.0f);
        EXPECT_EQ(l.TakeGrants(), "resGet chestPack hint 1, resGet chestPack coin 40");
        EXPECT_EQ(l.h.Chain(), "Main");
    }
}

TEST(MiniGameRun, AFreeRunStampsItsEntryOnTheFirstStartOnly) {
    // The paid run goes through the same steps as a control: its entry time must stay 0
    // throughout.
    for (bool free : {true, false}) {
        SCOPED_TRACE(free);
        Ladder l(Model::Collect, free, 3);
        ASSERT_TRUE(l.h.Tap(std::string(kLadder) + "UBtn_Back"));  // backing out leaves the entry
        l.h.Run(0.3f);
        EXPECT_EQ(l.h.Chain(), "Main");
        EXPECT_EQ(l.h.Data().GetLevelBag(3).freeEnterTimeByEveryDay, 0);
        // The first ladder was left without a start, so the entry is still there and the same run
        // can be opened again.
        l.h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {Model::Collect, free, 3});
        l.h.Run(0.3f);
        l.WinOne();
        EXPECT_EQ(l.h.Data().GetLevelBag(3).freeEnterTimeByEveryDay != 0, free);
        l.h.Run(1.7f);
        // The time is set back to 0 by hand. A second stamp would otherwise look just like the
        // first.
        l.h.Data().GetLevelBag(3).freeEnterTimeByEveryDay = 0;
        l.Start();
        EXPECT_EQ(l.h.Data().GetLevelBag(3).freeEnterTimeByEveryDay, 0);
    }
}

TEST(MiniGameRun, BackAfterAWinAsksToQuit) {
    Ladder l(Model::Sort);
    l.WinOne();
    // Waits until the climb has ended, as input is blocked during it and the tap on Back would not
    // arrive.
    l.h.Run(1.7f);
    ASSERT_TRUE(l.h.Tap(std::string(kLadder) + "UBtn_Back"));
    l.h.Run(0.5f);
    // Without a win Back goes straight to the main menu, as the free-run test shows. With one
    // there is progress to lose, so the quit pop-up comes first, and not as a failure.
    EXPECT_EQ(l.h.Chain(), "QuitAndFail<MiniGame_Main<Main");
    auto* quit = l.Screen<QuitAndFail>(E_UIType::QuitAndFail);
    EXPECT_FALSE(quit->isFail);
    EXPECT_EQ(quit->gameModel, Model::Sort);
    EXPECT_EQ(l.TextAt(l.Root(E_UIType::QuitAndFail), "Panel/NormalChestContent/Bar/UTxMP_Progress"), "1/3");
}

TEST(MiniGameRun, AnotherModelKeepsTheTemplatesTextsAndStartsNothing) {
    // Normal has no texts or game of its own here, so the title seen is the one the template
    // carries.
    Ladder l(Model::Normal);
    EXPECT_EQ(l.Text("Ribbon/UTxMP_Title"), "Words association");
    l.Start();
    EXPECT_EQ(l.h.Chain(), "MiniGame_Main<Main");
    // The button still clicks, but the log holds no opened screen, so the start ended there.
    EXPECT_EQ(l.h.TakeLog(), "sound:Btn");
}
