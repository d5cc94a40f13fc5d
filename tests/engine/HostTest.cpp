/*
 * Covers both directions of the host bridge: Invoke, which returns its answer at once, and
 * callbacks, which are queued as text and handed to a receiver when the engine runs a frame. The
 * receiver and the queue belong to Host as a whole, not to one test object, so a test sets its
 * receiver, posts, and then runs frames to see what arrives. The later tests fix the queue's rules
 * on order, threads, overflow and a receiver that changes during delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/ScriptedHost.h"

using namespace qiv;

namespace {

// The receiver keeps a pointer to this object, so it has to stay in place while frames deliver to
// it.
struct Received {
    std::vector<std::string> texts;
    void Listen() {
        Host::SetCallbackReceiver([this](const std::string& t) { texts.push_back(t); });
    }
};

}  // namespace

TEST(Host, NoHostAnswersEmpty) {
    EXPECT_EQ(Host::Get(), nullptr);
    for (int code : {0, 790, 2304, 2305, -1}) EXPECT_EQ(Host::Invoke(code, "x"), "");
}

TEST(Host, ScriptedHostRecordsCallsInOrderAndAnswersPerCode) {
    auto host = ScriptedHost::Install();
    host->Answer(790, "1700000000");
    host->AnswerWith(2304, [](const std::string& key) { return key == "a0" ? "{}" : "#DEFAULT#"; });
    EXPECT_EQ(Host::Invoke(790, ""), "1700000000");
    EXPECT_EQ(Host::Invoke(2304, "a0"), "{}");
    EXPECT_EQ(Host::Invoke(2304, "b"), "#DEFAULT#");
    EXPECT_EQ(Host::Invoke(0, "{\"init\":1}"), "");  // code 0 is a code like any other
    // Covers codes that have no answer of their own. Until this call such a code, like 0 above,
    // answers with an empty text.
    host->AnswerOthers("n/a");
    EXPECT_EQ(Host::Invoke(1, ""), "n/a");
    EXPECT_EQ(host->calls(), (std::vector<ScriptedHost::Call>{
                                 {790, ""}, {2304, "a0"}, {2304, "b"}, {0, "{\"init\":1}"}, {1, ""}}));
    EXPECT_EQ(host->Count(2304), 2);
    EXPECT_EQ(host->TextsOf(2304), (std::vector<std::string>{"a0", "b"}));
    ASSERT_NE(host->Last(2304), nullptr);
    EXPECT_EQ(host->Last(2304)->text, "b");
    EXPECT_EQ(host->Last(55), nullptr);
    // Only the answer for 790 goes, so the code falls back to the one set by AnswerOthers.
    host->Forget(790);
    EXPECT_EQ(Host::Invoke(790, ""), "n/a");
}

TEST(Host, CallbackPostedInsideInvokeArrivesAtTheNextFrame) {
    Received got;
    got.Listen();
    auto host = ScriptedHost::Install();
    host->AnswerWith(1284, [&](const std::string&) {
        host->Post(1284, "show");
        host->Post(1284, "success");
        return "";
    });
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(Host::Invoke(1284, "nd_video"), "");
    EXPECT_TRUE(got.texts.empty());  // never inside the call
    EXPECT_EQ(Host::PendingCallbacks(), 2u);
    Engine::Instance().RunFrames(1);
    // Post joins code and text with a comma, and both texts come in one frame in the order posted.
    EXPECT_EQ(got.texts, (std::vector<std::string>{"1284,show", "1284,success"}));
    Engine::Instance().RunFrames(3);
    EXPECT_EQ(got.texts.size(), 2u);
}

TEST(Host, CallbacksArriveBeforeTheFramesUpdate) {
    // A component's Update in the frame of delivery sees the callback already.
    struct Watcher : Component {
        QIV_COMPONENT(Watcher)
      public:
        std::vector<std::string>* seen = nullptr;
        std::vector<std::string> atUpdate;
        // Records how many texts had arrived by the time of this update; "1" shows that delivery
        // came first within the same frame.
        void Update() override { atUpdate.push_back(std::to_string(seen->size())); }
    };
    Received got;
    got.Listen();
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    w->seen = &got.texts;
    Host::PostCallback("256,");
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(w->atUpdate, std::vector<std::string>{"1"});
}

TEST(Host, CallbacksFromOtherThreadsAndBeforeAReceiverAreKept) {
    Received got;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) Host::PostCallback(std::to_string(t) + "," + std::to_string(i));
        });
    // Joining before the first frame makes the count of 400 exact.
    for (auto& th : threads) th.join();
    Engine::Instance().RunFrames(2);  // nobody listens yet
    EXPECT_EQ(Host::PendingCallbacks(), 400u);
    got.Listen();
    Engine::Instance().RunFrames(1);
    ASSERT_EQ(got.texts.size(), 400u);
    // Each thread's texts keep their order.
    for (int t = 0; t < 4; ++t) {
        // The threads may interleave in any way, so only the order within one thread is checked.
        // Reaching 100 shows that none of its texts was lost.
        int next = 0;
        for (auto& s : got.texts) {
            if (s.rfind(std::to_string(t) + ",", 0) == 0) {
                EXPECT_EQ(s, std::to_string(t) + "," + std::to_string(next++));
            }
        }
        EXPECT_EQ(next, 100);
    }
}

TEST(Host, TextsPostedWhileDeliveringWaitForTheNextFrame) {
    std::vector<std::string> texts;
    // The text posted from inside the receiver must not join the running batch, or a receiver that
    // keeps posting could hold the frame forever.
    Host::SetCallbackReceiver([&](const std::string& t) {
        texts.push_back(t);
        if (t == "1,a") Host::PostCallback("2,b");
    });
    Host::PostCallback("1,a");
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(texts, std::vector<std::string>{"1,a"});
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(texts, (std::vector<std::string>{"1,a", "2,b"}));
}

TEST(Host, AFullQueueDropsTheOldestWithALogLine) {
    Received got;
    // Texts are numbered from 0, so three too many push out "0,", "1," and "2," and leave "3," at
    // the front.
    for (std::size_t i = 0; i < Host::kMaxQueued + 3; ++i) Host::PostCallback(std::to_string(i) + ",");
    got.Listen();
    // Capture starts after the posting, so the drop has to be logged by the frame that delivers,
    // not by PostCallback.
    LogCapture log;
    Engine::Instance().RunFrames(1);
    ASSERT_EQ(got.texts.size(), Host::kMaxQueued);
    EXPECT_EQ(got.texts.front(), "3,");
    EXPECT_TRUE(log.Contains("3 callbacks dropped"));
}

TEST(Host, AReceiverThatLeavesMidBatchLeavesTheRestQueued) {
    std::vector<std::string> texts;
    Host::SetCallbackReceiver([&](const std::string& t) {
        texts.push_back(t);
        // The receiver removes itself during its own call: "1," counts as delivered, and the other
        // two go to the next receiver in order.
        if (t == "1,") Host::SetCallbackReceiver(nullptr);
    });
    for (const char* t : {"1,", "2,", "3,"}) Host::PostCallback(t);
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(texts, std::vector<std::string>{"1,"});
    EXPECT_EQ(Host::PendingCallbacks(), 2u);
    Host::SetCallbackReceiver([&](const std::string& t) { texts.push_back(t); });
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(texts, (std::vector<std::string>{"1,", "2,", "3,"}));
}
