// The strategy document as the host's online configuration (the answer to code 768), loaded the way the SDK
// starts, then decisions asked for its own nodes and for a few fixed ones, the first chosen items shown and
// clicked with the host's answers, and the document's look-ups.
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSNode.h"
#include "sdk/QivOPStrategy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qivfuzz::Round round;
    qiv::Platform::Set(qiv::RuntimePlatform::Android);
    auto clock = qiv::FakeDeviceClock::Install();
    clock->SetUtcSeconds(1798016400);
    auto host = qiv::ScriptedHost::Install();
    host->Answer(768, std::string(qivfuzz::Text(data, size)));
    host->Answer(790, "1798016400");
    host->Answer(792, "true");
    host->Answer(1281, "true");
    host->Answer(1283, "true");

    QivOPStrategy& strategy = QivOPStrategy::Instance();
    strategy.Init();

    std::set<std::string> nodes{"nd_resume", "nd_home", ""};
    for (const QivOPSNodeModel& rule : strategy.GetNode()) {
        QIV_FUZZ_CHECK(rule.NODE.find(',') == std::string::npos);
        if (nodes.size() < 12) nodes.insert(rule.NODE);
    }
    int shown = 0;
    for (const std::string& node : nodes) {
        for (const char* style : {"", "ngs", "iap"}) {
            auto item = QivOPSNode().GetOPSItem(node, style);
            if (!item) continue;
            item->GetItems();
            item->GetInfos();
            item->GetEndTime();
            if (shown < 4) {
                ++shown;
                item->ActionShow();
                item->ActionClick([](bool) {});
            }
        }
        strategy.GetOPSNodeByName(node);
    }
    for (const QivOPSItemModel& item : strategy.GetItemList()) strategy.GetOPSItemByName(item.ID);
    for (const QivOIapModel& iap : strategy.GetIAPList()) {
        strategy.GetBuyID(iap.TYPE, iap.PRICE);
        strategy.GetIapModel(iap.ANDROID);
    }
    strategy.GetIaps();
    // The host's answers to what was shown and clicked.
    for (const char* answer : {"1282,show", "1282,click", "1284,success", "1537,true", "1538,a.first|i.sub"})
        QivGameSDK::DispatchCallbackText(answer);
    QivOPSNode().ResetEffectiveTime();
    return 0;
}
