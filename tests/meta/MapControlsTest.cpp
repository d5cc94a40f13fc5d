// The map page's controls on the real menu: the start button's looks, the two chests, the lucky letter and
// the aimer, the side offers and their slots, the free-coins video, and the map offer on activation.
#include <gtest/gtest.h>

#include "engine/ui/Input.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/Item_SaleButton.h"
#include "support/MapHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

bool MaskSet(Canvas_Mask::E_MaskType reason) {
    return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(reason);
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void;
// after a failed tap the log is still returned and the caller's comparison runs too. The two
// frames let the tap's effects reach the log before it is taken.
std::string Tap(MapHarness& m, GameObject* button) {
    EXPECT_TRUE(Input::Tap(button)) << (button ? button->name() : "no button");
    m.h.Frames(2);
    return m.h.TakeLog();
}

}  // namespace

TEST(MapControls, StartButtonShowsTheLevelAndItsDifficulty) {
    struct Case {
        int difficulty;
        bool hard;
        const char* word;
        const char* sprite;
    };
    // The first case leaves word and sprite blank because they are never read: the loop continues
    // to the next case once the plain button's label is checked.
    for (const Case& c : {Case{0, false, "", ""}, Case{1, true, "HARD", "Common/btn_orange"},
                          Case{2, true, "SUPER HARD", "Common/btn_purple"}}) {
        SCOPED_TRACE(c.difficulty);
        // Levels are counted from zero in the record and from one on screen, so Record(11) has to
        // read "LEVEL 12". Only index 11 gets the case's difficulty and all others get 0, so a
        // button that took its looks from a neighbouring level would fail the hard cases.
        MapHarness m(MapHarness::Record(11), {30}, [&](int i) { return MapHarness::Spec{i == 11 ? c.difficulty : 0}; });
        m.Open();
        SubUI_Main_MapLevel* map = m.map;
        EXPECT_EQ(map->m_UGObj_StartBtn->activeSelf(), !c.hard);
        EXPECT_EQ(map->m_UGObj_HardStartBtn->activeSelf(), c.hard);
        if (!c.hard) {
            EXPECT_EQ(map->m_UTxMP_CurLevel->text(), "LEVEL 12");
            continue;
        }
        EXPECT_EQ(map->m_UTxMP_CurHardLevel->text(), "LEVEL 12");
        EXPECT_EQ(map->m_UGObj_HardStartBtn->Find("UTxMP_Hard")->GetComponent<Text>()->text(), c.word);
        EXPECT_EQ(map->m_UGObj_HardStartBtn->Find("UImg_Background")->GetComponent<Image>()->sprite(), c.sprite);
        // The game is started with the zero-based index, 11, not the 12 on the label. The
        // comparison is exact, so the order counts as well: the start button logs the game first
        // and the click sound after it.
        EXPECT_EQ(Tap(m, map->m_UGObj_HardStartBtn->Find("UImg_Background")), "Game[enum 0,int 11] sound:Btn");
    }
}

