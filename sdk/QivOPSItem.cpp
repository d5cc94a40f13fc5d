/*
 * Runs one strategy item through its life: opening its time window, showing it, and turning a
 * click into a rewarded ad or a purchase. ActionShow and ActionClick choose by the row's STYLE,
 * and where the host is needed they register a listener under a message code before sending the
 * request. The answer comes back as text to NgsCallback, VideoCallback or IapCallback, on a shared
 * copy of the item that can outlive the caller's. Windows, counters and pending purchases live in
 * the shared profile.
 */
#include "sdk/QivOPSItem.h"

#include <utility>

#include "engine/core/Json.h"
#include "sdk/QivCOPSLoopType.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivLog.h"
#include "sdk/QivOPersona.h"
#include "sdk/QivUCallback.h"
#include "sdk/QivUIAP.h"
#include "sdk/QivUInvoke.h"
#include "sdk/QivUTime.h"

namespace {

// NgsCallback also searches for this text to decide which listener to remove, so it must not occur
// inside the interstitial tag.
constexpr const char* kSplashTag = "开屏";
constexpr const char* kInterstitialTag = "插屏";

bool Is(const std::string& text, QivCOPSStyle style) {
    return text == ToName(style);
}
bool Is(const std::string& text, QivCOPSLoopType type) {
    return text == ToName(type);
}

// An empty cell counts as 0. An empty TIME_END therefore puts any positive date past the end, and
// no window opens.
int IntOrZero(const std::string& text) {
    return text.empty() ? 0 : QivUtil::ParseInt(text);
}

std::string DateText(std::int64_t timestamp) {
    return QivUTime::TimestampToDateString(timestamp);
}

QivDUserData& Profile() {
    return QivDUserData::GetInstance();
}

void Complete(const DelegateActionClick& done, bool success) {
    if (done) done(success);
}

}  // namespace

QivOPSItem::QivOPSItem(std::string node, std::shared_ptr<QivOPSItemModel> model)
    : m_Node(std::move(node)), m_QivOPSItemModel(std::move(model)) {
    // The model is shared, not copied, so this write is seen by every holder of the row.
    // ActionShow later reads NODE to recognise the splash placements.
    if (m_QivOPSItemModel) m_QivOPSItemModel->NODE = m_Node;
}

std::optional<QivUtil::StrDic> QivOPSItem::GetItems() const {
    if (!m_QivOPSItemModel) return std::nullopt;
    return QivUtil::ParseDic(m_QivOPSItemModel->ITEM);
}

std::optional<QivUtil::StrDic> QivOPSItem::GetInfos() const {
    if (!m_QivOPSItemModel) return std::nullopt;
    return QivUtil::ParseDic(m_QivOPSItemModel->INFO);
}

void QivOPSItem::Hit() {
    QivOPersona::Instance().SetHitByNode(m_Node);
}

// ---- time window

void QivOPSItem::InitOPSEffectiveTime() {
    if (!m_QivOPSItemModel) return;
    const QivOPSItemModel& row = *m_QivOPSItemModel;
    // A window already recorded for this ID is kept, so showing the item again does not restart
    // its countdown.
    if (row.LOOP_TYPE.empty() || Profile().GetEffectiveTime(row.ID)) return;
    const std::int64_t now = QivUTime::GetUTCTime();
    auto& windows = Profile().m_List_EffectiveTime;

    if (Is(row.LOOP_TYPE, QivCOPSLoopType::Normal)) {
        windows.push_back({row.ID, now, false});
        QivLog::Log_Strategy(" ID = " + row.ID + " 设置激活开始时间 = " + DateText(now));
    } else if (Is(row.LOOP_TYPE, QivCOPSLoopType::Weekly)) {
        // A weekly window starts at the configured point of the week, which need not be the moment
        // of the first show.
        std::optional<std::int64_t> start = QivUTime::GetTimeStampByWeekAndHour(now, row.TIME_START);
        if (!start) {
            QivLog::Log_Warning(" 配置表异常 - 来自 OPSITEMLIST - ID = " + row.ID);
            return;
        }
        windows.push_back({row.ID, *start, false});
        QivLog::Log_Strategy(" 设置激活开始时间 = " + DateText(*start));
    } else if (Is(row.LOOP_TYPE, QivCOPSLoopType::LimitStart_noLoop)) {
        int first = IntOrZero(row.TIME_START);
        int last = IntOrZero(row.TIME_END);
        int today = QivUTime::GetCurrentDate(now);
        // Both ends are inclusive: with first 10 and last 12, a today of 10 or 12 passes and 13 is
        // refused.
        if (today < first || today > last) {
            QivLog::Log_Warning(" LimitStart_noLoop还没到激活时间，出现问题 ～ ");
            return;
        }
        windows.push_back({row.ID, now, false});
        QivLog::Log_Strategy(" 设置激活开始时间 = " + DateText(now));
    }
}

