// The events page on the main menu and its cards: prices, labels and states by pack record, the free-entry
// rules on an injected clock, the entry (coins, refusal to the shop page, video, the opens of each pack
// kind), and the counters of unlocked packs with the tab mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/ScrollRect.h"
#include "framework/LevelBagsConfig.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/Item_Event_WinterTime.h"
#include "meta/SubUI_Main_PersonalData.h"
#include "meta/UI_Main.h"
#include "support/RewardHarness.h"

using namespace qiv;
using namespace qiv::test;
using E_EventId = Qiv_EventHelper::E_EventId;
using State = Item_Event_WinterTime::State;
using ThemeInfo = SubUI_Main_PersonalData_ThemeInfo;

namespace {

// Builds a pack row in memory, so a test does not depend on the shipped table. A row with an empty
// model is an ordinary pack and one with a model is a mini-game, which also decides the template
// that Card() uses.
LevelBagsConfigData Row(int id, const std::string& model, int count, const std::string& price,
                        const std::string& rule = "", const std::string& unlock = "") {
    LevelBagsConfigData r;
    r.id = id;
    r.Title = "SNOW DAY";
    r.Describe = "A fixture pack.";
    r.Count = count;
    r.Reward = "gem=50";
    r.Price = price;
    r.BackgroundId = 1;
    r.LimitedTimeFree = rule;
    r.UnlockingConditions = unlock;
    r.GameModel = model;
    return r;
}

// The events page inside the real main menu (shown without its intro), stand-ins for the screens the
// cards open, the SDK on a scripted phone, the device clock injected.
struct EventsPage : ::testing::Test {
    // Held by pointer because the harness needs its record when it is built, and the level in that
    // record is known only in Boot().
    std::unique_ptr<RewardHarness> r;
    std::shared_ptr<FakeDeviceClock> clock;
    // The menu and the page are two components found through the same Main screen. Both pointers
    // are set by Boot() and are of no use once TearDown has released the harness.
    UI_Main* menu = nullptr;
    SubUI_Main_PersonalData* page = nullptr;
    int unlockEvents = 0;
    // Made by the first call of Card() and shared by the later ones.
    GameObject* cardCanvas = nullptr;

