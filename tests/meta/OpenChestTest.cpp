// The chest screen, its chest picture and the level-chest and words-chest notes, driven headless on the
// start scene with their shipped templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/LevelBagsConfig.h"
#include "framework/Qiv_Config.h"
#include "meta/PopUI_WordsChest.h"
#include "meta/UI_OpenChest.h"
#include "sdk/QivOPSItem.h"
#include "support/RewardHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Kind = UI_OpenChest::E_ChestType;
using MaskType = Canvas_Mask::E_MaskType;
// Tap wants the path from the root's name, with the (Clone) of an instantiated template; ActiveAt,
// TextAt and SpriteAt start from the root object instead.
constexpr const char* kPanel = "Canvas_OpenChest(Clone)/Panel/";

// The chest screen over a stand-in level screen, with stand-ins for the main menu.
struct ChestScreen : RewardHarness {
    // The record goes in before the screens exist, so a test sets its counts and indexes first.
    // Game lies over Main because some chests return to the level and others to the main menu, and
    // the chain then tells which.
    explicit ChestScreen(Qiv_LocalData record = MenuHarness::NewRecord()) : RewardHarness(std::move(record)) {
        h.Mount(E_UIType::OpenChest);
        h.Stub(E_UIType::Main);
        h.Stub(E_UIType::Game);
        h.Manager().OpenRootUI(E_UIType::Main);
        h.Manager().OpenUI(E_UIType::Game, E_UIKinds::UI);
        h.Run(0.5f);
        h.TakeLog();
        TakeGrants();
    }
    UI_OpenChest* chest() { return h.Screen<UI_OpenChest>(E_UIType::OpenChest); }
    GameObject* root() { return chest()->gameObject(); }
    // The clip has to play out first, since one of its events opens the lower part of the chest.
    // The grants are emptied so that the next take holds those of the claim.
    void Open(ValueList args) {
        h.Manager().OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi, std::move(args));
        h.Run(2.2f);  // the whole opening clip
        TakeGrants();
    }
    // Gives the number of the shown ResCount layout. Two shown at once would give both digits,
    // such as 23, and none an empty text, so comparing with one digit also checks that the others
    // are hidden.
    std::string Layout() {
        std::string out;
        for (int n = 1; n <= 4; ++n)
            if (ActiveAt(root(), "Panel/ResCount_" + std::to_string(n))) out += std::to_string(n);
        return out;
    }
    // "sprite xN" of each shown prize slot of the active layout, then "coins xN" for a shown coin block.
    std::string Slots() {
        // Relies on Layout finding a single layout, as its digit goes into the path. A slot
        // without a sprite still adds the space before its count, which is why the expected texts
        // for lucky cards have two spaces after the comma.
        std::string out;
        const std::string layout = "Panel/ResCount_" + Layout() + "/";
        for (int n = 1; n <= 4; ++n) {
            const std::string slot =
                layout + "Row/Card_" + std::to_string(n) + "/UImg_ResIcon_" + std::to_string(n);
            if (!ActiveAt(root(), slot)) continue;
            out += (out.empty() ? "" : ", ") + SpriteAt(root(), slot) + " " +
                   TextAt(root(), slot + "/UTxMP_PropCount");
        }
        if (ActiveAt(root(), layout + "GemContent"))
            out += (out.empty() ? "" : ", ") + std::string("coins ") +
                   TextAt(root(), layout + "GemContent/UTxMP_GemCount");
        return out;
    }
    Vec2 ClaimAt() { return chest()->m_URTrans_Claim->transform().anchoredPosition(); }
    bool VideoShown() { return chest()->m_URTrans_WatchAds->activeInHierarchy(); }
};

}  // namespace

