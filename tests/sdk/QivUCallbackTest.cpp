/*
 * Raises QivGameSDK::CallBack with a code and a message and compares what the listeners held by
 * QivUCallback recorded. Init joins the registry to that multicast, so a raise reaches the
 * listeners only after it. The cases fix call order, removal by code, changes made inside a
 * running dispatch and the single join.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/QivGameSDK.h"
#include "sdk/QivUCallback.h"

namespace {

class Registry : public ::testing::Test {
  protected:
    void SetUp() override { QivUCallback::Instance().Init(); }
    QivUCallback& reg() { return QivUCallback::Instance(); }
    // A listener that notes its name and message.
    QivCallbackHandle Note(std::string name) {
        // The name is copied into the handle, but calls is reached through this, so a handle must
        // not run after its fixture is gone.
        return [this, name](const std::string& msg) { calls.push_back(name + ":" + msg); };
    }
    std::vector<std::string> calls;
};

TEST_F(Registry, ListenersOfACodeAreCalledInOrderAndRemovedTogether) {
    reg().AddListener(1284, Note("a"));
    reg().AddListener(1284, Note("b"));
    // An equal listener is a separate entry: it is neither merged with the first "a" nor moved, so
    // it answers again after "b".
    reg().AddListener(1284, Note("a"));
    reg().AddListener(1282, Note("other"));
    QivGameSDK::CallBack(1284, "show");
    QivGameSDK::CallBack(999, "nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:show", "b:show", "a:show"}));

    reg().RemoveListener(1284);
    reg().RemoveListener(5);  // a code without listeners
    calls.clear();
    QivGameSDK::CallBack(1284, "success");
    QivGameSDK::CallBack(1282, "success");
    EXPECT_EQ(calls, (std::vector<std::string>{"other:success"}));
}

TEST_F(Registry, MutationDuringDispatch) {
    struct Case {
        const char* what;
        std::function<void()> during;  // run by the first listener, once
        // Calls expected from the first and from the second dispatch of the same code.
        std::vector<std::string> first, second;
    };
    const Case cases[] = {
        {"removal of the code keeps the rest of the list",
         [&] { reg().RemoveListener(7); },
         {"first:m", "b:m"},
         {}},
        {"adding to the same code is called in the same dispatch",
         [&] { reg().AddListener(7, Note("new")); },
         {"first:m", "b:m", "new:m"},
         {"first:m", "b:m", "new:m"}},
        {"adding after removal starts a new list for the next callback",
         [&] {
             // The running dispatch stays on the removed list, so "b" is still called and "new" is
             // not; the next raise finds "new" alone.
             reg().RemoveListener(7);
             reg().AddListener(7, Note("new"));
         },
         {"first:m", "b:m"},
         {"new:m"}},
    };
    for (const auto& c : cases) {
        reg().RemoveListener(7);
        bool once = true;
        // This listener refers to the pass's own once and c, so code 7 is cleared at the top of
        // the next pass before it is raised again.
        reg().AddListener(7, [&](const std::string& msg) {
            calls.push_back("first:" + msg);
            if (once) {
                once = false;
                c.during();
            }
        });
        reg().AddListener(7, Note("b"));
        calls.clear();
        QivGameSDK::CallBack(7, "m");
        EXPECT_EQ(calls, c.first) << c.what;
        calls.clear();
        QivGameSDK::CallBack(7, "m");
        EXPECT_EQ(calls, c.second) << c.what;
    }
}

TEST_F(Registry, TwoPurchaseListenersAreBothAnsweredByOneTrue) {
    std::vector<std::string> results;
    for (const char* who : {"first", "second"}) {
        reg().AddListener(1537, [&, who](const std::string& msg) {
            results.push_back(std::string(who) + ":" + msg);
            reg().RemoveListener(1537);  // each purchase listener removes its code on its first call
        });
    }
    // The first listener removes the code while both are being served, yet the second still gets
    // this message. The next raise finds an empty code, so results stays at two entries.
    QivGameSDK::CallBack(1537, "true");
    QivGameSDK::CallBack(1537, "true");
    EXPECT_EQ(results, (std::vector<std::string>{"first:true", "second:true"}));
    EXPECT_FALSE(reg().HasListeners(1537));
}

// Needs a registry that has not joined yet, which the fixture's SetUp would already have done.
TEST(QivUCallbackTest, ListenersAddedBeforeInitAreServedOnceJoined) {
    int calls = 0;
    QivUCallback::Instance().AddListener(256, [&](const std::string&) { ++calls; });
    QivGameSDK::CallBack(256, "");
    EXPECT_EQ(calls, 0);
    QivUCallback::Instance().Init();
    QivUCallback::Instance().Init();  // joined once only
    QivGameSDK::CallBack(256, "");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(QivGameSDK::CallBack.Count(), 1u);
}

}  // namespace