    // Each test calls this first. It is not a SetUp because the level differs: 12 for the tests of
    // unlocking, 40 for the others.
    void Boot(int curLevel = 40) {
        // The clock goes in before the harness and the menu, so the page draws its cards with the
        // injected time.
        clock = FakeDeviceClock::Install();
        Qiv_LocalData record = MenuHarness::NewRecord();
        record.m_Int_CurLevel = curLevel;
        r = std::make_unique<RewardHarness>(record);
        MenuHarness& h = r->h;
        h.Mount(E_UIType::Main);
        for (E_UIType t : {E_UIType::LevelBagDetails, E_UIType::MiniGame_Main, E_UIType::MiniGameTrivia_Main,
                           E_UIType::WordSearchDetails, E_UIType::OpenChest, E_UIType::Shop, E_UIType::DailyReward})
            h.Stub(t);
        // The listener has to be registered before the menu opens, because the page already raises
        // the event while it is being shown.
        GameObject* listener = GameObject::Create("UnlockListener");
        Qiv_Manager_Event::GetInstance().Register(E_EventId::Main_UnlockNewTheme, listener,
                                                  [this](const ValueList&) { ++unlockEvents; });
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI, {true});
        h.Run(1.5f);
        menu = h.Screen<UI_Main>(E_UIType::Main);
        page = h.Screen<SubUI_Main_PersonalData>(E_UIType::Main);
        // Drops what opening the menu logged, so the first Opens() of a test starts empty.
        h.TakeLog();
    }
    void TearDown() override {
        // The harness goes first, while the injected clock is still in place. The clock is put
        // back after that.
        r.reset();
        DeviceClock::Reset();
    }
    // A card of the page's template kind for a fixture row, on the screens' canvas.
    Item_Event_WinterTime* Card(const LevelBagsConfigData& row) {
        const bool mini = !row.GameModel.empty();
        if (!cardCanvas) {
            cardCanvas = GameObject::Create("CardCanvas", r->h.Manager().m_Canvas_UIs.get());
            auto* canvas = cardCanvas->AddComponent<Canvas>();
            // The canvas has its own sorting order instead of the one of its parent, so the
            // fixture cards can lie above the menu's page and be tapped there.
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(200);
        }
        GameObject* g = TemplateCache::Get().Instantiate(mini ? "Prefabs/Item_Event_MiniGame"
                                                              : "Prefabs/Item_Event_WinterTime",
                                                         cardCanvas);
        auto* card = g ? g->GetComponent<Item_Event_WinterTime>() : nullptr;
        // The card takes its state from the record at this call. A test that changes the record
        // later has to call InitData again to see it.
        if (card) card->InitData(std::make_shared<ThemeInfo>(row));
        return card;
    }
    Qiv_LocalData& Data() { return Qiv_LocalData::GetInstance(); }
    static std::string Button(Item_Event_WinterTime* c) { return c->m_UTxMP_BtnDes->text(); }
    // False both for a part that is switched off and for one that the card's template does not
    // have. An expected false therefore does not prove that the part exists.
    static bool On(const WeakRef<GameObject>& o) { return o && o->activeSelf(); }
    template <class C>
    static bool On(const WeakRef<C>& c) { return c && c->gameObject()->activeSelf(); }
    // The result says just that the tap landed. A locked card gives true as well and still opens
    // nothing, so tests read Opens() for the outcome.
    bool Tap(Item_Event_WinterTime* c) {
        const bool hit = Input::Tap(c->playBtnBackground->gameObject());
        r->h.Frames(2);
        return hit;
    }
    // The screens opened (and effects played) since the last call, without the buttons' own click.
    std::string Opens() {
        std::string out;
        // The space added at the end closes the last word, which the loop would otherwise drop.
        // Taking the log empties it, so each call reports from the previous one on.
        std::string log = r->h.TakeLog() + " ";
        for (std::size_t at = 0, next; (next = log.find(' ', at)) != std::string::npos; at = next + 1) {
            const std::string word = log.substr(at, next - at);
            if (word.empty() || word == "sound:Btn") continue;
            // Arguments contain spaces, so "LevelBagDetails[int 3]" is cut into two words here and
            // joined again with one space, which gives the same text back.
            out += (out.empty() ? "" : " ") + word;
        }
        return out;
    }
    Item_Event_WinterTime* PageCard(int packId) {
        for (auto* list : {&page->themeWinterTimes, &page->challengeWinterTimes})
            for (auto& c : *list)
                if (c && c->themeInfo && c->themeInfo->id == packId) return c.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(EventsPage, CardsShowPriceLabelAndStateByTheRecord) {
    Boot();
    struct Case {
        const char* what;
        LevelBagsConfigData row;
        // Stored as the pack's level index. It both lowers the price and fills the progress label.
        int done;
        bool chestTaken;
        std::string button;
        State state;
        bool coin, tag, free;
    };
    // The price falls with the levels done: 100 * (20 - 5) / 20 = 75 and 100 * (20 - 19) / 20 = 5.
    // A pack with a level count of 0 asks its full price.
    const Case cases[] = {
        {"priced 100, 5 of 20 done", Row(0, "", 20, "gem=100"), 5, false, "75", State::ReadConfig, true, false, false},
        {"priced 100, 19 of 20 done", Row(0, "", 20, "gem=100"), 19, false, "5", State::ReadConfig, true, false, false},
        {"complete, chest waiting", Row(0, "", 20, "gem=100"), 20, false, "Claim", State::ReceiveChest, false, false,
         false},
        {"complete, chest taken", Row(0, "", 20, "gem=100"), 20, true, "Play", State::Free, false, false, false},
        {"mini-game pack with no level count", Row(7, "collect", 0, "gem=100"), 0, false, "100", State::ReadConfig,
         true, false, false},
        {"no price, no rule", Row(1, "", 8, ""), 0, false, "Play", State::Free, false, true, true},
        {"word search, no price", Row(11, "wordsearch", 0, ""), 0, false, "Play", State::Free, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case. Several cases share pack 0, so a level index or a taken
        // chest would otherwise carry over to the next. The level has to be set again, as it is
        // part of the record.
        Data() = MenuHarness::NewRecord();
        Data().m_Int_CurLevel = 40;
        Data().GetLevelBag(c.row.id).m_Int_LevelIndex = c.done;
        if (c.chestTaken) Data().AddLevelBagChestId(c.row.id);
        Item_Event_WinterTime* card = Card(c.row);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Button(card), c.button);
        EXPECT_EQ(card->state, c.state);
        EXPECT_EQ(On(card->m_UGObj_CoinIcon), c.coin);
        EXPECT_EQ(On(card->m_UGObj_Tag), c.tag);
        EXPECT_EQ(On(card->m_UTxMp_Free), c.free);
        if (c.free) {
            EXPECT_EQ(card->m_UTxMp_Free->text(), "Free");
        }
        // Not each template has this part or the progress label, so they are checked just where
        // the card carries them.
        if (card->m_SkeletonGraphic_Ok) {
            EXPECT_EQ(On(card->m_SkeletonGraphic_Ok), c.chestTaken);
        }
        if (card->m_UTxMP_Progress) {
            EXPECT_EQ(card->m_UTxMP_Progress->text(), std::to_string(c.done) + "/" + std::to_string(c.row.Count));
        }
        // The cards share one canvas, so each is removed before the next is made.
        GameObject::Destroy(card->gameObject());
    }
    EXPECT_FLOAT_EQ(Item_Event_WinterTime::Price(ThemeInfo(Row(0, "", 3, "gem=100")), 1), 67);  // 66.67 up
}

TEST_F(EventsPage, AFreePackAsksForTheInterstitialAtEveryTap) {
    Boot();
    Item_Event_WinterTime* card = Card(Row(1, "", 8, ""));
    // The capture has to be in place before the first tap, since the requests are counted from its
    // lines.
    LogCapture log;
    ASSERT_TRUE(Tap(card));
    // The details screen is closed again so that the second tap starts from the page, as a
    // player's would.
    r->h.Manager().CloseTopInUI();
    r->h.Run(1);
    ASSERT_TRUE(Tap(card));
    EXPECT_EQ(log.Count("placement on_openFreeEvent"), 2);
    EXPECT_EQ(Opens(), "LevelBagDetails[int 1] LevelBagDetails[int 1]");
}

TEST_F(EventsPage, DailyRuleCountsDownAFullDayThenIsFree) {
    Boot();
    // The times are taken from the card's own Now(), the scale in which the record keeps its entry
    // times.
    const std::int64_t now = Item_Event_WinterTime::Now();
    struct Case {
        std::int64_t ago;
        std::string time, button;
        bool free;
    };
    // The label shows a day minus the time since the entry, cut to whole minutes. After 1 second
    // 86399 are left, shown as "23:59"; after 86340 there are 60 left, "00:01". At exactly 86400
    // nothing is left but the card still waits, and it is free from 86401 on.
    const Case cases[] = {
        {0, "1 Day", "100", false},      // just entered: a full day to wait
        {1, "23:59", "100", false},
        {86340, "00:01", "100", false},  // a minute left
        {86400, "00:00", "100", false},  // its last second still counts down
        {86401, "", "Play", true},       // then the daily free entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ago);
        Data().GetLevelBag(7).freeEnterTimeByEveryDay = now - c.ago;
        Item_Event_WinterTime* card = Card(Row(7, "association", 0, "gem=100", "everyday=1"));
        EXPECT_EQ(Button(card), c.button);
        EXPECT_EQ(On(card->m_UTxMp_Free), c.free);
        // The countdown and the free label exclude each other, while the tag behind them stays on
        // in both states.
        EXPECT_EQ(On(card->m_UGObj_Time), !c.free);
        EXPECT_TRUE(On(card->m_UGObj_Tag));
        if (c.free) {
            EXPECT_EQ(card->m_UTxMp_Free->text(), "Daily Free");
        } else {
            EXPECT_EQ(card->m_UTxMP_Time->text(), c.time);
            // The picture tells what the countdown means: "tag_time" while waiting for the free
            // entry, "tag_free" in the next test while the free period runs out.
            EXPECT_EQ(card->freeTagImg->sprite(), "Event/tag_time");
        }
        GameObject::Destroy(card->gameObject());
    }
}

TEST_F(EventsPage, DayRuleRunsFromTheFirstDrawingThenAsksThePrice) {
    Boot();
    const std::int64_t t = Item_Event_WinterTime::Now();
    Item_Event_WinterTime* card = Card(Row(0, "", 9, "gem=300", "day=2"));
    // Drawing the card for the first time is what starts the period. No tap or entry is needed.
    EXPECT_EQ(Data().GetEventUnlockTime(0), t);
    struct Step {
        std::int64_t at;
        std::string time, button;
    };
    // Two days are 172800 seconds. One second in, 172799 are left and the label drops to "1 Day";
    // at 86401 there are 86399 left, "23:59". This period ends exactly at 172800, whereas the
    // daily rule above waits one second past its boundary.
    const Step steps[] = {{0, "2 Day", "Play"},       {1, "1 Day", "Play"}, {86400, "1 Day", "Play"},
                          {86401, "23:59", "Play"},   {172799, "00:00", "Play"}, {172800, "", "300"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // Sets the clock so that Now() reads t + s.at, however much time the earlier steps used.
        // The time passed since t is taken off first, and any fixed difference between the local
        // clock and Now() cancels out.
        clock->SetLocalSeconds(DeviceClock::LocalNowSeconds() - (Item_Event_WinterTime::Now() - t) + s.at);
        r->h.Run(1.05f);  // the once-a-second refresh
        EXPECT_EQ(Button(card), s.button);
        EXPECT_EQ(On(card->m_UGObj_Time), !s.time.empty());
        if (!s.time.empty()) {
            EXPECT_EQ(card->m_UTxMP_Time->text(), s.time);
            EXPECT_EQ(card->freeTagImg->sprite(), "Event/tag_free");
            EXPECT_EQ(card->state, State::Free);
        } else {
            // Once the period is over, the state goes back to the price from the pack's row.
            EXPECT_EQ(card->state, State::ReadConfig);
        }
    }
    EXPECT_EQ(Data().GetEventUnlockTime(0), t) << "the first drawing is recorded once";
}

TEST_F(EventsPage, CoinsTooFewOpenTheShopPageEnoughBuyThePack) {
    Boot();
    Item_Event_WinterTime* card = Card(Row(2, "", 20, "gem=100"));
    // With 5 of 20 levels done the price is 75. The index is written after the card was drawn, so
    // the card is set up again on the next line.
    Data().GetLevelBag(2).m_Int_LevelIndex = 5;
    card->InitData(card->themeInfo);
    // One coin short of the 75 asked.
    Data().m_List_ResCount[0] = 74;
    ASSERT_TRUE(Tap(card));
    r->h.Run(1);
    EXPECT_EQ(menu->GetSubUIType(), UI_Main_E_SubUIType::Shop);
    EXPECT_FALSE(Data().GetLevelBag(2).m_Bool_IsBuy);
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 74);
    // The refusal turns the menu to its shop page. The stubbed Shop screen would appear in this
    // log if it had been opened instead.
    EXPECT_EQ(Opens(), "");

    // Makes the balance exactly 75, which is enough and leaves 0. The card is on a canvas of its
    // own, so it can still be tapped while the menu shows the shop page.
    Data().AddResCount(E_ResType::Gem, 1, QivCResGetFrom::none);
    ASSERT_TRUE(Tap(card));
    EXPECT_TRUE(Data().GetLevelBag(2).m_Bool_IsBuy);
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 0);
    EXPECT_EQ(Opens(), "sound:BuySuccess LevelBagDetails[int 2]");
    EXPECT_EQ(Button(card), "Play") << "bought: free from now on";
}

TEST_F(EventsPage, AVideoPriceAsksForAVideoAtEveryEntry) {
    Boot();
    Item_Event_WinterTime* card = Card(Row(10, "trivia", 0, "video=1", "everyday=1"));
    Data().GetLevelBag(10).freeEnterTimeByEveryDay = Item_Event_WinterTime::Now();  // the free entry used
    // Redraws the card after the entry time was changed. Until then it would still offer the free
    // entry.
    card->InitData(card->themeInfo);
    ASSERT_EQ(card->state, State::ReadConfig);
    EXPECT_TRUE(On(card->m_UGObj_AdIcon));
    // The second round shows that a watched video pays for one entry. Unlike a purchase with
    // coins, it does not set m_Bool_IsBuy.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        // Clears the host's calls so that each round counts its own request, and exactly one is
        // expected.
        r->host->ClearCalls();
        ASSERT_TRUE(Tap(card));
        // Lets the short wait before the video pass. The pack must still be closed at this point,
        // as nobody has answered yet.
        r->h.Run(0.6f);
        EXPECT_EQ(r->host->TextsOf(QivInternalCode::AD_V_SHOW).size(), 1u);
        EXPECT_EQ(Opens(), "");
        r->AnswerVideo("success");
        // The flag is false for an entry paid with a video. The same pack entered in its daily
        // free period gives true in the next test.
        EXPECT_EQ(Opens(), "MiniGameTrivia_Main[bool false,int 10]");
        EXPECT_FALSE(Data().GetLevelBag(10).m_Bool_IsBuy);
        r->h.Manager().CloseTopInUI();
        r->h.Run(1);
    }
    ASSERT_TRUE(Tap(card));
    r->h.Run(0.6f);
    r->AnswerVideo("cancel");
    EXPECT_EQ(Opens(), "") << "a refused video enters nothing";
}

