// Host callback texts ("code,message", one a line) through the bridge and the multicast, to the SDK's own
// subscribers after its start-up (time, push, deep links, purchases, per-code listeners, the bridge itself),
// with a purchase, a restore and a video waiting for their answers, and to subscribers that join and leave
// while a callback is delivered. A line starting with '>' goes the host's way, queued and
// delivered at the next frame; the others go straight to PlatformCallBack.
//
// The SDK's start-up does not depend on the input, so it runs once per process and again only after an
// input took away part of what it set up (a subscriber, a listener, the waiting purchase, restore or video),
// and every 2,000 inputs so that what one input leaves for the next stays bounded. The profile is put back
// as start-up left it before every input.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivDUserData.h"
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

namespace {

constexpr std::array<int, 9> kWatched = {1, 2, 275, 276, 1284, 1537, 1538, 2306, 261};
constexpr int kRebuildEvery = 2000;

struct StartUp {
    std::shared_ptr<qiv::ScriptedHost> host;
    QivGameSDK* bridge = nullptr;
    std::optional<QivDUserData> profile;
    std::size_t subscribers = 0;
    std::array<std::size_t, kWatched.size()> listeners{};
    int inputs = 0;

    void Run() {
        qivfuzz::Quiet();
        qivfuzz::Fresh();
        host = qiv::ScriptedHost::Install();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host->Answer(790, "1798016400");
        host->Answer(1281, "true");
        host->Answer(1283, "true");

        bridge = qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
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
        profile.emplace(QivDUserData::GetInstance());
        subscribers = QivGameSDK::CallBack.Count();
        Listeners(listeners);
        inputs = 0;
    }
    static void Listeners(std::array<std::size_t, kWatched.size()>& out) {
        for (std::size_t i = 0; i < kWatched.size(); ++i) out[i] = QivUCallback::Instance().ListenerCount(kWatched[i]);
    }
    // Whether everything start-up set up is still there as it left it.
    bool Intact() const {
        if (QivGameSDK::CallBack.Count() != subscribers) return false;
        std::array<std::size_t, kWatched.size()> now{};
        Listeners(now);
        return now == listeners;
    }
};

// Takes the target's own subscribers off again; false when that does not bring the list back.
bool Unsubscribe(std::size_t baseline) {
    while (QivGameSDK::CallBack.Count() > baseline) {
        const std::size_t before = QivGameSDK::CallBack.Count();
        for (auto handler : {&Counter, &Churn, &Clearer}) QivGameSDK::CallBack -= QivGameSDK::dgt_callback(handler);
        if (QivGameSDK::CallBack.Count() == before) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto started = [] {
        auto s = std::make_unique<StartUp>();
        s->Run();
        return s;
    }();
    StartUp& s = *started;
    if (++s.inputs > kRebuildEvery) s.Run();
    g_calls = 0;
    // The profile is copy-constructible only (its pending purchases are an ordered map).
    QivDUserData& profile = QivDUserData::GetInstance();
    std::destroy_at(&profile);
    std::construct_at(&profile, *s.profile);
    auto host = s.host;
    auto* bridge = s.bridge;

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
    if (!Unsubscribe(s.subscribers) || !s.Intact()) s.Run();
    return 0;
}
