/*
 * Checks the push module against a scripted host, in both directions. Requests go out as a numeric
 * code with text, and answers come back through QivGameSDK::CallBack under the same code, which
 * picks the waiting callback. One callback can wait per code and it is used up by its answer.
 * Arguments that are not acceptable stop a request before it reaches the host and are reported as
 * an error in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPush.h"

namespace {

class PushTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
    }
    // Writes name:message to got, which shows who was called, with what and in which order. The
    // callback holds the fixture's pointer, so it must not be called after the test has ended.
    QivOPush::CallbackHandle Record(const std::string& name) {
        return [this, name](const std::string& msg) { got.push_back(name + ":" + msg); };
    }
    std::shared_ptr<qiv::ScriptedHost> host;
    std::vector<std::string> got;
};

TEST_F(PushTest, AddNoticeChecksItsArgumentsBeforeSending) {
    struct Case {
        const char* id;
        const char* title;
        const char* body;
        int fireDate;
        const char* repeats;
        const char* error;  // null: sent
        const char* sentRepeats;
    };
    // Empty texts are refused first, then a fire time of 0 or less, then a repeat interval of 60
    // or less. That is why -5 with "true" gives the fire time error. The interval rule is strict,
    // 60 fails and 61 is sent, and it does not touch a single notice at 30.
    const Case cases[] = {
        {"", "t", "b", 100, "", " 参数不允许为空 ", nullptr},
        {"n", "", "b", 100, "", " 参数不允许为空 ", nullptr},
        {"n", "t", "", 100, "", " 参数不允许为空 ", nullptr},
        {"n", "t", "b", 0, "", " 通知时间应该大于0 ", nullptr},
        {"n", "t", "b", -5, "true", " 通知时间应该大于0 ", nullptr},
        {"n", "t", "b", 30, "true", " 循环通知间隔应该大于60s ", nullptr},
        {"n", "t", "b", 60, "true", " 循环通知间隔应该大于60s ", nullptr},
        {"n", "t", "b", 61, "true", nullptr, "true"},
        {"n", "t", "b", 30, "", nullptr, "false"},
        {"n", "t", "b", 30, "false", nullptr, "false"},
    };
    for (const auto& c : cases) {
        host->ClearCalls();
        qiv::LogCapture log;
        QivOPush::Instance().AddNotice(c.id, c.title, c.body, c.fireDate, c.repeats, Record("add"));
        if (c.error) {
            EXPECT_TRUE(host->calls().empty()) << c.error;
            // Must stop the test on failure, because the next lines index the first entry.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].first, qiv::LogLevel::Error);
            EXPECT_EQ(log.lines()[0].second, c.error);
            continue;
        }
        ASSERT_EQ(host->Count(2050), 1) << c.fireDate;
        qiv::Json sent = *qiv::ParseJson(host->Last(2050)->text);
        // The fire time travels as text like the other members, and an empty repeats is sent as
        // "false".
        qiv::Json expected = {{"noticeId", c.id},
                              {"title", c.title},
                              {"body", c.body},
                              {"fireDate", std::to_string(c.fireDate)},
                              {"repeats", c.sentRepeats}};
        EXPECT_EQ(sent, expected);
    }
}

TEST_F(PushTest, RequestsSendTheirCodesAndAnswersReachTheLatestCallbackOnce) {
    QivOPush& push = QivOPush::Instance();
    // Both requests are sent, but they share code 2048, so the second callback replaces the first.
    push.CheckNotice(Record("first"));
    push.CheckNotice(Record("second"));
    push.RequestPermission(Record("perm"));
    push.RemoveOneNotice("n1", Record("remove"));
    push.RemoveAllNotice();
    push.GoToSetting();
    EXPECT_EQ(host->Codes(), (std::vector<int>{2048, 2048, 2049, 2051, 2052, 2053}));
    EXPECT_EQ(host->Last(2051)->text, "n1");

    QivGameSDK::CallBack(2048, "true");
    // The callback was removed by the first answer, so this one reaches nobody. The same holds for
    // 2052, which was requested without a callback.
    QivGameSDK::CallBack(2048, "again");
    QivGameSDK::CallBack(2049, "denied");
    // An empty answer is still delivered, seen as "remove:" with nothing after it.
    QivGameSDK::CallBack(2051, "");
    QivGameSDK::CallBack(2052, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"second:true", "perm:denied", "remove:"}));
    EXPECT_TRUE(push.m_CallbackDic.empty());
}

TEST_F(PushTest, EmptyIdsAndMissingCallbacksKeepNothing) {
    QivOPush& push = QivOPush::Instance();
    qiv::LogCapture log;
    push.RemoveOneNotice("", Record("remove"));
    EXPECT_FALSE(host->Called(2051));
    EXPECT_TRUE(log.Contains(" 参数不允许为空 "));

    push.CheckNotice(Record("kept"));
    push.CheckNotice(nullptr);  // sent, but the waiting callback stays
    EXPECT_EQ(host->Count(2048), 2);
    QivGameSDK::CallBack(2048, "ok");
    EXPECT_EQ(got, std::vector<std::string>{"kept:ok"});
}

TEST_F(PushTest, ACallbackMayAskAgainFromInsideItsAnswer) {
    QivOPush& push = QivOPush::Instance();
    // The entry has to leave the dictionary before its callback runs. Removed afterwards, it would
    // take the callback registered inside with it, and the answer "b" would be lost.
    push.CheckNotice([&](const std::string& msg) {
        got.push_back("1:" + msg);
        push.CheckNotice(Record("2"));
    });
    QivGameSDK::CallBack(2048, "a");
    QivGameSDK::CallBack(2048, "b");
    EXPECT_EQ(got, (std::vector<std::string>{"1:a", "2:b"}));
}

}  // namespace
