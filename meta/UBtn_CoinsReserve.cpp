/*
 * Shows a coin reserve on a button and animates coins flying into it. InitData fetches the
 * strategy item, which sets both visibility and maxCoin; PlayGetCoinAnimation relies on that
 * maximum, so InitData has to run before it. The tap hands the fetched item on to the pop-up.
 */
#include "meta/UBtn_CoinsReserve.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Display.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivUtil.h"

QIV_REGISTER_COMPONENT(UBtn_CoinsReserve)

namespace {

// Reads a whole number from the item's infos; absent infos or an absent key give 0. For coin_max,
// 0 means that a count of 0 or more already shows as full.
int InfoInt(const QivOPSItem& item, const char* key) {
    const QivUtil::StrDic infos = item.GetInfos().value_or(QivUtil::StrDic{});
    auto it = infos.find(key);
    return it == infos.end() ? 0 : QivUtil::ParseInt(it->second);
}

}  // namespace

void UBtn_CoinsReserve::InitData(int count) {
    qivOPSItem = QivGameSDK::OPSGetItem("ps_piggy");
    QivGameSDK::OPSActionShow(qivOPSItem);
    if (!qivOPSItem) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    maxCoin = InfoInt(*qivOPSItem, "coin_max");
    const bool full = count >= maxCoin;
    if (qiv::GameObject* coin = smallCoinIcon.get()) coin->SetActive(!full);
    qiv::Text* label = coinCountTxMP.get();
    if (label) label->SetText(full ? "FULL" : std::to_string(count));
    qiv::GameObject* holder = label ? label->gameObject()->parent() : nullptr;
    if (auto* animator = holder ? holder->GetComponent<qiv::Animator>() : nullptr) animator->SetEnabled(full);
}

void UBtn_CoinsReserve::PlayGetCoinAnimation(qiv::Vec3 startPosition, int addCount, std::function<void()> func) {
    const int reserve = Qiv_LocalData::GetInstance().coinsReserveCount;
    // The saved reserve already includes addCount, so the difference is the amount before the win.
    // With a maximum of 1000 and 50 coins added, a reserve of 1050 was full before and skips the
    // flight, while 1020 starts from 970 and flies.
    if (reserve - addCount >= maxCoin) {
        if (func) func();
        return;
    }
    InitData(reserve - addCount);
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    qiv::GameObject* coin = fm ? fm->m_Prefab_Coin.get() : nullptr;
    qiv::WeakRef<UBtn_CoinsReserve> self(this);
    // The button may be destroyed before the coins land, so it is held weakly, and func runs
    // either way. The count is read from the save again to end on the current value.
    auto done = [self, func = std::move(func)] {
        if (UBtn_CoinsReserve* button = self.get()) button->InitData(Qiv_LocalData::GetInstance().coinsReserveCount);
        if (func) func();
    };
    StartRoutine(Tool_Display::PlayFlyCoinByCoinsReserve(10, coin, startPosition, transform().position(), &transform(),
                                                         coinCountTxMP.get(), addCount, std::move(done), 7.0f,
                                                         0.045f));
}

void UBtn_CoinsReserve::OnClick_OpenCoinsReserve() {
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::CoinsReserve, Qiv_Manager_UI::E_UIKinds::PopUi,
                                         {qiv::Value(qivOPSItem)});
}
