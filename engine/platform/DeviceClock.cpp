/*
 * Answers wall-clock, time zone and tick queries by forwarding them to one replaceable source, and
 * does the calendar arithmetic itself. Clock readings go through Source(), so installing another
 * source changes all later readings at once. Seconds are derived from milliseconds by floor
 * division, which keeps instants before 1970 in the right second. Local readings are a UTC value
 * plus the offset the source gives for that instant.
 */
#include "engine/platform/DeviceClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace qiv {
namespace {

// The real clock: system time, the C library's local zone, the steady clock.
class RealClock : public DeviceClockSource {
  public:
    std::int64_t UtcNowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    int OffsetSecondsAt(std::int64_t utcSeconds) override {
        std::time_t t = static_cast<std::time_t>(utcSeconds);
        std::tm tm{};
        // An instant the C library cannot express as a date counts as offset 0.
        if (!localtime_r(&t, &tm)) return 0;
        return static_cast<int>(tm.tm_gmtoff);
    }
    std::int64_t MonotonicMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// Built on first use, so the clock works whenever it is first asked; the reference lets Install
// swap the pointer.
std::shared_ptr<DeviceClockSource>& Installed() {
    static std::shared_ptr<DeviceClockSource> source = std::make_shared<RealClock>();
    return source;
}

// Rounds toward negative infinity, where plain division rounds toward zero: FloorDiv(-1, 1000) is
// -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, so a leap day is the last day of
    // its year.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Day of a year that starts on 1 March: 1 March gives 0, 1 April gives 155 / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080, so 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, CivilTime& c) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing: the last day of an era, 146096, gives
    // 145999 / 365 = 399 and not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
}

}  // namespace

DeviceClockSource& DeviceClock::Source() {
    return *Installed();
}

void DeviceClock::Install(std::shared_ptr<DeviceClockSource> source) {
    // The old source is released here but lives on while someone else shares it.
    Installed() = source ? std::move(source) : std::make_shared<RealClock>();
}

void DeviceClock::Reset() {
    Install(nullptr);
}

std::int64_t DeviceClock::UtcNowMs() {
    return Source().UtcNowMs();
}
std::int64_t DeviceClock::UtcNowSeconds() {
    return FloorDiv(UtcNowMs(), 1000);
}
std::int64_t DeviceClock::LocalNowMs() {
    // Read once, so that the offset belongs to the same instant it is added to.
    std::int64_t utc = UtcNowMs();
    return utc + static_cast<std::int64_t>(OffsetSeconds(FloorDiv(utc, 1000))) * 1000;
}
std::int64_t DeviceClock::LocalNowSeconds() {
    return FloorDiv(LocalNowMs(), 1000);
}
int DeviceClock::OffsetSeconds(std::int64_t utcSeconds) {
    return Source().OffsetSecondsAt(utcSeconds);
}
int DeviceClock::CurrentOffsetSeconds() {
    return OffsetSeconds(UtcNowSeconds());
}
std::int64_t DeviceClock::LocalFromUtc(std::int64_t utcSeconds) {
    return utcSeconds + OffsetSeconds(utcSeconds);
}
std::int64_t DeviceClock::UtcFromLocal(std::int64_t localSeconds) {
    // Offsets change rarely and by at most a day: two refinements settle every real zone.
    std::int64_t guess = localSeconds - OffsetSeconds(localSeconds);
    std::int64_t second = localSeconds - OffsetSeconds(guess);
    if (second == guess) return guess;
    // Reached near a zone change. If the offset goes from 3600 to 7200 at UTC 0, local 5400 never
    // occurs: the guesses run -1800, 1800, -1800 and the later one, 1800, is returned.
    std::int64_t third = localSeconds - OffsetSeconds(second);
    return third == second ? second : std::max(second, third);
}
std::int32_t DeviceClock::TickCount() {
    return Source().TickCount();
}
std::int64_t DeviceClock::MonotonicMs() {
    return Source().MonotonicMs();
}

CivilTime DeviceClock::ToCivil(std::int64_t seconds) {
    CivilTime c;
    std::int64_t days = FloorDiv(seconds, 86400);
    // Stays in 0..86399 before 1970 too: second -1 is day -1 with rest 86399, or 23:59:59.
    std::int64_t rest = seconds - days * 86400;
    CivilFromDays(days, c);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}
CivilTime DeviceClock::ToCivilMs(std::int64_t milliseconds) {
    std::int64_t s = FloorDiv(milliseconds, 1000);
    CivilTime c = ToCivil(s);
    c.millisecond = static_cast<int>(milliseconds - s * 1000);
    return c;
}
std::int64_t DeviceClock::FromCivil(const CivilTime& c) {
    // Fields are summed without a range check, so hour 24 gives midnight of the next day.
    return DaysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

std::shared_ptr<FakeDeviceClock> FakeDeviceClock::Install() {
    auto fake = std::make_shared<FakeDeviceClock>();
    DeviceClock::Install(fake);
    return fake;
}

void FakeDeviceClock::AdvanceMs(std::int64_t ms) {
    utcMs_ += ms;
    monotonicMs_ += ms;
    // Added as unsigned so that the tick wraps from the largest to the smallest value without
    // signed overflow.
    tick_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(tick_) + static_cast<std::uint32_t>(ms));
}

}  // namespace qiv
