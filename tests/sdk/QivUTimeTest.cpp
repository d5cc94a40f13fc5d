/*
 * Pins down QivUTime's calendar and clock arithmetic with replaceable device clocks. The Zoned
 * cases run once east and once west of UTC, with expected values built from local civil time, so a
 * mixed-up offset shows in at least one of them. The remaining cases cover a zone whose offset
 * changed, the host's UTC answer per platform, the 31-bit tick, time callbacks passed to a
 * listener, and a simulated clock driven by the engine loop.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivUTime.h"

using qiv::CivilTime;
using qiv::RuntimePlatform;

namespace {

// Local civil time -> device timestamp in a fixed zone.
std::int64_t LocalToTs(int offset, CivilTime c) {
    // FromCivil reads the fields as if they were UTC, so the offset has to come off: 09:00 at
    // +08:00 is 01:00 UTC, 28800 seconds earlier.
    return qiv::DeviceClock::FromCivil(c) - offset;
}

class Zoned : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        clock = qiv::FakeDeviceClock::Install();
        clock->SetOffsetSeconds(GetParam());
    }
    // Sets the local reading directly, so the same civil time is "now" under both offsets.
    void SetLocal(CivilTime c) { clock->SetLocalSeconds(qiv::DeviceClock::FromCivil(c)); }
    int offset() const { return GetParam(); }
    std::shared_ptr<qiv::FakeDeviceClock> clock;
};

// East of UTC (+08:00) and west of it (-05:00).
INSTANTIATE_TEST_SUITE_P(EastAndWest, Zoned, ::testing::Values(8 * 3600, -5 * 3600));

TEST_P(Zoned, DeviceTimestampIsUnixTimeInAFixedZone) {
    // The milliseconds are cut off, not rounded: 999 of them do not reach the next second.
    clock->SetUtcMs(1'700'000'000'999);
    EXPECT_EQ(QivUTime::GetTimestampToLong(), 1'700'000'000);
}

TEST_P(Zoned, CurrentDate) {
    SetLocal({2024, 1, 17, 9, 0, 0});
    EXPECT_EQ(QivUTime::GetCurrentDate(-1), 20240117);
    // Only -1 stands for now; 0 is a real timestamp. It reads as 08:00 on 1 January 1970 in the
    // east and as 19:00 on 31 December 1969 in the west.
    EXPECT_EQ(QivUTime::GetCurrentDate(0), offset() > 0 ? 19700101 : 19691231);
    EXPECT_EQ(QivUTime::GetCurrentDate(LocalToTs(offset(), {2023, 12, 31, 23, 59, 59})), 20231231);
    EXPECT_EQ(QivUTime::GetCurrentDate(LocalToTs(offset(), {2024, 2, 29, 0, 0, 0})), 20240229);
}

TEST_P(Zoned, DistanceDayRoundsHalvesToEvenAroundNoon) {
    struct Case {
        int startDate;
        CivilTime now;
        int expected;
    };
    // The results follow from the days since the start date's local midnight, rounded with halves
    // to even, less 1. From the 17th, noon is 0.5, which rounds to 0 and gives -1, while one
    // second later rounds to 1 and gives 0. From the 16th, noon is 1.5, which rounds to 2 and
    // gives 1; from the 15th it is 2.5, which also rounds to 2 and gives 1. A start in the future
    // goes below -1: -0.625 rounds to -1 and gives -2.
    const Case cases[] = {
        {20240117, {2024, 1, 17, 9, 0, 0}, -1},  {20240117, {2024, 1, 17, 15, 0, 0}, 0},
        {20240117, {2024, 1, 17, 12, 0, 0}, -1}, {20240117, {2024, 1, 17, 12, 0, 1}, 0},
        {20240117, {2024, 1, 17, 0, 0, 0}, -1},  {20240116, {2024, 1, 17, 9, 0, 0}, 0},
        {20240116, {2024, 1, 17, 15, 0, 0}, 1},  {20240116, {2024, 1, 17, 12, 0, 0}, 1},
        {20240115, {2024, 1, 17, 9, 0, 0}, 1},   {20240115, {2024, 1, 17, 12, 0, 0}, 1},
        {20231231, {2024, 1, 1, 15, 0, 0}, 1},   {20240228, {2024, 3, 1, 9, 0, 0}, 1},
        {20240118, {2024, 1, 17, 15, 0, 0}, -1}, {20240118, {2024, 1, 17, 9, 0, 0}, -2},
    };
    for (const auto& c : cases) {
        SetLocal(c.now);
        EXPECT_EQ(QivUTime::GetDistanceDay(c.startDate, -1), c.expected) << c.startDate << " " << c.now.hour;
        // The same moment passed as a timestamp must agree with the clock's now.
        EXPECT_EQ(QivUTime::GetDistanceDay(c.startDate, LocalToTs(offset(), c.now)), c.expected)
            << c.startDate << " at a given timestamp";
    }
    qiv::LogCapture log;
    // The 0 for an unreadable date equals a valid distance, so callers cannot tell the two apart
    // by the result.
    EXPECT_EQ(QivUTime::GetDistanceDay(0, -1), 0);  // not a date: no failure
    EXPECT_EQ(QivUTime::GetDistanceDay(20241332, -1), 0);
}

TEST_P(Zoned, WeeklyAnchorOnAWednesday) {
    const std::int64_t wednesday = LocalToTs(offset(), {2024, 1, 17, 10, 30, 0});
    struct Case {
        int week, hour;
        CivilTime expected;
    };
    // Days count from Sunday as 0 within the week that holds the timestamp, so Saturday is 17 - 3
    // + 6 = 20. Hour 24 rolls over to the next day's midnight, and -4 gives the same midnight as
    // hour 0. The minutes of the given time are dropped.
    const Case cases[] = {
        {1, 10, {2024, 1, 15, 10, 0, 0}},  // Monday of the same week, in the past
        {0, 24, {2024, 1, 15, 0, 0, 0}},   // Sunday 24:00 is Monday 00:00
        {0, 0, {2024, 1, 14, 0, 0, 0}},   {3, 0, {2024, 1, 17, 0, 0, 0}},  {3, 24, {2024, 1, 18, 0, 0, 0}},
        {6, 23, {2024, 1, 20, 23, 0, 0}}, {6, 24, {2024, 1, 21, 0, 0, 0}}, {3, -4, {2024, 1, 17, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QivUTime::GetTimeStampByWeekAndHour(wednesday, c.week, c.hour),
                  LocalToTs(offset(), c.expected))
            << c.week << " " << c.hour;

    // The "day-hour" texts of weekly windows.
    EXPECT_EQ(QivUTime::GetTimeStampByWeekAndHour(wednesday, "1-10"),
              LocalToTs(offset(), {2024, 1, 15, 10, 0, 0}));
    // Parts after the second dash are ignored.
    EXPECT_EQ(QivUTime::GetTimeStampByWeekAndHour(wednesday, "6-24-x"),
              LocalToTs(offset(), {2024, 1, 21, 0, 0, 0}));
    // A dash with nothing after it reads as hour 0, while a text without a dash gives no time at
    // all.
    EXPECT_EQ(QivUTime::GetTimeStampByWeekAndHour(wednesday, "3-"),
              LocalToTs(offset(), {2024, 1, 17, 0, 0, 0}));
    EXPECT_EQ(QivUTime::GetTimeStampByWeekAndHour(wednesday, "3"), std::nullopt);
    EXPECT_EQ(QivUTime::GetTimeStampByWeekAndHour(wednesday, ""), std::nullopt);

    EXPECT_EQ(QivUTime::ToWeek(wednesday), 3);
    // ToWeek numbers Sunday 7, whereas the anchor function above takes 0 for it, so its result
    // cannot be passed on unchanged for a Sunday.
    EXPECT_EQ(QivUTime::ToWeek(LocalToTs(offset(), {2024, 1, 21, 8, 0, 0})), 7);
    EXPECT_EQ(QivUTime::ToHour(wednesday), 10);
}

// The host's UTC answer is outside input: absurd values give defined results (no overflow), dates beyond
// the yyyymmdd range read as the highest or lowest date.
TEST_P(Zoned, AbsurdTimestampsStayDefined) {
    constexpr std::int64_t kFar = 10'000'000'000'000;  // past year 300000
    // yyyymmdd multiplies the year by 10000, and a year above 300000 gives more than
    // 3,000,000,000, past the int maximum of 2147483647.
    EXPECT_EQ(QivUTime::GetCurrentDate(kFar), std::numeric_limits<int>::max());
    // -1 keeps its meaning of now and is not read as the second before 1970.
    EXPECT_EQ(QivUTime::GetCurrentDate(-1), QivUTime::GetCurrentDate(QivUTime::GetTimestampToLong()));
    for (std::int64_t ts : {kFar, std::numeric_limits<std::int64_t>::max()}) {
        // The results of these calls are not compared; they only have to return.
        QivUTime::GetCurrentDate(ts);
        QivUTime::TimestampToDateString(ts);
        QivUTime::GetTimeStampByWeekAndHour(ts, 3, 10);
        QivUTime::GetTimeStampByWeekAndHour(ts, "6-24");
        QivUTime::ToWeek(ts);
        QivUTime::GetDistanceDay(20240101, ts);
    }
    // The day count stops at the int maximum and then loses the usual 1.
    EXPECT_EQ(QivUTime::GetDistanceDay(20240101, std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<int>::max() - 1);
}

TEST_P(Zoned, ConversionsAndFormats) {
    // Month, day, hour, minute and second all have one digit, so the format must pad each with a
    // zero.
    const std::int64_t ts = LocalToTs(offset(), {2024, 1, 7, 9, 5, 3});
    EXPECT_EQ(QivUTime::TimestampToDateString(ts), "2024/01/07 09:05:03");
    EXPECT_EQ(QivUTime::TimestampToDateTime(ts), (CivilTime{2024, 1, 7, 9, 5, 3}));
    EXPECT_EQ(QivUTime::DateTimeToTimestamp({2024, 1, 7, 9, 5, 3}), ts);
    // A bare date means local midnight, not midnight UTC.
    EXPECT_EQ(QivUTime::DataToTimestamp("20240107"), LocalToTs(offset(), {2024, 1, 7, 0, 0, 0}));
    // Seven digits, dashes, month 13, 30 February and an empty text are all refused with 0, so the
    // calendar is checked as well as the shape.
    for (const char* bad : {"2024017", "2024-1-7", "20241307", "20240230", ""})
        EXPECT_EQ(QivUTime::DataToTimestamp(bad), 0) << bad;
}

// A zone whose offset today differs from its offset in 1970.
class ShiftedZone : public qiv::DeviceClockSource {
  public:
    std::int64_t UtcNowMs() override { return 1'700'000'000'000; }
    // The offset is one hour in 1970 and two hours at the present time of this clock.
    int OffsetSecondsAt(std::int64_t utc) override { return utc < 100'000'000 ? 3600 : 7200; }
    std::int64_t MonotonicMs() override { return 0; }
};

TEST(QivUTimeTest, DeviceTimestampCountsFromTheLocalReadingOf1970) {
    qiv::DeviceClock::Install(std::make_shared<ShiftedZone>());
    // Local now is 1'700'000'000 + 7200 and the local reading of the epoch is 3600; the difference
    // is 3600 above Unix time. In a fixed zone the two offsets cancel.
    EXPECT_EQ(QivUTime::GetTimestampToLong(), 1'700'000'000 + 3600);
    EXPECT_EQ(QivUTime::GetCurrentDate(0), 19700101);
}

TEST(QivUTimeTest, UtcTimePerPlatform) {
    auto clock = qiv::FakeDeviceClock::Install();
    // Differs from the host's 1'700'000'123, so each result shows which clock it came from.
    clock->SetUtcSeconds(1'700'000'500);
    auto host = qiv::ScriptedHost::Install();
    host->Answer(792, "true");
    struct Case {
        RuntimePlatform platform;
        const char* hostAnswer;
        std::int64_t expected;
        int warnings;
        bool absurd = false;
    };
    // On Android the host's text is parsed: -5 passes through, an empty or unreadable text gives 0
    // with one warning, and the two extremes parse but are refused as absurd with a different
    // message. The editors use the device clock and ignore the host, and the other players give 0.
    const Case cases[] = {
        // Beyond the range every calendar sum fits in: no network time, as 0 or less is.
        {RuntimePlatform::Android, "-9223372036854775808", 0, 0, true},
        {RuntimePlatform::Android, "9223372036854775807", 0, 0, true},
        {RuntimePlatform::Android, "-5", -5, 0},
        {RuntimePlatform::WindowsEditor, "1", 1'700'000'500, 0},
        {RuntimePlatform::OSXEditor, "1", 1'700'000'500, 0},
        {RuntimePlatform::Android, "1700000123", 1'700'000'123, 0},
        {RuntimePlatform::Android, "", 0, 1},
        {RuntimePlatform::Android, "later", 0, 1},
        {RuntimePlatform::IPhonePlayer, "1700000123", 0, 0},  // the warning is not printed off Android
        {RuntimePlatform::Other, "1700000123", 0, 0},
    };
    for (const auto& c : cases) {
        qiv::Platform::Set(c.platform);
        host->Answer(790, c.hostAnswer);
        // A new capture for each row keeps the warning counts separate.
        qiv::LogCapture log;
        EXPECT_EQ(QivUTime::GetUTCTime(), c.expected)
            << qiv::Platform::Name(c.platform) << " " << c.hostAnswer;
        EXPECT_EQ(log.Count("转换long失败"), c.warnings) << qiv::Platform::Name(c.platform);
        EXPECT_EQ(log.Contains("absurd host UTC time"), c.absurd) << c.hostAnswer;
    }
}

TEST(QivUTimeTest, SystemTickClearsTheSignBitAndDistancesWrap) {
    auto clock = qiv::FakeDeviceClock::Install();
    clock->SetTickCount(-5);
    // -5 is 0xFFFFFFFB as 32 bits; without the top bit it is 0x7FFFFFFB.
    EXPECT_EQ(QivUTime::GetSystemTime(), 0x7FFFFFFB);
    clock->SetTickCount(1234);
    EXPECT_EQ(QivUTime::GetSystemTime(), 1234);
    EXPECT_EQ(QivUTime::TickSince(1000), 234);
    // The later tick comes first. It is 16 steps from 0x7FFFFFF0 to the wrap at 0x80000000 and 5
    // more after it, which makes 21.
    EXPECT_EQ(QivUTime::TickDistance(5, 0x7FFFFFF0), 21);  // across the wrap of the 31-bit tick
    EXPECT_EQ(QivUTime::TickDistance(0x7FFFFFFF, 0), 0x7FFFFFFF);
    EXPECT_EQ(QivUTime::TickDistance(100, 100), 0);
}

struct TimeListener : QivUITime {
    std::vector<std::string> got;
    void NetworkTime(std::int64_t utc, std::int64_t local, int offline) override {
        got.push_back("net " + std::to_string(utc) + " " + std::to_string(local) + " " +
                      std::to_string(offline));
    }
    void OfflineTime(int offline) override { got.push_back("off " + std::to_string(offline)); }
};

TEST(QivUTimeTest, NetworkAndOfflineTimeReachTheListener) {
    TimeListener l;
    // Creating the instance subscribes it to the multicast, so this has to come before the first
    // raise.
    auto& time = QivUTime::Instance();
    // A time that arrives without a listener is dropped, not kept: "off 30" appears once below,
    // from the next raise.
    QivGameSDK::CallBack(260, "30");  // no listener yet
    time.SetListener(&l);
    QivGameSDK::CallBack(260, "30");
    QivGameSDK::CallBack(260, "");
    // The members are quoted texts, which are converted to numbers before the listener is called.
    QivGameSDK::CallBack(261, R"({"utcTime":"1700000000","localTime":"1700028800","offlineTime":"12"})");
    QivGameSDK::CallBack(261, "");
    QivGameSDK::CallBack(261, "{broken");
    QivGameSDK::CallBack(262, "5");
    // The empty texts, the broken JSON and code 262 must not reach the listener at all.
    EXPECT_EQ(l.got, (std::vector<std::string>{"off 30", "net 1700000000 1700028800 12"}));
    EXPECT_EQ(QivGameSDK::CallBack.Count(), 1u);  // subscribed once, at creation
    // The listener lives on this test's stack while the singleton stays, so it has to be taken out
    // before returning.
    time.SetListener(nullptr);
}

TEST(QivUTimeTest, SimulationTimeTicksOnTheBridgeObject) {
    auto& time = QivUTime::Instance();
    EXPECT_EQ(time.GetSimulationTime(), QivUTime::kSimulationStart + 1);  // no bridge: one step
    qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    EXPECT_EQ(time.GetSimulationTime(), QivUTime::kSimulationStart + 2);
    // The extra 0.05 seconds keeps the third tick inside the run.
    qiv::Engine::Instance().RunFor(3.05f);
    // 2 plus three ticks is 5. The call itself adds nothing now, and a second ticker started by
    // the earlier call would have pushed the value higher.
    EXPECT_EQ(time.GetSimulationTime(), QivUTime::kSimulationStart + 5);  // one ticker, one second each
}

}  // namespace