// A window that ran out one second ago also gives -1, so use IsEnded to tell an expired window
// from a missing one.
std::int64_t QivOPSItem::GetEndTime() const { return WindowSecondsLeft().value_or(-1); }

bool QivOPSItem::IsEnded() const {
    const std::optional<std::int64_t> left = WindowSecondsLeft();
    // An item without a usable window is not ended; exactly 0 seconds left is.
    return left && *left <= 0;
}

std::optional<std::int64_t> QivOPSItem::WindowSecondsLeft() const {
    if (!m_QivOPSItemModel) return std::nullopt;
    const QivOPSItemModel& row = *m_QivOPSItemModel;
    if (row.LOOP_TYPE.empty()) return std::nullopt;
    const QivOPSLoopModel* window = Profile().GetEffectiveTime(row.ID);
    if (!window || window->isFilter) return std::nullopt;
    const std::int64_t now = QivUTime::GetUTCTime();
    // TIME is a length in seconds counted from the recorded start. Start 1000 and TIME 600 end at
    // 1600, so at 1200 there are 400 seconds left.
    if (Is(row.LOOP_TYPE, QivCOPSLoopType::Normal) || Is(row.LOOP_TYPE, QivCOPSLoopType::LimitStart_noLoop))
        return QivUTime::SecondsBetween(QivUTime::AddSeconds(window->startTime, QivUtil::ParseInt(row.TIME)), now);
    // The end is worked out afresh from the current time and TIME_END; the recorded start plays no
    // part.
    if (Is(row.LOOP_TYPE, QivCOPSLoopType::Weekly)) {
        std::optional<std::int64_t> end = QivUTime::GetTimeStampByWeekAndHour(now, row.TIME_END);
        if (!end) {
            QivLog::Log_Warning(" 配置表异常 - 来自 OPSITEMLIST - ID = " + row.ID);
            return std::nullopt;
        }
        return *end - now;
    }
    return std::nullopt;
}

// ---- show

void QivOPSItem::ActionShow() {
    if (!m_QivOPSItemModel) return;
    // Done before the style is looked at, so the first show starts the countdown whatever the
    // style.
    InitOPSEffectiveTime();
    const QivOPSItemModel& row = *m_QivOPSItemModel;
    auto& events = QivDEvent::Instance();
    auto& invoke = QivUInvoke::Instance();

    if (Is(row.STYLE, QivCOPSStyle::piggyBank) || Is(row.STYLE, QivCOPSStyle::promotion)) {
        events.OPSShow("GUIDE", row.ID, m_Node);
    } else if (Is(row.STYLE, QivCOPSStyle::video)) {
        // Only the event is sent here; the ad itself is requested in ActionClick.
        events.OPSShow("VIDEO", row.ID, m_Node);
    } else if (Is(row.STYLE, QivCOPSStyle::ngs)) {
        // The listener keeps its own copy of the item: the caller may drop it before the host answers.
        auto self = std::make_shared<QivOPSItem>(*this);
        if (row.NODE == "nd_splash" || row.NODE == "nd_resume") {
            QivLog::Log_Strategy("开屏 - 调用");
            QivUCallback::Instance().AddListener(
                QivInternalCode::AD_SPLASH_SHOW,
                [self](const std::string& msg) { self->NgsCallback(msg, kSplashTag); });
            invoke._AdSplashShow(m_Node);
            return;
        }
        // Leaves before a listener is added, so an unfilled ad leaves none waiting.
        if (!invoke._HasNAd(m_Node)) {
            QivLog::Log_Strategy("插屏 展示失败，没填充");
            return;
        }
        QivLog::Log_Strategy("插屏 - 调用");
        QivUCallback::Instance().AddListener(QivInternalCode::AD_N_SHOW, [self](const std::string& msg) {
            self->NgsCallback(msg, kInterstitialTag);
        });
        invoke._AdNgsShow(m_Node);
    }
}

// Handles the successive answers for one ad. "show" and "click" keep the listener for what
// follows; "cancel" and "success" end the ad and remove it. Other texts are ignored.
void QivOPSItem::NgsCallback(const std::string& msg, const std::string& tag) {
    if (msg == "show") {
        QivLog::Log_Strategy(tag + " - 开始展示");
        // The hit, the counter and the gap are booked when the ad appears, so a later "cancel"
        // does not take them back.
        Hit();
        ++Profile().USER_I_TIMES_NGS;
        QivDEvent::Instance().OPSShow("NGS", "", m_Node);
        QivOPersona::Instance().SetGapNgs();
        return;
    }
    if (msg == "click") {
        QivLog::Log_Strategy(tag + " - 点击");
        return;
    }
    if (msg != "cancel" && msg != "success") return;
    QivLog::Log_Strategy(tag + (msg == "cancel" ? " - 失败" : " - 完成"));
    bool splash = tag.find(kSplashTag) != std::string::npos;
    QivUCallback::Instance().RemoveListener(splash ? QivInternalCode::AD_SPLASH_SHOW
                                                   : QivInternalCode::AD_N_SHOW);
}