TEST_F(EventsPage, EachPackKindOpensItsScreenWithItsArguments) {
    Boot();
    const std::int64_t now = Item_Event_WinterTime::Now();
    struct Case {
        LevelBagsConfigData row;
        std::string open;
    };
    // The entries need neither coins nor a video: the packs have no price or are in their daily
    // free period on a new record. The flag is true for the packs with the daily rule. The
    // mini-game models share one screen and differ by the enum, apart from trivia and word search,
    // which have their own.
    const Case cases[] = {
        {Row(3, "", 8, ""), "LevelBagDetails[int 3]"},
        {Row(7, "association", 0, "gem=100", "everyday=1"), "MiniGame_Main[enum 1,bool true,int 7]"},
        {Row(8, "collect", 0, ""), "MiniGame_Main[enum 2,bool false,int 8]"},
        {Row(9, "sort", 0, "", "everyday=1"), "MiniGame_Main[enum 4,bool true,int 9]"},
        {Row(10, "trivia", 0, "video=1", "everyday=1"), "MiniGameTrivia_Main[bool true,int 10]"},
        {Row(11, "wordsearch", 0, ""), "WordSearchDetails[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Item_Event_WinterTime* card = Card(c.row);
        ASSERT_TRUE(Tap(card));
        EXPECT_EQ(Opens(), c.open);
        r->h.Manager().CloseTopInUI();
        r->h.Run(1);
        GameObject::Destroy(card->gameObject());
    }
    // At least, not equal: the earlier cases have run for some seconds since the time was taken.
    EXPECT_GE(Data().GetLevelBag(11).freeEnterTimeByEveryDay, now) << "word search's window restarts";
}

TEST_F(EventsPage, ACoinEntryIntoWordSearchRestartsItsDailyWindow) {
    Boot();
    const std::int64_t now = Item_Event_WinterTime::Now();
    // One hour after the last free entry, so 23 hours are still to wait and the card asks its
    // price.
    Data().GetLevelBag(11).freeEnterTimeByEveryDay = now - 3600;
    Data().m_List_ResCount[0] = 500;
    Item_Event_WinterTime* card = Card(Row(11, "wordsearch", 0, "gem=100", "everyday=1"));
    ASSERT_EQ(Button(card), "100");
    ASSERT_TRUE(Tap(card));
    EXPECT_EQ(Opens(), "sound:BuySuccess WordSearchDetails[]");
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 400);
    // The paid entry has moved the time from an hour ago to now, so the wait for the next free
    // entry starts over.
    EXPECT_EQ(Data().GetLevelBag(11).freeEnterTimeByEveryDay, now);
    EXPECT_EQ(Button(card), "100") << "outside its free period the card still shows the price";
    r->h.Manager().CloseTopInUI();
    r->h.Run(1);
    ASSERT_TRUE(Tap(card));
    // No purchase sound this time: the pack counts as bought, although its button still shows the
    // price.
    EXPECT_EQ(Opens(), "WordSearchDetails[]");
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 400) << "bought once, entered free later";
}

