/*
 * Builds the game's analytics events and sends them to the host. The event methods fill a table
 * with their fields and pass it to postEvent, which merges the caller's extra fields, lets
 * QivOPersona add user data, sends the JSON and then checks the configured adjust tokens.
 * Alongside this, CallBack, subscribed by Init, collects the time spent away or in videos so that
 * lvComplete can subtract it. lvStart has to come before lvComplete, since it sets the starting
 * stamp. Resource events also store the last balance per resource, which resReport later reads
 * back.
 */
#include "sdk/QivDEvent.h"

#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/motion/Routine.h"
#include "sdk/QivCode.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivLog.h"
#include "sdk/QivOPStrategy.h"
#include "sdk/QivOPersona.h"
#include "sdk/QivUInvoke.h"

namespace {

// The process tick, widened.
std::int64_t Tick() {
    return static_cast<std::int64_t>(qiv::DeviceClock::TickCount());
}

// Milliseconds from a tick stamp to now, counted along the 32-bit counter so that a wrap in between does not
// turn the distance negative.
std::int64_t Since(std::int64_t stamp) {
    // Unsigned subtraction works modulo 2^32: a stamp of 4294967000 and a present tick of 704 give
    // 1000 ms. Distances of 2^32 ms, about 49.7 days, or more fold back to a smaller number.
    auto now = static_cast<std::uint32_t>(qiv::DeviceClock::TickCount());
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(stamp)));
}

