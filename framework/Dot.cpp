/*
 * Connects game code to the SDK and decides from the save record and the local clock when timed
 * offers apply. Purchases and videos raise an input mask first, then hand the SDK a completion
 * that lowers it and passes the result on. The offer pop-up maps an item's ID to a screen and
 * queues it. The aimer, daily prize and holiday checks keep no state here: they compare saved
 * fields with the present time on each call.
 */
#include "framework/Dot.h"

#include <cstdio>

#include "engine/platform/DeviceClock.h"
#include "framework/MainMenuServices.h"
#include "framework/PurchaseMask.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivUtil.h"

namespace {

using Mask = Canvas_Mask::E_MaskType;
using E_UIType = Qiv_UIHelper::E_UIType;

qiv::CivilTime LocalToday() {
    return qiv::DeviceClock::ToCivil(qiv::DeviceClock::LocalNowSeconds());
}

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

std::optional<QivCResType> Dot::GetResKind(E_ResType type) {
    switch (type) {
        case E_ResType::Gem:
            return QivCResType::coin;
        case E_ResType::Hint:
            return QivCResType::hint;
        case E_ResType::LuckyCard:
            return QivCResType::lucky;
        default:
            return std::nullopt;
    }
}

void Dot::ResGet(E_ResType type, int count, QivCResGetFrom reason) {
    std::optional<QivCResType> kind = GetResKind(type);
    if (!kind) return;
    // The balance is read at the moment of the call, so callers change the stock first and report
    // afterwards.
    QivDEvent::Instance().resGet(reason, *kind, count, Qiv_LocalData::GetInstance().GetResCount(type));
}

void Dot::ResUse(E_ResType type, int count, QivCResUseTo reason) {
    std::optional<QivCResType> kind = GetResKind(type);
    if (!kind) return;
    QivDEvent::Instance().resUse(reason, *kind, count, Qiv_LocalData::GetInstance().GetResCount(type));
}

void Dot::Pay(float price, Dgt_WatchVideoFunc callback) {
    if (!PurchaseMask::Raise()) {
        if (callback) callback(false);
        return;
    }
    // An exact float comparison: the literal 2.99 matches after conversion to float, but a price
    // reached by arithmetic may miss it and be bought as a consumable.
    const bool removeAds = price == 2.99f;
    QivGameSDK::IapBuy("", QivUtil::FloatToText(price), removeAds ? "inAppUnConsume" : "inApp",
                       [callback = std::move(callback)](bool ok) {
                           // The mask is lowered before the callback runs, so whatever the
                           // callback opens is not covered by this purchase's mask.
                           PurchaseMask::Lift();
                           if (ok) Qiv_LocalData::GetInstance().Save();
                           if (callback) callback(ok);
                           // The goods the buyer granted are stored at once.
                           if (ok) Qiv_LocalData::GetInstance().Save();
                       },
                       removeAds);
}

// The mask raised here comes down by one of two paths: the SDK's answer, or onCancel if the wait
// is cut short. A failed video never reaches the callback, so a caller must not wait for a false.
qiv::RoutineId Dot::IE_WatchVideo(Tool::Owner owner, QivCOPSNode node, Dgt_WatchVideoFunc callback) {
    Tool::SetCanClick(Mask::SDK, false);
    const std::string name(ToName(node));
    return Tool::IE_DelayTimeFunc(
        owner, 0.5f,
        [name, callback = std::move(callback)] {
            QivGameSDK::AdVideoShow(name, [callback](bool ok) {
                Tool::SetCanClick(Mask::SDK, true);
                if (ok && callback) callback(true);
            });
        },
        {.onCancel = [] { Tool::SetCanClick(Mask::SDK, true); }});
}

int Dot::GetDynamicStrategy(const std::string& node, std::shared_ptr<QivOPSItem>& item) {
    item = QivGameSDK::OPSGetItem(node);
    QivGameSDK::OPSActionShow(item);
    // An item without a model counts as no offer, yet it is still handed out through the
    // parameter.
    if (!item || !item->m_QivOPSItemModel) return 0;
    const std::string& id = item->m_QivOPSItemModel->ID;
    if (id == "pro_removeads") return 1;
    if (id == "pro_starter") return 2;
    if (id == "pro_valentines_day") return 3;
    return 0;
}

void Dot::OpenDynamicStrategyUI(const std::string& node) {
    UI_Main_Seam* menu = UI_Main_Seam::GetInstance();
    // Both screen checks come before GetDynamicStrategy because that call already reports the item
    // as shown.
    if (!menu || menu->GetSubUIType() != UI_Main_E_SubUIType::MapLevel) return;
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    if (ui.GetTopInUIType() != E_UIType::Main) return;
    std::shared_ptr<QivOPSItem> item;
    E_UIType popup = E_UIType::None;
    switch (GetDynamicStrategy(node, item)) {
        case 1:
            popup = E_UIType::RemoveAds;
            break;
        case 2:
            popup = E_UIType::StarterBundle;
            break;
        case 3:
            popup = E_UIType::Valentine;
            break;
        default:
            return;
    }
    ui.OpenCachePopup(popup, Qiv_Manager_UI::E_UIKinds::PopUi, {qiv::Value(item)});
}

void Dot::OpenDailyPrize() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    const qiv::CivilTime today = LocalToday();
    const std::vector<int>& last = data.m_DailyPrizeLastTime;
    // The saved date is year, month, day; a list with fewer than three entries counts as never
    // claimed.
    if (last.size() >= 3 && last[0] == today.year && last[1] == today.month && last[2] == today.day) return;
    if (data.m_Int_CurLevel > 7)
        Qiv_Manager_UI::GetInstance().OpenCachePopup(E_UIType::DailyReward, Qiv_Manager_UI::E_UIKinds::PopUi);
}