TEST(MapControls, WordsChestFillsAndOpensWhenFull) {
    struct Case {
        int count;
        const char* label;
        float fill;
        bool ready;
        const char* opens;
    };
    // The chest needs ten words. A count of 3 gives 3 / 10 = 0.3 of the bar, 9 is the last count
    // that is still refused, and 10 is the first that opens. A count of 14 shows that label and
    // fill stop at the target instead of reading 14/10.
    const Case cases[] = {
        {3, "3/10", 0.3f, false, "sound:Msg WordsChest[]"},
        {9, "9/10", 0.9f, false, "sound:Msg WordsChest[]"},
        {10, "10/10", 1, true, "OpenChest[enum 0]"},
        {14, "10/10", 1, true, "OpenChest[enum 0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Qiv_LocalData record = MapHarness::Record(2);
        record.m_Int_WordsChestCount = c.count;
        MapHarness m(record, {30});
        m.Open();
        SubUI_Main_MapLevel* map = m.map;
        EXPECT_EQ(map->m_UTxMP_WordsChestProgress->text(), c.label);
        EXPECT_FLOAT_EQ(map->m_UImg_WordsChestProgress->fillAmount(), c.fill);
        EXPECT_EQ(map->m_Animator_WordsChest->enabled(), c.ready);
        EXPECT_EQ(map->m_UImg_WordChestBackground->sprite(), c.ready ? "Map/chest_plate_ready" : "Map/chest_plate");
        // Both outcomes end with the button's own click, so it is appended here and the table
        // holds only what comes before it.
        EXPECT_EQ(Tap(m, map->m_UImg_WordChestBackground->gameObject()), std::string(c.opens) + " sound:Btn");
    }
}

TEST(MapControls, LevelChestCountsDownToItsTargetLevel) {
    struct Case {
        int level, taken;
        const char* label;
        bool ready, grey;
        const char* opens;
    };
    // The level is zero-based: 18 is shown as level 19, one short of the target, and 19 is level
    // 20. With one chest taken the target is level 20; with three taken there is no further target
    // to name.
    const Case cases[] = {
        {18, 1, "Reach Lv20", false, false, "sound:Msg LevelChest[] sound:Btn"},
        {19, 1, "Reach Lv20", true, false, "OpenChest[enum 1] sound:Btn"},  // reached at exactly level 20
        {25, 3, "Discovering", false, true, ""},                              // no chest left: grey, no taps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Qiv_LocalData record = MapHarness::Record(c.level);
        record.m_Int_LevelChestIndex = c.taken;
        MapHarness m(record, {30});
        m.Open();
        SubUI_Main_MapLevel* map = m.map;
        EXPECT_EQ(map->m_UTxMP_TargetLevelDes->text(), c.label);
        EXPECT_EQ(map->m_Animator_LevelChest->enabled(), c.ready);
        EXPECT_EQ(map->m_UImg_LevelChestBackground->sprite(), c.ready ? "Map/chest_plate_ready" : "Map/chest_plate");
        GameObject* button = map->m_UGObj_LevelChestButton.get();
        EXPECT_EQ(Tap(m, button), c.opens);
    }
}

TEST(MapControls, LuckyLetterAfterLevelSevenAimerAfterThirty) {
    struct Case {
        int level;
        bool lucky, aimer;
    };
    // Levels 6 and 7 sit on either side of the lucky letter's limit, while 7 and 31 bracket the
    // aimer's. The middle case also shows that the two controls appear independently.
    for (const Case& c : {Case{6, false, false}, Case{7, true, false}, Case{31, true, true}}) {
        SCOPED_TRACE(c.level);
        Qiv_LocalData record = MapHarness::Record(c.level);
        record.m_Char_LuckyLetter = u'K';
        MapHarness m(record, {40});
        m.Open();
        EXPECT_EQ(m.map->m_UGObj_LuckyLetter->activeSelf(), c.lucky);
        EXPECT_EQ(m.map->m_UGObj_Aimer->activeSelf(), c.aimer);
        // Checked in each case, even where the letter is hidden: the icon follows the record's
        // letter, not the control's visibility.
        EXPECT_EQ(m.map->m_UImg_LuckyLetterIcon->sprite(), "LuckyLetterIcon/Lucky-Letter_K");
        if (c.lucky) {
            EXPECT_EQ(Tap(m, m.map->m_UGObj_LuckyLetter.get()), "LuckyLetter[int 0] sound:Btn");
        }
    }
}

TEST(MapControls, SideOffersTakeTheSlotsInWalkOrder) {
    // The harness receives this by pointer, so it is declared first and therefore destroyed after
    // the harness.
    const MapHarness::Sdk sdk{{{"ps_map", "{pro_starter=1}"},
                               {"pop_gameStart", "{video_mapGetCoin=1}"},
                               {"ps_piggy", "{piggy_bank=1}"}}};
    MapHarness m(MapHarness::Record(8), {30}, {}, &sdk);
    m.Open();
    SubUI_Main_MapLevel* map = m.map;
    ASSERT_NE(map->cacheQivOPSItem, nullptr);
    EXPECT_TRUE(map->m_UGObj_WatchVideo->activeSelf());
    EXPECT_TRUE(map->starterBundle->activeSelf());
    EXPECT_FALSE(map->removeAds->activeSelf());
    EXPECT_FALSE(map->valentine->activeSelf());
    // The coin reserve shows too (the strategy has its item): video, bundle, reserve take the three slots; the
    // hidden valentine keeps its place.
    ASSERT_NE(map->uBtn_CoinsReserve.get(), nullptr);
    EXPECT_TRUE(map->uBtn_CoinsReserve->gameObject()->activeSelf());
    // Read before the event fires, so the later comparison shows that laying out the offers again
    // did not move the hidden one.
    const Vec2 valentine = map->valentine->transform().anchoredPosition();
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::SaleUpdate);
    // The slots are 264 and then 294 units apart and the first has its own x, so the positions
    // cannot be worked out from a single step. A hidden offer uses up no slot; the next visible
    // one moves into it.
    EXPECT_EQ(map->m_UGObj_WatchVideo->transform().anchoredPosition(), (Vec2{-118, -604}));
    EXPECT_EQ(map->starterBundle->transform().anchoredPosition(), (Vec2{-125, -868}));
    EXPECT_EQ(map->uBtn_CoinsReserve->gameObject()->transform().anchoredPosition(), (Vec2{-125, -1162}));
    EXPECT_NE(map->starterBundle->GetComponent<Item_SaleButton>()->cacheQivOPSItem, nullptr);  // counts it down
    EXPECT_EQ(map->valentine->transform().anchoredPosition(), valentine);
    // The first 24 characters end with the opening bracket, so the message and its target are
    // pinned while the arguments stay free.
    EXPECT_EQ(Tap(m, map->starterBundle.get()).substr(0, 24), "sound:Msg StarterBundle[");
}

