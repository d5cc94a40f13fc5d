/*
 * Feeds purchases, pending orders and subscription reports to QivUIAP and checks the player
 * profile that results. Items are built by Row or looked up by id, and outcomes are read from
 * Profile() or, where saving at once matters, from Stored(). Fresh() starts each table row,
 * because counters and window records would otherwise add up from one row to the next.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "sdk/QivUIAP.h"
#include "tests/sdk/StrategyItemFixture.h"

using namespace strategy_items;

namespace {

using QivUIAPTest = StrategyItemTest;

// LOOP_TYPE and TIME_LOOP keep their defaults here; the window test sets them itself.
QivOPSItemModel Row(const std::string& id, const std::string& item, const std::string& price = "1.99") {
    QivOPSItemModel m;
    m.ID = id;
    m.NODE = "ps_map";
    m.STYLE = "promotion";
    m.PRICE = price;
    m.ITEM = item;
    return m;
}

TEST_F(QivUIAPTest, TheFirstStatusMarkerFoundDecides) {
    struct Case {
        const char* item;
        int removeAds;
        int sub;
    };
    // One row changes at most one of the two statuses. In the first, removeAdsStatus=1 ends the
    // search, so sub stays 0 although subStatus=2 is present. A value of 0 after removeAdsStatus
    // matches no marker.
    const Case cases[] = {
        {"{coin=5},{removeAdsStatus=1},{subStatus=2}", 1, 0},
        {"{subStatus=2},{removeAdsStatus=1}", 1, 0},  // remove-ads is tested first, wherever it stands
        {"{subStatus=3},{subStatus=1}", 0, 1},        // then 1, 2 and 3 in that order
        {"{subStatus=2}", 0, 2},
        {"{subStatus=3}", 0, 3},
        {"{subStatus=12}", 0, 1},  // a plain substring
        {"{removeAdsStatus=0},{coin=5}", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        Fresh();
        // IapDone takes the item as JSON text, so the row also has to survive being written and
        // read back.
        QivUIAP::Instance().IapDone(qiv::ToJsonText(Row("bought", c.item)));
        EXPECT_EQ(Profile().USER_I_STATUS_REMOVEADS, c.removeAds) << c.item;
        EXPECT_EQ(Profile().USER_I_STATUS_SUB, c.sub) << c.item;
        EXPECT_EQ(Stored().USER_I_STATUS_REMOVEADS, c.removeAds) << c.item;  // saved at once
        // Counters and the event apply whatever the markers.
        EXPECT_EQ(Profile().USER_I_TIMES_IAP, 1);
        ASSERT_EQ(Events("OPS_CLICK_SUC").size(), 1u);
        // The row's ID and NODE come back in the event, after the fixed GUIDE part.
        EXPECT_EQ(Ops(Events("OPS_CLICK_SUC")[0]), "GUIDE|bought|ps_map");
        // Exactly one event is expected per row, so recorded host calls must not carry over.
        host->ClearCalls();
    }
}

TEST_F(QivUIAPTest, PurchaseCountAndAmountAddUpAndABadPriceAddsNothing) {
    auto& iap = QivUIAP::Instance();
    qiv::LogCapture log;
    iap.UpdateIapTimes("4.99");
    iap.UpdateIapTimes(" 0.99 ");
    // A price that cannot be read still counts as a purchase: three calls give a count of 3, while
    // the amount is 4.99 + 0.99 + 0 = 5.98.
    iap.UpdateIapTimes("free");
    EXPECT_EQ(Profile().USER_I_TIMES_IAP, 3);
    EXPECT_FLOAT_EQ(Profile().USER_F_AMOUNT_IAP, 5.98f);
    EXPECT_EQ(log.Count(" 转换float失败 str = free"), 1);
}

TEST_F(QivUIAPTest, BoughtItemsWindowMovesOn) {
    constexpr std::int64_t now = kWed0900;
    // Lies 1000 seconds before now, so a window counted from the purchase can be told from one
    // counted from the last showing.
    constexpr std::int64_t shown = kWed0900 - 1000;
    struct Case {
        const char* name;
        const char* style;
        const char* loop;
        const char* timeLoop;
        bool shownBefore;
        // No value means that the profile starts without a "piggyBank" record.
        std::optional<std::int64_t> piggyBefore;
        QivOPSLoopModel expected;                // the item's record after (id "" = no record)
        std::optional<std::int64_t> piggyAfter;  // the "piggyBank" record after
    };
    // Normal restarts the window at now plus TIME_LOOP, Weekly adds 604800 (7 * 86400) to the old
    // start, and NoCD leaves the start alone. Normal with an empty TIME_LOOP keeps the start and
    // turns the last member true, unlike "0", which moves the start to now. A piggyBank item also
    // sets the shared "piggyBank" record to now + 7200, under Normal and NoCD alike, but only if
    // the item itself had a record.
    const Case cases[] = {
        {"normal with loop", "promotion", "Normal", "86400", true, {}, {"x", now + 86400, false}, {}},
        {"normal without loop", "promotion", "Normal", "", true, {}, {"x", shown, true}, {}},
        {"normal loop 0", "promotion", "Normal", "0", true, {}, {"x", now, false}, {}},
        {"weekly", "promotion", "Weekly", "", true, {}, {"x", shown + 604800, false}, {}},
        {"no cd", "promotion", "NoCD", "5", true, {}, {"x", shown, false}, {}},
        {"never shown", "promotion", "Normal", "86400", false, {}, {"", 0, false}, {}},
        {"piggy, new cooldown",
         "piggyBank",
         "Normal",
         "7200",
         true,
         {},
         {"x", now + 7200, false},
         now + 7200},
        {"piggy, cooldown moved",
         "piggyBank",
         "NoCD",
         "7200",
         true,
         now - 50,
         {"x", shown, false},
         now + 7200},
        {"piggy never shown", "piggyBank", "Normal", "7200", false, now - 50, {"", 0, false}, now - 50},
    };
    for (const auto& c : cases) {
        Fresh();
        auto& d = Profile();
        if (c.piggyBefore) d.m_List_EffectiveTime.push_back({"piggyBank", *c.piggyBefore, false});
        if (c.shownBefore) d.m_List_EffectiveTime.push_back({"x", shown, false});
        QivOPSItemModel m = Row("x", "");
        m.STYLE = c.style;
        m.LOOP_TYPE = c.loop;
        m.TIME_LOOP = c.timeLoop;
        QivUIAP::Instance().UpdatePromotionByStatus(&m);

        const QivOPSLoopModel* record = d.GetEffectiveTime("x");
        if (c.expected.id.empty()) {
            EXPECT_EQ(record, nullptr) << c.name;
        } else {
            // Stops the test here on null, since the next line dereferences the record.
            ASSERT_NE(record, nullptr) << c.name;
            EXPECT_EQ(*record, c.expected) << c.name;
        }
        const QivOPSLoopModel* piggy = d.GetEffectiveTime("piggyBank");
        EXPECT_EQ(piggy ? std::optional<std::int64_t>(piggy->startTime) : std::nullopt, c.piggyAfter)
            << c.name;
        int piggies = 0;
        // Adds 1 for each match. Moving the cooldown must change the existing record, not append a
        // second one.
        for (const auto& w : d.m_List_EffectiveTime) piggies += w.id == "piggyBank";
        EXPECT_LE(piggies, 1) << c.name;
    }
    // A null item only has to be tolerated; nothing is compared afterwards.
    QivUIAP::Instance().UpdatePromotionByStatus(nullptr);
}

TEST_F(QivUIAPTest, SubscriptionReportsSetTheItemsSubscriptionStatus) {
    struct Case {
        const char* id;
        int sub;
    };
    // sub_month's ITEM holds subStatus=2 and removeAdsStatus=1: a report looks at the subscription only.
    const Case cases[] = {{"sub_month", 2}, {"pro_a", 2}, {"v_a", 0}, {"nobody", 0}, {"", 0}};
    // An unknown or empty id leaves the status at 0, so a report that matches no item grants
    // nothing.
    for (const auto& c : cases) {
        Fresh();
        Answer(QivInternalCode::EV_CATCH_SUBSCRIPED, c.id);
        EXPECT_EQ(Profile().USER_I_STATUS_SUB, c.sub) << c.id;
        // The same markers passed to IapDone would give remove-ads 1 and subscription 0, so the
        // two paths must not share the marker search.
        EXPECT_EQ(Profile().USER_I_STATUS_REMOVEADS, 0) << c.id;
        EXPECT_EQ(Stored().USER_I_STATUS_SUB, c.sub) << c.id;
    }
}

TEST_F(QivUIAPTest, ListenersJoinOnce) {
    QivUIAP::Instance().Init();  // again
    // With a second listener on a code, one callback would be handled twice.
    EXPECT_EQ(QivUCallback::Instance().ListenerCount(QivInternalCode::EV_CATCH_MISSING_ORDER), 1u);
    EXPECT_EQ(QivUCallback::Instance().ListenerCount(QivInternalCode::EV_CATCH_SUBSCRIPED), 1u);
}

TEST_F(QivUIAPTest, UnreadablePendingEntryIsDroppedWithAWarning) {
    // The pending entry is keyed by product id and holds the item as text, which here does not
    // parse.
    Profile().m_Dic_MissingOrder["com.qiv.pro499"] = "{not json";
    qiv::LogCapture log;
    Answer(QivInternalCode::EV_CATCH_MISSING_ORDER, "com.qiv.pro499");
    EXPECT_EQ(Profile().USER_I_TIMES_IAP, 0);
    // No purchase is counted, and the entry is erased all the same; if it stayed, the next report
    // for this product would meet it again.
    EXPECT_TRUE(Profile().m_Dic_MissingOrder.empty());
    EXPECT_TRUE(log.Contains("内购记录无法读取"));
}

}  // namespace