std::int64_t Dot::ConvertDateTimeToLong() {
    // Both terms carry the zone offset, so it cancels: at a constant UTC+8 each includes the same
    // 28800 s.
    return qiv::DeviceClock::LocalNowSeconds() - qiv::DeviceClock::LocalFromUtc(0);
}

std::int64_t Dot::GetAimerTime() {
    const std::int64_t left = Qiv_LocalData::GetInstance().m_Int_AimerEndTime - ConvertDateTimeToLong();
    // With an end time of 1000, now = 400 gives 600 and now = 1001 gives -1. Now = 200 would leave
    // 800, more than a full run, so a clock set back that far also reads as not running.
    return left >= 0 && left <= AIMER_SECONDS ? left : -1;
}

void Dot::UseAimer() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    data.m_Int_AimerCount -= 1;
    // Counted from now, not from the old end time: using an aimer while one runs restarts the 720
    // s and does not add to them.
    data.m_Int_AimerEndTime = ConvertDateTimeToLong() + AIMER_SECONDS;
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::UseAimer);
}

bool Dot::IsShowAimer() {
    return Qiv_LocalData::GetInstance().m_Int_CurLevel > 30;
}

bool Dot::ShowChristmasUI() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    if (data.m_Bool_IsBuyChristmas) return false;
    const qiv::CivilTime d = LocalToday();
    if (d.year > 2021) return false;
    // Within 2021 only January 1 to 11 passes; any date in an earlier year passes as well.
    if (d.year == 2021 && (d.month > 1 || d.day > 11)) return false;
    return data.GetCurLevel() > 14;
}

std::string Dot::GetChristmasEndTime() {
    const qiv::CivilTime d = LocalToday();
    if (d.year != 2021 || d.month != 1 || d.day != 11) return "";
    // Hours and minutes stop at 23 and 59 because the seconds carry the last full minute: 21:15:20
    // gives 02:44:40, and midnight gives 23:59:60.
    return TwoDigits(23 - d.hour) + ":" + TwoDigits(59 - d.minute) + ":" + TwoDigits(60 - d.second);
}
