/*
 * Checks easing curves by direct evaluation, and tweens, paths and sequences by stepping the
 * engine's virtual clock and reading the target back. Sixty frames make one second, so expected
 * values follow from frame counts: 15 frames into a linear 0.5 s move is half the distance. The
 * fixture supplies a target object and a journal whose callbacks stamp the frame they ran on,
 * which lets one comparison cover both order and timing. Literal stamps such as "done@30" hold
 * only if the frame count is zero when the test begins; where frames have already been spent, the
 * expected stamp is built from the current count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"

using namespace qiv;

namespace {

Engine& E() {
    return Engine::Instance();
}

// Notes "name@frame" for callback order and timing.
struct Journal {
    std::vector<std::string> lines;
    // The label is copied but the journal is held by address, so the journal must stay in place
    // for as long as a tween may still call back. The frame is read when the callback runs, not
    // when it is made.
    std::function<void()> Note(std::string what) {
        return [this, what] { lines.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

}  // namespace

TEST(EaseTest, EndPointsAndKnownMidValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The InOut rows are sampled at 0.25 because their first half ends at 0.5. For the power
    // curves the value is half the In curve at doubled time: InOutCubic at 0.25 is half of 0.5
    // cubed, 0.0625.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    // Ties the table to the enum's size, so raising the ease count without adding a row stops the
    // test here.
    ASSERT_EQ(static_cast<int>(cases.size()), kEaseCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        // The end points must hold even for curves that leave the 0 to 1 range on the way, such as
        // InBack at -0.0877, or a tween would start or finish off its value.
        EXPECT_FLOAT_EQ(EaseAt(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(EaseAt(c.ease, 1), 1);
        EXPECT_NEAR(EaseAt(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, CustomCurveFollowsItsKeys) {
    // Up to 1.2 at 0.6, back to 1 at the end (an overshoot drawn by hand).
    EaseCurve c = EaseCurve::Linear({{0, 0}, {0.6f, 1.2f}, {1, 1}});
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    // Halfway through the first segment, so half of 1.2; at 0.8 the second segment is halfway from
    // 1.2 down to 1, giving 1.1.
    EXPECT_FLOAT_EQ(c.Evaluate(0.3f), 0.6f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.6f), 1.2f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.8f), 1.1f);
    // Time past the last key holds that key's value instead of extending the slope.
    EXPECT_FLOAT_EQ(c.Evaluate(2), 1);
    // Flat tangents: a smooth step between two keys.
    EaseCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // Cubic Hermite with zero tangents: 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
}

// GoogleTest builds a new fixture for each test, so every test here gets its own target and an
// empty journal. Callbacks made from the journal must not run after the fixture is gone.
class TweenTest : public ::testing::Test {
  protected:
    GameObject* go = GameObject::Create("Card");
    Journal journal;
    float X() const { return go->transform().localPosition().x; }
};

TEST_F(TweenTest, MovesOnTheVirtualClockAndCompletesOnItsFrame) {
    Tween t = DoLocalMoveX(go, 100, 0.5f).SetEase(Ease::Linear).OnComplete(journal.Note("done"));
    E().RunFrames(15);  // 0.25 s
    EXPECT_NEAR(X(), 50, 1e-3f);
    EXPECT_TRUE(t.IsPlaying());
    E().RunFrames(15);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"done@30"}));
    EXPECT_FALSE(t.IsActive());
    // Extra frames after the end would expose a second completion call.
    E().RunFrames(5);
    EXPECT_EQ(journal.lines.size(), 1u);
}

TEST_F(TweenTest, OptionsDelayRelativeFromSpeedAndTimeScale) {
    go->transform().SetLocalPosition({10, 0, 0});
    // Relative makes 20 an offset from the start value rather than a destination.
    DoLocalMoveX(go, 20, 0.5f)
        .SetEase(Ease::Linear)
        .SetRelative()
        .SetDelay(0.5f)
        .OnStart(journal.Note("start"));
    // Frame 29 is one short of the 30 frames that the 0.5 s delay takes.
    E().RunFrames(29);
    EXPECT_FLOAT_EQ(X(), 10);  // still waiting; start value not read yet
    go->transform().SetLocalPosition({15, 0, 0});
    // Reaches frame 60: 30 frames of delay and 30 of movement, from 15 to 35.
    E().RunFrames(31);
    EXPECT_FLOAT_EQ(X(), 35);  // start read after the delay, then +20
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start@30"}));

    // From: the given value is shown at once and the tween runs back to the current one.
    DoLocalMoveX(go, -50, 1).From();
    EXPECT_FLOAT_EQ(X(), -50);
    E().RunFor(1);
    EXPECT_FLOAT_EQ(X(), 35);

    // With an explicit start the destination stays 35, so the halfway value is (5 + 35) / 2 = 20.
    DoLocalMoveX(go, 35, 1).From(5).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(X(), 5);
    E().RunFor(0.5f);
    EXPECT_NEAR(X(), 20, 1e-3f);
    E().RunFor(0.5f);

    // Speed-based: 30 units at 60 units/s take 0.5 s.
    Tween s = DoLocalMoveX(go, 65, 60).SetSpeedBased().SetEase(Ease::Linear);
    // A speed gives a duration only once the distance is known, so one frame runs first to have
    // the start value 35 read before the duration is checked.
    E().RunFrames(1);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    E().RunFrames(29);
    EXPECT_FLOAT_EQ(X(), 65);

    // Time scale: a scaled tween stands still, an independent one runs.
    Time::SetTimeScale(0);
    Tween scaled = DoScaleX(go, 2, 0.5f);
    Tween independent = DoScaleY(go, 3, 0.5f).SetUpdate(true);
    E().RunFor(0.5f);
    // The scale is shared engine state, so it is put back as soon as the frozen stretch is over.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 3);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(independent.IsActive());
}

TEST_F(TweenTest, SequenceFiresItsCallbacksOnTheExpectedFrames) {
    Sequence s = NewSequence(go);
    // Join starts together with the appended move, at 0, and ends on frame 15. Insert places the
    // rotation at 0.4 s, frame 24, and its 0.2 s stretch the sequence from 0.5 to 0.6 s. The
    // appended callback therefore lands at 0.6 s, frame 36, not at the end of the move.
    s.Append(DoLocalMoveX(go, 100, 0.5f).SetEase(Ease::Linear).OnComplete(journal.Note("move done")))
        .Join(DoScale(go, 2, 0.25f).OnComplete(journal.Note("scale done")))
        .Insert(0.4f, DoLocalRotateZ(go, 90, 0.2f)
                          .OnStart(journal.Note("rotate start"))
                          .OnComplete(journal.Note("rotate done")))
        .AppendCallback(journal.Note("callback"))
        .InsertCallback(0, journal.Note("at zero"))
        .OnComplete(journal.Note("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    E().RunFrames(40);
    // Frame 1 is the first step, so a callback at time 0 shows up there. On the shared frame 36
    // the nested completion comes first, then the callback placed at that time, and the sequence's
    // own completion last.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"at zero@1", "scale done@15", "rotate start@24", "move done@30",
                                        "rotate done@36", "callback@36", "sequence done@36"}));
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(go->transform().localRotationZ(), 90);
}

TEST_F(TweenTest, SequenceChainsReadStartValuesWhenReachedAndTakeIntervals) {
    Sequence s = NewSequence(go);
    // Prepending shifts what was added before it. The timeline becomes wait to 0.25, move to 0.5,
    // wait to 0.75, move to 1, which is frames 15, 30, 45 and 60.
    s.Append(DoLocalMoveX(go, 100, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .Append(DoLocalMoveX(go, 50, 0.25f).SetEase(Ease::Linear))
        .PrependInterval(0.25f)
        .SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    E().RunFrames(14);
    EXPECT_FLOAT_EQ(X(), 0);
    E().RunFrames(16);
    EXPECT_FLOAT_EQ(X(), 100);
    E().RunFor(0.25f);
    EXPECT_FLOAT_EQ(X(), 100);
    // Frame 51 is 6 of 15 frames into the second move: 100 - 0.4 * 50 = 80.
    E().RunFrames(6);
    EXPECT_NEAR(X(), 80, 1e-3f);  // from 100 (read when reached) towards 50
    E().RunFor(0.25f);
    EXPECT_FLOAT_EQ(X(), 50);
    EXPECT_FALSE(s.IsActive());

    // Nothing is added once the sequence runs.
    LogCapture log;
    Sequence late = NewSequence(go);
    late.AppendInterval(1);
    // One frame is enough to set the sequence running; after that Append logs a message and leaves
    // the duration alone.
    E().RunFrames(1);
    late.Append(DoLocalMoveX(go, 0, 1));
    EXPECT_TRUE(log.Contains("running sequence"));
    EXPECT_FLOAT_EQ(late.Duration(), 1);
}

TEST_F(TweenTest, LoopsEndOnTheRightValue) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // An odd number of yoyo loops ends at the far value and an even number back at the start,
    // while Restart ends at the far value for any count.
    const std::vector<Case> cases = {{1, LoopType::Restart, 10},
                                     {2, LoopType::Yoyo, 0},
                                     {3, LoopType::Yoyo, 10},
                                     {3, LoopType::Restart, 10}};
    for (const Case& c : cases) {
        // The start value is read from the object, so without this reset a case would begin where
        // the previous one ended.
        go->transform().SetLocalPosition({});
        int completes = 0;
        Tween t = DoLocalMoveX(go, 10, 0.5f).SetLoops(c.loops, c.type).SetEase(Ease::InQuad).OnComplete([&] {
            ++completes;
        });
        // The extra 0.1 s carries the run past the last loop. The callback refers to a counter
        // local to this pass, so the tween has to be finished before the pass ends.
        E().RunFor(0.5f * c.loops + 0.1f);
        EXPECT_FLOAT_EQ(X(), c.end) << c.loops;
        // Completion is reported once for the whole run, not once per loop.
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
    // Halfway back in the second yoyo loop the ease runs in reverse: InQuad at 0.5 again.
    go->transform().SetLocalPosition({});
    DoLocalMoveX(go, 10, 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InQuad);
    // Loop two spans frames 30 to 60, so frame 45 is its middle, and 10 * 0.5^2 = 2.5.
    E().RunFrames(45);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    // The unfinished tween would otherwise keep writing the same x as the sequence below.
    KillAllTweens();
    go->transform().SetLocalPosition({});
    const int f0 = Time::frameCount();

    // A yoyo sequence plays its callbacks again on the way back; endless loops run until killed.
    Sequence s = NewSequence(go);
    s.Append(DoLocalMoveX(go, 100, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, journal.Note("mid"))
        .SetLoops(-1, LoopType::Yoyo);
    // One pass out and one back. The callback sits at 0.25 s, passed on frame 15 going out and on
    // frame 45 coming back.
    E().RunFrames(60);
    EXPECT_NEAR(X(), 0, 1e-3f);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"mid@" + std::to_string(f0 + 15), "mid@" + std::to_string(f0 + 45)}));
    EXPECT_TRUE(s.IsPlaying());
    s.Kill();
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillWithoutCompletingNeverCompletesAndWithCompletingOnce) {
    int completes = 0;
    Tween quiet = DoLocalMoveX(go, 100, 1).OnComplete([&] { ++completes; });
    E().RunFor(0.5f);
    // A plain kill leaves the object at its current value, which the next second of frames must
    // not change.
    quiet.Kill();
    float stopped = X();
    E().RunFor(1);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(X(), stopped);
    EXPECT_FALSE(quiet.IsActive());

    Tween loud = DoScaleX(go, 4, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
    E().RunFor(0.3f);
    // Completing jumps to the end of the whole run: three yoyo loops are an odd number, so the
    // scale lands on 4. The second kill and the Complete call then act on a finished tween and
    // must do nothing.
    loud.Kill(true);
    loud.Kill(true);
    loud.Complete();
    // Longer than the full 3 s run, so a tween that had survived would reach its end and raise the
    // counter.
    E().RunFor(4);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 4);

    // A sequence completed by target passes its callbacks once each and ends on its last values.
    Sequence s = NewSequence(go);
    s.Append(DoLocalMoveY(go, 7, 1)).AppendCallback(journal.Note("cb")).OnComplete(journal.Note("done"));
    E().RunFrames(1);
    // The count is 1 although the nested move has the same target: the sequence is counted, not
    // its child as well.
    EXPECT_EQ(KillTweens(go, true), 1);
    E().RunFrames(100);
    // The callbacks ran inside the kill call, so they carry the frame count from before the 100
    // frames just run.
    const std::string at = "@" + std::to_string(Time::frameCount() - 100);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"cb" + at, "done" + at}));
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 7);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
    GameObject* other = GameObject::Create("Other");
    Tween own = DoLocalMoveX(go, 100, 1).OnComplete(journal.Note("own")).OnUpdate([] {});
    // Owned by the other object: it carries on without the dead object's tween and still completes.
    Sequence s = NewSequence(other);
    s.Append(DoScale(go, 3, 0.5f).OnComplete(journal.Note("nested")))
        .Join(DoScale(other, 2, 1))
        .OnComplete(journal.Note("sequence"));
    // Owned by the dead object: it ends with it, its callbacks never run.
    Sequence mine = NewSequence(go);
    mine.Append(DoScale(other, 5, 0.5f)).AppendCallback(journal.Note("mine callback"));
    // The setter touches nothing; the object passed first is what ties this tween's life to it.
    Tween bound = DoVirtual(go, 0.0f, 1.0f, 1, [](float) {}).OnComplete(journal.Note("bound"));
    E().RunFor(0.25f);
    GameObject::Destroy(go);
    // Enough time for the surviving sequence to finish. Its length is the 1 s of the joined tween,
    // so it still completes on frame 60 although its first child died at 0.25 s.
    E().RunFor(2);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(mine.IsActive());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"sequence@60"}));
    EXPECT_FLOAT_EQ(other->transform().localScale().x, 2);
    // Also shows that ended tweens and sequences leave the shared list.
    EXPECT_EQ(Tweens().count(), 0u);
}

TEST_F(TweenTest, ByTargetAndByIdPauseKillAndRestart) {
    GameObject* other = GameObject::Create("Other");
    Tween a = DoLocalMoveX(go, 100, 1).SetEase(Ease::Linear).SetId("strip");
    Tween b = DoScale(go, 2, 1);
    Tween c = DoLocalMoveX(other, 100, 1).SetEase(Ease::Linear);
    Sequence nested = NewSequence(GameObject::Create("Holder"));
    nested.Append(DoLocalMoveY(go, 100, 4).SetEase(Ease::Linear));
    EXPECT_TRUE(IsTweening(go));
    // A transform stands for its object as a target. The result is 2, for a and b: pausing does
    // not reach the move nested in the other sequence, which keeps running.
    EXPECT_EQ(PauseTweens(&go->transform()), 2);
    E().RunFor(0.5f);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_NEAR(other->transform().localPosition().x, 50, 1e-3f);
    EXPECT_EQ(PlayTweens(go), 2);
    E().RunFor(0.5f);
    EXPECT_NEAR(X(), 50, 1e-3f);
    EXPECT_EQ(KillTweensById("strip"), 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    // Kill by target reaches into sequences; the sequence itself lives on.
    EXPECT_EQ(KillTweens(go), 2);
    E().RunFor(1);
    // The nested move ran for 1 of its 4 seconds before the kill, so y stays near 25 through the
    // following second.
    EXPECT_NEAR(go->transform().localPosition().y, 25, 1);
    EXPECT_FALSE(IsTweening(go));

    Tween r = DoLocalMoveX(other, 0, 1).SetEase(Ease::Linear).SetLoops(-1);
    E().RunFor(0.5f);
    // Goes back to the start value first read, 100, not the 50 it had reached; one frame later it
    // has moved 100 / 60 down.
    EXPECT_EQ(RestartTweens(other), 1);
    E().RunFrames(1);
    EXPECT_NEAR(other->transform().localPosition().x, 100 - 100.0f / 60, 1e-2f);
    r.Pause();
    EXPECT_FALSE(r.IsPlaying());
    // A paused tween still counts. The sequence is also still there, because losing its child did
    // not shorten its 4 s.
    EXPECT_EQ(KillAllTweens(), 2);  // r and the sequence
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensSafely) {
    GameObject* other = GameObject::Create("Other");
    Tween victim = DoLocalMoveX(other, 100, 1);
    Tween chained;
    DoLocalMoveX(go, 10, 0.1f).OnComplete([&] {
        victim.Kill();
        // Must come before the chained tween is created, as that one has the same target and would
        // be killed too.
        KillTweens(go);  // the finishing tween itself: nothing breaks
        chained = DoLocalMoveX(go, 20, 0.1f).SetEase(Ease::Linear).OnComplete(journal.Note("chained"));
        for (int i = 0; i < 100; ++i) DoScale(other, 1 + i, 1);  // the list grows mid-step
    });
    // The 0.1 s move takes six frames, so the callback runs on the sixth. The handles it captures
    // by reference are declared before the tween for that reason.
    E().RunFrames(6);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(chained.IsActive());
    E().RunFrames(1);
    EXPECT_NEAR(X(), 10 + 10.0f / 6, 1e-3f);  // the new tween started on the next frame
    // The chained tween takes frames 7 to 12.
    E().RunFrames(5);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"chained@12"}));

    // A tween that kills itself and completes itself from its own callbacks.
    int updates = 0;
    // Declared before it is assigned so that the update callback can reach the handle by
    // reference.
    Tween self;
    self = DoScaleX(go, 5, 1).OnUpdate([&] {
        // Completing calls this callback again from within itself. By then the counter is 3, so
        // the equality test keeps it from completing a second time.
        if (++updates == 2) self.Complete();
    });
    self.OnComplete(journal.Note("self"));
    E().RunFrames(5);
    EXPECT_EQ(updates, 3);  // the completing jump reports once more
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 5);
    EXPECT_EQ(journal.lines.back(), "self@14");
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsPoints) {
    go->transform().SetPosition({0, 0, 0});
    const std::vector<Vec3> points = {{100, 200, 0}, {300, 100, 10}, {400, 400, 0}};
    DoPath(go, points, 1, PathType::CatmullRom, 10).SetEase(Ease::Linear);
    std::vector<float> nearest(points.size(), 1e9f);
    float longestStep = 0;
    Vec3 last = go->transform().position();
    for (int f = 0; f < 600; ++f) {
        // Ten times finer than the usual frame, to sample the curve closely enough to catch it at
        // its points.
        E().Tick(1.0f / 600);
        Vec3 p = go->transform().position();
        longestStep = std::max(longestStep, (p - last).Length());
        last = p;
        for (std::size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], (p - points[i]).Length());
    }
    // A curve that runs through a point passes it between two samples, so the nearest sample is
    // closer than one step.
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(nearest[i], longestStep) << i;
    EXPECT_EQ(go->transform().position(), points.back());
    // About 800 units over 600 steps averages 1.33; a limit of 2 allows some variation but no
    // jump.
    EXPECT_LT(longestStep, 2.0f);  // close to constant speed: the path is about 800 long

    // A path handed its own start point as the first point does not step back before it sets off.
    GameObject* card = GameObject::Create("Flyer");
    card->transform().SetPosition({0, 0, 0});
    // The slow start of this ease spreads the beginning over many frames, where a short backward
    // move would show.
    DoPath(card, {{0, 0, 0}, {50, 80, 0}, {100, 0, 0}}, 1, PathType::CatmullRom).SetEase(Ease::InOutQuint);
    float lastX = 0;
    bool monotonic = true;
    for (int f = 0; f < 60; ++f) {
        E().RunFrames(1);
        float x = card->transform().position().x;
        // The small allowance absorbs float rounding.
        monotonic = monotonic && x >= lastX - 1e-4f;
        lastX = x;
    }
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(card->transform().position(), (Vec3{100, 0, 0}));

    // Linear path, relative to the start, in local space.
    GameObject* child = GameObject::Create("Child", go);
    // Two legs of 10 units each: half the time ends the first leg at (10, 0), and three quarters
    // is halfway up the second at (10, 5).
    DoLocalPath(child, {{10, 0, 0}, {10, 10, 0}}, 1, PathType::Linear).SetRelative().SetEase(Ease::Linear);
    E().RunFor(0.5f);
    EXPECT_NEAR(child->transform().localPosition().x, 10, 1e-3f);
    EXPECT_NEAR(child->transform().localPosition().y, 0, 1e-3f);
    E().RunFor(0.25f);
    EXPECT_NEAR(child->transform().localPosition().y, 5, 1e-3f);
}

TEST_F(TweenTest, ValueTweensAndCustomEase) {
    int coins = 0;
    Vec2 v;
    // The setters write to locals by reference, so those must outlive the tweens.
    DoVirtual(go, 0, 100, 1, [&](int x) { coins = x; }).SetEase(Ease::Linear);
    float level = 2;
    DoValue<float>(
        go, [&] { return level; }, [&](float x) { level = x; }, 4, 1)
        .SetEase(EaseCurve::Linear({{0, 0}, {0.5f, 1.5f}, {1, 1}}));
    // No object owns this one, so no target's destruction would end it.
    DoValueUnowned<Vec2>([&] { return v; }, [&](Vec2 x) { v = x; }, {2, 4}, 1).SetEase(Ease::Linear);
    E().RunFor(0.5f);
    EXPECT_EQ(coins, 50);
    EXPECT_NEAR(level, 5, 1e-3f);  // 2 + 1.5 * (4 - 2)
    EXPECT_NEAR(v.y, 2, 1e-3f);
    E().RunFor(0.5f);
    EXPECT_EQ(coins, 100);
    EXPECT_FLOAT_EQ(level, 4);

    // Rotation goes the short way round.
    go->transform().SetLocalRotationZ(350);
    DoLocalRotateZ(go, 10, 1).SetEase(Ease::Linear);
    E().RunFor(0.5f);
    // From 350 the target 10 is reached as 370, so the middle is 360 rather than 180. The reading
    // is not wrapped back to 0.
    EXPECT_NEAR(go->transform().localRotationZ(), 360, 1e-2f);
}

TEST_F(TweenTest, NestedSequencesRestartLoopsAndSequenceEase) {
    int passes = 0;
    Sequence inner = NewSequence(go);
    inner.Append(DoLocalMoveX(go, 100, 0.5f).SetEase(Ease::Linear));
    Sequence outer = NewSequence(go);
    outer.Append(inner).AppendCallback([&] { ++passes; }).SetLoops(2, LoopType::Restart);
    E().RunFrames(29);
    // Frame 29 of 30, one step of 100 / 30 short of the end.
    EXPECT_NEAR(X(), 100 - 100.0f / 30, 1e-3f);
    EXPECT_EQ(passes, 0);
    E().RunFrames(1);
    // On the boundary frame the first loop's callback fires and the position already belongs to
    // the second loop, so x reads 0 and not 100. After the last loop there is no restart and it
    // stays at 100.
    EXPECT_EQ(passes, 1);
    EXPECT_NEAR(X(), 0, 1e-3f);  // the second loop starts over from the start values
    E().RunFrames(15);
    EXPECT_NEAR(X(), 50, 1e-3f);
    E().RunFrames(15);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());

    // The sequence's own ease bends its whole timeline.
    go->transform().SetLocalPosition({});
    NewSequence(go).Append(DoLocalMoveX(go, 100, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    // Half the real time is InQuad(0.5) = 0.25 of the timeline, and the linear child turns that
    // into x = 25.
    E().RunFor(0.5f);
    EXPECT_NEAR(X(), 25, 0.1f);
}