TEST(MapControls, FreeCoinsVideoGrantsOnSuccessOnly) {
    const MapHarness::Sdk sdk{};
    MapHarness m(MapHarness::Record(8), {30}, {}, &sdk);
    m.Open();
    SubUI_Main_MapLevel* map = m.map;
    ASSERT_TRUE(map->m_UGObj_WatchVideo->activeSelf());
    // Both answers go to the same page, cancel first, so the second round also shows that a
    // cancelled video can be started again.
    for (const char* answer : {"cancel", "success"}) {
        SCOPED_TRACE(answer);
        // The free coins are counted under the Gem resource. The balance is read again in each
        // round, so the difference is that round's gain alone.
        const int coins = m.h.Data().GetResCount(E_ResType::Gem);
        Tap(m, map->m_UGObj_WatchVideo.get());
        // The mask has to stay up from the tap until the host answers, and come down after a
        // cancel as well as a success; otherwise input would stay blocked after a cancelled video.
        EXPECT_TRUE(MaskSet(Canvas_Mask::E_MaskType::SDK));
        m.host->Post(QivInternalCode::AD_V_SHOW, answer);
        m.h.Frames(2);
        EXPECT_FALSE(MaskSet(Canvas_Mask::E_MaskType::SDK));
        const int gained = m.h.Data().GetResCount(E_ResType::Gem) - coins;
        if (std::string(answer) == "cancel") {
            EXPECT_EQ(gained, 0);
        } else {
            // The grant is checked as a range, 10 to 29 with both ends allowed, so no exact amount
            // is relied on.
            EXPECT_GE(gained, 10);
            EXPECT_LE(gained, 29);
        }
    }
    // The Debug build never shows the video.
    Qiv_Config::GetInstance()->m_E_GameModel = Qiv_Config::E_GameModel::Debug;
    // The mode changes while the page is already open, so the test goes to the shop and back to
    // have the page decide again which controls to show.
    m.h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    m.h.Run(0.5f);
    m.Open();
    EXPECT_FALSE(map->m_UGObj_WatchVideo->activeSelf());
}

TEST(MapControls, MapOfferOnReturnNotDuringTheIntro) {
    // At level 7 no daily prize is due, so nothing else is queued.
    const MapHarness::Sdk sdk{{{"pop_map", "{pro_starter=1}"}, {"pop_gameStart", "{video_mapGetCoin=1}"}}};
    MapHarness m(MapHarness::Record(6), {30}, {}, &sdk);
    m.h.Manager().OpenRootUI(E_UIType::Main);
    m.h.Run(1.5f);
    EXPECT_EQ(m.h.TakeLog().find("StarterBundle"), std::string::npos);  // the intro asks for no map offer
    m.h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    m.h.Run(0.5f);
    // Drops what opening the shop logged, so that the searches below see only entries made after
    // the return.
    m.h.TakeLog();
    m.h.Manager().OpenRootUI(E_UIType::Main);
    // After one frame the offer must not be there yet, and by the fourth (1 + 3) it must be. An
    // offer opened directly on activation would fail the first check.
    m.h.Frames(1);
    EXPECT_EQ(m.h.TakeLog().find("StarterBundle"), std::string::npos);
    m.h.Frames(3);
    const std::string log = m.h.TakeLog();
    EXPECT_NE(log.find("StarterBundle["), std::string::npos);  // two frames after the return
}
