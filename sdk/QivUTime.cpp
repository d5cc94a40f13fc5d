/*
 * Converts between second counts, civil dates and yyyymmdd numbers, and hands host time messages
 * to a listener. Calendar work runs on local wall-clock seconds: EpochLocal() is added when a
 * timestamp comes in and subtracted when one goes out, so both directions must use the same
 * offset. Host values arrive as text through QivGameSDK and are parsed by QivUtil. The conversions
 * are static; the instance holds the listener and the simulated clock, which a routine on the
 * bridge object advances.
 */
#include "sdk/QivUTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivLog.h"
#include "sdk/QivUtil.h"

namespace {

constexpr std::int64_t kDay = 86400;

// Local wall-clock reading of 1970-01-01 00:00 UTC, in seconds.
std::int64_t EpochLocal() {
    return qiv::DeviceClock::OffsetSeconds(0);
}

// C++ division truncates toward zero, so a remainder with operands of opposite sign needs one
// taken off: -1 / 86400 is 0 and becomes -1, which puts the second before 1970 into day -1. b must
// not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Sunday 0 .. Saturday 6 of a civil date.
int WeekdayOf(const qiv::CivilTime& c) {
    qiv::CivilTime midnight{c.year, c.month, c.day, 0, 0, 0, 0};
    std::int64_t days = FloorDiv(qiv::DeviceClock::FromCivil(midnight), kDay);
    // The remainder is negative for days before 1970, hence the added 7 and second remainder: day
    // -5 gives -1, then 6, a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

// yyyymmdd; dates beyond the int range read as the highest or lowest date.
int DateOf(const qiv::CivilTime& c) {
    // Summed in 64 bits because years from 214749 on pass the int range once multiplied by 10000.
    std::int64_t date = std::int64_t{c.year} * 10000 + c.month * 100 + c.day;
    return static_cast<int>(
        std::clamp<std::int64_t>(date, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Local wall-clock seconds of a timestamp. The host's time is outside input: absurd values are held to
// about a billion years either way, where every calendar sum still fits.
std::int64_t LocalSeconds(std::int64_t timestamp) {
    return EpochLocal() + std::clamp(timestamp, -QivUTime::kTimeLimit, QivUTime::kTimeLimit);
}

// After an overflow result holds a wrapped number and is discarded; upward tells which end of the
// range was passed.
std::int64_t Saturate(bool overflowed, std::int64_t result, bool upward) {
    if (!overflowed) return result;
    return upward ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// A valid calendar date at 00:00, or false.
bool CivilDate(int year, int month, int day, qiv::CivilTime& out) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    qiv::CivilTime c{year, month, day, 0, 0, 0, 0};
    // The round trip rejects days the month lacks: 30 February cannot come back as itself. On
    // failure out stays untouched.
    qiv::CivilTime back = qiv::DeviceClock::ToCivil(qiv::DeviceClock::FromCivil(c));
    if (back.year != year || back.month != month || back.day != day) return false;
    out = c;
    return true;
}

// The loop has no exit of its own and keeps a raw pointer, so the QivUTime must outlive the
// routine.
qiv::Routine SimulationTicker(QivUTime* time) {
    while (true) {
        ++time->m_SimulationTime;
        co_await qiv::Seconds(1.0f);
    }
}

}  // namespace

QivUTime& QivUTime::Instance() {
    qiv::Engine& engine = qiv::Engine::Instance();
    // Looking first keeps the subscription to one per created system; a second one would deliver
    // each host message twice.
    if (QivUTime* t = engine.FindSystem<QivUTime>()) return *t;
    QivUTime& t = engine.System<QivUTime>();
    QivGameSDK::CallBack += QivGameSDK::dgt_callback::Bind<&QivUTime::CallBack>(&t);
    return t;
}

std::int64_t QivUTime::GetTimestampToLong() {
    // With a 1970 offset of 3600 s, a local reading of 3601500 ms leaves 1500 ms and returns 1.
    std::int64_t ms = qiv::DeviceClock::LocalNowMs() - EpochLocal() * 1000;
    return ms / 1000;  // toward zero
}

std::int64_t QivUTime::GetUTCTime() {
    if (QivUtil::IsEditor()) return GetTimestampToLong();
    // Text that is no number has already become 0 in ParseLong, so it passes the range test below.
    const std::int64_t utc = QivUtil::ParseLong(QivGameSDK::Invoke(QivCode::UT_GET_UTC_TIME, ""));
    if (utc < -kTimeLimit || utc > kTimeLimit) {
        QivLog::Log_Warning(" absurd host UTC time " + std::to_string(utc) + ", taken as no network time");
        return 0;
    }
    return utc;
}

std::int64_t QivUTime::AddSeconds(std::int64_t time, std::int64_t seconds) {
    std::int64_t sum = 0;
    const bool overflowed = __builtin_add_overflow(time, seconds, &sum);
    // An addition overflows only when both operands have the same sign, so the sign of seconds
    // alone names the end.
    return Saturate(overflowed, sum, seconds > 0);
}

std::int64_t QivUTime::SecondsBetween(std::int64_t later, std::int64_t earlier) {
    std::int64_t diff = 0;
    const bool overflowed = __builtin_sub_overflow(later, earlier, &diff);
    // A difference can pass the maximum only when earlier is negative, and the minimum only when
    // it is positive.
    return Saturate(overflowed, diff, earlier < 0);
}

std::int64_t QivUTime::GetLocalTime() {
    if (QivUtil::IsEditor()) return GetTimestampToLong();
    return QivUtil::ParseLong(QivGameSDK::Invoke(QivCode::UT_GET_LOCAL_TIME, ""));
}

int QivUTime::GetSystemTime() {
    // Keeps the low 31 bits, so the tick returns to 0 after 2^31 ms, about 24.8 days.
    return static_cast<int>(static_cast<std::uint32_t>(qiv::DeviceClock::TickCount()) & 0x7FFFFFFFu);
}

int QivUTime::TickDistance(int now, int then) {
    // Unsigned subtraction wraps, and the mask reduces it modulo 2^31: now 4 and then 2147483647
    // give 5.
    return static_cast<int>((static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(then)) &
                            0x7FFFFFFFu);
}

qiv::CivilTime QivUTime::TimestampToDateTime(std::int64_t timestamp) {
    return qiv::DeviceClock::ToCivil(LocalSeconds(timestamp));
}

std::int64_t QivUTime::DateTimeToTimestamp(const qiv::CivilTime& time) {
    return qiv::DeviceClock::FromCivil(time) - EpochLocal();
}

std::int64_t QivUTime::DataToTimestamp(std::string_view data) {
    qiv::CivilTime c;
    // Checked by hand because TryParseInt would also take blanks and a sign. Eight digits fit an
    // int, and 20240315 splits into 2024, 3 and 15.
    bool digits = data.size() == 8;
    for (char ch : data) digits = digits && ch >= '0' && ch <= '9';
    if (digits) {
        int v = 0;
        QivUtil::TryParseInt(data, v);
        if (CivilDate(v / 10000, v / 100 % 100, v % 100, c)) return DateTimeToTimestamp(c);
    }
    QivLog::Log_Warning(std::string(" date is not yyyyMMdd: ").append(data));
    return 0;
}

std::string QivUTime::TimestampToDateString(std::int64_t timestamp) {
    qiv::CivilTime c = TimestampToDateTime(timestamp);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

int QivUTime::GetCurrentDate(std::int64_t timestamp) {
    if (timestamp < 0) return DateOf(qiv::DeviceClock::ToCivilMs(qiv::DeviceClock::LocalNowMs()));
    return DateOf(TimestampToDateTime(timestamp));
}

int QivUTime::GetDistanceDay(int startDate, std::int64_t timestamp) {
    qiv::CivilTime start;
    if (startDate < 0 || !CivilDate(startDate / 10000, startDate / 100 % 100, startDate % 100, start)) {
        QivLog::Log_Warning(" start date is not a date: " + std::to_string(startDate));
        return 0;
    }
    // Start and end are both local wall-clock seconds, so EpochLocal() must not be subtracted
    // here. The timestamp branch below works in doubles because 2^55 seconds times 1000 exceeds 64
    // bits.
    const std::int64_t startSeconds = qiv::DeviceClock::FromCivil(start);
    double ms =
        timestamp < 0
            ? static_cast<double>(qiv::DeviceClock::LocalNowMs() - startSeconds * 1000)
            : (static_cast<double>(LocalSeconds(timestamp)) - static_cast<double>(startSeconds)) * 1000.0;
    // 1.5 and 2.5 days both round to 2 and return 1.
    double days = std::nearbyint(ms / (kDay * 1000.0));  // halves to even
    // The lower bound is one above the int minimum to leave room for the final minus 1.
    days = std::clamp(days, static_cast<double>(std::numeric_limits<int>::min()) + 1,
                      static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(days) - 1;
}

std::int64_t QivUTime::GetTimeStampByWeekAndHour(std::int64_t timestamp, int week, int hour) {
    qiv::CivilTime c = TimestampToDateTime(timestamp);
    // From a Wednesday (3), week 5 moves two days forward and week 0 three days back. Adding the
    // shift as seconds carries it across month and year ends.
    int shift = week - WeekdayOf(c);
    qiv::CivilTime day = qiv::DeviceClock::ToCivil(
        qiv::DeviceClock::FromCivil(qiv::CivilTime{c.year, c.month, c.day, 0, 0, 0, 0}) + shift * kDay);
    day.hour = (hour >= 24 || hour < 0) ? 0 : hour;
    day.minute = day.second = day.millisecond = 0;
    std::int64_t result = DateTimeToTimestamp(day);
    // Hours 24 and 30 both give the next midnight, while a negative hour gives 00:00 of the day
    // itself.
    if (hour >= 24) result += kDay;
    return result;
}

std::optional<std::int64_t> QivUTime::GetTimeStampByWeekAndHour(std::int64_t timestamp,
                                                                std::string_view dayHour) {
    std::size_t dash = dayHour.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    // In "5-20-x" the dashes are at 1 and 4, so the hour is the two characters "20".
    std::size_t end = dayHour.find('-', dash + 1);
    int day = QivUtil::ParseInt(dayHour.substr(0, dash));
    int hour = QivUtil::ParseInt(
        dayHour.substr(dash + 1, end == std::string_view::npos ? std::string_view::npos : end - dash - 1));
    return GetTimeStampByWeekAndHour(timestamp, day, hour);
}

int QivUTime::ToWeek(std::int64_t timestamp) {
    int wd = WeekdayOf(TimestampToDateTime(timestamp));
    return wd == 0 ? 7 : wd;
}

int QivUTime::ToHour(std::int64_t timestamp) {
    return TimestampToDateTime(timestamp).hour;
}

void QivUTime::CallBack(int type, const std::string& msg) {
    // Messages that arrive without a listener are dropped, not kept for a later one.
    if (msg.empty() || !iTime) return;
    if (type == QivCode::EV_OFFLINE_TIME) {
        iTime->OfflineTime(QivUtil::ParseInt(msg));
    } else if (type == QivCode::EV_NETWORK_TIME) {
        QivUTimeModel model;
        if (!qiv::FromJsonText(msg, model, "network time")) {
            qiv::LogWarning("QivUTime: network time is not a record, ignored: " + msg);
            return;
        }
        // A member that is not a number reaches the listener as 0; the rest of the record is still
        // delivered.
        iTime->NetworkTime(QivUtil::ParseLong(model.utcTime), QivUtil::ParseLong(model.localTime),
                           QivUtil::ParseInt(model.offlineTime));
    }
}

std::int64_t QivUTime::GetSimulationTime() {
    qiv::RoutineScheduler& routines = qiv::Routines();
    // The id may belong to a routine that has ended. A new ticker then continues from the current
    // m_SimulationTime, not from kSimulationStart.
    if (simulation_ != 0 && routines.IsRunning(simulation_)) return m_SimulationTime;
    QivGameSDK* bridge = QivGameSDK::GetInstance();
    simulation_ = bridge ? routines.Start(bridge->gameObject(), SimulationTicker(this), bridge) : 0;
    if (simulation_ == 0) ++m_SimulationTime;  // no bridge to run on: one step only
    return m_SimulationTime;
}