// Each case gets a fresh screen and takes the plain claim. The video is offered but not watched,
// so the amounts are the single ones.
TEST(OpenChest, EachKindHasItsPrizesLookNodeRecordReasonsAndWayBack) {
    struct Case {
        Kind kind;
        const char* body;  // the chest's look, by its box sprite
        const char* node;  // the video node whose item was shown
        // Left empty for chests whose claim has no counter to check; the test looks for that
        // before calling either function.
        std::function<void(Qiv_LocalData&)> setup;
        std::function<bool(const Qiv_LocalData&)> recorded;
        const char* events;  // fired by the claim and after the out-animation
        const char* grants;  // plain claim
        const char* chainAfter;
    };
    // A words chest takes 10 off its count, 13 to 3, so the extra words stay for the next one. The
    // level and word-search chests move their counter up by one, 2 to 3 and 1 to 2. These three go
    // back to the level; the other four end on the main menu.
    const Case cases[] = {
        {Kind::WordsChest, "Chest/normal_body", "v_wordChest",
         [](Qiv_LocalData& d) { d.m_Int_WordsChestCount = 13; },
         [](const Qiv_LocalData& d) { return d.m_Int_WordsChestCount == 3; },
         "ReceiveWordLevel, FlyCoin int 30", "resGet chestHidden hint 1, resGet chestHidden coin 30",
         "Game<Main"},
        {Kind::LevelChest, "Chest/green_body", "v_lvChest",
         [](Qiv_LocalData& d) { d.m_Int_LevelChestIndex = 2; },
         [](const Qiv_LocalData& d) { return d.m_Int_LevelChestIndex == 3; },
         "ReceiveLevelChest, FlyCoin int 50", "resGet chestLevel hint 1, resGet chestLevel coin 50",
         "Game<Main"},
        {Kind::AssociationChest,
         "Chest/normal_body",
         "v_packChest",
         {},
         {},
         "FlyCoin int 40",
         "resGet chestPack hint 1, resGet chestPack coin 40",
         "Main"},
        {Kind::CollectChest,
         "Chest/normal_body",
         "v_packChest",
         {},
         {},
         "FlyCoin int 40",
         "resGet chestPack hint 1, resGet chestPack coin 40",
         "Main"},
        {Kind::TriviaBronzeChest,
         "Chest/gray_body",
         "v_packChest",
         {},
         {},
         "FlyCoin int 20",
         "resGet chestPack coin 20",
         "Main"},
        {Kind::TriviaGoldChest,
         "Chest/normal_body",
         "v_packChest",
         {},
         {},
         "FlyCoin int 60",
         "resGet chestPack hint 2, resGet chestPack coin 60",
         "Main"},
        {Kind::WordSearchChest, "Chest/normal_body", "v_packChest",
         [](Qiv_LocalData& d) { d.m_WordSearchChestCount = 1; },
         [](const Qiv_LocalData& d) { return d.m_WordSearchChestCount == 2; },
         "ReceiveWordSearchChest, FlyCoin int 40", "resGet chestPack hint 1, resGet chestPack coin 40",
         "Game<Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Qiv_LocalData record = MenuHarness::NewRecord();
        if (c.setup) c.setup(record);
        ChestScreen s(record);
        const int coins = s.h.Data().GetResCount(E_ResType::Gem);
        s.host->ClearCalls();
        s.Open({c.kind});
        EXPECT_EQ(RewardHarness::SpriteAt(s.root(), "Panel/Chest/Body"), c.body);
        EXPECT_EQ(s.chest()->qivOPSItem ? s.chest()->qivOPSItem->m_Node : "", c.node);
        EXPECT_TRUE(s.VideoShown());
        EXPECT_TRUE(s.chest()->m_UGObj_LowerPartChest->activeSelf());  // opened by the clip's event
        ASSERT_TRUE(s.h.Tap(std::string(kPanel) + "UBtn_Claim"));
        // The second covers the out-animation; events taken earlier could lack the FlyCoin that
        // follows it.
        s.h.Run(1.0f);
        EXPECT_EQ(s.TakeGrants(), c.grants);
        EXPECT_EQ(s.TakeEvents(), c.events);
        EXPECT_EQ(s.h.Chain(), c.chainAfter);
        if (c.recorded) {
            EXPECT_TRUE(c.recorded(s.h.Data()));
        }
        EXPECT_FALSE(s.h.Shown(E_UIType::OpenChest));
        EXPECT_GT(s.h.Data().GetResCount(E_ResType::Gem), coins);
    }
}

// Both runs show the same prizes, and the button pressed decides the grant: the video turns 50
// coins into 100, leaves the 2 hints as they are and is recorded under chestPackVideo instead of
// chestPack.
TEST(OpenChest, PackChestReadsItsRowAndAVideoDoublesOnlyTheCoins) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "plain");
        ChestScreen s;
        // Row 1 is rewritten before the chest opens on it. Gold stands first in the text, yet the
        // slots show the hints first and the coins last.
        LevelBagsConfig::Instance()->dataArray[1].Reward = "gold=50|hint=2";
        s.Open({Kind::LevelBagChest, 1});
        EXPECT_EQ(s.Layout(), "2");
        EXPECT_EQ(s.Slots(), "ResIcon/btn_Hints_Chest x2, ResIcon/coin_L x50");
        if (video) {
            ASSERT_TRUE(s.h.Tap(std::string(kPanel) + "UBtn_WatchAds"));
            s.h.Frames(3);
            EXPECT_TRUE(RewardHarness::Mask(MaskType::SDK));
            s.AnswerVideo("success");
            EXPECT_FALSE(RewardHarness::Mask(MaskType::SDK));
        } else {
            ASSERT_TRUE(s.h.Tap(std::string(kPanel) + "UBtn_Claim"));
        }
        s.h.Run(1.0f);
        EXPECT_EQ(s.TakeGrants(), video ? "resGet chestPackVideo hint 2, resGet chestPackVideo coin 100"
                                        : "resGet chestPack hint 2, resGet chestPack coin 50");
        EXPECT_EQ(s.TakeEvents(), video ? "ReceiveLevelBagRewards int 1, FlyCoin int 100"
                                        : "ReceiveLevelBagRewards int 1, FlyCoin int 50");
        EXPECT_TRUE(s.h.Data().IsHaveLevelBagChestId(1));
        EXPECT_EQ(s.h.Chain(), "Game<Main");
    }
}

