/*
 * Checks the clock through its static calls: civil dates against second counts, then local against
 * UTC time under a fake and under the process's own zone, then the tick and monotonic counters.
 * The first test pins the conversions to literal second counts, and later tables build their
 * instants with the same conversion. Install returns a fake whose setters steer the static calls;
 * the real clock is steered by changing TZ for a scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"

using namespace qiv;

namespace {

// Sets TZ for the scope (POSIX rule strings need no zone database).
class ZoneScope {
  public:
    explicit ZoneScope(const char* tz) {
        // The text is copied because setenv may invalidate the pointer from getenv. An empty old_
        // means TZ was not set, and the destructor then unsets it again.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

// Local readings are built the same way, as if they were UTC, so an expected local time is a
// shifted second count.
std::int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DeviceClock::FromCivil({y, mo, d, h, mi, s, 0});
}

}  // namespace

TEST(DeviceClock, CivilConversionsRoundTrip) {
    struct Case {
        CivilTime civil;
        std::int64_t seconds;
    };
    // 1900, unlike 2000, has no 29 February, and 2147483648 is one more than a signed 32-bit count
    // can hold.
    const std::vector<Case> cases = {
        {{1970, 1, 1, 0, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59, 0}, -1},
        {{2000, 2, 29, 12, 0, 0, 0}, 951825600},
        {{2023, 11, 14, 22, 13, 20, 0}, 1700000000},
        {{2038, 1, 19, 3, 14, 8, 0}, 2147483648LL},
        {{1900, 3, 1, 0, 0, 0, 0}, -2203891200LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceClock::FromCivil(c.civil), c.seconds) << c.seconds;
        EXPECT_EQ(DeviceClock::ToCivil(c.seconds), c.civil) << c.seconds;
    }
    // One millisecond before the epoch rounds down to second -1 with 999 ms left over, not toward
    // zero.
    CivilTime ms = DeviceClock::ToCivilMs(-1);
    EXPECT_EQ(ms, (CivilTime{1969, 12, 31, 23, 59, 59, 999}));
}

TEST(DeviceClock, FakeZonesEastAndWestConvertLocalAndUtc) {
    struct Case {
        int offset;             // seconds east of UTC
        std::int64_t utc;       // instant
        std::int64_t expected;  // local reading
    };
    // 20:00 UTC on 29 February 2024 plus 5:30 reads 01:30 on 1 March, so the date carries across
    // the leap day.
    const std::vector<Case> cases = {
        {8 * 3600, 0, At(1970, 1, 1, 8)},
        {-5 * 3600, 0, At(1969, 12, 31, 19)},
        {5 * 3600 + 1800, At(2024, 2, 29, 20, 0), At(2024, 3, 1, 1, 30)},
        {-(3 * 3600 + 1800), At(2024, 1, 1, 2, 0), At(2023, 12, 31, 22, 30)},
        {14 * 3600, At(2024, 12, 31, 10), At(2025, 1, 1, 0)},
        {-12 * 3600, At(2025, 1, 1, 11, 59, 59), At(2024, 12, 31, 23, 59, 59)},
    };
    auto fake = FakeDeviceClock::Install();
    for (const auto& c : cases) {
        fake->SetOffsetSeconds(c.offset);
        EXPECT_EQ(DeviceClock::OffsetSeconds(0), c.offset);
        EXPECT_EQ(DeviceClock::LocalFromUtc(c.utc), c.expected) << c.offset;
        EXPECT_EQ(DeviceClock::UtcFromLocal(c.expected), c.utc) << c.offset;
        fake->SetUtcSeconds(c.utc);
        EXPECT_EQ(DeviceClock::UtcNowSeconds(), c.utc);
        EXPECT_EQ(DeviceClock::LocalNowSeconds(), c.expected);
        EXPECT_EQ(DeviceClock::LocalNowMs(), c.expected * 1000);
        // Setting the local time keeps the offset, so UTC comes back as the local reading minus
        // the offset.
        fake->SetLocalSeconds(c.expected);
        EXPECT_EQ(DeviceClock::UtcNowSeconds(), c.utc);
    }
}

TEST(DeviceClock, RealClockReadsTheLocalZoneAtAnyInstant) {
    struct Case {
        const char* tz;
        std::int64_t utc;
        int offset;
    };
    // POSIX zone strings count hours west of UTC, so "XST-9" is nine hours ahead.
    const std::vector<Case> cases = {
        {"XST-9", 0, 9 * 3600},   // east, 1970-01-01
        {"YST+5", 0, -5 * 3600},  // west, 1970-01-01
        {"XST-5:30", At(2024, 6, 1), 5 * 3600 + 1800},
        // A zone with daylight saving: winter and summer offsets.
        {"EST5EDT,M3.2.0,M11.1.0", At(2024, 1, 15, 12), -5 * 3600},
        {"EST5EDT,M3.2.0,M11.1.0", At(2024, 7, 15, 12), -4 * 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 0, 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", At(2024, 7, 1), 7200},
    };
    for (const auto& c : cases) {
        ZoneScope zone(c.tz);
        EXPECT_EQ(DeviceClock::OffsetSeconds(c.utc), c.offset) << c.tz;
        std::int64_t local = DeviceClock::LocalFromUtc(c.utc);
        EXPECT_EQ(local, c.utc + c.offset);
        EXPECT_EQ(DeviceClock::UtcFromLocal(local), c.utc) << c.tz;
    }
    // Now: UTC and local agree with the zone's offset.
    ZoneScope zone("XST-9");
    std::int64_t utc = DeviceClock::UtcNowSeconds();
    std::int64_t local = DeviceClock::LocalNowSeconds();
    EXPECT_NEAR(static_cast<double>(local - utc), 9 * 3600, 2);
}

TEST(DeviceClock, TicksAreInjectableAndWrapAsSigned32Bit) {
    auto fake = FakeDeviceClock::Install();
    fake->SetTickCount(INT32_MAX - 10);
    fake->SetMonotonicMs(5'000'000'000LL);
    // Ten steps reach INT32_MAX, the eleventh wraps to INT32_MIN and nine more give INT32_MIN + 9.
    // The 64-bit counter just adds 20.
    fake->AdvanceMs(20);
    EXPECT_EQ(DeviceClock::TickCount(), INT32_MIN + 9);
    EXPECT_EQ(DeviceClock::MonotonicMs(), 5'000'000'020LL);
    std::int64_t before = DeviceClock::UtcNowMs();
    fake->AdvanceSeconds(1.5);
    EXPECT_EQ(DeviceClock::UtcNowMs() - before, 1500);

    DeviceClock::Reset();  // back to the real clock
    std::int64_t a = DeviceClock::MonotonicMs();
    EXPECT_GE(DeviceClock::MonotonicMs(), a);
    EXPECT_GT(DeviceClock::UtcNowSeconds(), 1'600'000'000);
    std::uint32_t tick = static_cast<std::uint32_t>(DeviceClock::TickCount());
    std::uint32_t mono = static_cast<std::uint32_t>(DeviceClock::MonotonicMs());
    // Unsigned subtraction gives the right gap even if the low 32 bits wrap between the two reads.
    EXPECT_LT(mono - tick, 1000u) << "the tick follows the monotonic clock";
}
