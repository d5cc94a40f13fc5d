/*
 * Tests the user's state against the strategy's conditions and limits, and fills event fields from
 * the same state. The user values lie in the QivDUserData profile, the per-node counters in
 * m_QivOCalculationDic. At start-up MigrateData has to run before InitData, because InitData sets
 * a missing install day to today and works out the day gaps from what it finds. For a node choice,
 * AnalyzingCondition reads values by name through GetUserConditionValue, and AnalyzingCalculation
 * compares the counters that SetHitByNode raises.
 */
#include "sdk/QivOPersona.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/QivCode.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivLog.h"
#include "sdk/QivUTime.h"
#include "sdk/QivUtil.h"

namespace {

// Lets the engine own the persona, which is created at first use and destroyed with this holder.
struct PersonaHolder : qiv::EngineSystem {
    std::unique_ptr<QivOPersona> persona;
};

QivDUserData& Profile() {
    return QivDUserData::GetInstance();
}

int Tick() {
    return QivUTime::GetSystemTime();
}

// Milliseconds since the tick `then`, also across the tick's wrap.
int TickSince(int then) {
    return QivUTime::TickSince(then);
}

}  // namespace

QivOPersona& QivOPersona::Instance() {
    auto& holder = qiv::Engine::Instance().System<PersonaHolder>();
    if (!holder.persona) holder.persona = std::make_unique<QivOPersona>();
    return *holder.persona;
}

// ---- plugin storage ----

std::string QivOPersona::GetStrData(const std::string& name, const std::string& defualtV) {
    // An empty answer counts as absent, so an empty stored text gives the default as well.
    std::string answer = QivGameSDK::Invoke(QivInternalCode::UT_GET_PLUGIN_DATA, name);
    return answer.empty() ? defualtV : answer;
}

int QivOPersona::GetIntData(const std::string& name, int defualtV) {
    std::string answer = QivGameSDK::Invoke(QivInternalCode::UT_GET_PLUGIN_DATA, name);
    if (answer.empty()) return defualtV;
    int v = 0;
    if (QivUtil::TryParseInt(answer, v)) return v;
    qiv::LogWarning("QivOPersona: plugin value " + name + " is not an integer (\"" + answer +
                    "\"); keeping " + std::to_string(defualtV));
    return defualtV;
}

float QivOPersona::GetFloatData(const std::string& name, float defualtV) {
    std::string answer = QivGameSDK::Invoke(QivInternalCode::UT_GET_PLUGIN_DATA, name);
    if (answer.empty()) return defualtV;
    float v = 0;
    // The finite check turns away NaN and infinity; a stored NaN would fail every <, > and = test
    // made on the amount later.
    if (QivUtil::TryParseFloat(answer, v) && std::isfinite(v)) return v;
    qiv::LogWarning("QivOPersona: plugin value " + name + " is not a number (\"" + answer + "\"); keeping " +
                    QivUtil::FloatToText(defualtV));
    return defualtV;
}

