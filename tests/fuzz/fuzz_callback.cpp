// Host callback texts ("code,message", one a line) through the bridge and the multicast, to the SDK's own
// subscribers after its start-up (time, push, deep links, purchases, per-code listeners, the bridge itself),
// with a purchase, a restore and a video waiting for their answers, and to subscribers that join and leave
// while a callback is delivered. A line starting with '>' goes the host's way, queued and
// delivered at the next frame; the others go straight to PlatformCallBack.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivDeepLink.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPush.h"
#include "sdk/QivUCallback.h"
#include "sdk/QivUTime.h"

namespace {

int g_calls = 0;

void Counter(int, const std::string&) {
    ++g_calls;
}
// Leaves on odd codes and brings the counter in on even ones, while the multicast is delivering.
void Churn(int type, const std::string&) {
    if (type % 2)
        QivGameSDK::CallBack -= QivGameSDK::dgt_callback(&Churn);
    else
        QivGameSDK::CallBack += QivGameSDK::dgt_callback(&Counter);
}
// Empties the list from inside a delivery.
void Clearer(int type, const std::string&) {
    if (type == 3) QivGameSDK::CallBack.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qivfuzz::Round round;
    g_calls = 0;
    auto host = qiv::ScriptedHost::Install();
    qiv::Platform::Set(qiv::RuntimePlatform::Android);
    host->Answer(790, "1798016400");
    host->Answer(1281, "true");
    host->Answer(1283, "true");

    auto* bridge = qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    QivGameSDK::Init("a0", "");
    QivGameSDK::IapBuy("", "1.99", "inApp", [](bool) { ++g_calls; }, false);
    QivGameSDK::IapRestore();
    QivGameSDK::AdVideoShow("v_lvChest", [](bool) { ++g_calls; });
    QivUTime::Instance();
    QivDeepLink::Instance();
    QivOPush::Instance().CheckNotice([](const std::string&) { ++g_calls; });
    QivOPush::Instance().RequestPermission([](const std::string&) { ++g_calls; });
    QivUCallback::Instance().Init();
    for (int code : {1, 2, 275, 276, 1284, 2306}) {
        QivUCallback::Instance().AddListener(code, [code](const std::string& msg) {
            if (msg == "remove") QivUCallback::Instance().RemoveListener(code);
        });
    }
    QivGameSDK::CallBack += QivGameSDK::dgt_callback(&Churn);
    QivGameSDK::CallBack += QivGameSDK::dgt_callback(&Clearer);
    QivGameSDK::CallBack += QivGameSDK::dgt_callback(&Counter);

    for (const std::string& line : qivfuzz::Lines(qivfuzz::Text(data, size))) {
        if (auto parsed = QivGameSDK::SplitCallback(line)) {
            QIV_FUZZ_CHECK(std::to_string(parsed->first).size() <= line.size());
            QIV_FUZZ_CHECK(line.size() - line.find(',') - 1 == parsed->second.size());
        }
        if (!line.empty() && line[0] == '>') {
            host->PostRaw(line.substr(1));
            qiv::Engine::Instance().RunFrames(1);
        } else {
            bridge->PlatformCallBack(line);
        }
    }
    QivGameSDK::DispatchCallbackText(std::string(qivfuzz::Text(data, size)));
    return 0;
}
