#pragma once
// SDK time: device seconds, host UTC seconds, the millisecond tick, yyyymmdd dates, day distances and weekly
// anchors, all calendar work in the device's local zone. Also hands the host's network and offline time to
// a listener.
//
// A device timestamp is the local wall-clock time minus the local wall-clock time of 1970-01-01 00:00 UTC,
// in whole seconds (Unix time whenever today's zone offset equals the offset of 1970). A date is
// year * 10000 + month * 100 + day. A negative timestamp given to GetCurrentDate or GetDistanceDay means now.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/motion/Routine.h"

// Listener of the host's network and offline time.
class QivUITime {
  public:
    virtual ~QivUITime() = default;
    virtual void NetworkTime(std::int64_t utcTime, std::int64_t localTime, int offlineTime) = 0;
    virtual void OfflineTime(int offlineTime) = 0;
};

// The network-time callback's record (all texts).
struct QivUTimeModel {
    std::string utcTime;
    std::string localTime;
    std::string offlineTime;
};
QIV_JSON_RECORD(QivUTimeModel, utcTime, localTime, offlineTime)

class QivUTime : public qiv::EngineSystem {
  public:
    // The time module of the running engine; its creation subscribes CallBack to the bridge multicast.
    static QivUTime& Instance();

    static constexpr std::int64_t kSimulationStart = 1613060921;

    QivUITime* iTime = nullptr;  // not owned; none until SetListener
    std::int64_t m_SimulationTime = kSimulationStart;

    // Device timestamp of now.
    static std::int64_t GetTimestampToLong();
    // Host times beyond this many seconds either way (about a billion years) are absurd.
    static constexpr std::int64_t kTimeLimit = std::int64_t{1} << 55;

    // In the editors the device timestamp; elsewhere the host's UTC seconds (0 and a warning when the host
    // gives none or an absurd one). 0 or less means no network time.
    static std::int64_t GetUTCTime();
    static std::int64_t GetLocalTime();
    // The process's millisecond tick with the sign bit cleared.
    static int GetSystemTime();
    // Milliseconds from the tick `then` to `now`, correct across the tick's wrap (never negative).
    static int TickDistance(int now, int then);
    static int TickSince(int then) { return TickDistance(GetSystemTime(), then); }

    // Local date-time of 1970-01-01 00:00 UTC plus timestamp seconds, and back (whole seconds).
    static qiv::CivilTime TimestampToDateTime(std::int64_t timestamp);
    static std::int64_t DateTimeToTimestamp(const qiv::CivilTime& time);
    // "yyyyMMdd" as a local date at 00:00; 0 and a warning when the text is not such a date.
    static std::int64_t DataToTimestamp(std::string_view data);
    // "yyyy/MM/dd HH:mm:ss".
    static std::string TimestampToDateString(std::int64_t timestamp);
    static int GetCurrentDate(std::int64_t timestamp);
    // Days from the local date startDate at 00:00 to the timestamp (or now), to the nearest whole number
    // with halves to even, minus 1: today's date gives -1 before noon and 0 after.
    static int GetDistanceDay(int startDate, std::int64_t timestamp);
    // The given weekday (Sunday 0 .. Saturday 6) of the timestamp's Sunday-to-Saturday week at hour:00:00;
    // an hour of 24 or more is midnight at the end of that day.
    static std::int64_t GetTimeStampByWeekAndHour(std::int64_t timestamp, int week, int hour);
    // The same for a "day-hour" text (both parts read as whole numbers, text after a second "-" ignored);
    // nothing when the text has no "-".
    static std::optional<std::int64_t> GetTimeStampByWeekAndHour(std::int64_t timestamp,
                                                                 std::string_view dayHour);
    // Window arithmetic on stored and host times, saturating instead of overflowing.
    static std::int64_t AddSeconds(std::int64_t time, std::int64_t seconds);
    static std::int64_t SecondsBetween(std::int64_t later, std::int64_t earlier);

    // Monday 1 .. Sunday 7.
    static int ToWeek(std::int64_t timestamp);
    static int ToHour(std::int64_t timestamp);

    void SetListener(QivUITime* listener) { iTime = listener; }
    // The module's multicast subscriber: 260 offline time, 261 network time.
    void CallBack(int type, const std::string& msg);

    // A simulated clock that advances one second per second once asked for (on the bridge object).
    std::int64_t GetSimulationTime();

  private:
    qiv::RoutineId simulation_ = 0;
};