// Copies the plugin storage into the profile once: while m_Bool_FirstMigrate is set the host is
// asked for each value, afterwards the call returns before it touches a field.
void QivOPersona::MigrateData() {
    auto& d = Profile();
    if (!d.m_Bool_FirstMigrate) {
        qiv::LogInfo(" 不是第一次迁移数据 ");
        return;
    }
    d.S_PROMOTION_SHOWTIMES = GetStrData("S_PROMOTION_SHOWTIMES", "");
    d.PROMOTION_S_NOW = GetStrData("PROMOTION_S_NOW", "");
    d.PROMOTION_I_LASTBUY = GetStrData("PROMOTION_I_LASTBUY", "");
    d.S_CONFIG_AILV = GetStrData("S_CONFIG_AILV", "");

    // Every part, empty ones included, as the old storage kept them.
    std::string tags = GetStrData("TEMP_OPS_TAG_LIST", "");
    // "a||b" appends "a", an empty tag and "b"; an absent list appends one empty tag. The
    // duplicate check of SetOPSTAG is not made here.
    for (std::size_t start = 0;;) {
        auto bar = tags.find('|', start);
        d.m_List_TAG.push_back(
            tags.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }

    // The field's present value serves as the default, so an absent or unreadable stored value
    // leaves it unchanged.
    auto readInt = [this](const char* key, int& field) { field = GetIntData(key, field); };
    readInt("USER_I_DAY_INSTALL", d.USER_I_DAY_INSTALL);
    readInt("USER_I_DAY_LASTOPEN", d.USER_I_DAY_LASTOPEN);
    readInt("USER_I_STATUS_SUB", d.USER_I_STATUS_SUB);
    readInt("USER_I_STATUS_REMOVEADS", d.USER_I_STATUS_REMOVEADS);
    readInt("USER_I_STATUS_RATE", d.USER_I_STATUS_RATE);
    readInt("USER_I_STATUS_FB_FOLLOW", d.USER_I_STATUS_FB_FOLLOW);
    readInt("USER_I_STATUS_TW_FOLLOW", d.USER_I_STATUS_TW_FOLLOW);
    readInt("USER_I_STATUS_LOGIN", d.USER_I_STATUS_LOGIN);
    readInt("USER_I_TIMES_OPENDAY", d.USER_I_TIMES_OPENDAY);
    readInt("USER_I_TIMES_OPEN", d.USER_I_TIMES_OPEN);
    readInt("USER_I_TIMES_SHARE", d.USER_I_TIMES_SHARE);
    readInt("USER_I_TIMES_PLAY", d.USER_I_TIMES_PLAY);
    readInt("USER_I_TIMES_IAP", d.USER_I_TIMES_IAP);
    readInt("USER_I_TIMES_VIDEO", d.USER_I_TIMES_VIDEO);
    readInt("USER_I_TIMES_NGS", d.USER_I_TIMES_NGS);
    d.USER_F_AMOUNT_IAP = GetFloatData("USER_F_AMOUNT_IAP", d.USER_F_AMOUNT_IAP);
    readInt("USER_I_AILV_EXE_VERSION", d.USER_I_AILV_EXE_VERSION);
    readInt("USER_I_AILV_SOCRE", d.USER_I_AILV_SOCRE);
    readInt("USER_I_AILV_CONFIG_TYPE", d.USER_I_AILV_CONFIG_TYPE);
    readInt("USER_I_OFFLINE_TIME", d.USER_I_OFFLINE_TIME);
    readInt("USER_I_REAL_LEVEL", d.USER_I_REAL_LEVEL);
    readInt("USER_I_SINGLE_LEVEL", d.USER_I_LV);  // the old storage's name for the last level
    d.USER_S_INSTANCE_VERSION = GetStrData("USER_S_INSTANCE_VERSION", d.USER_S_INSTANCE_VERSION);
    readInt("USER_I_MAX_LV", d.USER_I_MAX_LV);
    readInt("USER_I_GAP_NGS", d.USER_I_GAP_NGS);
    readInt("USER_I_GAP_VIDEO", d.USER_I_GAP_VIDEO);
    d.USER_S_TOPIC = GetStrData("USER_S_TOPIC", d.USER_S_TOPIC);
    d.USER_S_EVENT_ID = GetStrData("USER_S_EVENT_ID", d.USER_S_EVENT_ID);

    // Cleared before the save and not after it, so that the state being saved already has the flag
    // down.
    d.m_Bool_FirstMigrate = false;
    d.Save();
    QivLog::Log_Test(" 迁移数据 == " + qiv::DumpJson(d.ToJson()));
}

// ---- start-up counters ----

void QivOPersona::InitData() {
    auto& d = Profile();
    int today = QivUTime::GetCurrentDate(-1);
    // The install day and the version are recorded together on the first run only, so the version
    // stays the one first installed.
    if (d.USER_I_DAY_INSTALL <= 0) {
        d.USER_I_DAY_INSTALL = today;
        d.USER_S_INSTANCE_VERSION = QivGameSDK::Invoke(QivCode::UT_GET_APP_VERSION, "");
    }
    // Without a last-open day, today is taken, so that a first run gets no gap instead of a
    // distance from day 0.
    if (d.USER_I_DAY_LASTOPEN <= 0) d.USER_I_DAY_LASTOPEN = today;
    // Both gaps are worked out before USER_I_DAY_LASTOPEN becomes today; the other way round the
    // open gap would be 0 on every run and m_Int_DayN would never grow.
    d.m_Int_DayGapOpen = QivUTime::GetDistanceDay(d.USER_I_DAY_LASTOPEN, -1);
    d.m_Int_DayGapInstall = QivUTime::GetDistanceDay(d.USER_I_DAY_INSTALL, -1);
    // Counts days on which the program was started, not calendar days: a start after five days
    // away adds 1.
    if (d.m_Int_DayGapOpen > 0) d.m_Int_DayN += 1;
    d.USER_I_DAY_LASTOPEN = today;
    d.m_Int_OpenTimes += 1;
    // With 0 stored, the two gaps measure from tick 0 until SetGapNgs or SetGapVideo runs.
    d.USER_I_GAP_NGS = 0;
    d.USER_I_GAP_VIDEO = 0;
}

// ---- common user fields ----

QivHashtable QivOPersona::InsertUserData(QivHashtable ht) {
    // Values the event brings take precedence, since add skips a key that is present. Besides
    // filling the table, the call updates the level, the highest level and the topic in the
    // profile.
    auto& d = Profile();
    auto add = [&ht](const char* key, std::string value) {
        if (!ht.Contains(key)) ht.Set(key, std::move(value));
    };
    auto num = [](int v) { return std::to_string(v); };
    add("installDate", num(GetUserConditionValue("installDate")));
    add("day", num(GetUserConditionValue("day")));
    add("day_n", num(GetUserConditionValue("dayN")));
    add("dayGap", num(GetUserConditionValue("dayGap")));
    add("openTimes", num(GetUserConditionValue("openTimes")));
    add("subStatus", num(GetUserConditionValue("subStatus")));
    add("removeAdsStatus", num(GetUserConditionValue("removeAdsStatus")));
    add("fbFollowStatus", num(GetUserConditionValue("fbFollowStatus")));
    add("twFollowStatus", num(GetUserConditionValue("twFollowStatus")));
    add("loginStatus", num(GetUserConditionValue("loginStatus")));
    add("shareTimes", num(GetUserConditionValue("shareTimes")));
    add("playTimes", num(GetUserConditionValue("playTimes")));
    add("iapTimes", num(GetUserConditionValue("iapTimes")));
    add("iapAmount", QivUtil::FloatToText(GetUserConditionValueByFloat("iapAmount")));
    add("videoTimes", num(GetUserConditionValue("videoTimes")));
    add("ngsTimes", num(GetUserConditionValue("ngsTimes")));
    add("text_1", d.USER_S_INSTANCE_VERSION);

    int lv = 0;
    // lv and text_2 work in both directions: an event that has them updates the profile, and one
    // that lacks them gets the value stored last.
    const auto* lvEntry = ht.Find("lv");
    bool hasLv = lvEntry != nullptr;
    if (hasLv && !QivUtil::TryParseInt(lvEntry->text, lv)) {
        qiv::LogWarning("QivOPersona: event field lv is not an integer: " + lvEntry->text);
        lv = 0;
    }
    const auto* eventEntry = ht.Find("event_id");
    std::string event = eventEntry ? eventEntry->text : std::string();
    const auto* topicEntry = ht.Find("text_2");
    bool hasTopic = topicEntry != nullptr;
    std::string topic = hasTopic ? topicEntry->text : std::string();

    // A level start without a topic counts as a main-line start.
    if (event == "lvStart" && (topic.empty() || topic == "main") && d.USER_I_MAX_LV < lv)
        d.USER_I_MAX_LV = lv;
    if (hasLv)
        d.USER_I_LV = lv;
    else
        ht.Set("lv", d.USER_I_LV > 0 ? d.USER_I_LV : 1);
    // Has to follow the raising of the maximum: with a maximum of 10, a main lvStart at level 12
    // sends 12. A maximum not yet set is sent as 1.
    add("value_1", num(d.USER_I_MAX_LV > 0 ? d.USER_I_MAX_LV : 1));
    // The main-line test above uses the event's own topic, so an lvStart without text_2 can raise
    // the maximum even when the stored topic filled in here is a different one.
    if (hasTopic)
        d.USER_S_TOPIC = topic;
    else
        ht.Set("text_2", d.USER_S_TOPIC);
    return ht;
}

// ---- tags and gaps ----

void QivOPersona::SetOPSTAG(const std::string& id, const std::string& tagName) {
    // Each tag is a single text, kept once: "p1" and "SHOW_BUY" give "p1_SHOW_BUY", which is also
    // how a TAG term in a CONDITION has to spell it.
    std::string tag = id + "_" + tagName;
    if (!IsContainsTag(tag)) Profile().m_List_TAG.push_back(std::move(tag));
}

bool QivOPersona::IsContainsTag(const std::string& opsTag) const {
    const auto& tags = QivDUserData::GetInstance().m_List_TAG;
    return std::find(tags.begin(), tags.end(), opsTag) != tags.end();
}

void QivOPersona::SetGapNgs() {
    Profile().USER_I_GAP_NGS = Tick();
}

void QivOPersona::SetGapVideo() {
    Profile().USER_I_GAP_VIDEO = Tick();
}

int QivOPersona::GetGapNgs() {
    // Cut to whole seconds: 1999 milliseconds give 1.
    return TickSince(Profile().USER_I_GAP_NGS) / 1000;
}

int QivOPersona::GetGapVideo() {
    return TickSince(Profile().USER_I_GAP_VIDEO) / 1000;
}

// ---- conditions ----

int QivOPersona::GetUserConditionValue(const std::string& name) {
    // The CONDITION texts of the configuration use these names. A name changed here would no
    // longer match them and would fall through to the resource lookup at the end, reading as a
    // balance.
    const auto& d = Profile();
    if (name == "installDate") return d.USER_I_DAY_INSTALL;
    if (name == "day") return d.m_Int_DayGapInstall;
    if (name == "dayN") return d.m_Int_DayN;
    if (name == "dayGap") return d.m_Int_DayGapOpen;
    if (name == "openTimes") return d.m_Int_OpenTimes;
    if (name == "subStatus") return d.USER_I_STATUS_SUB;
    if (name == "removeAdsStatus") return d.USER_I_STATUS_REMOVEADS;
    if (name == "rateStatus") return d.USER_I_STATUS_RATE;
    if (name == "fbFollowStatus") return d.USER_I_STATUS_FB_FOLLOW;
    if (name == "twFollowStatus") return d.USER_I_STATUS_TW_FOLLOW;
    if (name == "loginStatus") return d.USER_I_STATUS_LOGIN;
    if (name == "shareTimes") return d.USER_I_TIMES_SHARE;
    if (name == "playTimes") return d.USER_I_TIMES_PLAY;
    if (name == "videoTimes") return d.USER_I_TIMES_VIDEO;
    if (name == "ngsTimes") return d.USER_I_TIMES_NGS;
    if (name == "lv") return d.USER_I_LV;
    if (name == "gapNgs") return GetGapNgs();
    if (name == "gapVideo") return GetGapVideo();
    if (name == "iapTimes") return d.USER_I_TIMES_IAP;
    if (name == "maxLv") return d.USER_I_MAX_LV;
    // Whole part only, so 4.99 gives 4; AnalyzingCondition asks the float version first and gets
    // the full amount there.
    if (name == "iapAmount") return static_cast<int>(d.USER_F_AMOUNT_IAP);
    // Any other name is a resource kind: its last reported balance, never below 0.
    return std::max(0, QivDEvent::GetResLastCount(name));
}

float QivOPersona::GetUserConditionValueByFloat(const std::string& name) {
    // 0 makes AnalyzingCondition take the whole-number value instead, so another field with
    // fractions would have to be added here.
    return name == "iapAmount" ? Profile().USER_F_AMOUNT_IAP : 0.0f;
}

// All terms must hold, and the first that fails ends the check. An empty condition passes, and so
// does a text that yields no terms.
bool QivOPersona::AnalyzingCondition(const std::string& condition) {
    if (condition.empty()) return true;
    auto terms = QivUtil::ParseMathDic(condition);
    for (const auto& [name, math] : terms) {
        float v = GetUserConditionValueByFloat(name);
        // For an amount of 0 the second reading gives 0 again, so 0 can stand for "no float value"
        // without changing a result.
        if (v == 0) v = static_cast<float>(GetUserConditionValue(name));
        bool isTag = name == "TAG";
        // The limit is a whole number while v keeps its fraction: an amount of 4.99 passes > 4 and
        // fails >= 5. The value of a TAG term is a tag name and not a number, so = and != look it
        // up in the tag list instead.
        float c = isTag ? 0.0f : static_cast<float>(QivUtil::ParseInt(math.VALUE));
        const std::string& op = math.SYMBOL;
        // Starts as false, so an operator not listed below fails the term and with it the
        // condition.
        bool pass = false;
        if (op == ">")
            pass = v > c;
        else if (op == "<")
            pass = v < c;
        else if (op == ">=")
            pass = v >= c;
        else if (op == "<=")
            pass = v <= c;
        else if (op == "=")
            pass = isTag ? IsContainsTag(math.VALUE) : v == c;
        else if (op == "!=")
            pass = isTag ? !IsContainsTag(math.VALUE) : v != c;
        if (!pass) {
            QivLog::Log_Strategy("不符合条件!  条件为 => (" + name + " " + op + " " + math.VALUE +
                                 ")， 对应值为 => " + QivUtil::FloatToText(v));
            return false;
        }
    }
    return true;
}

// ---- node counters ----

QivOCalculationModel& QivOPersona::GetCalculationModel(const std::string& node, const QivUtil::StrDic* dics) {
    // The entry is returned by reference, so that what SetHitByNode writes reaches the stored
    // counters.
    auto it = m_QivOCalculationDic.find(node);
    if (it != m_QivOCalculationDic.end()) {
        // On a run whose open-day gap is not 0 the show count starts again at every fetch.
        if (Profile().m_Int_DayGapOpen != 0) it->second.showTimes = 0;
        return it->second;
    }
    QivOCalculationModel m;
    // initTimes counts only while the entry is being created. When SetHitByNode creates it, no
    // pairs are at hand, and an initTimes met later is not applied.
    if (dics) {
        if (auto init = dics->find("initTimes"); init != dics->end())
            m.hitTimes = QivUtil::ParseInt(init->second);
    }
    return m_QivOCalculationDic[node] = m;
}

// Each key present sets a limit and all of them must allow the show; a missing key sets none. The
// call may create the node's entry but counts neither a show nor a hit.
bool QivOPersona::AnalyzingCalculation(const std::string& nodeName, const std::string& calculation) {
    if (nodeName.empty() || calculation.empty()) return true;
    auto dics = QivUtil::ParseDic(calculation);
    auto& m = GetCalculationModel(nodeName, &dics);
    if (auto it = dics.find("maxTimes"); it != dics.end()) {
        int maxTimes = QivUtil::ParseInt(it->second);
        // With maxTimes 3, a count of 2 still passes and a count of 3 is refused; maxTimes 0
        // refuses from the start.
        if (m.showTimes >= maxTimes) {
            QivLog::Log_Strategy("不符合计算方式 配置最大展示次数 = " + std::to_string(maxTimes) +
                                 " 当前展示次数 = " + std::to_string(m.showTimes));
            return false;
        }
    }
    if (auto it = dics.find("cdSeconds"); it != dics.end()) {
        int cd = QivUtil::ParseInt(it->second);
        // Cut to whole seconds before the comparison: with cdSeconds 30, a wait of 29999
        // milliseconds counts as 29 and is refused.
        int elapsed = TickSince(m.lastShowTime) / 1000;
        if (elapsed < cd) {
            QivLog::Log_Strategy("不符合计算方式 配置时间间隔 = " + std::to_string(cd) +
                                 " 当前距离上一次的时间间隔 = " + std::to_string(elapsed));
            return false;
        }
    }
    if (auto it = dics.find("hitGapTimes"); it != dics.end()) {
        // A gap of 3 lets the node through at 0, 3, 6 hits and so on. With initTimes 2 as well,
        // the count starts at 2 and one more hit is needed before the first pass. A gap of 0 sets
        // no limit, and leaving it out also avoids a division by zero.
        int gap = QivUtil::ParseInt(it->second);
        // (-1 divides everything; the remainder would overflow for the lowest value)
        if (gap != 0 && gap != -1 && m.hitTimes % gap != 0) {
            QivLog::Log_Strategy("不符合计算方式 配置击中次数 = " + std::to_string(gap) +
                                 " 当前击中次数 = " + std::to_string(m.hitTimes));
            return false;
        }
    }
    return true;
}

void QivOPersona::SetHitByNode(const std::string& node) {
    // All three checks in AnalyzingCalculation read what is written here: one call uses up a show
    // of maxTimes, restarts the cdSeconds wait and moves the hit count on by one.
    auto& m = GetCalculationModel(node, nullptr);
    m.showTimes += 1;
    m.lastShowTime = Tick();
    m.hitTimes += 1;
}
