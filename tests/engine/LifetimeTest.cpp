/*
 * Ties delays, routines, tweens, sequences and event listeners to an owning object or component
 * and checks that they end when the owner is freed or hidden. Destroy only takes effect at the end
 * of the running frame, so the tests run one more frame before they look for late calls. Engine,
 * Tweens and Routines are shared by the whole process; the table tests therefore reset the engine
 * for each case and build their objects after that, and a count of zero at the end shows that no
 * work was left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenUI.h"

using namespace qiv;

// Timed work and scene teardown against handlers that outlive or free their owners.

namespace {

struct Counter : Component {
    QIV_COMPONENT(Counter)
  public:
    Event<> clicked;
    int* destroyed = nullptr;
    // Moves the bindings over to the copied objects through the clone map; the copy test relies on
    // this to see "Row(Clone)" as the target.
    void OnCloned(const CloneMap& map) override { clicked.Remap(map); }
    ~Counter() override {
        if (destroyed) ++*destroyed;
    }
};

// Never ends by itself, so only stopping it or freeing its owner does. The counter has to outlive
// the routine.
Routine Tick(int* n) {
    for (;;) {
        co_await NextFrame();
        ++*n;
    }
}

}  // namespace

TEST(Lifetime, TimedWorkStopsWithTheComponentThatStartedIt) {
    GameObject* g = GameObject::Create("Screen");
    auto* c = g->AddComponent<Counter>();
    int delays = 0, frames = 0, steps = 0;
    Delay(c, 0.05f, [&] { ++delays; });
    WaitFrames(c, 2, [&] { ++frames; });
    StartRoutine(c, Tick(&steps));
    // Only the component goes; its object stays, so the work must be bound to the component
    // itself.
    GameObject::Destroy(c);
    Engine::Instance().RunFrames(1);  // the component is freed at the end of this frame
    // The routine may still step in the frame that frees its owner, so the comparison starts from
    // here.
    int stepsAtFree = steps;
    Engine::Instance().RunFor(0.2f);
    EXPECT_EQ(delays, 0);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(steps, stepsAtFree);
    EXPECT_EQ(Routines().count(), 0u);
}

namespace {
struct Unloader : Component {
    QIV_COMPONENT(Unloader)
  public:
    // Update follows this pointer and result without a check, so both have to be set before the
    // first frame.
    int* destroyed = nullptr;
    int seenInUpdate = -1;
    ~Unloader() override {
        if (destroyed) ++*destroyed;
    }
    void Update() override {
        Engine::Instance().UnloadScene();
        seenInUpdate = *destroyed;  // still this object's memory: freeing waits for the frame's end
        *result = seenInUpdate;
    }
    // Carries the reading out, because the object itself is gone once the frame returns.
    int* result = nullptr;
};
}  // namespace

TEST(Lifetime, SceneUnloadDuringAFrameFreesAtItsEnd) {
    int destroyed = 0, seen = -1;
    GameObject* g = GameObject::Create("Screen");
    auto* u = g->AddComponent<Unloader>();
    u->destroyed = &destroyed;
    u->result = &seen;
    WeakRef<GameObject> other(GameObject::Create("Other"));
    Engine::Instance().RunFrames(1);
    // 0 inside Update and 1 after the frame show that unloading waits even for the object that
    // asked for it. The unrelated object goes as well.
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(other);
    EXPECT_TRUE(Engine::Instance().roots().empty());
}

namespace {
int g_spawnedDestroyed = 0;
struct Marker : Component {
    QIV_COMPONENT(Marker)
  public:
    void OnDestroy() override { ++g_spawnedDestroyed; }
};
// Adds 64 new root objects while the old ones are being torn down, so the list of roots grows
// during the teardown.
struct Spawner : Component {
    QIV_COMPONENT(Spawner)
  public:
    void OnDestroy() override {
        for (int i = 0; i < 64; ++i) GameObject::Create("Late")->AddComponent<Marker>();
    }
};
}  // namespace

TEST(Lifetime, ResetSurvivesHandlersThatCreateObjects) {
    g_spawnedDestroyed = 0;
    for (int i = 0; i < 3; ++i) GameObject::Create("Root")->AddComponent<Spawner>();
    // One pass over the roots present at the start is not enough: the objects made by the handlers
    // must be destroyed too, 3 times 64 of them.
    Engine::Reset();
    EXPECT_EQ(g_spawnedDestroyed, 3 * 64);
    EXPECT_TRUE(Engine::Instance().roots().empty());
}

namespace {
// A screen whose timed work and listeners write into its own members: a late call after it is freed is a
// use-after-free (reported by the sanitizer build) as well as a count.
int g_lateCalls = 0;
struct Popup : Component {
    QIV_COMPONENT(Popup)
  public:
    int calls = 0;
    void Hit() {
        ++calls;
        ++g_lateCalls;
    }
};
Engine& E() {
    return Engine::Instance();
}
}  // namespace

TEST(Lifetime, TweensAndListenersOfAFreedScreenNeverCallBack) {
    struct Case {
        const char* what;
        std::function<void(Popup*, GameObject* longLived)> start;
    };
    // The first four cases animate or wait for the popup itself. The others act on the long-lived
    // HUD object while the popup is the owner, so they end only if ownership, not the animated
    // object, decides.
    const std::vector<Case> cases = {
        {"own sequence",
         [](Popup* p, GameObject*) {
             p->NewSequence().AppendInterval(0.2f).AppendCallback([p] { p->Hit(); });
         }},
        {"sequence owned by the object",
         [](Popup* p, GameObject*) {
             NewSequence(p->gameObject()).AppendInterval(0.2f).OnComplete([p] { p->Hit(); });
         }},
        {"value tween",
         [](Popup* p, GameObject*) { p->DoVirtual(0.0f, 1.0f, 0.2f, [p](float) { p->Hit(); }); }},
        {"value tween by the free form",
         [](Popup* p, GameObject*) { DoVirtual(p, 0, 10, 0.2f, [p](int) { p->Hit(); }); }},
        {"tween of a long-lived object, owned by the screen",
         [](Popup* p, GameObject* hud) { p->Own(DoScale(hud, 2, 0.2f)).OnComplete([p] { p->Hit(); }); }},
        {"sequence of a long-lived object's tweens",
         [](Popup* p, GameObject* hud) {
             // The inner tween animates the HUD, but once appended it must end with the popup's
             // sequence, its own OnComplete included.
             p->NewSequence().Append(DoScale(hud, 2, 0.2f).OnComplete([p] { p->Hit(); }));
         }},
        {"listener on a long-lived event",
         [](Popup* p, GameObject* hud) {
             p->Listen(hud->GetComponent<Counter>()->clicked, [p] { p->Hit(); });
         }},
        {"listener by the free form",
         [](Popup* p, GameObject* hud) {
             hud->GetComponent<Counter>()->clicked.AddListener(p, [p] { p->Hit(); });
         }},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        g_lateCalls = 0;
        GameObject* hud = GameObject::Create("Hud");
        auto* counter = hud->AddComponent<Counter>();
        GameObject* screen = GameObject::Create("Popup");
        auto* popup = screen->AddComponent<Popup>();
        c.start(popup, hud);
        E().RunFrames(2);
        GameObject::Destroy(screen);
        E().RunFrames(1);  // freed at the end of this frame
        // The value tweens call back quite properly while the popup lives, so counting starts
        // again after it is freed.
        g_lateCalls = 0;
        counter->clicked.Invoke();
        // Half a second is longer than the 0.2 seconds used in the cases, so anything still alive
        // would have finished and called back.
        E().RunFor(0.5f);
        counter->clicked.Invoke();
        EXPECT_EQ(g_lateCalls, 0) << c.what;
        // Zero means that the listener was removed, not merely skipped when the event fires.
        EXPECT_EQ(counter->clicked.listenerCount(), 0) << c.what;
        EXPECT_EQ(Tweens().count(), 0u) << c.what;
    }
}

TEST(Lifetime, TweensEndWhenTheirOwnerLeavesTheActiveHierarchy) {
    struct Case {
        const char* what;
        bool whileHidden;
        std::function<void(GameObject* screen)> hide;
        bool completes;
    };
    // Hiding ends the work at once: showing the screen again in the same frame doesn't bring it
    // back. Moving under a hidden parent counts as hiding. Only SetRunWhileHidden lets the work go
    // on.
    const std::vector<Case> cases = {
        {"hidden", false, [](GameObject* s) { s->SetActive(false); }, false},
        {"hidden and shown again in one frame", false,
         [](GameObject* s) {
             s->SetActive(false);
             s->SetActive(true);
         },
         false},
        {"its parent hidden", false, [](GameObject* s) { s->parent()->SetActive(false); }, false},
        {"moved under a hidden parent", false,
         [](GameObject* s) {
             GameObject* off = GameObject::Create("Off");
             off->SetActive(false);
             s->SetParent(off);
         },
         false},
        {"hidden, running while hidden", true, [](GameObject* s) { s->parent()->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        GameObject* root = GameObject::Create("Canvas");
        GameObject* screen = GameObject::Create("Popup", root);
        // The tweens move the coin, a child of the screen, so they see the hiding only through a
        // parent. The sequence belongs to the popup component.
        GameObject* coin = GameObject::Create("Coin", screen);
        auto* popup = screen->AddComponent<Popup>();
        int done = 0;
        Tween move = DoLocalMoveX(coin, 100, 0.5f)
                         .SetEase(Ease::Linear)
                         .SetRunWhileHidden(c.whileHidden)
                         .OnComplete([&] { ++done; });
        Sequence s = popup->NewSequence().SetRunWhileHidden(c.whileHidden);
        s.Append(DoScale(coin, 2, 0.5f)).AppendCallback([&] { ++done; });
        // Half of the 0.5 seconds at linear speed puts the coin at 50 of 100, the value expected
        // below when the tween is cut off.
        E().RunFor(0.25f);
        c.hide(screen);
        E().RunFor(1);
        // Shows the screen again so that a tween that was only paused would now resume and be
        // noticed. It is detached first because its parent may be the hidden object.
        if (!screen->activeInHierarchy()) {
            screen->SetParent(nullptr);
            screen->SetActive(true);
        }
        E().RunFor(1);
        // 2 is the move's OnComplete plus the sequence's callback; tweens that were cut off call
        // neither.
        EXPECT_EQ(done, c.completes ? 2 : 0) << c.what;
        EXPECT_FLOAT_EQ(coin->transform().localPosition().x, c.completes ? 100 : 50) << c.what;
        EXPECT_FALSE(move.IsActive()) << c.what;
        EXPECT_EQ(Tweens().count(), 0u) << c.what;
    }

    // A tween made on an object not yet shown waits for it, then runs.
    Engine::Reset();
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    // The hidden second doesn't count: after showing, 0.5 of 1 second moves the panel to 30 of 60.
    DoLocalMoveX(panel, 60, 1).SetEase(Ease::Linear);
    E().RunFor(1);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 0);
    panel->SetActive(true);
    E().RunFor(0.5f);
    EXPECT_NEAR(panel->transform().localPosition().x, 30, 1e-3f);
}

namespace {
// A routine local whose destructor schedules more timed work: freeing the frame grows the scheduler's list.
struct Reschedules {
    GameObject* owner;
    int* ran;
    ~Reschedules() {
        // The delay gets its own copy of the pointer, because this object is gone by the time it
        // runs.
        for (int i = 0; i < 40; ++i) Delay(owner, 0.01f, [r = ran] { ++*r; });
    }
};
Routine Holding(GameObject* owner, int* ran) {
    // Lives in the routine's frame. The 10 second wait doesn't end within the test, so the
    // destructor runs only when the frame is freed by a stop.
    Reschedules guard{owner, ran};
    co_await Seconds(10);
}
Routine Child(int* steps) {
    for (;;) {
        co_await NextFrame();
        ++*steps;
    }
}
// Child never returns, so a count in after would mean that stopping had resumed the parent instead
// of ending it.
Routine Parent(int* steps, int* after) {
    co_await Child(steps);
    ++*after;
}
}  // namespace

TEST(Lifetime, StoppingARoutineWhoseFrameSchedulesWorkIsSafe) {
    struct Case {
        const char* what;
        std::function<void(GameObject* owner, RoutineId id)> stop;
        bool delaysRun;  // the owner is still active, so the delays its frame starts are taken
    };
    const std::vector<Case> cases = {
        {"StopRoutine", [](GameObject*, RoutineId id) { StopRoutine(id); }, true},
        {"StopAllRoutines", [](GameObject* o, RoutineId) { StopAllRoutines(o); }, true},
        {"owner hidden", [](GameObject* o, RoutineId) { o->SetActive(false); }, false},
        {"engine reset", [](GameObject*, RoutineId) { Engine::Reset(); }, false},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        GameObject* owner = GameObject::Create("Screen");
        int ran = 0;
        RoutineId id = 0;
        // Only the last id is kept, so StopRoutine ends one of the three routines.
        for (int i = 0; i < 3; ++i) id = StartRoutine(owner, Holding(owner, &ran));
        E().RunFrames(1);
        c.stop(owner, id);
        E().RunFor(0.2f);
        // Each freed frame starts 40 delays: one stopped routine gives 40, all three give 120.
        // With the owner hidden or the engine reset none may run. The label is compared as a
        // string because c.what is a plain pointer.
        EXPECT_EQ(ran, c.delaysRun ? (c.what == std::string("StopRoutine") ? 40 : 120) : 0) << c.what;
    }
}

TEST(Lifetime, StoppingARoutineStopsTheChildItAwaits) {
    GameObject* owner = GameObject::Create("Screen");
    int steps = 0, after = 0;
    RoutineId id = StartRoutine(owner, Parent(&steps, &after));
    E().RunFrames(3);
    // One step per frame while the parent waits; after the stop the number must stay at 3.
    EXPECT_EQ(steps, 3);
    StopRoutine(id);
    E().RunFrames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Routines().count(), 0u);
}

TEST(Lifetime, ACopiedObjectTakesTheTemplateBindingsNotTheRunTimeListeners) {
    GameObject* row = GameObject::Create("Row");
    auto* button = row->AddComponent<Counter>();
    row->AddComponent<Popup>();
    std::vector<std::string> calls;
    // The target is passed to the callback instead of being captured, which lets the copy's
    // binding point at the copy's own Popup.
    button->clicked.AddPersistentListener(row->GetComponent<Popup>(), "Hit", [&](Object* target) {
        calls.push_back(static_cast<Popup*>(target)->gameObject()->name());
    });
    button->clicked.AddListener(row, [&] { calls.push_back("run-time"); });
    GameObject* copy = GameObject::Instantiate(row);
    copy->GetComponent<Counter>()->clicked.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Row(Clone)"}));
    // The copy's binding has just fired and the count is still 0, so listenerCount counts run-time
    // listeners only.
    EXPECT_EQ(copy->GetComponent<Counter>()->clicked.listenerCount(), 0);
    calls.clear();
    button->clicked.Invoke();
    // On the original both fire, the persistent binding before the run-time listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"Row", "run-time"}));
}

TEST(Lifetime, ComponentHelpersBindToTheComponent) {
    GameObject* g = GameObject::Create("Screen");
    auto* popup = g->AddComponent<Popup>();
    auto* counter = g->AddComponent<Counter>();
    EXPECT_EQ(popup->GetComponent<Counter>(), counter);
    EXPECT_EQ(popup->GetComponent<Marker>(), nullptr);
    int fired = 0;
    popup->Delay(0.1f, [&] { ++fired; });
    popup->WaitFrames(2, [&] { ++fired; });
    popup->DelayUntil([] { return true; }, [&] { ++fired; });
    popup->DelayRealtime(0.1f, [&] { ++fired; });
    popup->StartRoutine(Tick(&fired));
    popup->Delay(popup, 0.1f, [&] { ++fired; });  // the free forms read the same inside a component
    Tween t = popup->DoVirtual(0.0f, 1.0f, 1, [](float) {});
    Sequence s = popup->NewSequence().AppendInterval(1);
    // The target is the component, not its object; that is why destroying the component alone ends
    // both.
    EXPECT_EQ(t.target(), popup);
    EXPECT_EQ(s.target(), popup);
    E().RunFrames(1);
    GameObject::Destroy(popup);  // the object stays; the work of its component ends
    E().RunFrames(1);
    // Some of the work may have run before the component was freed, so only changes after this
    // point count as late.
    int at = fired;
    E().RunFor(0.5f);
    EXPECT_EQ(fired, at);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Routines().count(), 0u);
}

TEST(Lifetime, KillTweensReachesComponentsSubtreesAndTheSequencesHoldingThem) {
    struct Case {
        const char* what;
        std::function<int(GameObject* panel)> kill;
        int killed;
        bool childToo;
    };
    // A sequence without an owner ends as a whole when a tween in it is matched, and counts once
    // together with that tween. The subtree form adds the child's move.
    const std::vector<Case> cases = {
        // The panel's own move, its image's fade and the owner-less sequence holding its scale.
        {"by object", [](GameObject* p) { return KillTweens(p); }, 3, false},
        {"by subtree", [](GameObject* p) { return KillTweensInTree(p); }, 4, true},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        GameObject* panel = GameObject::Create("Panel");
        auto* image = panel->AddComponent<Image>();
        GameObject* child = GameObject::Create("Label", panel);
        GameObject* other = GameObject::Create("Other");
        int callbacks = 0;
        Tween move = DoLocalMoveX(panel, 100, 1);
        // The target is the Image component, so matching by object has to include the object's
        // components.
        Tween fade = DoFade(image, 0, 1);
        Tween childMove = DoLocalMoveX(child, 100, 1);
        Sequence loose = NewSequenceUnowned();
        loose.Append(DoScale(panel, 2, 1)).AppendCallback([&] { ++callbacks; });
        Sequence owned = NewSequence(other);  // owned elsewhere: only the matched tween leaves it
        Tween inOwned = DoScale(panel, 3, 1);
        // After the panel's scale is taken out, the scale of the other object and the callback
        // stay and run to their end.
        owned.Append(inOwned).Join(DoScale(other, 2, 1)).AppendCallback([&] { ++callbacks; });
        E().RunFrames(1);
        // By object that makes 3 + 1 = 4, by subtree 4 + 1 = 5.
        EXPECT_EQ(c.kill(panel), c.killed + 1) << c.what;  // + the tween inside the owned sequence
        EXPECT_FALSE(move.IsActive()) << c.what;
        EXPECT_FALSE(fade.IsActive()) << c.what;
        EXPECT_FALSE(loose.IsActive()) << c.what;
        EXPECT_FALSE(inOwned.IsActive()) << c.what;
        EXPECT_EQ(childMove.IsActive(), !c.childToo) << c.what;
        E().RunFor(2);
        EXPECT_EQ(callbacks, 1) << c.what;  // the owned sequence's
        EXPECT_FLOAT_EQ(other->transform().localScale().x, 2) << c.what;
    }
}
