/*
 * Decides which operations item a placement node presents. GetOPSItem first moves the stored
 * windows on, then tries the node's rules in document order. GetOPSStrategyID checks a rule's
 * CONDITION and CALCULATION through QivOPersona and then asks the glPart sub-node, the rule's own
 * STRATEGY and the defaultFill sub-node, in that order. SubNode calls back into GetOPSStrategyID,
 * so the evaluation is recursive, with m_Chain holding the names in progress. Windows and
 * cooldowns lie in the effective-time list of QivDUserData, which AnalyzingStrategy only reads and
 * SetffectiveTime changes.
 */
#include "sdk/QivOPSNode.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "sdk/QivCOPSCalculation.h"
#include "sdk/QivCOPSLoopType.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivLog.h"
#include "sdk/QivOPersona.h"
#include "sdk/QivUInvoke.h"
#include "sdk/QivUTime.h"
#include "sdk/QivUtil.h"

namespace {

// Being a non-empty id, jump also stops the fallbacks that an empty id would let run.
constexpr std::string_view kJump = "jump";
// Sub-nodes followed at most in one request: far above any real document, far below the stack.
constexpr std::size_t kMaxSubNodeDepth = 64;

bool Is(std::string_view text, QivCOPSStyle style) {
    return text == ToName(style);
}
bool Is(std::string_view text, QivCOPSLoopType type) {
    return text == ToName(type);
}

// A number field of an item: 0 when empty, else the tolerant whole-number reading.
int IntOrZero(const std::string& text) {
    return text.empty() ? 0 : QivUtil::ParseInt(text);
}

std::string DateText(std::int64_t timestamp) {
    return QivUTime::TimestampToDateString(timestamp);
}

}  // namespace

// The first rule that yields an id decides the request: if that id is jump, unknown, of another
// style or held back by ad removal, the answer is null and later rules of the node are not tried.
std::shared_ptr<QivOPSItem> QivOPSNode::GetOPSItem(std::string_view nodeName, std::string_view style) {
    // Has to come before the rules are read, because AnalyzingStrategy takes startTime and
    // isFilter as stored and does not check whether a window has run out.
    ResetEffectiveTime();
    m_NodeName = std::string(nodeName);
    m_Chain.clear();

    QivOPStrategy& strategy = QivOPStrategy::Instance();
    const std::vector<QivOPSNodeModel>& rules = strategy.GetNode();
    if (rules.empty()) {
        QivLog::Log_Warning(" OPSNODE配置表 没找到");
        return nullptr;
    }
    for (const QivOPSNodeModel& rule : rules) {
        if (rule.NODE != nodeName) continue;
        std::optional<std::string> id = GetOPSStrategyID(nodeName, rule);
        // Nothing and the empty text are treated alike here; the difference matters to a rule that
        // runs this one as its sub-node.
        if (!id || id->empty()) {
            QivLog::Log_Strategy_Test("没有符合显示条件的ID ");
            continue;
        }
        if (*id == kJump) {
            QivLog::Log_Strategy(" 特殊字段 jump=跳空 ");
            return nullptr;
        }
        std::shared_ptr<QivOPSItemModel> item = strategy.GetOPSItemByName(*id);
        if (!item) {
            QivLog::Log_Warning(" OPSITEMLIST配置表 找不到 ID = " + *id);
            return nullptr;
        }
        if (!style.empty() && style != item->STYLE) {
            QivLog::Log_Strategy(" 没有相同STYLE = " + std::string(style));
            return nullptr;
        }
        // Only the ngs style is held back by the ad removal status; a video item is still
        // returned.
        if (QivDUserData::GetInstance().USER_I_STATUS_REMOVEADS == 1 && Is(item->STYLE, QivCOPSStyle::ngs)) {
            QivLog::Log_Strategy(" 用户去广告状态 ID = " + *id);
            return nullptr;
        }
        return std::make_shared<QivOPSItem>(m_NodeName, std::move(item));
    }
    return nullptr;
}

