/*
 * Checks the bridge between the game and its host in both directions. Texts posted by the host
 * wait for the next frame, are split into a code and a message, and go to the subscribers of a
 * static multicast; calls the other way are routed by the current platform. The lifecycle tests
 * add a fake clock and show how pause, resume and focus events become callbacks and profile saves.
 * The multicast, platform and preferences are shared, so the tests depend on the order in which
 * they are set up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Host.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivCode.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivUCallback.h"

using qiv::RuntimePlatform;

namespace {

// The defaulted comparison lets whole vectors of received callbacks be checked at once, order
// included.
struct Received {
    int type;
    std::string msg;
    bool operator==(const Received&) const = default;
};

// A subscriber object whose handler records what it receives and may change the multicast meanwhile.
struct Listener {
    explicit Listener(std::string n, std::vector<std::string>* t = nullptr) : name(std::move(n)), trace(t) {}
    std::string name;
    std::vector<std::string>* trace = nullptr;
    std::vector<Received> got;
    std::function<void()> during;
    void OnHost(int type, const std::string& msg) {
        got.push_back({type, msg});
        if (trace) trace->push_back(name);
        if (during) {
            // The action runs from a copy, so it stays alive even if it replaces during while it
            // is running.
            auto fn = during;
            fn();
        }
    }
    // Every call builds a new handler, yet those bound to the same object and method compare
    // equal, so a.Handler() can be passed again to unsubscribe. It holds a plain pointer: the
    // listener has to outlive its deliveries.
    QivGameSDK::dgt_callback Handler() { return QivGameSDK::dgt_callback::Bind<&Listener::OnHost>(this); }
};

TEST(QivGameSDKTest, CallbackTextsSplitAtTheFirstComma) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, std::string>> expected;
    };
    // Only the first comma separates, so "259,true,x" keeps "true,x" as its message, and an empty
    // message is allowed. Spaces around the code are accepted, but a missing comma, an empty code
    // or stray letters reject the text. 2147483647 is the last code that fits; 2147483648 is
    // refused, not wrapped.
    const Case cases[] = {
        {"1284,success", std::make_pair(1284, std::string("success"))},
        {"272,", std::make_pair(272, std::string(""))},
        {"259,true,x", std::make_pair(259, std::string("true,x"))},
        {"0,", std::make_pair(0, std::string(""))},
        {"-5,a", std::make_pair(-5, std::string("a"))},
        {" 257 ,75", std::make_pair(257, std::string("75"))},
        {"2147483647,m", std::make_pair(2147483647, std::string("m"))},
        {"1284", std::nullopt},
        {"", std::nullopt},
        {"abc,x", std::nullopt},
        {",x", std::nullopt},
        {"12a,x", std::nullopt},
        {"2147483648,x", std::nullopt},
        {"99999999999999999999,x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(QivGameSDK::SplitCallback(c.text), c.expected) << c.text;
}

TEST(QivGameSDKTest, HostCallbacksReachSubscribersOnTheNextFrameAndMalformedOnesNoOne) {
    auto* bridge = qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    Listener a{"a"};
    QivGameSDK::CallBack += a.Handler();
    auto host = qiv::ScriptedHost::Install();
    host->PostRaw("1284,success");
    host->PostRaw("nocomma");
    host->PostRaw("abc,x");
    // 4294967296 is 2 to the power of 32 and would turn into code 0 if it were cut to 32 bits.
    host->PostRaw("4294967296,x");
    host->PostRaw("259,true,x");
    EXPECT_TRUE(a.got.empty());  // delivered at the start of a frame

    qiv::LogCapture log;
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(a.got, (std::vector<Received>{{1284, "success"}, {259, "true,x"}}));
    // The three are the text without a comma, the one with letters for a code and the one out of
    // range. The valid texts around them still arrive in order.
    EXPECT_EQ(log.Count("dropped"), 3);
    EXPECT_TRUE(bridge->gameObject()->dontDestroyOnLoad());
    EXPECT_EQ(QivGameSDK::GetInstance(), bridge);
}

TEST(QivGameSDKTest, MulticastKeepsOrderAndDuplicatesAndRemovesTheLastEqualEntry) {
    std::vector<std::string> trace;
    Listener a{"a", &trace}, b{"b", &trace};
    QivGameSDK::CallBack += a.Handler();
    QivGameSDK::CallBack += b.Handler();
    QivGameSDK::CallBack += a.Handler();
    QivGameSDK::CallBack(1, "");
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a"}));

    trace.clear();
    // From a, b, a this leaves a, b. Removing the first match instead would leave b, a, which the
    // trace would show.
    QivGameSDK::CallBack -= a.Handler();  // the last a goes
    QivGameSDK::CallBack(1, "");
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));

    // Carries the same name on purpose: equality rests on the object's identity, not on its
    // content.
    Listener other{"a", &trace};  // same method, another object: not equal
    QivGameSDK::CallBack -= other.Handler();
    EXPECT_EQ(QivGameSDK::CallBack.Count(), 2u);
    QivGameSDK::CallBack -= b.Handler();
    QivGameSDK::CallBack -= a.Handler();
    QivGameSDK::CallBack -= a.Handler();  // none left: nothing happens
    EXPECT_FALSE(QivGameSDK::CallBack.HasSubscribers());
}

TEST(QivGameSDKTest, DispatchWorksOnTheListAsItStoodWhenItBegan) {
    std::vector<std::string> trace;
    Listener a{"a", &trace}, b{"b", &trace}, c{"c", &trace}, late{"late", &trace};

    // Holds the expected trace of the dispatch during which the list changes, and of the one after
    // it.
    struct Case {
        const char* what;
        std::function<void()> duringA;
        std::vector<std::string> first, second;
    };
    // The first trace is a, b, c in all rows, because a running dispatch neither skips a handler
    // removed meanwhile nor calls one just added. The change shows only in the second trace; when
    // a removes c, for example, c is still called once and then gone.
    const Case cases[] = {
        {"a leaves itself", [&] { QivGameSDK::CallBack -= a.Handler(); }, {"a", "b", "c"}, {"b", "c"}},
        {"a removes c", [&] { QivGameSDK::CallBack -= c.Handler(); }, {"a", "b", "c"}, {"a", "b"}},
        {"a adds late",
         [&] { QivGameSDK::CallBack += late.Handler(); },
         {"a", "b", "c"},
         {"a", "b", "c", "late"}},
        {"a adds itself again",
         [&] { QivGameSDK::CallBack += a.Handler(); },
         {"a", "b", "c"},
         {"a", "b", "c", "a"}},
        {"a clears everyone",
         [&] {
             QivGameSDK::CallBack -= c.Handler();
             QivGameSDK::CallBack -= b.Handler();
             QivGameSDK::CallBack -= a.Handler();
         },
         {"a", "b", "c"},
         {}},
    };
    for (const auto& cs : cases) {
        // The previous case left its own changes in the static list, so each one starts again from
        // a, b, c.
        QivGameSDK::CallBack.Clear();
        QivGameSDK::CallBack += a.Handler();
        QivGameSDK::CallBack += b.Handler();
        QivGameSDK::CallBack += c.Handler();
        // Limits the change to the first dispatch, so the second one shows its effect and makes no
        // further change.
        bool once = true;
        a.during = [&] {
            if (once) cs.duringA();
            once = false;
        };
        trace.clear();
        QivGameSDK::CallBack(7, "m");
        EXPECT_EQ(trace, cs.first) << cs.what;
        trace.clear();
        QivGameSDK::CallBack(7, "m");
        EXPECT_EQ(trace, cs.second) << cs.what;
    }
}

TEST(QivGameSDKTest, StaticAndClosureHandlersCompareByIdentity) {
    // Static because a lambda that converts to a plain function pointer cannot capture. The
    // assignment below it restarts the count if the test is repeated in one process.
    static int calls = 0;
    calls = 0;
    auto fn = +[](int, const std::string&) { ++calls; };
    // Only the addresses of these two matter: they serve as the identity of the closure handler.
    int key = 0, owner = 0;
    QivGameSDK::CallBack += fn;
    QivGameSDK::CallBack +=
        QivGameSDK::dgt_callback(&owner, &key, [](int, const std::string&) { calls += 10; });
    // The plain function adds 1 and the closure adds 10, so 11 proves that each ran exactly once.
    QivGameSDK::CallBack(1, "");
    EXPECT_EQ(calls, 11);
    // Removal works with an empty function because the two addresses are compared and not the
    // callable.
    QivGameSDK::CallBack -= QivGameSDK::dgt_callback(&owner, &key, {});
    QivGameSDK::CallBack -= fn;
    EXPECT_EQ(QivGameSDK::CallBack.Count(), 0u);
}

TEST(QivGameSDKTest, InvokeIsRoutedByThePlatformOfEachCall) {
    auto host = qiv::ScriptedHost::Install();
    host->AnswerOthers("host answer");
    // VALUE is itself JSON text inside a string; a later get returns it unescaped as {"lv":3}.
    const std::string item = R"({"KEY":"a0","VALUE":"{\"lv\":3}"})";

    struct Case {
        RuntimePlatform platform;
        int code;
        std::string msg;
        std::string answer;
        bool reachesHost;
    };
    // The rows share one set of preferences and their order matters: the editor get before the set
    // finds nothing, the ones after it find the stored value. The iPhone row asks for the same key
    // and gets an empty answer, which shows that players do not read the editor's store.
    const std::vector<Case> cases = {
        {RuntimePlatform::Android, QivCode::ACCOUNT_GET_DATA, "a0", "host answer", true},
        {RuntimePlatform::Android, QivCode::UT_GET_UTC_TIME, "", "host answer", true},
        {RuntimePlatform::Android, 0, "init", "host answer", true},
        {RuntimePlatform::WindowsEditor, QivCode::ACCOUNT_GET_DATA, "a0", "", false},
        {RuntimePlatform::WindowsEditor, QivCode::ACCOUNT_SET_DATA, item, "", false},
        {RuntimePlatform::WindowsEditor, QivCode::ACCOUNT_GET_DATA, "a0", "{\"lv\":3}", false},
        {RuntimePlatform::OSXEditor, QivCode::ACCOUNT_GET_DATA, "a0", "{\"lv\":3}", false},
        {RuntimePlatform::OSXEditor, QivCode::ACCOUNT_GET_DATA, "missing", "", false},
        {RuntimePlatform::OSXEditor, QivCode::UT_GET_UTC_TIME, "", "", false},
        {RuntimePlatform::IPhonePlayer, QivCode::ACCOUNT_GET_DATA, "a0", "", false},
        {RuntimePlatform::IPhonePlayer, QivCode::ACCOUNT_SET_DATA, R"({"KEY":"b1","VALUE":"x"})", "", false},
        {RuntimePlatform::Other, QivCode::ACCOUNT_SET_DATA, R"({"KEY":"b1","VALUE":"x"})", "", false},
        {RuntimePlatform::Other, QivCode::UT_GET_UTC_TIME, "", "", false},
    };
    for (const auto& c : cases) {
        qiv::Platform::Set(c.platform);
        // The host is shared by all rows, so without this an earlier Android call with the same
        // code would count as reaching it.
        host->ClearCalls();
        EXPECT_EQ(QivGameSDK::Invoke(c.code, c.msg), c.answer)
            << qiv::Platform::Name(c.platform) << " " << c.code << " " << c.msg;
        EXPECT_EQ(host->Called(c.code), c.reachesHost) << qiv::Platform::Name(c.platform) << " " << c.code;
    }
    EXPECT_FALSE(qiv::Prefs::Instance().HasKey("b1"));  // players other than Android store nothing
}

TEST(QivGameSDKTest, EditorCloudSetIgnoresItemsThatAreNotRecords) {
    qiv::Platform::Set(RuntimePlatform::WindowsEditor);
    qiv::LogCapture log;
    EXPECT_EQ(QivGameSDK::Invoke(QivCode::ACCOUNT_SET_DATA, "not json"), "");
    // Valid JSON, but without a KEY there is nothing to store it under, so it is treated like
    // unreadable text.
    EXPECT_EQ(QivGameSDK::Invoke(QivCode::ACCOUNT_SET_DATA, R"({"VALUE":"x"})"), "");
    EXPECT_EQ(qiv::Prefs::Instance().size(), 0u);
    EXPECT_EQ(log.Count("nothing stored"), 2);
}

class BridgeLifecycle : public ::testing::Test {
  protected:
    // The fake clock is set before any event is sent, so pause times and the seconds away are
    // exact numbers.
    void SetUp() override {
        clock = qiv::FakeDeviceClock::Install();
        clock->SetUtcSeconds(1'700'000'000);
        bridge = qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
        QivGameSDK::CallBack += listener.Handler();
    }
    // The play counter as last written to the preferences (-1 before any save).
    int SavedPlays() const {
        // Reads the stored text and not the live profile, so a change that was never saved stays
        // invisible here.
        auto stored = qiv::ParseJson(qiv::Prefs::Instance().GetString(QivDUserData::STR_SAVE_KEY, ""));
        return stored ? stored->value("USER_I_TIMES_PLAY", -1) : -1;
    }
    // Changes memory only; the tests then watch which event writes it out.
    void SetPlays(int n) { QivDUserData::GetInstance().USER_I_TIMES_PLAY = n; }

    std::shared_ptr<qiv::FakeDeviceClock> clock;
    QivGameSDK* bridge = nullptr;
    Listener listener{"l"};
};

TEST_F(BridgeLifecycle, PauseThenResumeRaisesHomeThenTheSecondsAway) {
    auto& engine = qiv::Engine::Instance();
    engine.SendApplicationPause(false);  // a resume before any pause raises nothing
    EXPECT_TRUE(listener.got.empty());

    engine.SendApplicationPause(true);
    EXPECT_EQ(bridge->pauseTime, 1'700'000'000);
    clock->AdvanceSeconds(75);
    engine.SendApplicationPause(false);
    // Pausing sends 256 with an empty message; resuming sends 257 with the difference between
    // resume and pause time, 75 seconds here.
    EXPECT_EQ(listener.got, (std::vector<Received>{{256, ""}, {257, "75"}}));

    clock->AdvanceSeconds(5);  // a second resume measures from the same pause
    // The pause time is not cleared by a resume, so this one reports 75 + 5 = 80.
    engine.SendApplicationPause(false);
    EXPECT_EQ(listener.got.back(), (Received{257, "80"}));
}

TEST_F(BridgeLifecycle, ProfileIsSavedOnFocusLossAndOnHomeOnceTheRegistryListens) {
    auto& engine = qiv::Engine::Instance();
    SetPlays(1);
    engine.SendApplicationFocus(true);
    EXPECT_EQ(SavedPlays(), -1);
    engine.SendApplicationFocus(false);
    EXPECT_EQ(SavedPlays(), 1);

    SetPlays(2);
    // Saving on pause is done by the registry, so until Init the event reaches only the test's
    // listener and the stored count stays at 1.
    engine.SendApplicationPause(true);  // the registry is not joined to the multicast yet
    EXPECT_EQ(SavedPlays(), 1);
    QivUCallback::Instance().Init();
    engine.SendApplicationPause(true);
    EXPECT_EQ(SavedPlays(), 2);
    SetPlays(3);
    // Neither quitting nor gaining focus saves: the count of 3 stays in memory and the stored one
    // remains 2.
    engine.SendApplicationQuit();
    engine.SendApplicationFocus(true);
    EXPECT_EQ(SavedPlays(), 2);
}

TEST_F(BridgeLifecycle, DestroyedBridgeStopsReceivingHostCallbacks) {
    auto host = qiv::ScriptedHost::Install();
    qiv::GameObject::Destroy(bridge->gameObject());
    // The frame lets the destruction take effect before the bridge is looked up again.
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(QivGameSDK::GetInstance(), nullptr);
    host->Post(1284, "success");
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_TRUE(listener.got.empty());
    // With no bridge alive the frame leaves the posted text in the queue instead of dropping it.
    EXPECT_EQ(qiv::Host::PendingCallbacks(), 1u);  // kept for a new bridge
}

}  // namespace
