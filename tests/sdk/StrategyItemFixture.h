#pragma once
// An Android player with a scripted host (ads ready, network time), a small strategy document, fresh
// preferences, the bridge object and the callback registry joined to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivOPStrategy.h"
#include "sdk/QivOPersona.h"
#include "sdk/QivUCallback.h"
#include "sdk/QivUIAP.h"

namespace strategy_items {

constexpr std::int64_t kWed0900 = 1798016400;  // Wednesday 2026-12-23 09:00 UTC
constexpr std::int64_t kMon1000 = 1797847200;  // Monday 2026-12-21 10:00 UTC

constexpr const char* kDocument = R"json({
  "IAPLIST": [
    {"TYPE":"inApp","PRICE":"4.99","ANDROID":"com.qiv.pro499","IOS":"ios.pro499","RESTORE_ITEM":""},
    {"TYPE":"inApp","PRICE":"9.99","ANDROID":"","IOS":"ios.pro999","RESTORE_ITEM":""},
    {"TYPE":"inApp","PRICE":"1.99","ANDROID":"com.qiv.piggy199","IOS":"ios.piggy199","RESTORE_ITEM":""}
  ],
  "OPSITEMLIST": [
    {"ID":"ngs_a","STYLE":"ngs"},
    {"ID":"v_a","STYLE":"video","LOOP_TYPE":"NoCD"},
    {"ID":"pro_a","STYLE":"promotion","TYPE":"inApp","PRICE":"4.99","LOOP_TYPE":"Normal","TIME":"3600",
     "TIME_LOOP":"86400","TAG":"{ACTION_BUY=1},{SHOW_BUY=1}",
     "ITEM":"{coin=500},{removeAdsStatus=1},{subStatus=2}","INFO":"{coin_add=5},{coin_max=900}"},
    {"ID":"pro_noid","STYLE":"promotion","TYPE":"inApp","PRICE":"9.99"},
    {"ID":"piggy_a","STYLE":"piggyBank","TYPE":"inApp","PRICE":"1.99","LOOP_TYPE":"Normal","TIME":"600",
     "TIME_LOOP":"7200"},
    {"ID":"sub_month","STYLE":"promotion","ITEM":"{subStatus=2},{removeAdsStatus=1}"}
  ]
})json";

class StrategyItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        clock = qiv::FakeDeviceClock::Install();
        host = qiv::ScriptedHost::Install();
        SetNow(kWed0900);
        host->Answer(792, "true");  // the tagged log prints
        host->AnswerWith(790, [this](const std::string&) { return std::to_string(utc); });
        host->AnswerWith(1281, [this](const std::string&) { return ngsReady ? "true" : ""; });
        StartRun();
    }
    void TearDown() override {
        qiv::Host::Reset();
        qiv::DeviceClock::Reset();
        qiv::Platform::Reset();
        qiv::Prefs::OpenInMemory();
    }

    // What SDK start-up does for these tests: bridge, registry, strategy, purchase listeners.
    static void StartRun() {
        qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
        QivUCallback::Instance().Init();
        ASSERT_TRUE(QivOPStrategy::Instance().Load(kDocument));
        QivUIAP::Instance().Init();
    }
    // A new run of the app: engine and profile start afresh; preferences stay.
    static void Restart() {
        qiv::Engine::Reset();
        StartRun();
    }
    // A new install: preferences are emptied as well.
    static void Fresh() {
        qiv::Prefs::OpenInMemory();
        Restart();
    }

    void SetNow(std::int64_t seconds) {
        utc = seconds;
        clock->SetUtcSeconds(seconds);
    }
    static QivDUserData& Profile() { return QivDUserData::GetInstance(); }
    // The profile as last written to the preferences.
    static QivDUserData Stored() {
        auto parsed = QivDUserData::Parse(qiv::Prefs::Instance().GetString(QivDUserData::STR_SAVE_KEY, ""));
        return parsed ? *parsed : QivDUserData();
    }
    static std::shared_ptr<QivOPSItem> Item(const std::string& node, const std::string& id) {
        auto row = QivOPStrategy::Instance().GetOPSItemByName(id);
        EXPECT_TRUE(row) << id;
        return std::make_shared<QivOPSItem>(node, row);
    }
    static int Hits(const std::string& node) {
        auto& dic = QivOPersona::Instance().m_QivOCalculationDic;
        auto it = dic.find(node);
        return it == dic.end() ? 0 : it->second.hitTimes;
    }
    // Host callbacks arrive at the next frame.
    void Answer(int code, const std::string& msg) {
        host->Post(code, msg);
        qiv::Engine::Instance().RunFrames(1);
    }
    // The analytics events sent so far with this id, parsed.
    std::vector<nlohmann::json> Events(const std::string& eventId) const {
        std::vector<nlohmann::json> out;
        for (const auto& text : host->TextsOf(QivInternalCode::GA_EVENT)) {
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_object() && j.value("event_id", "") == eventId) out.push_back(j);
        }
        return out;
    }
    // ops_type|ops_id|node of an OPS event.
    static std::string Ops(const nlohmann::json& e) {
        return e.value("ops_type", "?") + "|" + e.value("ops_id", "?") + "|" + e.value("node", "?");
    }

    std::shared_ptr<qiv::FakeDeviceClock> clock;
    std::shared_ptr<qiv::ScriptedHost> host;
    std::int64_t utc = 0;
    bool ngsReady = true;
};

// Records the completions of a click.
struct Completions {
    std::vector<bool> got;
    DelegateActionClick Callback() {
        return [this](bool ok) { got.push_back(ok); };
    }
};

}  // namespace strategy_items
