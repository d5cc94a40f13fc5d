/*
 * Checks the object tree, the component hooks and the timed routines by running frames and
 * comparing the order of what happened. In the CoreTest cases a probe component appends each hook
 * it receives to a vector owned by the fixture, reached through a global pointer; taking the
 * vector empties it, so each comparison covers only the events since the last one. The routine
 * tests record frame numbers or strings instead, and count on the frame counter starting at 0.
 * Destruction is deferred, so a frame has to run before its effect can be seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Routine.h"
#include "engine/core/Time.h"

using namespace qiv;

namespace {

// Components are created without constructor arguments, so a probe finds its recorder through this
// global. It is null outside a CoreTest case.
std::vector<std::string>* g_calls = nullptr;

class Probe : public Component {
    QIV_COMPONENT(Probe)
  public:
    // Part of each entry, as in "kid:Awake", so that the hooks of several probes can be told apart
    // in one list.
    std::string tag = "p";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

  private:
    void Note(const char* hook) {
        // A probe can receive hooks while no fixture is set up, for instance when leftover objects
        // are torn down later. Without this check it would write through a null pointer.
        if (g_calls) g_calls->push_back(tag + ":" + hook);
    }
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls = &calls; }
    // Must run before the calls member is destroyed, or the global would point at a dead vector.
    void TearDown() override { g_calls = nullptr; }
    // Hands out the record and leaves an empty one in its place. Calling it just to drop the
    // result discards the hooks of a setup phase.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(CoreTest, LifecycleFollowsActivation) {
    struct Step {
        const char* what;
        bool parentActive, childActive, componentEnabled;
        Calls expected;
    };
    // A probe on the child; each step sets the three flags, then ticks one frame.
    std::vector<Step> steps = {
        {"all on", true, true, true, {"p:Start", "p:Update", "p:LateUpdate"}},
        {"child off", true, false, true, {"p:OnDisable"}},
        {"parent off too", false, false, true, {}},
        {"child on under inactive parent", false, true, true, {}},
        {"parent on", true, true, true, {"p:OnEnable", "p:Update", "p:LateUpdate"}},
        {"component off", true, true, false, {"p:OnDisable"}},
        {"component on", true, true, true, {"p:OnEnable", "p:Update", "p:LateUpdate"}},
    };
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Probe* probe = child->AddComponent<Probe>();
    EXPECT_EQ(Take(), (Calls{"p:Awake", "p:OnEnable"}));  // added to an active object: wakes at once
    // State carries over from step to step, so the order of the table matters. Start is expected
    // in the first step only, as it runs once in a component's life. Turning the parent off after
    // the child gives no second OnDisable, and turning the child on under an inactive parent gives
    // nothing, because its state in the hierarchy did not change.
    for (const Step& s : steps) {
        // Order of changes: the flag that turns off goes first, as a script would.
        probe->SetEnabled(s.componentEnabled);
        child->SetActive(s.childActive);
        parent->SetActive(s.parentActive);
        Engine::Instance().Tick(1.0f / 60);
        EXPECT_EQ(Take(), s.expected) << s.what;
    }
}

TEST_F(CoreTest, AwakeWaitsForFirstActivationAndStartRunsOnce) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"p:Awake", "p:OnEnable"}));
    Engine::Instance().RunFrames(2);
    // Start comes just before the first Update, in the same frame, and the second frame does not
    // repeat it.
    EXPECT_EQ(Take(), (Calls{"p:Start", "p:Update", "p:LateUpdate", "p:Update", "p:LateUpdate"}));
    go->SetActive(false);
    // Switching off and on between two frames runs both hooks at once, but neither Awake nor Start
    // again.
    go->SetActive(true);
    Engine::Instance().Tick(1.0f / 60);
    EXPECT_EQ(Take(), (Calls{"p:OnDisable", "p:OnEnable", "p:Update", "p:LateUpdate"}));
}

// However a part of the tree becomes active, every Awake and OnEnable in it already sees the whole part
// active in the hierarchy (an inactive child stays inactive); they run parent first.
TEST_F(CoreTest, ActivationMarksTheWholePartActiveBeforeItsCallbacks) {
    struct Seer : Component {
        QIV_COMPONENT(Seer)
        std::string seen;
        void Awake() override { seen += "awake:" + Look() + " "; }
        void OnEnable() override { seen += "enable:" + Look(); }
        // Gives one digit for each path, 1 if that object is active in the hierarchy. "1100" means
        // that Kid and Grandkid are active while Off and Below are not; a path that is not found
        // counts as 0.
        std::string Look() const {
            std::string out;
            for (const char* path : {"Kid", "Kid/Grandkid", "Off", "Off/Below"}) {
                GameObject* g = gameObject()->Find(path);
                out += g && g->activeInHierarchy() ? "1" : "0";
            }
            return out;
        }
    };
    // Top is switched off before anything is added, so no probe wakes while the tree is being
    // built. Seer sits on Top, the first object to be woken, where it would notice children that
    // are not yet marked active.
    auto build = [](GameObject* parent) {
        GameObject* top = GameObject::Create("Top", parent);
        top->SetActive(false);
        Probe* kid = GameObject::Create("Kid", top)->AddComponent<Probe>();
        kid->tag = "kid";
        GameObject::Create("Grandkid", kid->gameObject())->AddComponent<Probe>()->tag = "grandkid";
        GameObject* off = GameObject::Create("Off", top);
        off->SetActive(false);
        GameObject::Create("Below", off)->AddComponent<Probe>()->tag = "below";
        top->AddComponent<Seer>();
        return top;
    };
    struct Case {
        const char* how;
        // A std::function is needed because the lambdas capture build and away, which a plain
        // function pointer cannot do.
        std::function<GameObject*()> activate;
    };
    GameObject* away = GameObject::Create("Away");
    away->SetActive(false);
    const std::vector<Case> cases = {
        {"set active", [&] {
             GameObject* top = build(nullptr);
             top->SetActive(true);
             return top;
         }},
        {"moved under an active parent", [&] {
             GameObject* top = build(away);
             // Under the inactive Away this sets only Top's own flag and wakes nothing. Becoming a
             // root of the scene in the next line is what activates the tree.
             top->SetActive(true);
             top->SetParent(nullptr);
             return top;
         }},
        {"its parent set active", [&] {
             GameObject* top = build(away);
             top->SetActive(true);
             // Top is already switched on itself, so the activation arrives from above through its
             // parent.
             away->SetActive(true);
             return top;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Puts Away back to inactive, which each case relies on while it builds its tree.
        away->SetActive(false);
        Take();
        GameObject* top = c.activate();
        EXPECT_EQ(top->GetComponent<Seer>()->seen, "awake:1100 enable:1100");
        // Each object gets its Awake and OnEnable together before its child's turn comes. There is
        // no entry for "below", as its parent Off stays inactive.
        EXPECT_EQ(Take(), (Calls{"kid:Awake", "kid:OnEnable", "grandkid:Awake", "grandkid:OnEnable"}));
        GameObject::Destroy(top);
        // Lets the deferred destruction happen now, so that its hooks are dropped by the Take that
        // follows and do not reach the next case.
        Engine::Instance().Tick(1.0f / 60);
        Take();
    }
}

TEST_F(CoreTest, DestroyIsDeferredChildrenFirstAndHandlesTurnNull) {
    GameObject* root = GameObject::Create("Root");
    GameObject* kid = GameObject::Create("Kid", root);
    root->AddComponent<Probe>()->tag = "root";
    Probe* kp = kid->AddComponent<Probe>();
    kp->tag = "kid";
    // These references watch without owning: they test false and return null once the object is
    // gone, so they may be checked where a raw pointer would dangle.
    WeakRef<GameObject> rootRef(root), kidRef(kid);
    WeakRef<Probe> probeRef(kp);
    Take();
    GameObject::Destroy(root);
    EXPECT_TRUE(rootRef) << "still there until the end of the frame";
    EXPECT_TRUE(Take().empty());
    Engine::Instance().Tick(1.0f / 60);
    Calls got = Take();
    // The tick can record frame hooks before the destruction, so only the last four entries are
    // compared. They show the child being fully taken down before its parent.
    Calls tail(got.end() - 4, got.end());
    EXPECT_EQ(tail, (Calls{"kid:OnDisable", "kid:OnDestroy", "root:OnDisable", "root:OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(kidRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    // Destroying the root object also takes it out of the engine's list of roots.
    EXPECT_TRUE(Engine::Instance().roots().empty());
}

TEST_F(CoreTest, DestroyDuringUpdateAndComponentDestroy) {
    struct Killer : Component {
        QIV_COMPONENT(Killer)
        WeakRef<GameObject> victim;
        // Runs every frame. Once the victim is gone, get() gives null, so the second tick of this
        // test calls Destroy with a null pointer.
        void Update() override { GameObject::Destroy(victim.get()); }
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Probe>()->tag = "b";
    a->AddComponent<Killer>()->victim = b;
    WeakRef<GameObject> bRef(b);
    Take();
    Engine::Instance().Tick(1.0f / 60);
    // One tick is enough: an object destroyed during Update is gone when that same frame ends.
    EXPECT_FALSE(bRef);
    // A component alone.
    Probe* p = a->AddComponent<Probe>();
    WeakRef<Probe> pRef(p);
    // Passing a component destroys only that component. Its object stays, as the GetComponent call
    // on it below shows.
    GameObject::Destroy(p);
    Engine::Instance().Tick(1.0f / 60);
    EXPECT_FALSE(pRef);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
}

TEST_F(CoreTest, InstantiateNamesCloneAndCopiesComponents) {
    GameObject* proto = GameObject::Create("Row");
    GameObject::Create("Label", proto);
    proto->AddComponent<Probe>()->tag = "row";
    GameObject* copy = GameObject::Instantiate(proto);
    EXPECT_EQ(copy->name(), "Row(Clone)");
    ASSERT_NE(copy->FindChild("Label"), nullptr);
    EXPECT_EQ(copy->GetComponent<Probe>()->tag, "row");
    // The clone has a probe of its own with the same tag, so the values are copied and the
    // component is not shared.
    EXPECT_NE(copy->GetComponent<Probe>(), proto->GetComponent<Probe>());
    // A detached prototype never wakes; its clone in the scene does.
    auto detached = GameObject::CreateDetached("Item");
    // The object takes ownership of the component. Attaching it outside the scene triggers no
    // hook.
    detached->AttachComponent(std::make_unique<Probe>());
    Take();
    GameObject* live = GameObject::Instantiate(detached.get(), proto);
    // Exactly one pair of hooks is recorded, and it belongs to the clone; the prototype adds
    // nothing.
    EXPECT_EQ(Take(), (Calls{"p:Awake", "p:OnEnable"}));
    EXPECT_EQ(live->parent(), proto);
    EXPECT_EQ(Engine::Instance().Find("Row/Item(Clone)"), live);
}

TEST_F(CoreTest, PathLookupAndSiblingOrder) {
    GameObject* canvas = GameObject::Create("Canvas_UIs");
    GameObject* safe = GameObject::Create("Safe Area", canvas);
    GameObject* top = GameObject::Create("Top", safe);
    GameObject* coins = GameObject::Create("Coins", top);
    GameObject* text = GameObject::Create("Text", coins);
    EXPECT_EQ(safe->Find("Top/Coins/Text"), text);
    EXPECT_EQ(Engine::Instance().Find("Canvas_UIs/Safe Area/Top/Coins"), coins);
    EXPECT_EQ(safe->Find("Top/Missing"), nullptr);
    EXPECT_EQ(text->Path(), "Canvas_UIs/Safe Area/Top/Coins/Text");
    // From here the two lookups differ: the engine's search passes over the inactive Coins, while
    // a search from an object still goes through it.
    coins->SetActive(false);
    EXPECT_EQ(Engine::Instance().Find("Canvas_UIs/Safe Area/Top/Coins"), nullptr) << "active objects only";
    EXPECT_EQ(safe->Find("Top/Coins/Text"), text) << "a transform path finds inactive ones";

    GameObject* b = GameObject::Create("B", top);
    GameObject* c = GameObject::Create("C", top);
    // Coins, B and C are the children in order of creation, so C has index 2. The inactive Coins
    // keeps its place and is counted.
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // The order becomes C, Coins, B. SetAsLastSibling then makes it Coins, B, C, and moving B to
    // index 0 gives B, Coins, C.
    c->SetAsFirstSibling();
    EXPECT_EQ(top->GetChild(0), c);
    EXPECT_EQ(top->GetChild(1), coins);
    c->SetAsLastSibling();
    EXPECT_EQ(top->GetChild(2), c);
    b->SetSiblingIndex(0);
    EXPECT_EQ(top->GetChild(0), b);
}

TEST_F(CoreTest, ReparentKeepsWorldPositionWhenAsked) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({100, 50});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("B");
    b->transform().SetLocalPosition({10, 10});
    b->SetParent(a, true);
    EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
    // Keeping the world position 10 under a parent at 100 with scale 2 needs a local x of (10 -
    // 100) / 2 = -45.
    EXPECT_NEAR(b->transform().localPosition().x, -45, 1e-4);
    GameObject* c = GameObject::Create("C");
    c->transform().SetLocalPosition({10, 10});
    c->SetParent(a, false);
    // Here the local position is kept, so the object moves in the world to 100 + 2 * 10 = 120.
    EXPECT_NEAR(c->transform().position().x, 120, 1e-4);
    // Moving under an inactive parent deactivates.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    c->SetParent(off);
    EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(CoreTest, ApplicationPauseReachesActiveComponentsOnly) {
    GameObject::Create("On")->AddComponent<Probe>()->tag = "on";
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Probe>()->tag = "off";
    // Switched off only after its probe has woken, so the probe misses the pause because it is
    // inactive and not because it never started. The Take below drops the hooks recorded so far.
    off->SetActive(false);
    Take();
    Engine::Instance().SendApplicationPause(true);
    EXPECT_EQ(Take(), (Calls{"on:Pause"}));
}

TEST_F(CoreTest, SceneUnloadKeepsMarkedObjects) {
    GameObject* keep = GameObject::Create("Bridge");
    keep->SetDontDestroyOnLoad(true);
    WeakRef<GameObject> gone(GameObject::Create("Screen"));
    // Takes effect at once: the screen is gone on the next line without a tick, unlike with
    // Destroy.
    Engine::Instance().UnloadScene();
    EXPECT_FALSE(gone);
    // An assertion, because indexing the first root is valid only if there is one.
    ASSERT_EQ(Engine::Instance().roots().size(), 1u);
    EXPECT_EQ(Engine::Instance().roots()[0].get(), keep);
}

// --- timed routines ---

namespace {
// Adds one frame number after each wait, n in total. The vector belongs to the caller and must
// outlive the routine, which keeps only the pointer.
Routine CountFrames(std::vector<int>* frames, int n) {
    for (int i = 0; i < n; ++i) {
        co_await NextFrame();
        frames->push_back(Time::frameCount());
    }
}
// Writes only after the wait has ended, so a start value of -1 that is still there shows that the
// routine never resumed.
Routine WaitThenMark(float seconds, int* frameOut) {
    co_await Seconds(seconds);
    *frameOut = Time::frameCount();
}
Routine Chain(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await Frames(2);
    log->push_back("after 2 frames");
    // Awaiting another routine holds this one until the inner one has finished, so "child done"
    // must come before "end".
    co_await [](std::vector<std::string>* l) -> Routine {
        co_await Seconds(0.1f);
        l->push_back("child done");
    }(log);
    log->push_back("end");
}
}  // namespace

TEST(Routines, SecondsAndFramesLandOnTheExpectedFrame) {
    Engine& e = Engine::Instance();  // 60 fps
    GameObject* owner = GameObject::Create("Owner");
    int f02 = -1, f0 = -1;
    StartRoutine(owner, WaitThenMark(0.2f, &f02));
    StartRoutine(owner, WaitThenMark(0.0f, &f0));
    std::vector<int> frames;
    StartRoutine(owner, CountFrames(&frames, 3));
    int delayed = -1, waited = -1;
    // 0.5 s at 60 fps is 30 frames. The 40 frames run below go past the longest wait started here.
    Delay(owner, 0.5f, [&] { delayed = Time::frameCount(); });
    WaitFrames(owner, 4, [&] { waited = Time::frameCount(); });
    e.RunFrames(40);
    EXPECT_EQ(f02, 12) << "0.2 s at 60 fps";
    EXPECT_EQ(f0, 1) << "a zero wait still waits for the next frame";
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(delayed, 30);
    EXPECT_EQ(waited, 4);
}

TEST(Routines, RunsSynchronouslyToFirstWaitAndAwaitsChildren) {
    GameObject* owner = GameObject::Create("Owner");
    std::vector<std::string> log;
    StartRoutine(owner, Chain(&log));
    // No frame has run yet, so "begin" shows that StartRoutine executes the body up to its first
    // wait before it returns.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Engine::Instance().RunFrames(2);
    EXPECT_EQ(log.back(), "after 2 frames");
    // 0.2 s leaves room for the child's wait of 0.1 s and for the parent to go on after it.
    Engine::Instance().RunFor(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after 2 frames", "child done", "end"}));
}

TEST(Routines, StopSilentlyWithTheirOwner) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // convert to one.
        void (*act)(GameObject* parent, GameObject* owner);
    };
    std::vector<Case> cases = {
        {"owner deactivated", [](GameObject*, GameObject* o) { o->SetActive(false); }},
        {"owner destroyed", [](GameObject*, GameObject* o) { GameObject::Destroy(o); }},
        {"parent deactivated", [](GameObject* p, GameObject*) { p->SetActive(false); }},
        {"deactivated and reactivated",
         [](GameObject*, GameObject* o) {
             // Activating the owner again must not revive what the deactivation stopped: the
             // routines are dropped, not paused.
             o->SetActive(false);
             o->SetActive(true);
         }},
        {"stopped by owner", [](GameObject*, GameObject* o) { StopAllRoutines(o); }},
    };
    for (const Case& c : cases) {
        // Each case gets a new engine, so objects and routines of the case before cannot affect
        // the counts.
        Engine::Reset();
        GameObject* parent = GameObject::Create("P");
        GameObject* owner = GameObject::Create("O", parent);
        int fired = 0, coFired = -1;
        Delay(owner, 0.1f, [&] { ++fired; });
        StartRoutine(owner, WaitThenMark(0.1f, &coFired));
        // One frame of the six that 0.1 s takes, so the owner is changed while both waits are
        // still pending.
        Engine::Instance().Tick(1.0f / 60);
        c.act(parent, owner);
        Engine::Instance().RunFor(0.5f);
        EXPECT_EQ(fired, 0) << c.what;
        EXPECT_EQ(coFired, -1) << c.what;
        // A count of 0 shows that the stopped routines were removed, not merely kept from firing.
        EXPECT_EQ(Routines().count(), 0u) << c.what;
    }
}

TEST(Routines, InactiveOwnerRefusedAndStopFromInside) {
    GameObject* owner = GameObject::Create("O");
    owner->SetActive(false);
    {
        LogCapture log;
        // An id of 0 reports the refusal. The null result pointer is never written, because the
        // routine does not get past its wait.
        EXPECT_EQ(StartRoutine(owner, WaitThenMark(0, nullptr)), 0u);
        EXPECT_TRUE(log.Contains("not active"));
    }
    owner->SetActive(true);
    int ticks = 0;
    // Filled in only when StartRoutine returns. By then the routine has run just to its first
    // NextFrame, and it reads the id frames later, so it finds the real value.
    RoutineId self = 0;
    // The routine outlives the lambda object, which dies at the end of this statement. Its data is
    // therefore passed as parameters, which a coroutine copies into its own frame, and not as
    // captures, which would be left dangling.
    self = StartRoutine(owner, [](int* t, RoutineId* id) -> Routine {
        for (;;) {
            co_await NextFrame();
            // A routine may stop itself while it is running. The loop has no other exit, so 3
            // ticks after 10 frames prove that the stop worked.
            if (++*t == 3) StopRoutine(*id);
        }
    }(&ticks, &self));
    Engine::Instance().RunFrames(10);
    EXPECT_EQ(ticks, 3);
}

TEST(Routines, ScaledSecondsFollowTimeScale) {
    GameObject* owner = GameObject::Create("O");
    Time::SetTimeScale(0.5f);
    int frame = -1;
    Delay(owner, 0.1f, [&] { frame = Time::frameCount(); });
    Engine::Instance().RunFrames(20);
    // At half speed 0.1 s of scaled time takes 0.2 s of frames, which is 12 instead of 6.
    EXPECT_EQ(frame, 12);
}
