/*
 * Checks when the delay, frame-wait and animation routines of Tool call back, and how a routine
 * ends when its object is hidden or destroyed or it is stopped early. The tests move the engine on
 * by running frames and look at counters and logs in between. A routine can carry a cancel action
 * and a mask reason; both are followed through the scene's mask, which needs the start scene
 * loaded first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Tool.h"
#include "tests/framework/StartScene.h"

using namespace qiv;
using Mask = Canvas_Mask::E_MaskType;

namespace {

// A component of the screen that plays the animation.
class Caller : public Component {
    QIV_COMPONENT(Caller)
};

// A clip with no content but its name, length and loop flag, which is enough for tests of timing
// and state.
AnimationClip Clip(const char* name, float length, bool loop) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    return clip;
}

// Looked up afresh on each call, because a test that resets the engine and reloads the scene would
// be left with a stale mask.
Canvas_Mask& SceneMask() {
    return *Qiv_FrameManager::GetInstance()->m_Script_Mask.get();
}

}  // namespace

TEST(Tool, DelayWaitsScaledSecondsAndNeverCallsAtOnce) {
    GameObject* owner = MakeObject("Owner");
    Engine& e = Engine::Instance();
    std::vector<std::string> log;
    // Even a zero delay has to wait for a frame: it is heard on frame 1 and the frame wait on
    // frame 2.
    Tool::IE_DelayTimeFunc(owner, 0, [&] { log.push_back("zero@" + std::to_string(Time::frameCount())); });
    Tool::IE_WaitFrameFunc(owner, [&] { log.push_back("frames@" + std::to_string(Time::frameCount())); });
    EXPECT_TRUE(log.empty());
    e.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1", "frames@2"}));

    // Half speed: a 0.5 s delay takes a second of frames.
    log.clear();
    Time::SetTimeScale(0.5f);
    Tool::IE_DelayTimeFunc(owner, 0.5f, [&] { log.push_back("half"); });
    // 0.9 s at half speed is 0.45 scaled seconds, still short of 0.5; the next 0.2 s brings it to
    // 0.55.
    e.RunFor(0.9f);
    EXPECT_TRUE(log.empty());
    e.RunFor(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"half"}));
}

// How a routine with a cancel action and a tied mask reason ends, and what the mask shows after.
TEST(Tool, RoutineEndsWithItsActionOrItsCancelAndReleasesItsMaskReason) {
    struct Case {
        const char* name;
        std::function<void(GameObject* owner, RoutineId id)> end;  // what ends the routine
        int framesAfter;                                          // frames run after it before checking
        bool reraise;                                             // the cancel raises the reason again
        // The expected outcome: in each case exactly one of action and cancel runs.
        bool action, cancel, maskAfter;
    };
    // Zero frames after the ending means the cancel must run inside the call that ends the
    // routine. Destroying the object and stopping through the engine are allowed one frame.
    const Case cases[] = {
        {"completed", [](GameObject*, RoutineId) {}, 40, false, true, false, false},
        {"object hidden", [](GameObject* o, RoutineId) { o->SetActive(false); }, 0, false, false, true, false},
        {"parent hidden", [](GameObject* o, RoutineId) { o->parent()->SetActive(false); }, 0, false, false,
         true, false},
        {"hidden, the cancel raises again", [](GameObject* o, RoutineId) { o->SetActive(false); }, 0, true,
         false, true, true},
        {"object destroyed", [](GameObject* o, RoutineId) { GameObject::Destroy(o); }, 1, false, false, true,
         false},
        {"stopped by the toolkit", [](GameObject*, RoutineId id) { Tool::StopRoutine(id); }, 0, false, false,
         true, false},
        {"stopped by the engine", [](GameObject*, RoutineId id) { StopRoutine(id); }, 1, false, false, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that raises the reason again ends with the mask still up, so every case starts
        // from a fresh engine and scene.
        Engine::Reset();
        LoadStartScene();
        Engine& e = Engine::Instance();
        GameObject* parent = MakeObject("Screen");
        GameObject* owner = MakeObject("Panel", parent);
        int actions = 0, cancels = 0;
        RoutineId id = Tool::IE_DelayTimeFunc(owner, 0.5f, [&] { ++actions; },
                                              {.onCancel =
                                                   [&, reraise = c.reraise] {
                                                       ++cancels;
                                                       // False takes clicking away, which sets the reason.
                                                       // It must outlast the routine's own release of the
                                                       // same reason.
                                                       if (reraise) Tool::SetCanClick(Mask::Animation, false);
                                                   },
                                               .mask = Mask::Animation});
        // Zero is the id given back for a routine that did not start.
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(SceneMask().IsSet(Mask::Animation));
        EXPECT_TRUE(Tool::MaskIsVisible());
        // Gets the routine under way but leaves it far short of its 0.5 s, so the ending finds it
        // still waiting.
        e.RunFrames(3);
        c.end(owner, id);
        e.RunFrames(c.framesAfter);
        EXPECT_EQ(actions, c.action ? 1 : 0);
        EXPECT_EQ(cancels, c.cancel ? 1 : 0);
        EXPECT_EQ(SceneMask().IsSet(Mask::Animation), c.maskAfter);
        EXPECT_EQ(Tool::MaskIsVisible(), c.maskAfter);
        // Nothing more happens later, whatever becomes of the object.
        if (GameObject* g = e.FindIncludingInactive("Screen")) g->SetActive(true);
        if (GameObject* g = e.FindIncludingInactive("Screen/Panel")) g->SetActive(true);
        e.RunFor(1.0f);
        // Waking the objects and running past the full delay must neither restart the routine nor
        // call either action a second time.
        EXPECT_EQ(actions + cancels, 1);
    }
}

TEST(Tool, RoutineOnAnInactiveObjectDoesNotStartAndCancelsAtOnce) {
    LoadStartScene();
    GameObject* owner = MakeObject("Hidden");
    owner->SetActive(false);
    int cancels = 0;
    // No frame is run here: the cancel and the release of the mask reason must both have happened
    // by the time the call returns.
    EXPECT_EQ(Tool::IE_WaitFrameFunc(owner, [] { FAIL(); }, {.onCancel = [&] { ++cancels; }, .mask = Mask::Game}),
              0u);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(Tool::MaskIsVisible());
}

TEST(Tool, PlayAnimarion) {
    LoadStartScene();
    Engine& e = Engine::Instance();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddClip(Clip("Idle", 1.0f, true)).AddClip(Clip("Pop", 0.4f, false));
    controller->SetDefaultState("Idle");
    // The caller sits on an object of its own that stays active, so the inactive case depends on
    // the animator alone.
    GameObject* host = MakeObject("Host");
    auto* hostComponent = host->AddComponent<Caller>();
    GameObject* figure = MakeObject("Figure");
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(controller);

    struct Case {
        const char* name;
        const char* state;
        bool active;
        float length;
        int firstFrame, lastFrame;  // the completion lands in this range, -1: never
    };
    // At sixty frames a second 0.4 s is 24 frames, and the completion comes two or three frames
    // later. With no clip there is no length to wait for, and it lands on frame 3.
    const Case cases[] = {
        {"a 0.4 s clip", "Pop", true, 0.4f, 26, 27},
        {"a state without a clip", "Nope", true, 0, 3, 3},
        {"an inactive animator", "Pop", false, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figure->SetActive(c.active);
        // Switched off before each case, so that finding it enabled after the call shows the call
        // did it.
        animator->SetEnabled(false);
        const int start = Time::frameCount();
        int calledAt = -1;
        float length = Tool::PlayAnimarion(hostComponent, animator, c.state, [&] {
            calledAt = Time::frameCount() - start;
            // The animator is already switched off again when the completion runs.
            EXPECT_FALSE(animator->enabled());
        });
        EXPECT_FLOAT_EQ(length, c.length);
        EXPECT_EQ(animator->enabled(), c.active);
        if (c.active && c.length > 0) {
            EXPECT_TRUE(animator->IsCurrentState(c.state));
        }
        e.RunFor(1.0f);
        if (c.firstFrame < 0) {
            EXPECT_EQ(calledAt, -1);
        } else {
            EXPECT_GE(calledAt, c.firstFrame);
            EXPECT_LE(calledAt, c.lastFrame);
        }
    }
}
