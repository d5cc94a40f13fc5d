/*
 * Calls the QivUInvoke wrappers under different platforms and checks where the answer comes from.
 * In the editors a wrapper raises QivGameSDK::CallBack itself, before it returns. On Android it
 * passes a code and a text to the host, here a ScriptedHost that records calls and gives prepared
 * answers. On the other players the ad checks say no and no callback is raised.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivUCallback.h"
#include "sdk/QivUInvoke.h"

using qiv::RuntimePlatform;

namespace {

class Wrappers : public ::testing::Test {
  protected:
    void SetUp() override {
        host = qiv::ScriptedHost::Install();
        QivUCallback::Instance().Init();
    }
    // Records every multicast callback.
    void Watch() {
        // Subscribes to the multicast itself and not to the registry, so codes without a listener
        // are recorded too. Code 1282 with "show" becomes "1282,show".
        QivGameSDK::CallBack += QivGameSDK::dgt_callback(
            this, nullptr,
            [this](int type, const std::string& msg) { seen.push_back(std::to_string(type) + "," + msg); });
    }
    QivUInvoke& w() { return QivUInvoke::Instance(); }
    std::shared_ptr<qiv::ScriptedHost> host;
    std::vector<std::string> seen;
};

TEST_F(Wrappers, EditorAnswersReachListenersBeforeTheWrapperReturns) {
    qiv::Platform::Set(RuntimePlatform::WindowsEditor);
    Watch();
    std::vector<std::string> shown;
    QivUCallback::Instance().AddListener(1282, [&](const std::string& msg) {
        shown.push_back(msg);
        if (msg == "success") QivUCallback::Instance().RemoveListener(1282);
    });
    // Both messages have arrived when this returns: "show" leaves the listener in place and
    // "success" makes it remove its own code during the dispatch.
    w()._AdNgsShow("on_lvStart");
    EXPECT_EQ(shown, (std::vector<std::string>{"show", "success"}));
    EXPECT_FALSE(QivUCallback::Instance().HasListeners(1282));

    w()._AdVideoShow("nd_video");
    w()._AdSplashShow("nd_splash");
    w()._IapBuy("com.game.coins1");
    w()._IapRestore();
    // Watch was called before the first ad, so the list opens with the 1282 pair. A restore
    // carries an empty message, hence "1538," with nothing after the comma.
    EXPECT_EQ(seen, (std::vector<std::string>{"1282,show", "1282,success", "1284,show", "1284,success",
                                              "1285,show", "1285,success", "1537,true", "1538,"}));
    // The editors report an ad as present without asking the host, which has no answer prepared
    // here.
    EXPECT_TRUE(w()._HasNAd("x"));
    EXPECT_TRUE(w()._HasVideoAd("x"));
    w()._GaEvent(R"({"event_id":"lvStart"})");
    w()._GaAdjustEvent("tok");
    EXPECT_TRUE(host->calls().empty());  // nothing is sent in the editors
}

TEST_F(Wrappers, EditorAnswersNeedSubscribers) {
    qiv::Platform::Set(RuntimePlatform::OSXEditor);
    // Also drops the registry's own subscription from SetUp, so the multicast is really empty.
    QivGameSDK::CallBack.Clear();
    w()._AdVideoShow("nd_video");  // nobody listens: nothing happens, nothing fails
    w()._IapBuy("p");
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(Wrappers, OffTheEditorsEachWrapperSendsItsCode) {
    qiv::Platform::Set(RuntimePlatform::Android);
    // The two ad checks turn the host's text into a bool; different answers show that each one
    // reads its own code.
    host->Answer(QivInternalCode::AD_N_HAS, "true");
    host->Answer(QivInternalCode::AD_V_HAS, "false");
    Watch();
    struct Case {
        // Holds the whole call, so the rows for the ad checks can test the returned value as well.
        std::function<void()> call;
        int code;
        std::string text;
    };
    // The argument must reach the host unchanged, and a restore, which has no argument, sends an
    // empty text.
    const Case cases[] = {
        {[&] { w()._GaEvent("{\"event_id\":\"x\"}"); }, 1024, "{\"event_id\":\"x\"}"},
        {[&] { w()._GaAdjustEvent("tok"); }, 1026, "tok"},
        {[&] { EXPECT_TRUE(w()._HasNAd("on_lvStart")); }, 1281, "on_lvStart"},
        {[&] { EXPECT_FALSE(w()._HasVideoAd("nd_video")); }, 1283, "nd_video"},
        {[&] { w()._AdNgsShow("on_lvStart"); }, 1282, "on_lvStart"},
        {[&] { w()._AdVideoShow("nd_video"); }, 1284, "nd_video"},
        {[&] { w()._AdSplashShow("nd_splash"); }, 1285, "nd_splash"},
        {[&] { w()._IapBuy("com.game.coins1"); }, 1537, "com.game.coins1"},
        {[&] { w()._IapRestore(); }, 1538, ""},
        {[&] { w().GetOnlineConfig("_Config_QivO_NEW"); }, 768, "_Config_QivO_NEW"},
    };
    for (const auto& c : cases) {
        host->ClearCalls();
        c.call();
        // Exactly one call is required, and calls()[0] below needs it to exist.
        ASSERT_EQ(host->calls().size(), 1u) << c.code;
        EXPECT_EQ(host->calls()[0], (qiv::ScriptedHost::Call{c.code, c.text}));
    }
    EXPECT_TRUE(seen.empty());  // results come later, as host callbacks
}

TEST_F(Wrappers, PlayersWithoutAHostHaveNoAdsAndNoAnswers) {
    for (auto p : {RuntimePlatform::IPhonePlayer, RuntimePlatform::Other}) {
        qiv::Platform::Set(p);
        Watch();
        // Callers on these platforms get a plain false and must not wait for a callback after
        // showing an ad or buying.
        EXPECT_FALSE(w()._HasNAd("x"));
        EXPECT_FALSE(w()._HasVideoAd("x"));
        w()._AdVideoShow("x");
        w()._IapBuy("p");
        EXPECT_TRUE(seen.empty());
    }
}

TEST_F(Wrappers, OnlineValuesFallBackToTheDefault) {
    qiv::Platform::Set(RuntimePlatform::Android);
    // The configuration arrives as braced entries, so looking up "gap" gives the text "30".
    host->Answer(768, "{gap=30},{rate=0.25},{bad=x}");
    EXPECT_EQ(w().GetOnLineString("cfg", "gap", "d"), "30");
    EXPECT_EQ(w().GetOnLineString("cfg", "none", "d"), "d");
    // An empty configuration name or key gives the default, even though the host's answer does
    // hold "gap".
    EXPECT_EQ(w().GetOnLineString("", "gap", "d"), "d");
    EXPECT_EQ(w().GetOnLineString("cfg", "", "d"), "d");
    EXPECT_FLOAT_EQ(w().GetOnLineFloat("cfg", "rate", 1.0f), 0.25f);
    // "x" is present but is no number, so the result is the caller's 1.5 and not 0.
    EXPECT_FLOAT_EQ(w().GetOnLineFloat("cfg", "bad", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(w().GetOnLineFloat("cfg", "none", 2.0f), 2.0f);
    // The tagged log needs this answer to print, so the failed conversion can be seen in the
    // capture below.
    host->Answer(792, "true");
    qiv::LogCapture log;
    w().GetOnLineFloat("cfg", "bad", 1.5f);
    EXPECT_TRUE(log.Contains(" 无法转换！ "));
}

}  // namespace