// Runs for the outer rule and for each sub-node, whose counters are checked under its own name. No
// show is counted here; QivOPersona::SetHitByNode does that.
std::optional<std::string> QivOPSNode::GetOPSStrategyID(std::string_view nodeName,
                                                        const QivOPSNodeModel& rule) {
    QivLog::Log_Strategy("获取运营策略 NODE = " + std::string(nodeName));
    QivOPersona& persona = QivOPersona::Instance();
    if (!persona.AnalyzingCondition(rule.CONDITION)) return std::nullopt;
    if (!persona.AnalyzingCalculation(std::string(nodeName), rule.CALCULATION)) {
        QivLog::Log_Strategy_Test(" 不符合计算方式 => " + rule.CALCULATION);
        return std::nullopt;
    }
    auto pairs = QivUtil::ParseDic(rule.CALCULATION);

    m_Chain.emplace_back(nodeName);
    // Takes the name off on every return path below; a name left behind would make a later
    // reference to it look like a loop.
    struct PopChain {
        std::vector<std::string>& chain;
        ~PopChain() { chain.pop_back(); }
    } pop{m_Chain};

    auto glPart = pairs.find(std::string(ToName(QivCOPSCalculation::glPart)));
    if (glPart != pairs.end()) {
        std::optional<std::string> r = SubNode(glPart->second, "glPart");
        // Nothing from the sub-node ends this rule too, and it can mean a failed CONDITION or
        // CALCULATION there as well as a cooldown. Only the empty text lets the rule's own
        // STRATEGY run.
        if (!r) {
            QivLog::Log_Strategy(" 执行计算方式 glPart 有ID在CD时间 中断交易");
            return std::nullopt;
        }
        if (!r->empty()) {
            QivLog::Log_Strategy(" 执行计算方式 glPart 返回ID ===================== = " + *r);
            return r;
        }
    }

    std::optional<std::string> s = AnalyzingStrategy(rule.STRATEGY);
    if (!s) return std::nullopt;
    if (!s->empty()) {
        QivLog::Log_Strategy("符合所有条件 权重为 = " + rule.STRATEGY +
                             " 返回ID ===================== " + *s);
        return s;
    }

    auto defaultFill = pairs.find(std::string(ToName(QivCOPSCalculation::defaultFill)));
    if (defaultFill == pairs.end()) return std::string();
    // Reached only when the own STRATEGY gave the empty text; the sub-node's result is handed on
    // as it is, nothing included.
    std::optional<std::string> r = SubNode(defaultFill->second, "defaultFill");
    if (r && !r->empty()) QivLog::Log_Strategy(" 执行计算方式 返回ID ===================== " + *r);
    return r;
}

// The id of the first rule named sub. A name without a rule, one already being evaluated (a loop in the
// configuration) or one past the depth limit is a configuration error: it is logged and yields no candidate.
std::optional<std::string> QivOPSNode::SubNode(const std::string& sub, const char* key) {
    const QivOPSNodeModel* rule = QivOPStrategy::Instance().GetOPSNodeByName(sub);
    if (!rule) {
        QivLog::Log_Warning(std::string(" 配置表异常 - ") + key + " 找不到 NODE = " + sub);
        return std::string();
    }
    // If a names b and b names a, the second a is found here and gives the empty text, so b goes
    // on with its next step.
    if (std::find(m_Chain.begin(), m_Chain.end(), sub) != m_Chain.end()) {
        QivLog::Log_Warning(std::string(" 配置表异常 - ") + key + " 循环引用 NODE = " + sub);
        return std::string();
    }
    // The chain already counts the calling rule, so with 64 names in progress a 65th is refused.
    if (m_Chain.size() >= kMaxSubNodeDepth) {
        QivLog::Log_Warning(std::string(" 配置表异常 - ") + key + " 嵌套过深 (" +
                            std::to_string(kMaxSubNodeDepth) + ") NODE = " + sub);
        return std::string();
    }
    return GetOPSStrategyID(sub, *rule);
}

