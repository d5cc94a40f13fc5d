#pragma once
// The offer pop-ups on the start scene from their shipped templates, the SDK on a scripted Android phone
// with the shipped strategy, the host's UTC clock set by the test. Offers are strategy items made from the
// shipped rows (changed by the test as it needs); purchases are answered by the test.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Assets.h"
#include "engine/platform/Prefs.h"
#include "sdk/QivCode.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivOPStrategy.h"
#include "support/RewardHarness.h"

namespace qiv::test {

struct OfferHarness : RewardHarness {
    static constexpr std::int64_t kNow = 1800000000;  // 2027-01-15
    std::int64_t now = kNow;

    explicit OfferHarness(Qiv_LocalData record = MenuHarness::NewRecord()) : RewardHarness(std::move(record)) {
        SetNow(kNow);
        GameObject* listener = GameObject::Create("OfferEventLog");
        const std::pair<E_EventId, const char*> logged[] = {
            {E_EventId::BuyStarterPackSuccess, "BuyStarterPackSuccess"},
            {E_EventId::BuyRemoveAdsSuccess, "BuyRemoveAdsSuccess"},
            {E_EventId::BuyChristmasSuccess, "BuyChristmasSuccess"},
            {E_EventId::SaleUpdate, "SaleUpdate"}};
        for (auto [id, name] : logged)
            Qiv_Manager_Event::GetInstance().Register(id, listener, [this, name = std::string(name)](const ValueList&) {
                // With the coin balance at that moment: the order against the grants shows.
                events.push_back(name + " @" + std::to_string(h.Data().GetResCount(E_ResType::Gem)));
            });
    }

    void SetNow(std::int64_t t) {
        now = t;
        host->Answer(QivCode::UT_GET_UTC_TIME, std::to_string(t));
    }
    // One second of the clock and its tick.
    void Tick(std::int64_t seconds = 1) {
        SetNow(now + seconds);
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::SecondUpdate);
        h.Frames(1);
    }

    // The shipped row of that id, with its window starting now (changes applied first).
    std::shared_ptr<QivOPSItem> Item(const std::string& id, const std::string& node = "ps_map",
                                     const std::function<void(QivOPSItemModel&)>& change = {}) {
        auto model = std::make_shared<QivOPSItemModel>();
        const nlohmann::json doc =
            nlohmann::json::parse(Assets::LoadText(QivOPStrategy::PACKAGED_PATH).value_or("{}"));
        for (const auto& row : doc["OPSITEMLIST"])
            if (row.value("ID", "") == id) qiv::FromJsonText(row.dump(), *model);
        if (change) change(*model);
        auto item = std::make_shared<QivOPSItem>(node, model);
        item->InitOPSEffectiveTime();
        return item;
    }

    void Open(E_UIType type, const std::shared_ptr<QivOPSItem>& item, E_UIKinds kind = E_UIKinds::PopUi) {
        h.Manager().OpenUI(type, kind, {Value(item)});
        h.Run(0.6f);
    }
    // Answers the pending store purchase.
    void AnswerPurchase(const char* answer) {
        host->Post(QivInternalCode::IAP_BUY, answer);
        h.Frames(2);
    }
    static nlohmann::json Stored(const char* field) {
        return nlohmann::json::parse(Prefs::Instance().GetString("a0"))[field];
    }
    GameObject* Root(E_UIType type) { return h.Manager().GetComponentUI(type)->gameObject(); }
};

}  // namespace qiv::test
