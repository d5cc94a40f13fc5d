#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "sdk/QivCode.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivInternalCode.h"

namespace {

class DotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
        host->Answer(QivCode::ACCOUNT_GET_DATA, R"({"m_List_ResCount":[120,4,7]})");
        Qiv_LocalData::GetInstance();
        host->ClearCalls();
    }
    void TearDown() override {
        qiv::Host::Reset();
        qiv::Platform::Reset();
        qiv::Prefs::OpenInMemory();
    }

    // "event_id node type value lvplant" of each event sent.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& text : host->TextsOf(QivInternalCode::GA_EVENT)) {
            auto j = nlohmann::json::parse(text);
            out.push_back(j.value("event_id", "") + " " + j.value("node", "") + " " + j.value("type", "") +
                          " " + j.value("value", "") + " " + j.value("lvplant", ""));
        }
        return out;
    }

    std::shared_ptr<qiv::ScriptedHost> host;
};

}  // namespace

TEST_F(DotTest, ReportsCarryTheKindAndTheBalanceNow) {
    Dot::ResGet(E_ResType::Gem, 30, QivCResGetFrom::daily);
    Dot::ResUse(E_ResType::Hint, -1, QivCResUseTo::hint);
    Dot::ResGet(E_ResType::LuckyCard, 2, QivCResGetFrom::chestLevel);
    Dot::ResUse(E_ResType::End, -1, QivCResUseTo::hint);  // no analytics kind: no report
    Dot::ResGet(static_cast<E_ResType>(9), 1, QivCResGetFrom::iap);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"resGet daily coin 30 120", "resUse hint hint 1 4",
                                                "resGet chestLevel lucky 2 7"}));
    EXPECT_EQ(QivDEvent::GetResLastCount("coin"), 120);
}
