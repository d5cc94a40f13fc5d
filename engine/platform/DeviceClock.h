#pragma once
// The device's wall clock, time zone and millisecond ticks, injectable for tests.
//
// Seconds and milliseconds are counted from 1970-01-01 00:00. "UTC" values are Unix time; "local" values are
// the wall-clock reading of the local zone counted the same way (no zone conversion), so
// local = utc + OffsetSeconds(utc).
#include <cstdint>
#include <memory>

namespace qiv {

class DeviceClockSource {
  public:
    virtual ~DeviceClockSource() = default;
    virtual std::int64_t UtcNowMs() = 0;
    // Zone offset in seconds east of UTC at the given UTC instant.
    virtual int OffsetSecondsAt(std::int64_t utcSeconds) = 0;
    // Milliseconds since an arbitrary start, never going back.
    virtual std::int64_t MonotonicMs() = 0;
    // The process tick: milliseconds as a wrapping signed 32-bit counter.
    virtual std::int32_t TickCount() {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(MonotonicMs()));
    }
};

struct CivilTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    bool operator==(const CivilTime&) const = default;
};

class DeviceClock {
  public:
    static std::int64_t UtcNowMs();
    static std::int64_t UtcNowSeconds();
    static std::int64_t LocalNowMs();
    static std::int64_t LocalNowSeconds();

    // Offset of the local zone at a UTC instant, seconds east of UTC.
    static int OffsetSeconds(std::int64_t utcSeconds);
    static int CurrentOffsetSeconds();
    static std::int64_t LocalFromUtc(std::int64_t utcSeconds);
    // A local reading in a gap or an overlap of the zone (daylight saving) resolves to a neighbouring
    // instant.
    static std::int64_t UtcFromLocal(std::int64_t localSeconds);

    static std::int32_t TickCount();
    static std::int64_t MonotonicMs();

    // Calendar fields of a second count (either kind) and back; proleptic Gregorian, any year.
    static CivilTime ToCivil(std::int64_t seconds);
    static CivilTime ToCivilMs(std::int64_t milliseconds);
    static std::int64_t FromCivil(const CivilTime& civil);  // whole seconds; millisecond ignored

    // Replaces the source (null restores the real clock).
    static void Install(std::shared_ptr<DeviceClockSource> source);
    static void Reset();
    static DeviceClockSource& Source();
};

// A clock for tests: time stands still until set or advanced; a fixed zone offset.
class FakeDeviceClock : public DeviceClockSource {
  public:
    // Creates one, installs it and returns it.
    static std::shared_ptr<FakeDeviceClock> Install();

    std::int64_t UtcNowMs() override { return utcMs_; }
    int OffsetSecondsAt(std::int64_t) override { return offsetSeconds_; }
    std::int64_t MonotonicMs() override { return monotonicMs_; }
    std::int32_t TickCount() override { return tick_; }

    void SetUtcMs(std::int64_t ms) { utcMs_ = ms; }
    void SetUtcSeconds(std::int64_t s) { utcMs_ = s * 1000; }
    // Sets now from a local reading in the fake's zone.
    void SetLocalSeconds(std::int64_t s) { utcMs_ = (s - offsetSeconds_) * 1000; }
    // Seconds east of UTC (negative = west).
    void SetOffsetSeconds(int s) { offsetSeconds_ = s; }
    void SetOffsetMinutes(int m) { offsetSeconds_ = m * 60; }
    void SetTickCount(std::int32_t t) { tick_ = t; }
    void SetMonotonicMs(std::int64_t ms) { monotonicMs_ = ms; }
    // Moves now, the monotonic clock and the tick (wrapping) forward together.
    void AdvanceMs(std::int64_t ms);
    void AdvanceSeconds(double s) { AdvanceMs(static_cast<std::int64_t>(s * 1000.0)); }

  private:
    std::int64_t utcMs_ = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC
    int offsetSeconds_ = 0;
    std::int64_t monotonicMs_ = 0;
    std::int32_t tick_ = 0;
};

}  // namespace qiv