// ---- click

void QivOPSItem::ActionClick(DelegateActionClick delegateActionClick) {
    // Each path without a host request answers false, so the caller is not left waiting.
    if (!m_QivOPSItemModel) {
        Complete(delegateActionClick, false);
        return;
    }
    const QivOPSItemModel& row = *m_QivOPSItemModel;
    auto& events = QivDEvent::Instance();
    auto& invoke = QivUInvoke::Instance();
    auto self = std::make_shared<QivOPSItem>(*this);

    if (Is(row.STYLE, QivCOPSStyle::video)) {
        events.OPSClick("VIDEO", row.ID, m_Node);
        QivUCallback::Instance().AddListener(
            QivInternalCode::AD_V_SHOW,
            [self, done = delegateActionClick](const std::string& msg) { self->VideoCallback(msg, done); });
        invoke._AdVideoShow(m_Node);
        return;
    }
    if (Is(row.STYLE, QivCOPSStyle::promotion) || Is(row.STYLE, QivCOPSStyle::piggyBank)) {
        std::optional<std::string> product = QivOPStrategy::Instance().GetBuyID(row.TYPE, row.PRICE);
        // Checked before the event and the listener, so a missing product leaves neither behind.
        if (!product || product->empty()) {
            QivLog::Log_Warning("内购失败，商品ID为空 - 检查配置表");
            Complete(delegateActionClick, false);
            return;
        }
        events.OPSClick("GUIDE", row.ID, m_Node);
        QivUCallback::Instance().AddListener(
            QivInternalCode::IAP_BUY, [self, id = *product, done = delegateActionClick](
                                          const std::string& msg) { self->IapCallback(msg, id, done); });
        QivLog::Log_Strategy("开始内购");
        // Pending before the request: an answer inside the request (editors, a synchronous host) finds and
        // removes it, and a paid purchase is never booked twice by a later missing-order report.
        auto& pending = Profile().m_Dic_MissingOrder;
        // Entries are keyed by product id. A second click on a product still pending keeps the
        // first row and skips the save.
        if (pending.find(*product) == pending.end()) {
            pending[*product] = qiv::ToJsonText(row);
            Profile().Save();
        }
        invoke._IapBuy(*product);
        // Counted for the attempt, whatever the answer; a video counts its hit only on "success".
        Hit();
        return;
    }
    Complete(delegateActionClick, false);
}

void QivOPSItem::VideoCallback(const std::string& msg, const DelegateActionClick& done) {
    if (msg == "show") {
        QivLog::Log_Strategy("激励视频 - 开始展示");
    } else if (msg == "click") {
        QivLog::Log_Strategy("激励视频 - 点击");
    } else if (msg == "cancel") {
        QivLog::Log_Strategy("激励视频 - 失败");
        QivUCallback::Instance().RemoveListener(QivInternalCode::AD_V_SHOW);
        Complete(done, false);
    } else if (msg == "success") {
        QivLog::Log_Strategy("激励视频 - 完成");
        QivUCallback::Instance().RemoveListener(QivInternalCode::AD_V_SHOW);
        // A reward is booked only on "success". The caller hears of it last, when the hit,
        // counter, event and gap are already in place.
        Hit();
        ++Profile().USER_I_TIMES_VIDEO;
        const std::string id = m_QivOPSItemModel ? m_QivOPSItemModel->ID : std::string();
        QivDEvent::Instance().OPSClickSuc("VIDEO", id, m_Node);
        QivOPersona::Instance().SetGapVideo();
        Complete(done, true);
    }
}

void QivOPSItem::IapCallback(const std::string& msg, const std::string& productId,
                             const DelegateActionClick& done) {
    // Unlike an ad, a purchase gets a single answer, so the listener goes at once.
    QivUCallback::Instance().RemoveListener(QivInternalCode::IAP_BUY);
    auto& pending = Profile().m_Dic_MissingOrder;
    // The entry goes on failure too, since an answered order is no longer missing. erase returns 0
    // when nothing was stored, and the failure path then has nothing to save.
    bool wasPending = pending.erase(productId) > 0;
    if (msg == "true") {
        // The bookkeeping saves the profile, the removed entry with it.
        QivUIAP::Instance().IapDone(m_QivOPSItemModel ? qiv::ToJsonText(*m_QivOPSItemModel) : std::string());
        Complete(done, true);
        return;
    }
    if (wasPending) Profile().Save();
    Complete(done, false);
}