TEST(OpenChest, LayoutsSortPrizesCoinsLastIntoTheCoinBlockOfThreeAndFour) {
    struct Case {
        std::vector<ResInfo> prizes;
        const char* layout;
        const char* slots;
    };
    // One or two prizes use ordinary slots, coins included; with three or four the coins move to
    // the coin block. The third case goes in as coins, lucky card, hints and comes out as hints,
    // lucky card, coins. The fourth has two hint entries, which are not added up and keep their
    // order, x1 then x3.
    const Case cases[] = {
        {{{E_ResType::Gem, 20}}, "1", "ResIcon/coin_L x20"},
        {{{E_ResType::Gem, 30}, {E_ResType::Hint, 1}}, "2", "ResIcon/btn_Hints_Chest x1, ResIcon/coin_L x30"},
        {{{E_ResType::Gem, 30}, {E_ResType::LuckyCard, 1}, {E_ResType::Hint, 2}},
         "3",
         "ResIcon/btn_Hints_Chest x2,  x1, coins x30"},  // lucky cards have no prize picture
        {{{E_ResType::Hint, 1}, {E_ResType::Gem, 40}, {E_ResType::LuckyCard, 2}, {E_ResType::Hint, 3}},
         "4",
         "ResIcon/btn_Hints_Chest x1, ResIcon/btn_Hints_Chest x3,  x2, coins x40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ChestScreen s;
        Qiv_Config::GetInstance()->m_Config_AssociationChestPrize = c.prizes;
        s.Open({Kind::AssociationChest});
        EXPECT_EQ(s.Layout(), c.layout);
        EXPECT_EQ(s.Slots(), c.slots);
    }
}

TEST(OpenChest, WithoutAVideoItemThereIsNoDoubleAndAFailedVideoLeavesTheScreen) {
    for (const char* style : {"", "promotion"}) {
        SCOPED_TRACE(*style ? style : "no rule");
        ChestScreen s;
        // The node is changed after the screen is mounted but before it opens, and the change must
        // count, so the video item has to be looked up on opening.
        RewardHarness::RestyleNode("v_lvChest", style);
        s.Open({Kind::LevelChest});
        EXPECT_FALSE(s.VideoShown());
        // Alone, the claim button sits in the middle at x = 0; beside the video button it stands
        // at -255, as the second half of the test shows.
        EXPECT_EQ(s.ClaimAt().x, 0);
        EXPECT_EQ(s.ClaimAt().y, -535);
    }
    ChestScreen s;
    s.Open({Kind::LevelChest});
    EXPECT_EQ(s.ClaimAt().x, -255);
    ASSERT_TRUE(s.h.Tap(std::string(kPanel) + "UBtn_WatchAds"));
    s.h.Frames(3);
    // A cancelled video frees input and pays nothing: the chest index stays 0 and the screen stays
    // open, so the plain claim can follow at the single amounts.
    s.AnswerVideo("cancel");
    EXPECT_FALSE(RewardHarness::Mask(MaskType::SDK));
    EXPECT_EQ(s.TakeGrants(), "");
    EXPECT_EQ(s.h.Data().m_Int_LevelChestIndex, 0);
    EXPECT_EQ(s.h.Chain(), "OpenChest<Game<Main");
    ASSERT_TRUE(s.h.Tap(std::string(kPanel) + "UBtn_Claim"));  // still claimable
    s.h.Run(1.0f);
    EXPECT_EQ(s.TakeGrants(), "resGet chestLevel hint 1, resGet chestLevel coin 50");
}

TEST(OpenChest, NotesTellTheNextLevelChestAndTheWordsCollected) {
    Qiv_LocalData record = MenuHarness::NewRecord();
    // More words than the 10 a chest needs: the note must hold its text at 10/10 and its bar at
    // full, not show 12/10.
    record.m_Int_WordsChestCount = 12;
    record.m_Int_LevelChestIndex = 1;
    RewardHarness r(record);
    // Made before the notes are mounted, so the check at the end covers their mounting, opening
    // and closing.
    LogCapture log;
    r.h.Mount(E_UIType::WordsChest);
    r.h.Mount(E_UIType::LevelChest);
    r.h.Stub(E_UIType::Main);
    r.h.Stub(E_UIType::LevelList);
    r.h.Manager().OpenRootUI(E_UIType::Main);
    r.h.Manager().OpenUI(E_UIType::WordsChest, E_UIKinds::PopUi);
    r.h.Run(0.5f);
    auto* words = r.h.Screen<PopUI_WordsChest>(E_UIType::WordsChest);
    EXPECT_EQ(words->m_UTxMP_Progress->text(), "10/10");
    EXPECT_FLOAT_EQ(words->m_UImg_Progress->fillAmount(), 1.0f);
    EXPECT_EQ(words->m_UTxMP_Des->text(), "<color=#FFCC00>Collect 10 hidden words</color> from");
    ASSERT_TRUE(r.h.Tap("Canvas_WordsChest(Clone)/Panel/UBtn_LevelList"));
    r.h.Frames(3);
    EXPECT_EQ(r.h.Chain(), "LevelList<WordsChest<Main");

    // Opening Main as root drops the level list and the words note from the chain, so closing the
    // level note has to leave Main alone.
    r.h.Manager().OpenRootUI(E_UIType::Main);
    r.h.Manager().OpenUI(E_UIType::LevelChest, E_UIKinds::PopUi);
    r.h.Run(0.5f);
    // At chest index 1 the next chest is due at twice the level step, (1 + 1) * m_Int_LevelCount.
    const int target = Qiv_Config::GetInstance()->m_Config_LevelChest.m_Int_LevelCount * 2;
    EXPECT_EQ(RewardHarness::TextAt(r.h.Manager().GetComponentUI(E_UIType::LevelChest)->gameObject(),
                                    "Panel/DesBack/UTxMP_TargetLevelDes"),
              "Reach to <color=#FFCC00>level " + std::to_string(target) + "</color> to open");
    ASSERT_TRUE(r.h.Tap("Canvas_LevelChest(Clone)/Panel/UBtn_Close"));
    r.h.Run(0.5f);
    EXPECT_EQ(r.h.Chain(), "Main");
    // A line logged at another level than Info fails the test, with its text as the message.
    for (auto& [level, line] : log.lines()) EXPECT_EQ(level, LogLevel::Info) << line;
}
