/*
 * Sends numbered requests to the simulated phone host and checks both kinds of reply: the text
 * returned at once and the callbacks posted later. The fixture records callbacks while the engine
 * is stepped, so their order and spacing can be compared with the delay given to Install.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedPhoneHost.h"

using namespace qiv;

namespace {
class SimulatedPhoneHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both lists grow together, so at[i] is the engine time of received[i].
        Host::SetCallbackReceiver([this](const std::string& t) {
            received.push_back(t);
            at.push_back(Engine::Instance().clock().unscaledTime);
        });
    }
    std::vector<std::string> received;
    std::vector<double> at;
};
}  // namespace

TEST_F(SimulatedPhoneHostTest, AnswersTheProtocolPlausibly) {
    auto clock = FakeDeviceClock::Install();
    clock->SetUtcSeconds(1'700'000'000);
    // Four hours behind UTC: 1700000000 - 14400 = 1699985600, the answer expected for 791, while
    // 790 ignores the offset.
    clock->SetOffsetSeconds(-4 * 3600);
    Platform::SetAppVersion("2.3.4");
    SimulatedPhoneHost::Install();
    struct Case {
        int code;
        const char* text;
        const char* answer;
    };
    const std::vector<Case> cases = {
        {790, "", "1700000000"},
        {791, "", "1699985600"},
        {775, "", "2.3.4"},
        {1281, "nd_pass", "true"},
        {1283, "nd_video", "true"},
        {2304, "a0", "#DEFAULT#"},
        {2306, "a0", "#DEFAULT#"},
        {12288, "level", ""},
        {768, "OP_STRATEGY", ""},
        {792, "", ""},
        {0, "{\"IAP\":\"\"}", ""},
        {1024, "{\"event_id\":\"lvStart\"}", ""},
        {2305, "{\"KEY\":\"a0\"}", ""},
        {99999, "x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Host::Invoke(c.code, c.text), c.answer) << c.code;
    Engine::Instance().RunFrames(5);
    EXPECT_TRUE(received.empty());  // plain requests raise no callbacks
}

TEST_F(SimulatedPhoneHostTest, AdsShowThenSucceedAndPurchasesSucceedAfterADelay) {
    auto host = SimulatedPhoneHost::Install({false, 0.5f});
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(Host::Invoke(1284, "nd_video"), "");
    EXPECT_EQ(Host::Invoke(1537, "com.pack.coins1"), "");
    Engine::Instance().RunFor(0.3f);
    // Invoke has returned, but even the "show" callback waits for later.
    EXPECT_TRUE(received.empty());
    Engine::Instance().RunFor(1.0f);
    // The ad and the purchase overlap: the purchase result arrives between the ad's "show" and its
    // "success".
    EXPECT_EQ(received, (std::vector<std::string>{"273,nd_video", "1284,show", "1537,true", "274,nd_video",
                                                  "1284,success"}));
    ASSERT_EQ(at.size(), 5u);
    EXPECT_NEAR(at[1] - at[0], 0.0, 1e-9);
    // The gap is the 0.5 s passed to Install. One frame of 1/60 s is allowed on top, since time
    // advances in whole frames.
    EXPECT_NEAR(at[4] - at[1], 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(host->scheduled(), 0u);

    received.clear();
    Host::Invoke(1282, "nd_pass");
    Host::Invoke(1538, "");
    Engine::Instance().RunFor(1.5f);
    // Request 1282 brings no 273 or 274 callbacks, unlike 1284 above.
    EXPECT_EQ(received, (std::vector<std::string>{"1282,show", "1538,", "1282,success"}));
}

TEST_F(SimulatedPhoneHostTest, LinksSharingAndSignInAreOnlyLogged) {
    SimulatedPhoneHost::Install();
    LogCapture log;
    // The shell syntax in the link has to reach the log as plain text, unexpanded.
    EXPECT_EQ(Host::Invoke(520, "https://example.invalid/$(rm -rf ~)"), "");
    EXPECT_EQ(Host::Invoke(516, "{\"text\":\"hi\",\"img\":\"/tmp/shot.png\"}"), "");
    EXPECT_EQ(Host::Invoke(4096, ""), "");
    EXPECT_TRUE(log.Contains("link not opened (520) https://example.invalid/$(rm -rf ~)"));
    EXPECT_TRUE(log.Contains("share not sent (516)"));
    EXPECT_TRUE(log.Contains("sign-in"));
    Engine::Instance().RunFor(2.0f);
    EXPECT_TRUE(received.empty());
}

TEST_F(SimulatedPhoneHostTest, LoggedHostWritesRequestsAnswersAndCallbacks) {
    SimulatedPhoneHost::Install({true, 0.1f});
    LogCapture log;
    // Here 792 answers "true", where the default host answered with empty text.
    EXPECT_EQ(Host::Invoke(792, ""), "true");
    EXPECT_TRUE(log.Contains("host> 792 [] -> [true]"));
    Host::Invoke(1285, "nd_splash");
    Engine::Instance().RunFor(0.5f);
    EXPECT_TRUE(log.Contains("host< 1285,show"));
    EXPECT_TRUE(log.Contains("host< 1285,success"));
}

TEST_F(SimulatedPhoneHostTest, AReplacedHostPostsNothingMore) {
    SimulatedPhoneHost::Install();
    Host::Invoke(1284, "nd_video");
    // The host goes while its ad callbacks are still pending; the 2 s that follow give any
    // leftover time to show up.
    Host::Set(nullptr);
    Engine::Instance().RunFor(2.0f);
    EXPECT_TRUE(received.empty());
}