// Walks the pairs once, drops the ids that cannot be shown now, then draws one by weight. Dropping
// an id leaves the others in play, while an id found in its cooldown ends the whole rule with
// nothing.
std::optional<std::string> QivOPSNode::AnalyzingStrategy(std::string_view strategy) {
    if (strategy.empty()) return std::string();
    QivUInvoke& invoke = QivUInvoke::Instance();
    QivDUserData& profile = QivDUserData::GetInstance();
    QivOPStrategy& config = QivOPStrategy::Instance();

    const std::int64_t now = QivUTime::GetUTCTime();
    if (now <= 0) QivLog::Log_Strategy(" 没网络，去除促销～ ");

    auto pool = QivUtil::ParseDic(strategy);
    // Filled only when the pairs name jump, and then used for the draw in place of the pool.
    decltype(pool) jumpSet;
    const std::string jump(kJump);
    if (auto it = pool.find(jump); it != pool.end()) {
        jumpSet[it->first] = it->second;
        pool.erase(it);
    }

    const auto walk = pool;  // removals below do not disturb the walk
    for (const auto& [id, weight] : walk) {
        std::shared_ptr<QivOPSItemModel> item = config.GetOPSItemByName(id);
        if (!item) continue;  // stays in the pool; a pick on it is reported by the caller
        const std::string& itemStyle = item->STYLE;
        if (Is(itemStyle, QivCOPSStyle::video) && !invoke._HasVideoAd(m_NodeName)) {
            pool.erase(id);
            continue;
        }
        if (Is(itemStyle, QivCOPSStyle::ngs) && !invoke._HasNAd(m_NodeName)) {
            pool.erase(id);
            continue;
        }
        const bool sale = Is(itemStyle, QivCOPSStyle::promotion) || Is(itemStyle, QivCOPSStyle::piggyBank);
        if (now <= 0 && sale) {
            pool.erase(id);
            continue;
        }
        if (Is(itemStyle, QivCOPSStyle::piggyBank)) {
            // This cooldown is stored under the style name and not under an item ID, so it holds
            // for all piggyBank items together.
            const QivOPSLoopModel* cooldown = profile.GetEffectiveTime(ToName(QivCOPSStyle::piggyBank));
            if (cooldown && now < cooldown->startTime) {
                QivLog::Log_Strategy(" 存钱罐在CD时间内 ");
                return std::nullopt;
            }
        }
        if (const QivOPSLoopModel* window = profile.GetEffectiveTime(item->ID)) {
            // A used-up window only removes its own id; a startTime still ahead is a cooldown and
            // ends the rule.
            if (window->isFilter) {
                pool.erase(id);
                continue;
            }
            if (now < window->startTime) {
                QivLog::Log_Strategy(id + "在CD时间内");
                return std::nullopt;
            }
            // Without jump, a started window keeps its item in place: the weight and the LOOP_TYPE
            // checks below are passed over, and the first such id in the walk wins.
            if (jumpSet.find(jump) == jumpSet.end()) return id;
            jumpSet[id] = weight;
        }
        if (Is(item->LOOP_TYPE, QivCOPSLoopType::Weekly)) {
            std::optional<std::int64_t> start = QivUTime::GetTimeStampByWeekAndHour(now, item->TIME_START);
            if (!start) {
                QivLog::Log_Warning(" 配置表异常 - 来自 OPSITEMLIST - ID = " + item->ID);
            } else if (now < *start) {
                pool.erase(id);
                continue;
            }
        }
        // For this type TIME_START and TIME_END are whole-number dates, both inclusive. An empty
        // TIME_END reads as 0, so a positive date lies past it and the id is dropped.
        if (Is(item->LOOP_TYPE, QivCOPSLoopType::LimitStart_noLoop)) {
            int first = IntOrZero(item->TIME_START);
            int last = IntOrZero(item->TIME_END);
            int today = QivUTime::GetCurrentDate(now);
            if (today < first || today > last) {
                pool.erase(id);
                continue;
            }
        }
        // Weight -1 keeps an id out of the pool's draw; the started-window step above can still
        // return it.
        if (weight == "-1") pool.erase(id);
    }
    // With jump=70, a=30 and b=10, and a started window for a alone, the draw is between jump at
    // 70 and a at 30; b takes no part.
    return QivUtil::Instance().getWeightItem(jumpSet.empty() ? pool : jumpSet);
}

// Stored entries whose id matches no item are left as they are.
void QivOPSNode::ResetEffectiveTime() {
    QivDUserData& profile = QivDUserData::GetInstance();
    QivOPStrategy& config = QivOPStrategy::Instance();
    // By index: the list is read anew at every step.
    for (std::size_t i = 0; i < profile.m_List_EffectiveTime.size(); ++i) {
        std::shared_ptr<QivOPSItemModel> item = config.GetOPSItemByName(profile.m_List_EffectiveTime[i].id);
        if (item) SetffectiveTime(item.get());
    }
}

