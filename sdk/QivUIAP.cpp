/*
 * Turns a finished purchase into profile changes. IapDone reads the item row from JSON, tags the
 * item, moves its window, sets the status, counts the purchase, reports it to QivDEvent and saves.
 * Missing orders reach it through QivUCallback: MissingOrder finds the row text stored under the
 * product id and passes it on. Subscription reports skip that path and only set the status from
 * the item found in the strategy.
 */
#include "sdk/QivUIAP.h"

#include "engine/core/Json.h"
#include "sdk/QivCOPSLoopType.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivCode.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivLog.h"
#include "sdk/QivOPersona.h"
#include "sdk/QivUCallback.h"
#include "sdk/QivUTime.h"
#include "sdk/QivUtil.h"

namespace {

constexpr std::int64_t kWeekSeconds = 604800;

QivDUserData& Profile() {
    return QivDUserData::GetInstance();
}

bool Contains(const std::string& text, const char* marker) {
    return text.find(marker) != std::string::npos;
}

// The subscription status a text's first marker sets, or 0 for none.
int SubStatus(const std::string& text) {
    // Markers are tested by number, not by position: "subStatus=3,subStatus=1" gives 1.
    if (Contains(text, "subStatus=1")) return 1;
    if (Contains(text, "subStatus=2")) return 2;
    if (Contains(text, "subStatus=3")) return 3;
    return 0;
}

}  // namespace

QivUIAP& QivUIAP::Instance() {
    return qiv::Engine::Instance().System<QivUIAP>();
}

void QivUIAP::Init() {
    if (joined_) return;
    joined_ = true;
    auto& registry = QivUCallback::Instance();
    // The lambdas look the module up when a message arrives instead of holding a pointer to the
    // one that ran Init.
    registry.AddListener(QivInternalCode::EV_CATCH_MISSING_ORDER,
                         [](const std::string& msg) { QivUIAP::Instance().MissingOrder(msg); });
    registry.AddListener(QivInternalCode::EV_CATCH_SUBSCRIPED,
                         [](const std::string& msg) { QivUIAP::Instance().Subscription(msg); });
}

void QivUIAP::IapDone(const std::string& strategyMsg) {
    QivOPSItemModel row;
    // An unreadable row stops here, before any tag, status or count changes.
    if (!qiv::FromJsonText(strategyMsg, row, "bought item")) {
        QivLog::Log_Warning("内购记录无法读取: " + strategyMsg);
        return;
    }
    auto& d = Profile();
    if (!row.TAG.empty()) {
        auto tags = QivUtil::ParseDic(row.TAG);
        auto& persona = QivOPersona::Instance();
        if (tags.find("ACTION_BUY") != tags.end()) persona.SetOPSTAG(row.ID, "ACTION_BUY");
        if (tags.find("SHOW_BUY") != tags.end()) persona.SetOPSTAG(row.ID, "SHOW_BUY");
    }
    UpdatePromotionByStatus(&row);
    // Subscription markers are read only when the remove-ads marker is absent; an item with
    // neither leaves both statuses alone.
    if (Contains(row.ITEM, "removeAdsStatus=1"))
        d.USER_I_STATUS_REMOVEADS = 1;
    else if (int sub = SubStatus(row.ITEM))
        d.USER_I_STATUS_SUB = sub;
    UpdateIapTimes(row.PRICE);
    QivDEvent::Instance().OPSClickSuc("GUIDE", row.ID, row.NODE);
    QivLog::Log_Strategy("内购成功 金额 = " + QivUtil::FloatToText(QivUtil::ParseFloat(row.PRICE)) +
                         "，累计金额 = " + QivUtil::FloatToText(d.USER_F_AMOUNT_IAP));
    // A paid entitlement is written at once, not at the next trip to the background.
    d.Save();
}

void QivUIAP::UpdatePromotionByStatus(const QivOPSItemModel* itemModel) {
    // An item without an effective-time record changes nothing here, the piggy-bank cooldown
    // included.
    if (!itemModel || !Profile().GetEffectiveTime(itemModel->ID)) return;
    const QivOPSItemModel& row = *itemModel;
    const std::int64_t now = QivUTime::GetUTCTime();
    auto& d = Profile();

    QivOPSLoopModel* window = d.GetEffectiveTime(row.ID);
    if (row.LOOP_TYPE == ToName(QivCOPSLoopType::Normal)) {
        // Normal items restart from now: at 5000 a TIME_LOOP of 3600 gives 8600. With no TIME_LOOP
        // the item is marked filtered and its start stays.
        if (row.TIME_LOOP.empty())
            window->isFilter = true;
        else
            window->startTime = QivUTime::AddSeconds(now, QivUtil::ParseInt(row.TIME_LOOP));
    } else if (row.LOOP_TYPE == ToName(QivCOPSLoopType::Weekly)) {
        // Counted from the old start, not from now, so the weekly rhythm holds however late the
        // purchase: 1000000 becomes 1604800.
        window->startTime = QivUTime::AddSeconds(window->startTime, kWeekSeconds);
    }

    if (row.STYLE == ToName(QivCOPSStyle::piggyBank)) {
        const std::string piggy(ToName(QivCOPSStyle::piggyBank));
        std::int64_t start = QivUTime::AddSeconds(now, QivUtil::ParseInt(row.TIME_LOOP));
        // Piggy-bank items share one cooldown record, kept under the style's name rather than the
        // item's id.
        if (QivOPSLoopModel* cooldown = d.GetEffectiveTime(piggy))
            cooldown->startTime = start;
        else
            d.m_List_EffectiveTime.push_back({piggy, start, false});  // may move the item's record
    }
    // Looked up again because the push_back above can reallocate the list and leave the earlier
    // pointer dangling.
    window = d.GetEffectiveTime(row.ID);
    QivLog::Log_Strategy(" ID = " + row.ID +
                         " 购买重新设置激活开始时间 = " + QivUTime::TimestampToDateString(window->startTime));
}

void QivUIAP::UpdateIapTimes(const std::string& price) {
    auto& d = Profile();
    ++d.USER_I_TIMES_IAP;
    d.USER_F_AMOUNT_IAP += QivUtil::ParseFloat(price);
}

void QivUIAP::MissingOrder(const std::string& productId) {
    if (productId.empty()) return;
    auto& pending = Profile().m_Dic_MissingOrder;
    auto it = pending.find(productId);
    if (it == pending.end()) return;
    std::string json = it->second;
    IapDone(json);
    Profile().m_Dic_MissingOrder.erase(productId);
    // IapDone saved while the order was still pending, so this second save records its removal.
    Profile().Save();
}

void QivUIAP::Subscription(const std::string& id) {
    if (id.empty()) return;
    std::shared_ptr<QivOPSItemModel> item = QivOPStrategy::Instance().GetOPSItemByName(id);
    if (!item) return;
    if (int sub = SubStatus(item->ITEM)) {
        Profile().USER_I_STATUS_SUB = sub;
        Profile().Save();
    }
}
