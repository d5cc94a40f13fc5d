/*
 * Drives the event bus through handlers that record their calls, then compares the record with
 * what was expected. Most checks are rows of one table: each row gets a fresh Bus after an engine
 * reset, registers handlers, fires, and leaves a trace whose order matters as much as its content.
 * The bus is a single shared instance and keeps one argument list that every handler reads by
 * reference, which explains the results for nested fires. The separate tests cover that list,
 * registrations that cannot run, the reset and the numeric ids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/Qiv_Manager_Event.h"

using qiv::GameObject;
using Id = Qiv_EventHelper::E_EventId;

namespace {

// Three owners and a trace of the calls: "name:first argument".
struct Bus {
    Qiv_Manager_Event& bus = Qiv_Manager_Event::GetInstance();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    std::vector<std::string> trace;

    // Tries the types in turn and reads the first argument only: {7} gives "7", an empty list "-",
    // and a value that is neither int nor string "?".
    static std::string Show(const qiv::ValueList& args) {
        if (args.empty()) return "-";
        if (args[0].Is<int>()) return std::to_string(args[0].Get<int>());
        if (args[0].Is<std::string>()) return args[0].Get<std::string>();
        return "?";
    }
    // The returned handler captures this, so it may run only while this Bus exists. The name is
    // copied into it.
    Qiv_Manager_Event::EventFunc Note(std::string name) {
        return [this, name](const qiv::ValueList& args) { trace.push_back(name + ":" + Show(args)); };
    }
    void On(Id id, GameObject* owner, std::string name) { bus.Register(id, owner, Note(std::move(name))); }
};

using Trace = std::vector<std::string>;

}  // namespace

TEST(EventBus, Scenarios) {
    struct Case {
        const char* what;
        std::function<void(Bus&)> run;
        Trace expected;
    };
    // Being static, these can be named inside the nested handlers, which capture just t.
    static constexpr Id E = Id::GemChange, F = Id::HintChange;
    std::vector<Case> cases = {
        {"registration order, arguments handed to all",
         [&](Bus& t) {
             // b registers before a although it was created later, so the trace tells registration
             // order from creation order. c listens on F and must stay silent.
             t.On(E, t.b, "b");
             t.On(E, t.a, "a");
             t.On(F, t.c, "c");
             t.bus.Fire(E, {7});
         },
         {"b:7", "a:7"}},
        {"an inactive owner is skipped and runs again once active",
         [&](Bus& t) {
             t.On(E, t.a, "a");
             t.On(E, t.b, "b");
             // Nothing is registered again after this. The entry stays in the list while its owner
             // is inactive, so the second fire finds a in its old place ahead of b.
             t.a->SetActive(false);
             t.bus.Fire(E, {1});
             t.a->SetActive(true);
             t.bus.Fire(E, {2});
         },
         {"b:1", "a:2", "b:2"}},
        {"an owner inactive through its parent is skipped",
         [&](Bus& t) {
             t.b->SetParent(t.a);
             t.On(E, t.b, "b");
             // Only the parent is switched off; b's own flag is untouched. The bus therefore has
             // to judge the owner by its whole parent chain.
             t.a->SetActive(false);
             t.bus.Fire(E, {1});
         },
         {}},
        {"a destroyed owner is skipped",
         [&](Bus& t) {
             t.On(E, t.a, "a");
             t.On(E, t.b, "b");
             GameObject::Destroy(t.a);
             // Destruction takes effect when the frame ends. Without this frame a would still be
             // called, as in the last row of the table.
             qiv::Engine::Instance().RunFrames(1);
             t.bus.Fire(E, {3});
         },
         {"b:3"}},
        {"a double registration runs twice",
         [&](Bus& t) {
             auto f = t.Note("a");
             t.bus.Register(E, t.a, f);
             t.bus.Register(E, t.a, f);
             t.bus.Fire(E, {4});
         },
         {"a:4", "a:4"}},
        {"a nested fire replaces the arguments for the handlers after it",
         [&](Bus& t) {
             // args refers to the bus's shared list, not to a copy. The inner Fire overwrites it,
             // so the same reference reads "outer" before and "inner" after, and b, which comes
             // later in the outer dispatch, gets "inner" too.
             t.bus.Register(E, t.a, [&t](const qiv::ValueList& args) {
                 t.trace.push_back("a:" + Bus::Show(args));
                 t.bus.Fire(F, {std::string("inner")});
                 t.trace.push_back("a after:" + Bus::Show(args));
             });
             t.On(E, t.b, "b");
             t.On(F, t.c, "c");
             t.bus.Fire(E, {std::string("outer")});
         },
         {"a:outer", "c:inner", "a after:inner", "b:inner"}},
        {"a handler added during dispatch runs in it",
         [&](Bus& t) {
             // c is appended while the dispatch stands at a, so the loop must check the list's
             // current end to reach it. One fire is enough here: each further one would register c
             // again.
             t.bus.Register(E, t.a, [&t](const qiv::ValueList& args) {
                 t.trace.push_back("a:" + Bus::Show(args));
                 t.On(E, t.c, "c");
             });
             t.On(E, t.b, "b");
             t.bus.Fire(E, {5});
         },
         {"a:5", "b:5", "c:5"}},
        {"a removal during dispatch skips the entry after it",
         [&](Bus& t) {
             t.On(E, t.a, "a1");
             // The entries are a1, b, c, a2 at 0 to 3. b removes itself at index 1, c slides into
             // 1, and the loop goes on to 2, now a2. So c misses the 6 but gets the 7.
             t.bus.Register(E, t.b, [&t](const qiv::ValueList& args) {
                 t.trace.push_back("b:" + Bus::Show(args));
                 t.bus.Unregister(t.b);  // removes this entry: the next one moves into its place
             });
             t.On(E, t.c, "c");
             t.On(E, t.a, "a2");
             t.bus.Fire(E, {6});
             t.bus.Fire(E, {7});
         },
         {"a1:6", "b:6", "a2:6", "a1:7", "c:7", "a2:7"}},
        {"unregister by object keeps the others in order, on every id",
         [&](Bus& t) {
             t.On(E, t.a, "a1");
             t.On(E, t.b, "b1");
             t.On(E, t.c, "c1");
             t.On(E, t.b, "b2");
             t.On(E, t.a, "a2");
             t.On(F, t.b, "bF");
             t.On(F, t.c, "cF");
             // One call takes out b1 and b2, which are not neighbours, and bF on the other id. The
             // remaining entries close up without changing order.
             t.bus.Unregister(t.b);
             t.bus.Fire(E, {8});
             t.bus.Fire(F, {9});
         },
         {"a1:8", "c1:8", "a2:8", "cF:9"}},
        {"unregister by id empties that id only",
         [&](Bus& t) {
             t.On(E, t.a, "a");
             t.On(F, t.a, "aF");
             t.bus.Unregister(E);
             t.bus.Fire(E, {1});
             t.bus.Fire(F, {2});
         },
         {"aF:2"}},
        {"unregister by id during dispatch stops it",
         [&](Bus& t) {
             // The handler empties the very list being dispatched, so the loop must notice the new
             // end and not go on to b.
             t.bus.Register(E, t.a, [&t](const qiv::ValueList&) {
                 t.trace.push_back("a");
                 t.bus.Unregister(Id::GemChange);
             });
             t.On(E, t.b, "b");
             t.bus.Fire(E, {1});
         },
         {"a"}},
        {"a handler destroying a later owner: that owner still exists until the frame ends",
         [&](Bus& t) {
             // b is only marked for destruction here and still counts as active for the rest of
             // this dispatch. The empty argument list shows as "-".
             t.bus.Register(E, t.a, [&t](const qiv::ValueList&) {
                 t.trace.push_back("a");
                 GameObject::Destroy(t.b);
             });
             t.On(E, t.b, "b");
             t.bus.Fire(E, {});
         },
         {"a", "b:-"}},
    };
    for (auto& c : cases) {
        // All rows share one expectation, so this puts the row's description into a failure
        // message.
        SCOPED_TRACE(c.what);
        // Drops the registrations of the previous row, whose handlers point to a Bus that is
        // already gone. It has to come before the new Bus, which creates its owners as it is
        // constructed.
        qiv::Engine::Reset();
        Bus t;
        c.run(t);
        EXPECT_EQ(t.trace, c.expected);
    }
}

TEST(EventBus, FireWithoutHandlersStillReplacesTheSharedList) {
    auto& bus = Qiv_Manager_Event::GetInstance();
    bus.Fire(Id::FlyCoin, {40, std::string("x")});
    // Stops the test here on a wrong size, because the next line indexes the list.
    ASSERT_EQ(bus.args().size(), 2u);
    EXPECT_EQ(bus.args()[0].Get<int>(), 40);
    // Firing without arguments must leave an empty list, not the two values from the call before.
    bus.Fire(Id::SecondUpdate);
    EXPECT_TRUE(bus.args().empty());
    EXPECT_EQ(bus.HandlerCount(Id::SecondUpdate), 0u);
}

TEST(EventBus, HandlerRefiringItsOwnListIsSafe) {
    auto& bus = Qiv_Manager_Event::GetInstance();
    GameObject* a = GameObject::Create("A");
    std::vector<int> seen;
    bus.Register(Id::GemChange, a, [&](const qiv::ValueList& args) {
        seen.push_back(args[0].Get<int>());
        // args is the bus's own list, so Fire receives as its source the list it is about to fill
        // and must not clear it before reading. The 1 has to survive the trip: the second handler
        // records 1 + 100 = 101.
        if (seen.size() == 1) bus.Fire(Id::HintChange, args);  // hands the shared list on
    });
    bus.Register(Id::HintChange, a,
                 [&](const qiv::ValueList& args) { seen.push_back(args[0].Get<int>() + 100); });
    bus.Fire(Id::GemChange, {1});
    EXPECT_EQ(seen, (std::vector<int>{1, 101}));
}

TEST(EventBus, RegistrationsHandlersAndOwnersThatCannotRun) {
    qiv::LogCapture log;
    auto& bus = Qiv_Manager_Event::GetInstance();
    // An empty handler is refused at registration and logged, so the count stays 0. The owners
    // below are treated differently: they are accepted and passed over when firing.
    bus.Register(Id::GemChange, GameObject::Create("A"), nullptr);
    EXPECT_EQ(bus.HandlerCount(Id::GemChange), 0u);
    EXPECT_TRUE(log.Contains("empty handler"));

    int calls = 0;
    bus.Register(Id::GemChange, nullptr, [&](const qiv::ValueList&) { ++calls; });
    // The test keeps ownership and hands the bus a bare pointer, so this variable has to live
    // until after the Fire.
    auto detached = GameObject::CreateDetached("Prototype");  // outside the scene: never active
    bus.Register(Id::GemChange, detached.get(), [&](const qiv::ValueList&) { ++calls; });
    bus.Fire(Id::GemChange, {true});
    EXPECT_EQ(calls, 0);
    // The count covers registrations, including those whose owner cannot run.
    EXPECT_EQ(bus.HandlerCount(Id::GemChange), 2u);
}

TEST(EventBus, LivesWithTheEngine) {
    Qiv_Manager_Event::GetInstance().Register(Id::GemChange, GameObject::Create("A"),
                                              [](const qiv::ValueList&) {});
    EXPECT_EQ(Qiv_Manager_Event::GetInstance().HandlerCount(Id::GemChange), 1u);
    qiv::Engine::Reset();
    // The instance is asked for again after the reset, so the check does not rely on the earlier
    // one still existing.
    EXPECT_EQ(Qiv_Manager_Event::GetInstance().HandlerCount(Id::GemChange), 0u);
}

TEST(EventBus, IdsKeepTheirNumbers) {
    struct Case {
        Id id;
        int value;
    };
    // Samples the ids from 0 to 40, so an id inserted or removed in between that shifts the later
    // numbers fails here.
    for (auto c : {Case{Id::Main_ToStore, 0}, Case{Id::ScrollMoveEnd, 8}, Case{Id::Game_SelectProp, 12},
                   Case{Id::Game_CanelSelectProp, 13}, Case{Id::Game_MoveSelectProp, 14},
                   Case{Id::FlyCoin, 21}, Case{Id::SecondUpdate, 27}, Case{Id::ReceiveLevelBagRewards, 30},
                   Case{Id::WordSearch_PointerUp, 39}, Case{Id::ReceiveWordSearchChest, 40}})
        EXPECT_EQ(static_cast<int>(c.id), c.value);
}