// Changes the stored window in place; an item without one is left alone, so a first window is not
// opened here.
void QivOPSNode::SetffectiveTime(const QivOPSItemModel* item) {
    if (!item || item->LOOP_TYPE.empty()) return;
    QivOPSLoopModel* window = QivDUserData::GetInstance().GetEffectiveTime(item->ID);
    if (!window) return;

    const std::int64_t now = QivUTime::GetUTCTime();
    const std::int64_t elapsed = QivUTime::SecondsBetween(now, window->startTime);
    const std::int64_t T = IntOrZero(item->TIME);
    const std::int64_t L = IntOrZero(item->TIME_LOOP);

    if (Is(item->LOOP_TYPE, QivCOPSLoopType::Normal)) {
        if (T < 1 || elapsed <= T || window->isFilter) return;
        // With TIME 3600 and TIME_LOOP 7200, 12000 elapsed seconds exceed 10800 and a new window
        // starts now. After 4000 seconds the start moves on by 7200 and lies 3200 ahead, which
        // AnalyzingStrategy takes as a cooldown; after 8000 it lies 800 back, so the new window is
        // already running.
        if (elapsed > T + L) {
            window->startTime = now;
            QivLog::Log_Strategy(" ID = " + item->ID + " 过期了，并且超出了CD时间，重新设置激活开始时间 = " +
                                 DateText(window->startTime));
        } else {
            window->startTime = QivUTime::AddSeconds(window->startTime, L);
            QivLog::Log_Strategy(" ID = " + item->ID + " 过期了，没超出CD时间，重新设置激活开始时间 = " +
                                 DateText(window->startTime));
        }
        // Leaves marks that a CONDITION can test later: item p1 with SHOW_BUY among its TAG keys
        // gets the tag p1_SHOW_BUY.
        if (!item->TAG.empty()) {
            auto tags = QivUtil::ParseDic(item->TAG);
            QivOPersona& persona = QivOPersona::Instance();
            if (tags.find("ACTION_SHOWOVER") != tags.end()) persona.SetOPSTAG(item->ID, "ACTION_SHOWOVER");
            if (tags.find("SHOW_BUY") != tags.end()) persona.SetOPSTAG(item->ID, "SHOW_BUY");
        }
        // With TIME_LOOP 0 the start was just set to now, so without this mark the item would get
        // a fresh window each time.
        if (L == 0) window->isFilter = true;  // used up after one window
        return;
    }
    if (Is(item->LOOP_TYPE, QivCOPSLoopType::Weekly)) {
        std::optional<std::int64_t> S = QivUTime::GetTimeStampByWeekAndHour(now, item->TIME_START);
        std::optional<std::int64_t> E = QivUTime::GetTimeStampByWeekAndHour(now, item->TIME_END);
        if (!S || !E) {
            QivLog::Log_Warning(" 配置表异常 - 来自 OPSITEMLIST - ID = " + item->ID);
            return;
        }
        // The slot lasts from one week time to the other. Once it is over the start becomes the
        // TIME_START worked out from now; if that lies ahead, the item is held back until then.
        if (elapsed <= *E - *S) return;
        window->startTime = *S;
        QivLog::Log_Strategy(" ID = " + item->ID + " 过期了，重新设置激活开始时间 = " + DateText(*S));
        qiv::LogInfo(" 测试 == " + std::to_string(*S));
        return;
    }
    if (Is(item->LOOP_TYPE, QivCOPSLoopType::LimitStart_noLoop)) {
        if (elapsed <= T) return;
        if (L == 0) {
            window->isFilter = true;
            QivLog::Log_Strategy(" ID = " + item->ID + " 过期了，并且无循环时间，不会再出现 ");
            return;
        }
        // The pause counts from now and not from the old start, unlike Normal: at 10000 with
        // TIME_LOOP 600 the next start is 10600.
        window->startTime = QivUTime::AddSeconds(now, L);
        QivLog::Log_Strategy(" ID = " + item->ID +
                             " 过期了，重新设置激活开始时间 = " + DateText(window->startTime));
    }
}