// The value's name; an unknown value goes out as its number.
template <QivNamedEnum E>
std::string Name(E value) {
    std::string_view name = ToName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

int Absolute(int value) {
    // The smallest int has no positive counterpart and std::abs on it is undefined, so the largest
    // int stands in for it.
    if (value == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    return std::abs(value);
}

void Copy(QivHashtable& to, const QivHashtable::Entry& entry) {
    if (entry.table)
        to.Set(entry.key, *entry.table);
    else
        to.Set(entry.key, entry.text);
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // For "a,b" the first pass finds the comma at 1, stores "a" and moves to 2; the second finds
    // none, stores "b" and stops. A text without a comma gives one part.
    while (true) {
        std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return parts;
}

void SendResReport(const std::string& name) {
    QivHashtable ht;
    ht.Set("event_id", "resReport");
    ht.Set("type", name);
    ht.Set("lvplant", QivDEvent::GetResLastCount(name));
    QivDEvent::Instance().postEvent(std::move(ht));
}

// The names are taken by value so that the coroutine owns them; the caller's list is gone by the
// time the routine resumes. Each report waits for a new frame, so three names are spread over
// three frames, with no wait after the last.
qiv::Routine ResReportRoutine(std::vector<std::string> names) {
    co_await qiv::NextFrame();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SendResReport(names[i]);
        if (i + 1 < names.size()) co_await qiv::NextFrame();
    }
}

}  // namespace

QivDEvent& QivDEvent::Instance() {
    return qiv::Engine::Instance().System<QivDEvent>();
}

void QivDEvent::Init() {
    // Keeps a repeated Init from subscribing CallBack a second time.
    if (joined_) return;
    joined_ = true;
    QivGameSDK::CallBack += QivGameSDK::dgt_callback::Bind<&QivDEvent::CallBack>(this);
}

void QivDEvent::CallBack(int type, const std::string&) {
    switch (type) {
        case QivCode::EV_KEY_HOME:
            m_HomeTime = Tick();
            break;
        case QivCode::EV_KEY_HOME_RESUME:
            // Zero means that no absence is open. A resume without a preceding home press adds
            // nothing, and clearing the stamp below keeps a second resume from counting the same
            // absence twice.
            if (m_HomeTime != 0) {
                std::int64_t away = Since(m_HomeTime);
                m_GapTime += away;
                m_HomeTime = 0;
                QivLog::Log_Event(" 离线间隔时间 = " + std::to_string(away));
            }
            break;
        case QivCode::EV_VIDEO_START:
            m_VideoTime = Tick();
            break;
        case QivCode::EV_VIDEO_COMPLTE:
            if (m_VideoTime != 0) {
                std::int64_t watched = Since(m_VideoTime);
                m_GapTime += watched;
                m_VideoTime = 0;
                QivLog::Log_Event(" 播放视频间隔时间 = " + std::to_string(watched));
            }
            break;
        default:
            break;
    }
}

// ---- level events

void QivDEvent::LevelEvent(const char* eventId, int lv, const QivHashtable& extraSets) {
    QivHashtable ht;
    ht.Set("event_id", eventId);
    ht.Set("lv", lv);
    postEvent(std::move(ht), extraSets);
}

void QivDEvent::lvStart(int lv, const QivHashtable& extraSets) {
    // The event goes out before the stamp is taken, so the time spent sending it does not count
    // towards the level. Clearing the home and video stamps stops an interval opened before the
    // level from being added to its gap.
    LevelEvent("lvStart", lv, extraSets);
    m_StartLevelTime = Tick();
    m_HomeTime = 0;
    m_VideoTime = 0;
    m_GapTime = 0;
}

void QivDEvent::lvRestart(int lv, const QivHashtable& extraSets) {
    // Sends the event only and leaves the clock alone: unless lvStart is called again, cost_time
    // in lvComplete also covers the time before the restart.
    LevelEvent("lvRestart", lv, extraSets);
}

void QivDEvent::lvQuit(int lv, const QivHashtable& extraSets) {
    LevelEvent("lvQuit", lv, extraSets);
}

void QivDEvent::lvFailed(int lv, const QivHashtable& extraSets) {
    LevelEvent("lvFailed", lv, extraSets);
}

void QivDEvent::lvRevive(int lv, const QivHashtable& extraSets) {
    LevelEvent("lvRevive", lv, extraSets);
}

void QivDEvent::lvComplete(int lv, const QivHashtable& extraSets) {
    // With 95000 ms since lvStart and a gap of 30500 ms, 64500 ms remain, and the integer division
    // reports 64 seconds.
    std::int64_t seconds = (Since(m_StartLevelTime) - m_GapTime) / 1000;
    QivLog::Log_Event(" lvComplete间隔时间 = " + std::to_string(seconds));
    QivHashtable ht;
    ht.Set("event_id", "lvComplete");
    ht.Set("lv", lv);
    ht.Set("cost_time", seconds);
    postEvent(std::move(ht), extraSets);
    // Raised after postEvent, so whatever reads the count while this event is being sent still
    // sees the number without this completion.
    ++QivDUserData::GetInstance().USER_I_TIMES_PLAY;
}

void QivDEvent::processOn(const std::string& EventName, const std::string& EventProcess,
                          const QivHashtable& extraSets) {
    QivHashtable ht;
    ht.Set("event_id", EventName);
    ht.Set("node", EventProcess);
    postEvent(std::move(ht), extraSets);
}

// ---- resources

void QivDEvent::ResEvent(const char* eventId, const std::string& node, QivCResType ResType, int Count,
                         int LastCount, const QivHashtable& extraSets) {
    std::string type = Name(ResType);
    // The sign is dropped from the balance and, below, from the count: spending reported as -5
    // goes out as 5, and only the event id tells getting from using.
    int balance = Absolute(LastCount);
    QivHashtable ht;
    ht.Set("event_id", eventId);
    ht.Set("node", node);
    ht.Set("type", type);
    ht.Set("value", Absolute(Count));
    ht.Set("lvplant", balance);
    postEvent(std::move(ht), extraSets);
    // Stored under the same name that was sent as "type", for example "coin", so a later
    // resReport("coin") finds this balance.
    SaveResLastCount(type, balance);
}

void QivDEvent::resGet(QivCResGetFrom ResGetFrom, QivCResType ResType, int Count, int LastCount,
                       const QivHashtable& extraSets) {
    ResEvent("resGet", Name(ResGetFrom), ResType, Count, LastCount, extraSets);
}

void QivDEvent::resUse(QivCResUseTo ResUseTo, QivCResType ResType, int Count, int LastCount,
                       const QivHashtable& extraSets) {
    ResEvent("resUse", Name(ResUseTo), ResType, Count, LastCount, extraSets);
}

void QivDEvent::resReport(const std::string& resNames) {
    if (resNames.empty()) return;
    QivGameSDK* bridge = QivGameSDK::GetInstance();
    // The routine runs on the bridge object, so without one there is nothing to carry it and the
    // report is skipped with a warning.
    if (!bridge || !bridge->gameObject()) {
        qiv::LogWarning("QivDEvent: no bridge object to report resources on, skipped: " + resNames);
        return;
    }
    qiv::StartRoutine(bridge, ResReportRoutine(SplitAtCommas(resNames)));
}

void QivDEvent::SaveResLastCount(const std::string& resName, int value) {
    // The key has to be built exactly as in GetResLastCount, which answers 0 for a resource with
    // no stored balance.
    qiv::Prefs::Instance().SetInt(USER_I_RES_ + resName, value);
}

int QivDEvent::GetResLastCount(const std::string& resName) {
    return qiv::Prefs::Instance().GetInt(USER_I_RES_ + resName, 0);
}

// ---- screens and operations

void QivDEvent::canvasShow(QivCCanvasType CanvasType, const QivHashtable& extraSets) {
    QivHashtable ht;
    ht.Set("event_id", "canvasShow");
    ht.Set("CanvasType", Name(CanvasType));
    postEvent(std::move(ht), extraSets);
}

void QivDEvent::OPSEvent(const char* eventId, const std::string& opsType, const std::string& opsId,
                         const std::string& node) {
    QivHashtable ht;
    ht.Set("event_id", eventId);
    ht.Set("ops_type", opsType);
    ht.Set("ops_id", opsId);
    ht.Set("node", node);
    postEvent(std::move(ht));
}

void QivDEvent::OPSShow(const std::string& opsType, const std::string& opsId, const std::string& node) {
    OPSEvent("OPS_SHOW", opsType, opsId, node);
}

void QivDEvent::OPSClick(const std::string& opsType, const std::string& opsId, const std::string& node) {
    OPSEvent("OPS_CLICK", opsType, opsId, node);
}

void QivDEvent::OPSClickSuc(const std::string& opsType, const std::string& opsId, const std::string& node) {
    OPSEvent("OPS_CLICK_SUC", opsType, opsId, node);
}

// ---- sending

void QivDEvent::postEvent(QivHashtable ht, const QivHashtable& extraSets) {
    for (const auto& entry : extraSets) {
        // The event's own fields win: an extra "lv" passed to lvStart is logged and skipped, while
        // the remaining extras are still copied.
        if (ht.Contains(entry.key)) {
            qiv::LogWarning("QivDEvent: extra field \"" + entry.key +
                            "\" is already set by the event, left out");
            continue;
        }
        Copy(ht, entry);
    }
    // User data is inserted after the extras, so QivOPersona receives the table with both the
    // event's fields and the caller's.
    ht = QivOPersona::Instance().InsertUserData(std::move(ht));
    QivUInvoke::Instance()._GaEvent(QivUtil::GetJsonByHashtable(ht));
    // Token checks follow the sending of the event and are left out in the editor, where only the
    // event itself goes through.
    if (!QivUtil::IsEditor()) AutoPostEvent();
}

void QivDEvent::AutoPostEvent() {
    // A copy: the host may answer anything while a token is sent.
    const std::vector<QivOAdjustModel> list = QivOPStrategy::Instance().GetAdjustList();
    auto& prefs = qiv::Prefs::Instance();
    auto& persona = QivOPersona::Instance();
    for (const auto& adjust : list) {
        if (adjust.CONDITION.empty() || adjust.TOKEN.empty()) continue;
        if (adjust.ONCE == "YES") {
            // The token doubles as the preference key, and 1 there means already sent. That check
            // comes first, so the condition is not evaluated again once the token has gone out;
            // the mark outlasts the session because it is kept in the preferences.
            if (prefs.GetInt(adjust.TOKEN, 0) != 1 && persona.AnalyzingCondition(adjust.CONDITION)) {
                QivUInvoke::Instance()._GaAdjustEvent(adjust.TOKEN);
                prefs.SetInt(adjust.TOKEN, 1);
            }
        } else if (persona.AnalyzingCondition(adjust.CONDITION)) {
            // Without ONCE set to "YES" no mark is kept, so the token goes out after each posted
            // event for which the condition holds.
            QivUInvoke::Instance()._GaAdjustEvent(adjust.TOKEN);
        }
    }
}
