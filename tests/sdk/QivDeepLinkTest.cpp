/*
 * Checks how completed-task users are stored, merged, removed and reported to a listener, and what
 * the share calls send to the host. Users arrive by direct calls or as host reports sent through
 * the bridge's multicast, end up as one JSON list in the preferences, and are then announced if
 * the task is one of the two configured ids. Outgoing shares are read back from a scripted host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivDeepLink.h"
#include "sdk/QivGameSDK.h"

namespace {

using Users = std::vector<std::string>;

// Keeps a record per call, so tests can check the number and order of notifications as well as
// their content.
struct Listener : IDeepLink {
    std::vector<bool> shares;
    std::vector<Users> installs;
    std::vector<Users> levels;
    void Share(bool isSuccess) override { shares.push_back(isSuccess); }
    void A_TaskComplete_Instance(const Users& u) override { installs.push_back(u); }
    void A_TaskComplete_Level(const Users& u) override { levels.push_back(u); }
};

class DeepLinkTest : public ::testing::Test {
  protected:
    // The platform is set to Android because bridge calls reach the scripted host only there. The
    // task ids decide which listener method hears of a saved task.
    void SetUp() override {
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
        link = &QivDeepLink::Instance();
        listener = std::make_shared<Listener>();
        link->setListener(listener);
        link->TASK_INSTALL = "install";
        link->TASK_LEVEL = "level";
    }
    // Reads the stored list and not the module's memory. The marker tells a task without an entry
    // from one whose user list is empty.
    static Users UsersOf(const std::string& task) {
        for (const auto& e : QivDeepLink::LoadUsers().list)
            if (e.task_id == task) return e.cpt_users;
        return {"<absent>"};
    }
    std::shared_ptr<qiv::ScriptedHost> host;
    QivDeepLink* link = nullptr;
    // The fixture owns the listener; the module does not keep it alive, which the test with a gone
    // listener relies on.
    std::shared_ptr<Listener> listener;
};

TEST_F(DeepLinkTest, SavedUsersMergeInOrderWithoutRepeats) {
    link->SaveCompleteUser("install", {"u1", "u2"});
    link->SaveCompleteUser("install", {"u2", "u3"});
    link->SaveCompleteUser("other", {"x"});
    EXPECT_EQ(UsersOf("install"), (Users{"u1", "u2", "u3"}));
    EXPECT_EQ(UsersOf("other"), Users{"x"});
    EXPECT_EQ(qiv::Prefs::Instance().GetString("Storage_users", ""),
              R"({"list":[{"task_id":"install","cpt_users":["u1","u2","u3"]},)"
              R"({"task_id":"other","cpt_users":["x"]}]})");
    // The listener hears of its two tasks only, with every user of the task.
    EXPECT_EQ(listener->installs, (std::vector<Users>{{"u1", "u2"}, {"u1", "u2", "u3"}}));
    EXPECT_TRUE(listener->levels.empty());
    link->SaveCompleteUser("level", {"v"});
    EXPECT_EQ(listener->levels, std::vector<Users>{{"v"}});
}

TEST_F(DeepLinkTest, UpdateRemovesGivenUsersOfAStoredTaskOnly) {
    link->SaveCompleteUser("level", {"a", "b", "c", "b"});
    // "b" was given twice and none of it may remain; "z" was never stored and changes nothing.
    link->A_UpdateCompleteUser("level", {"b", "z"});
    EXPECT_EQ(UsersOf("level"), (Users{"a", "c"}));
    std::string before = qiv::Prefs::Instance().GetString("Storage_users", "");
    qiv::LogCapture log;
    // An unknown task has to leave the stored text identical and create no entry for itself.
    link->A_UpdateCompleteUser("missing", {"a"});
    EXPECT_EQ(qiv::Prefs::Instance().GetString("Storage_users", ""), before);
    EXPECT_FALSE(log.Contains("更新完成用户"));
}

TEST_F(DeepLinkTest, TestModeLogsTheStoredList) {
    qiv::LogCapture log;
    // Test mode is on without being set here, so the first save logs the list.
    link->SaveCompleteUser("install", {"u1"});
    EXPECT_TRUE(log.Contains(" A - 保存用户数据 = {\"list\""));
    link->isTest = false;
    // Without clearing, the line from the first save would still be found by the check below.
    log.Clear();
    link->SaveCompleteUser("install", {"u2"});
    EXPECT_FALSE(log.Contains("保存用户数据"));
}

TEST_F(DeepLinkTest, HostReportsReachTheModuleThroughTheBridge) {
    QivGameSDK::CallBack(5635, R"({"code":"200","task_id":"install","config":{"cpt_users":["p","q"]}})");
    // Only the report with code "200" counts: "r" from the "500" report does not appear among the
    // stored users.
    QivGameSDK::CallBack(5635, R"({"code":"500","task_id":"install","config":{"cpt_users":["r"]}})");
    {
        qiv::LogCapture log;
        QivGameSDK::CallBack(5635, "not json");
        EXPECT_TRUE(log.Contains("task status is not a record"));
    }
    EXPECT_EQ(UsersOf("install"), (Users{"p", "q"}));
    QivGameSDK::CallBack(516, "true");
    // For code 516 any text but "true" seen here means failure. Code 517 is not a share result, so
    // three calls leave two records.
    QivGameSDK::CallBack(516, "");
    QivGameSDK::CallBack(517, "true");
    EXPECT_EQ(listener->shares, (std::vector<bool>{true, false}));
}

TEST_F(DeepLinkTest, UnsetTaskIdsAndAGoneListenerCompleteNothing) {
    link->TASK_INSTALL.clear();
    link->TASK_LEVEL.clear();
    // The empty task id equals both cleared settings. The module has to treat an empty setting as
    // unset, or this save would notify the listener twice.
    link->SaveCompleteUser("", {"u"});
    EXPECT_TRUE(listener->installs.empty());
    EXPECT_TRUE(listener->levels.empty());
    // Drops the last owner while the module still has its registration; the next save must cope
    // with that.
    listener.reset();
    link->SaveCompleteUser("", {"w"});  // no listener left: stored only
    EXPECT_EQ(UsersOf(""), (Users{"u", "w"}));
}

TEST_F(DeepLinkTest, UnreadableStoredListsStartAfresh) {
    qiv::Prefs::Instance().SetString("Storage_users", "{oops");
    qiv::LogCapture log;
    link->SaveCompleteUser("install", {"u1"});
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_EQ(UsersOf("install"), Users{"u1"});
    // This one is valid JSON but has no list. It also starts afresh, so only u2 is there
    // afterwards.
    qiv::Prefs::Instance().SetString("Storage_users", R"({"other":1})");
    link->SaveCompleteUser("install", {"u2"});
    EXPECT_EQ(UsersOf("install"), Users{"u2"});
}

TEST_F(DeepLinkTest, SharesSendTheirPayloads) {
    link->Share("hello");
    link->DLShare("t", "https://x", "install");
    // Stops the test here if a call is missing, since the lines below index both entries.
    ASSERT_EQ(host->calls().size(), 2u);
    qiv::Json share = *qiv::ParseJson(host->calls()[0].text);
    EXPECT_EQ(host->calls()[0].code, 516);
    EXPECT_EQ(share, qiv::Json::parse(R"({"text":"hello","img":""})"));
    EXPECT_EQ(host->calls()[1].code, 5634);
    EXPECT_EQ(*qiv::ParseJson(host->calls()[1].text),
              qiv::Json::parse(R"({"text":"t","url":"https://x","task_id":"install"})"));
}

}  // namespace
