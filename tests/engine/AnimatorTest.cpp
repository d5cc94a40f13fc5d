/*
 * Drives an Animator through engine frames and checks its effect on the scene: which state is
 * current, what a track writes to a child, and which events reach a component or handler. The
 * first three tests take a fresh controller from one shared recipe, while the last builds its own
 * two-clip one. Time moves only through RunFrames and RunFor at 60 fps, so a clip time turns
 * directly into an expected frame number. The controller is set before anything is played, and
 * setting it already applies the default state's first pose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Routine.h"
#include "engine/core/Time.h"

using namespace qiv;

namespace {

Engine& E() {
    return Engine::Instance();
}

// A component with one handler that clips name.
class Listener : public Component, public AnimationEventReceiver {
    QIV_COMPONENT(Listener)
  public:
    std::vector<std::string> calls;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        // Events with another function name are declined with false and leave no entry in calls.
        if (e.function != "OnAnimationStateExit_InUI") return false;
        // Joining the parameter and the frame number, as in "half@15", lets one comparison check
        // both which event fired and when.
        calls.push_back(e.stringParameter + "@" + std::to_string(Time::frameCount()));
        return true;
    }
};

// The three states run Item_In to Item_Idle by exit time, and from anywhere to Item_Out by
// trigger. Clip order matters, because the clip added first becomes the default state.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip in{"Item_In", 0.5f, false, {{0.25f, "OnAnimationStateExit_InUI", "half"}}, {}};
    // The path is relative to the object that holds the Animator. The scale rises from 0 to 1 over
    // the clip's 0.5 s, so its value equals the normalised time: 0.25 s gives 0.5.
    in.tracks.push_back({"Icon", "localScale", EaseCurve::Linear({{0, 0}, {0.5f, 1}})});
    c->AddClip(in);
    c->AddClip({"Item_Idle", 1.0f, true, {{0.5f, "OnAnimationStateExit_InUI", "idle"}}, {}});
    c->AddClip({"Item_Out", 0.3f, false, {}, {}});
    c->AddParameter({"Out", AnimatorParameterType::Trigger, 0});
    c->AddParameter({"Level", AnimatorParameterType::Int, 0});
    c->AddTransition({"Item_In", "Item_Idle", true, 1.0f, {}});
    // An empty source name lets this transition start from whatever state is current. Without an
    // exit time it waits only for the Out trigger.
    c->AddTransition({"", "Item_Out", false, 0, {{AnimatorCondition::Mode::If, "Out", 0}}});
    return c;
}

}  // namespace

TEST(AnimatorTest, EventFiresOnceAtItsTimeAndClipLengthDrivesCompletion) {
    GameObject* go = GameObject::Create("Item");
    GameObject* icon = GameObject::Create("Icon", go);
    auto* listener = go->AddComponent<Listener>();
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(Controller());
    EXPECT_TRUE(anim->IsCurrentState("Item_In"));  // the first state is the default one
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0);

    EXPECT_FLOAT_EQ(anim->ClipLength("Item_In"), 0.5f);
    EXPECT_FLOAT_EQ(anim->ClipLength("Nope"), 0);
    bool done = false;
    // The delay lasts as long as the clip, so done must turn true in the same frame that ends
    // Item_In.
    Delay(go, anim->ClipLength("Item_In"), [&] { done = true; });

    // 15 frames are 0.25 s: the event's time and the middle of the clip.
    E().RunFrames(15);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"half@15"}));
    EXPECT_NEAR(icon->transform().localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-3f);
    // 29 frames are about 0.483 s, still short of the clip's end; the next frame reaches 0.5 s.
    E().RunFrames(14);
    EXPECT_FALSE(done);
    EXPECT_TRUE(anim->IsCurrentState("Item_In"));
    E().RunFrames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(anim->IsCurrentState("Item_Idle"));  // exit time 1: the clip's end moved it on
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);
    EXPECT_EQ(listener->calls.size(), 1u);

    // The looping clip fires its event once per pass.
    E().RunFor(2);
    // Item_Idle begins at frame 30 and has its event 0.5 s in, hence frame 60, then 120 one loop
    // later. The run stops at frame 150, before the next one at 180.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"half@15", "idle@60", "idle@120"}));
}

TEST(AnimatorTest, PlaySpeedParametersAndRebind) {
    LogCapture quiet;  // the clips' events have no receiver here
    GameObject* go = GameObject::Create("Item");
    GameObject* icon = GameObject::Create("Icon", go);
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(Controller());
    // Speed 0 holds the first pose.
    anim->SetSpeed(0);
    anim->Play("Item_In");
    E().RunFor(1);
    EXPECT_TRUE(anim->IsCurrentState("Item_In"));
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0);
    anim->SetSpeed(2);
    // At speed 2, 15 frames advance the clip by 0.5 s, its whole length, so the exit transition is
    // taken.
    E().RunFrames(15);
    EXPECT_TRUE(anim->IsCurrentState("Item_Idle"));

    // Play at a normalised time; a trigger takes the any-state transition once and is used up.
    anim->SetSpeed(1);
    // Play poses the track at once, so the scale is checked before a frame has run.
    anim->Play("Item_In", 0.5f);
    EXPECT_NEAR(icon->transform().localScale().x, 0.5f, 1e-3f);
    anim->SetTrigger("Out");
    E().RunFrames(1);
    EXPECT_TRUE(anim->IsCurrentState("Item_Out"));
    EXPECT_FALSE(anim->GetBool("Out"));
    E().RunFrames(1);
    EXPECT_TRUE(anim->GetCurrentStateInfo().IsName("Item_Out"));

    // Unknown names are logged and change nothing.
    quiet.Clear();
    LogCapture& log = quiet;
    anim->Play("Missing");
    anim->SetInteger("Nope", 3);
    EXPECT_TRUE(anim->IsCurrentState("Item_Out"));
    EXPECT_EQ(log.Count("Animator:"), 2);

    // Re-activation rebinds: default state at time 0, parameters back to their defaults.
    anim->SetInteger("Level", 4);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(anim->IsCurrentState("Item_In"));
    EXPECT_EQ(anim->GetInteger("Level"), 0);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0);

    // A disabled animator stands still.
    anim->SetEnabled(false);
    E().RunFor(1);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0);
}

// A track target stays bound once found: moved elsewhere in the hierarchy it is still animated; destroyed and
// replaced under the same path, the new object is; a re-activation binds afresh.
TEST(AnimatorTest, TrackTargetsStayBoundWhenMovedAway) {
    LogCapture quiet;
    GameObject* go = GameObject::Create("Item");
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    GameObject* icon = GameObject::Create("Icon", go);
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(Controller());
    // Speed 0 lets Play bind the track to icon and write its first pose while no clip time passes
    // before the move.
    anim->SetSpeed(0);
    anim->Play("Item_In");
    icon->SetParent(elsewhere, true);
    anim->SetSpeed(1);
    // 0.6 s goes past the 0.5 s clip, so the last key's value, 1, must have reached the moved
    // icon.
    E().RunFor(0.6f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);

    GameObject::Destroy(icon);
    // Destroy takes effect at the end of a frame. Until one has run, the old target is still alive
    // and still bound.
    E().RunFrames(1);
    GameObject* fresh = GameObject::Create("Icon", go);
    anim->Play("Item_In", 0.5f);
    EXPECT_NEAR(fresh->transform().localScale().x, 0.5f, 1e-3f);

    GameObject* moved = GameObject::Create("Icon", elsewhere);
    // After this swap, moved stands at the path "Icon" while the binding still points to fresh.
    // Re-activation looks the path up again and writes the default state's first pose, scale 0, to
    // moved.
    fresh->SetParent(elsewhere, true);
    moved->SetParent(go, true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(moved->transform().localScale().x, 0);
    GameObject::Destroy(go);
    GameObject::Destroy(elsewhere);
}

TEST(AnimatorTest, HandlersMayChangeTheStateOrDestroyTheObject) {
    auto c = std::make_shared<AnimatorController>();
    auto ev = [](float t, const char* fn) {
        AnimationEvent e;
        e.time = t;
        e.function = fn;
        return e;
    };
    // Both events are due at the same moment. Jump comes first and leaves A, so the rest of A's
    // events must be dropped and Never must not be called.
    c->AddClip({"A", 1, false, {ev(0.1f, "Jump"), ev(0.1f, "Never")}, {}});
    // An event at time 0 must not be skipped when the state is entered through Play.
    c->AddClip({"B", 1, false, {ev(0, "AtStart")}, {}});
    GameObject* go = GameObject::Create("Figure");
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(c);
    std::vector<std::string> calls;
    anim->SetEventHandler("Jump", [&](const AnimationEvent&) {
        calls.push_back("Jump");
        anim->Play("B");
    });
    anim->SetEventHandler("Never", [&](const AnimationEvent&) { calls.push_back("Never"); });
    anim->SetEventHandler("AtStart", [&](const AnimationEvent&) {
        calls.push_back("AtStart");
        // The animator is destroyed from inside its own event delivery, so it must stay valid
        // until that delivery has returned.
        GameObject::Destroy(go);
    });
    E().RunFor(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Jump", "AtStart"}));
    EXPECT_EQ(E().Find("Figure"), nullptr);

    // No receiver at all is reported, not fatal.
    LogCapture log;
    GameObject* other = GameObject::Create("Other");
    // Handlers belong to the Animator and not to the shared controller, so this second object has
    // none for Jump.
    other->AddComponent<Animator>()->SetController(c);
    E().RunFor(0.2f);
    EXPECT_TRUE(log.Contains("no handler \"Jump\""));
}