TEST_F(EventsPage, PageCountsUnlockedPacksAndMarksTheOrdinaryTab) {
    Boot(12);  // packs unlocked at levels 5, 10, 8 (ordinary) and 3, 12 (mini-games)
    GameObject* mark = page->kindBtns[1]->FindChild("RedPoint");
    // m_ChallengeCount holds the ordinary packs and m_ThemeCount the mini-games. The pack for
    // level 12 counts at level 12, so reaching the level is enough.
    EXPECT_EQ(Data().m_ChallengeCount, 3);
    EXPECT_EQ(Data().m_ThemeCount, 2);
    // One event for each kind with something new, not one for each of the five packs.
    EXPECT_EQ(unlockEvents, 2);
    EXPECT_TRUE(mark->activeSelf()) << "new ordinary packs while tab 0 shows";

    // Showing the ordinary tab takes its mark away.
    page->SelectKind(1);
    r->h.Run(0.3f);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(page->kindContent[1]->activeSelf());
    EXPECT_FALSE(page->kindContent[0]->activeSelf());

    // one more pack of each kind (levels 14 and 15) while tab 1 shows: the events only
    unlockEvents = 0;
    Data().m_Int_CurLevel = 15;
    // Switching the page off and on makes it count again, without opening the menu anew.
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    EXPECT_EQ(Data().m_ChallengeCount, 4);
    EXPECT_EQ(Data().m_ThemeCount, 3);
    EXPECT_EQ(unlockEvents, 2);
    EXPECT_FALSE(mark->activeSelf());

    // the counts never go down
    Data().m_Int_CurLevel = 0;
    // The same recount with a lower level. The saved counts keep their highest values, and nothing
    // is announced a second time.
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    EXPECT_EQ(Data().m_ChallengeCount, 4);
    EXPECT_EQ(Data().m_ThemeCount, 3);
    EXPECT_EQ(unlockEvents, 2);
}

TEST_F(EventsPage, PageListsUnlockedPacksFirstInRealArt) {
    Boot(12);
    ASSERT_EQ(page->challengeWinterTimes.size(), 7u);
    ASSERT_EQ(page->themeWinterTimes.size(), 5u);
    // unlocked by weight (6: 95, 0: 90, 1: 80), then the locked ones by weight
    std::string order;
    // The ids are joined without a separator, which is readable because the ordinary packs here
    // have one digit each.
    for (auto& i : page->challengeInfos) order += std::to_string(i->id);
    EXPECT_EQ(order, "6012345");
    page->SelectKind(1);
    r->h.Frames(2);
    Item_Event_WinterTime* first = page->challengeWinterTimes[0].get();
    EXPECT_EQ(first->m_UTxMP_Title->text(), "HUMANITY");
    EXPECT_EQ(first->m_UImg_Background->sprite(), "EventItemBackground/4");
    // The cards follow the order of the infos, so index 3 is the first locked pack, right after
    // the three unlocked ones.
    Item_Event_WinterTime* locked = page->challengeWinterTimes[3].get();
    EXPECT_TRUE(locked->lockContent->activeSelf());
    EXPECT_EQ(RewardHarness::TextAt(locked->lockContent.get(), "UTxMP_LoclLevel"), "Level 15");
    // The state reads Free although the card is locked, so the state alone does not tell whether a
    // card can be entered.
    EXPECT_EQ(locked->state, State::Free);
    EXPECT_FALSE(first->m_UGObj_New->activeSelf()) << "ordinary packs carry no new mark";
    // a locked card only shakes (the last one, scrolled to)
    page->kindContent[1]->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
    // The frames let the scrolled position take effect, so the last card is in view when it is
    // tapped.
    r->h.Frames(2);
    Item_Event_WinterTime* last = page->challengeWinterTimes[6].get();
    ASSERT_TRUE(last->themeInfo->IsLock());
    ASSERT_TRUE(Tap(last));
    // The shake is an animator switched on by the tap. It has to be off again within the second
    // run below, ready for another tap.
    EXPECT_TRUE(last->myAnimator->enabled());
    EXPECT_EQ(Opens(), "");
    r->h.Run(1.0f);
    EXPECT_FALSE(last->myAnimator->enabled());
    // an unlocked mini-game never entered is new
    page->SelectKind(0);
    r->h.Frames(2);
    // The record is new, so no mini-game has been entered and the mark depends on the lock alone.
    for (auto& c : page->themeWinterTimes)
        EXPECT_EQ(c->m_UGObj_New->activeSelf(), !c->themeInfo->IsLock()) << c->themeInfo->id;
    // Goes through the whole shipped table, locked packs included, so a row with a missing
    // background picture is reported by its id.
    for (const LevelBagsConfigData& row : LevelBagsConfig::Instance()->dataArray)
        EXPECT_TRUE(Assets::ResolveSprite("EventItemBackground/" + std::to_string(row.BackgroundId)))
            << "pack " << row.id;
}
