/*
 * Moves values, paths and timed sequences along a clock and reports progress through callbacks.
 * TweenManager holds the cores and, once a frame, passes a new absolute time to Goto, which turns
 * it into a loop and a position for Advance; a sequence's Advance in turn calls Goto on its
 * children. Tween and Sequence are weak handles, so calls through them do nothing once the core is
 * killed or freed. Killing only sets a flag, and the manager drops dead cores after its walk,
 * which lets callbacks kill or add tweens at that time. Layout and timing are set before the first
 * step; bonds to a target and an owner decide whether a tween runs, waits or ends.
 */
#include "engine/motion/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qiv {

namespace detail {

namespace {
// Marks a core as being inside Goto or Rewind, so that Finish called from a callback is postponed.
// It counts instead of using a flag because these calls can nest, and the destructor covers the
// early returns.
struct Busy {
    int& n;
    explicit Busy(int& c) : n(c) { ++n; }
    ~Busy() { --n; }
};
}  // namespace

// Remembers the object, the game object it belongs to and that object's activation epoch at this
// moment. Binding null leaves the bond free, which does not hold the tween back.
void TweenBond::Bind(Object* o) {
    ref = WeakRef<Object>(o);
    set = o != nullptr;
    GameObject* g = dynamic_cast<GameObject*>(o);
    if (!g)
        if (auto* c = dynamic_cast<Component*>(o)) g = c->gameObject();
    object = WeakRef<GameObject>(g);
    epoch = g ? g->activationEpoch() : 0;
}

// A destroyed object loses the tween even with whileHidden; that option only skips the epoch and
// activity tests. An inactive object whose epoch has not changed since Bind makes the tween wait
// instead of ending it.
TweenBond::State TweenBond::Check(bool whileHidden) const {
    if (!set) return State::Free;
    GameObject* g = object.get();
    if (!ref.get() || !g || g->destroying()) return State::Lost;
    if (whileHidden) return State::Live;
    if (g->activationEpoch() != epoch) return State::Lost;
    return g->activeInHierarchy() ? State::Live : State::Waiting;
}

// The worse of the two bonds wins: lost before waiting, waiting before live. Two free bonds count
// as live, so an unbound tween runs.
TweenBond::State TweenCore::BondState() const {
    const bool hidden = whileHidden || hiddenByParent;
    TweenBond::State a = target.Check(hidden), b = owner.Check(hidden);
    if (a == TweenBond::State::Lost || b == TweenBond::State::Lost) return TweenBond::State::Lost;
    if (a == TweenBond::State::Waiting || b == TweenBond::State::Waiting) return TweenBond::State::Waiting;
    return TweenBond::State::Live;
}

// Odd yoyo loops mirror the fraction before easing, so the way back retraces the same curve: in
// loop 1 at 0.25 of the duration, x is 0.75. A zero duration counts as fully played.
float TweenCore::EasedFraction(int loop, double pos) const {
    float x = duration > 0 ? static_cast<float>(pos / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && (loop & 1)) x = 1 - x;
    return curve ? curve->Evaluate(x) : EaseAt(ease, x);
}

// Moves the tween to an absolute time that includes the delay and all loops, clamped to its full
// length. The order is Startup, onStart, Advance, onUpdate, onComplete. A callback may kill the
// tween, so killed is tested before going on to the next stage.
void TweenCore::Goto(double t) {
    if (killed) return;
    if (Lost()) {
        MarkKilled();
        return;
    }
    double full = FullDuration();
    if (t > full) t = full;
    if (t < 0) t = 0;
    // A repeated time does nothing, so a finished child reached again at its clamped end does not
    // call onUpdate twice. The test for started lets the very first step at time 0 through.
    if (stepped && started && t == elapsed) return;
    Busy guard(busy);
    elapsed = t;
    stepped = true;
    // Inside the delay the tween counts as stepped but not started, so timing is already fixed
    // while the start value is still unread.
    if (t < delay) {
        if (started && !fresh_) {  // back into the delay: the start shows again
            Advance(lastLoop_, lastPos_, 0, 0, false);
            lastLoop_ = 0;
            lastPos_ = 0;
        }
        return;
    }
    // Startup waits for the end of the delay, so a path begins at the position the object has
    // then, not where it was when the tween was created.
    if (!started) {
        started = true;
        Startup();
        // Until now duration held a speed. The distance is known only after Startup: 300 units at
        // a speed of 100 become 3 s, and the time is clamped again to the new length.
        if (speedBased) {
            float speed = duration;
            duration = speed > 0 ? Distance() / speed : 0;
            full = FullDuration();
            if (t > full) elapsed = t = full;
        }
    }
    // Rewind leaves startFired set, so a restarted tween does not call onStart again.
    if (!startFired) {
        startFired = true;
        if (onStart) onStart();
        if (killed) return;
        if (Lost()) {  // freed at once by its callback (a scene unload)
            MarkKilled();
            return;
        }
    }
    if (duration <= 0 && loops < 0) loops = 1;  // an endless loop of nothing ends at once
    full = FullDuration();
    bool atEnd = t >= full;
    int loop = 0;
    double pos = 0;
    // The end belongs to the last loop, not to the start of another: 3 loops of 2 s at time 6 give
    // loop 2 at position 2, so the exact end value is applied.
    if (atEnd) {
        loop = std::max(0, loops - 1);
        pos = duration;
    } else if (duration > 0) {
        double local = t - delay;
        // Usually in the loop of the last step or the next one: no division needed.
        loop = lastLoop_;
        pos = local - static_cast<double>(loop) * duration;
        // Handles jumps backwards or far ahead. With 2 s loops and last loop 0, a local time of 5
        // stays with the subtraction below and gives loop 2, position 1; a time of 100 is divided.
        // The cap keeps the cast within int.
        if (pos < 0 || pos >= 4.0 * duration) {
            double c = std::min(std::floor(local / duration), 2e9);
            loop = static_cast<int>(c);
            pos = local - c * duration;
        }
        while (pos >= duration) {
            pos -= duration;
            ++loop;
        }
    }
    // The first Advance after a start or a Rewind is marked fresh, which makes a sequence include
    // items placed exactly at time 0.
    bool fresh = fresh_;
    fresh_ = false;
    Advance(lastLoop_, lastPos_, loop, pos, fresh);
    lastLoop_ = loop;
    lastPos_ = pos;
    if (killed) return;
    completedLoops = atEnd ? loops : loop;
    if (onUpdate) {
        onUpdate();
        if (killed) return;
    }
    // onComplete fires on the change to complete, not on each step at the end. Moving back clears
    // the flag, so a child replayed by a looping sequence completes again.
    if (atEnd) {
        if (!complete) {
            complete = true;
            if (onComplete) onComplete();
        }
    } else {
        complete = false;
    }
}

// Shows the start state again and lets the delay run anew. started stays set, so the start value
// captured by the first Startup is reused rather than read from the object.
void TweenCore::Rewind() {
    if (killed) return;
    Busy guard(busy);
    RewindChildren();
    if (started && !fresh_) Advance(lastLoop_, lastPos_, 0, 0, false);
    elapsed = 0;
    lastLoop_ = 0;
    lastPos_ = 0;
    fresh_ = true;
    complete = false;
    completedLoops = 0;
}

// Jumps to the end, with the callbacks that belong to it, and then kills the tween. Inside its own
// Goto or Rewind it only leaves a request, which the manager or the parent sequence carries out
// once Goto has returned.
void TweenCore::Finish() {
    if (killed) return;
    if (busy) {
        completeRequested = true;
        return;
    }
    completeRequested = false;
    // With two loops completed, loops becomes 3, so the third one is the last.
    if (loops < 0) loops = completedLoops + 1;  // an endless tween ends with its current loop
    if (!complete) Goto(FullDuration());
    MarkKilled();
}

void TweenCore::MarkKilled() {
    killed = true;
}

// ---------------------------------------------------------------------------------------------------------

PathTweener::PathTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> points,
                         PathType type, int resolution)
    : get_(std::move(get)),
      set_(std::move(set)),
      waypoints_(std::move(points)),
      type_(type),
      resolution_(std::max(1, resolution)) {
    ease = Ease::OutQuad;
}

// Makes the current position the first point, resolves relative waypoints against it and measures
// the path. PointAt needs these lengths to move at an even pace whatever the spacing of the
// points.
void PathTweener::Startup() {
    Vec3 cur = get_ ? get_() : Vec3{};
    points_.clear();
    points_.push_back(cur);
    // A point repeating the one before (a path handed its own start, say) would make a curve loop back.
    for (const Vec3& w : waypoints_) {
        Vec3 p = relative ? cur + w : w;
        if ((p - points_.back()).Length() > 1e-4f) points_.push_back(p);
    }
    // Each table entry is the length from the start up to that sample. Straight points at x = 0, 3
    // and 10 give 0, 3, 10; curves add resolution_ samples per segment.
    table_.assign(1, 0.0f);
    int res = type_ == PathType::Linear ? 1 : resolution_;
    Vec3 prev = points_[0];
    for (std::size_t s = 0; s + 1 < points_.size(); ++s) {
        for (int k = 1; k <= res; ++k) {
            Vec3 p = Curve(s, static_cast<float>(k) / res);
            table_.push_back(table_.back() + (p - prev).Length());
            prev = p;
        }
    }
    total_ = table_.back();
}

// A uniform Catmull-Rom segment from point s to s + 1, passing through both, so s + 1 must be a
// valid index. At the ends of the path the missing neighbour is made by mirroring the inner one.
Vec3 PathTweener::Curve(std::size_t s, float u) const {
    const std::size_t n = points_.size();
    const Vec3& p1 = points_[s];
    const Vec3& p2 = points_[s + 1];
    if (type_ == PathType::Linear) return Lerp(p1, p2, u);
    Vec3 p0 = s > 0 ? points_[s - 1] : p1 + (p1 - p2);
    Vec3 p3 = s + 2 < n ? points_[s + 2] : p2 + (p2 - p1);
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

// Turns a fraction of the path's length into a point. For table 0, 3, 10 and f = 0.5, d is 5,
// which lies 2/7 into the second piece, so the result is x = 5.
Vec3 PathTweener::PointAt(float f) const {
    if (points_.empty()) return {};
    // A path without length cannot be divided up; it stays at its first point until the fraction
    // reaches 1.
    if (points_.size() < 2 || total_ <= 0) return f >= 1 ? points_.back() : points_.front();
    // Easing that overshoots is cut off here, so the object does not leave the ends of the path.
    f = Clamp01(f);
    if (f >= 1) return points_.back();
    const int res = type_ == PathType::Linear ? 1 : resolution_;
    const std::size_t segments = points_.size() - 1;
    float d = f * total_;
    auto it = std::upper_bound(table_.begin(), table_.end(), d);
    std::size_t idx = static_cast<std::size_t>(it - table_.begin());
    idx = idx == 0 ? 0 : idx - 1;
    // Rounding can bring d up to the total length, which would leave no entry after idx to
    // interpolate towards.
    if (idx + 1 >= table_.size()) idx = table_.size() - 2;
    float a = table_[idx], b = table_[idx + 1];
    float local = b > a ? (d - a) / (b - a) : 0;
    float ug = (static_cast<float>(idx) + local) / static_cast<float>(res);
    std::size_t s = std::min(static_cast<std::size_t>(ug), segments - 1);
    return Curve(s, std::clamp(ug - static_cast<float>(s), 0.0f, 1.0f));
}

// The position depends on the new loop and position alone, so steps of whatever size or direction
// need no history.
void PathTweener::Advance(int, double, int loop, double pos, bool) {
    if (set_) set_(PointAt(EasedFraction(loop, pos)));
}

// ---------------------------------------------------------------------------------------------------------

void SequenceCore::MarkKilled() {
    killed = true;
    for (Item& it : items)
        if (it.tween) it.tween->MarkKilled();
}

// A killed sequence refuses silently, a running one with a warning. Play walks the items by index
// and relies on this refusal.
bool SequenceCore::Open(const char* what) const {
    if (killed) return false;
    if (stepped) {
        LogWarning(std::string("Tween: a running sequence takes no more items (") + what + ")");
        return false;
    }
    return true;
}

// Keeps items sorted by start time, and equal times in the order they were added, which is also
// the order Play runs them in.
void SequenceCore::Insert(Item item) {
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](float s, const Item& i) { return s < i.start; });
    items.insert(at, std::move(item));
}

// Takes a tween over from the manager and extends the timeline to hold it. The sequence refuses
// itself, because holding itself would make its stepping and killing recurse without end.
bool SequenceCore::Add(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!Open("tween")) return false;
    if (!tween || tween->killed || tween.get() == this) return false;
    if (tween->nested || tween->stepped) {
        LogWarning("Tween: a tween that already runs or sits in a sequence cannot be added to another");
        return false;
    }
    // The layout needs a finite length, so an endless child is cut to one loop.
    if (tween->loops < 0) {
        LogWarning("Tween: endless loops inside a sequence run once");
        tween->loops = 1;
    }
    // A real duration would be known only after Startup, too late for a timeline that is laid out
    // now.
    if (tween->speedBased) {
        LogWarning("Tween: a speed-based tween inside a sequence takes its speed as a duration");
        tween->speedBased = false;
    }
    at = std::max(0.0f, at);
    // From here on the manager skips this tween and drops it from its list; the item's shared
    // pointer keeps it alive.
    tween->nested = true;
    float end = at + static_cast<float>(tween->FullDuration());
    Insert({at, tween, {}});
    lastStart = at;
    // The end grows only if needed: a 3 s tween inserted at 1 in a 2 s sequence makes it 4 s long.
    duration = std::max(duration, end);
    return true;
}

// lastStart is left alone, so a Join after a callback still lines up with the last tween added.
bool SequenceCore::AddCallback(float at, std::function<void()> fn) {
    if (!Open("callback") || !fn) return false;
    at = std::max(0.0f, at);
    Insert({at, nullptr, std::move(fn)});
    duration = std::max(duration, at);
    return true;
}

// Prepending moves the items and lastStart together, so their spacing and the next Join stay
// right. The negated comparison also refuses NaN.
bool SequenceCore::AddInterval(float seconds, bool prepend) {
    if (!Open("interval") || !(seconds > 0)) return false;
    if (prepend) {
        for (Item& it : items) it.start += seconds;
        lastStart += seconds;
    }
    duration += seconds;
    return true;
}

// Goes from last to first, so when several children drive the same property, the earliest one
// restores its start value last.
void SequenceCore::RewindChildren() {
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i].tween) items[i].tween->Rewind();
}

// Maps a loop position to a time on the item timeline. In a 4 s yoyo sequence, loop 1 at position
// 1 gives 3.
double SequenceCore::Timeline(int loop, double pos) const {
    if (ease == Ease::Linear && !curve)  // exact: items on frame boundaries land on their frame
        return loopType == LoopType::Yoyo && (loop & 1) ? duration - pos : pos;
    return static_cast<double>(EasedFraction(loop, pos)) * duration;
}

// Runs the items between two timeline positions, in order forwards and in reverse order backwards.
// A callback counts after from and up to to, so one sitting on a step boundary fires once: going
// from 1 to 2 fires the one at 2, while the one at 1 belonged to the step before.
void SequenceCore::Play(double from, double to, bool includeFrom) {
    const double d = duration;
    from = std::clamp(from, 0.0, d);
    to = std::clamp(to, 0.0, d);
    auto step = [&](Item& it, bool forward) {
        if (!it.tween) {
            const double at = it.start;
            bool hit = forward ? (at > from || (includeFrom && at == from)) && at <= to
                               : (at < from || (includeFrom && at == from)) && at >= to;
            if (hit) it.callback();
            return;
        }
        TweenCore* c = it.tween.get();
        if (c->killed) return;
        // Passed down on each step so that children, including nested sequences, follow the
        // parent's setting for hidden objects.
        c->hiddenByParent = whileHidden || hiddenByParent;
        double full = c->FullDuration();
        double end = it.start + full;
        // Both ends are inclusive, so a child that fits inside one long step is still visited: a
        // child from 1 to 2 in a step from 0 to 5 goes straight to its end.
        bool overlap = forward ? it.start <= to && end >= from : it.start <= from && end >= to;
        if (!overlap) return;
        c->Goto(std::clamp(to - it.start, 0.0, full));
        // A callback asked for completion during the child's Goto, which had to be postponed; the
        // child is free again now.
        if (c->completeRequested) c->Finish();
    };
    // Items are fixed once the sequence runs, so indices stay valid across callbacks.
    if (to >= from) {
        for (std::size_t i = 0; i < items.size() && !killed; ++i) step(items[i], true);
    } else {
        for (std::size_t i = items.size(); i-- > 0 && !killed;) step(items[i], false);
    }
}

void SequenceCore::Advance(int prevLoop, double prevPos, int loop, double pos, bool fresh) {
    if (fresh) {
        prevLoop = 0;
        prevPos = 0;
    } else if (loop < prevLoop || (loop == prevLoop && pos < prevPos)) {
        RewindChildren();  // back to the start
        return;
    }
    int cur = prevLoop;
    double curPos = prevPos;
    bool include = fresh;
    // Finishes the loops that were passed before entering the new one. For 2 s restart loops,
    // going from loop 0 at 1.5 to loop 1 at 0.5 plays 1.5 to 2, rewinds, then plays 0 to 0.5. A
    // gap of 100 loops plays the current one and jumps to the one before the target.
    while (cur < loop && !killed) {
        Play(Timeline(cur, curPos), Timeline(cur, duration), include);
        if (killed) return;
        // Loops skipped in one step beyond a few are not played through.
        cur = loop - cur > 64 ? loop - 1 : cur + 1;
        curPos = 0;
        // A restarted loop must include items at time 0 again. A yoyo loop turns at a point that
        // was just played, so including it would fire its callbacks twice.
        if (loopType == LoopType::Restart) {
            RewindChildren();
            include = true;
        } else {
            include = false;
        }
    }
    if (!killed) Play(Timeline(cur, curPos), Timeline(loop, pos), include);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------------------

detail::TweenCore* Tween::live() const {
    // The raw pointer outlives this lock only because the manager or a parent sequence owns the
    // core, so it is meant for use within one call.
    auto p = core_.lock();
    return p && !p->killed ? p.get() : nullptr;
}

// The curve is dropped because EasedFraction prefers a curve over the named ease.
Tween& Tween::SetEase(Ease e) {
    if (auto* c = live()) {
        c->ease = e;
        c->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(EaseCurve curve) {
    return SetEase(std::make_shared<const EaseCurve>(std::move(curve)));
}
// A null or empty curve falls back to the named ease.
Tween& Tween::SetEase(EaseCurvePtr curve) {
    if (auto* c = live()) c->curve = curve && !curve->empty() ? std::move(curve) : nullptr;
    return *this;
}
// Timing is fixed once a tween runs or sits in a sequence (whose timeline was laid out with it).
Tween& Tween::SetDelay(float seconds) {
    if (auto* c = live(); c && !c->stepped && !c->nested) c->delay = std::max(0.0f, seconds);
    return *this;
}
// Any negative count becomes -1, endless, and 0 becomes one loop.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = live(); c && !c->stepped && !c->nested) {
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
// Still allowed during the delay, since a path reads this setting in Startup.
Tween& Tween::SetRelative(bool relative) {
    if (auto* c = live(); c && !c->started) c->relative = relative;
    return *this;
}
// Tries the value types in turn. Paths and sequences match none of them and stay as they are.
Tween& Tween::From() {
    auto* c = live();
    if (!c) return *this;
#define QIV_FLIP(T) \
    if (auto* v = dynamic_cast<detail::ValueTweener<T>*>(c)) v->FlipFrom();
    QIV_FLIP(float)
    QIV_FLIP(int)
    QIV_FLIP(Vec2)
    QIV_FLIP(Vec3)
    QIV_FLIP(Color)
#undef QIV_FLIP
    return *this;
}
// Refused after the start, when the speed has already been turned into a duration, and in a
// sequence, which has laid out its timeline.
Tween& Tween::SetSpeedBased(bool speedBased) {
    if (auto* c = live(); c && !c->started && !c->nested) c->speedBased = speedBased;
    return *this;
}
// The manager reads this for the tweens it steps itself; a nested one follows the clock of its
// sequence.
Tween& Tween::SetUpdate(bool timeScaleIndependent) {
    if (auto* c = live()) c->independent = timeScaleIndependent;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (auto* c = live()) c->id = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (auto* c = live()) c->target.Bind(target);
    return *this;
}
// A second bond beside the target: losing either one ends the tween, and calls that look tweens up
// by object match both.
Tween& Tween::SetOwner(Object* owner) {
    if (auto* c = live()) c->owner.Bind(owner);
    return *this;
}
Tween& Tween::SetRunWhileHidden(bool runWhileHidden) {
    if (auto* c = live()) c->whileHidden = runWhileHidden;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* c = live()) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* c = live()) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* c = live()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Pause() {
    if (auto* c = live()) c->playing = false;
}
void Tween::Play() {
    if (auto* c = live()) c->playing = true;
}
void Tween::TogglePause() {
    if (auto* c = live()) c->playing = !c->playing;
}
// Also works from onComplete: Rewind clears the complete flag, so the manager does not kill the
// tween after that step.
void Tween::Restart() {
    if (auto* c = live()) {
        c->Rewind();
        c->playing = true;
    }
}
// Holds the core for the whole call, as Finish runs callbacks. Without complete the tween stops
// where it is and calls nothing.
void Tween::Kill(bool complete) {
    if (auto p = core_.lock(); p && !p->killed) {
        if (complete)
            p->Finish();
        else
            p->MarkKilled();
    }
}
// Also true during the delay and while the tween waits for a hidden object, since only the flags
// are read.
bool Tween::IsPlaying() const {
    auto* c = live();
    return c && c->playing && !c->complete;
}
// Skips the killed test on purpose of the lookup: a finished tween still answers true until its
// core is freed, then false.
bool Tween::IsComplete() const {
    auto p = core_.lock();
    return p && p->complete;
}
// Before its start a speed-based tween still reports its speed here.
float Tween::Duration(bool includeLoops) const {
    auto p = core_.lock();
    if (!p) return 0;
    return includeLoops ? static_cast<float>(p->FullDuration()) : p->duration;
}
float Tween::Elapsed(bool includeLoops) const {
    auto p = core_.lock();
    if (!p) return 0;
    if (includeLoops) return static_cast<float>(p->elapsed);
    // Without loops, the result is the time inside the current one: delay 1, duration 2 and
    // elapsed 5.5 give 4.5, then 0.5. A complete tween reports its full duration instead of
    // wrapping to 0.
    double local = std::max(0.0, p->elapsed - p->delay);
    if (p->duration <= 0) return 0;
    if (p->complete) return p->duration;
    return static_cast<float>(local - std::floor(local / p->duration) * p->duration);
}
int Tween::CompletedLoops() const {
    auto p = core_.lock();
    return p ? p->completedLoops : 0;
}
std::string Tween::id() const {
    auto p = core_.lock();
    return p ? p->id : std::string();
}
Object* Tween::target() const {
    auto p = core_.lock();
    return p ? p->target.ref.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = seq()) s->Add(s->duration, tween.core());
    return *this;
}
// Starts together with the tween added last: after appending two tweens of 2 s, a joined one
// starts at 2 beside the second.
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = seq()) s->Add(s->lastStart, tween.core());
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* s = seq()) s->Add(at, tween.core());
    return *this;
}
// Tests the refusals before shifting, because a refusal by Add after the shift would leave an
// empty gap at the front.
Sequence& Sequence::Prepend(const Tween& tween) {
    auto* s = seq();
    auto t = tween.core();
    if (!s || !t || t->killed || t->nested || t->stepped || s->stepped) {
        if (s) s->Add(0, t);  // logs the refusal
        return *this;
    }
    // An endless tween is counted with one loop, matching what Add will reduce it to.
    float shift = t->loops < 0 ? t->delay + t->duration : static_cast<float>(t->FullDuration());
    s->AddInterval(shift, true);
    s->Add(0, t);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = seq()) s->AddInterval(seconds, false);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = seq()) s->AddInterval(seconds, true);
    return *this;
}
// Placed at the present end; tweens appended later start at that same time but run after it.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = seq()) s->AddCallback(s->duration, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = seq()) s->AddCallback(at, std::move(fn));
    return *this;
}

// ---------------------------------------------------------------------------------------------------------

TweenManager& Tweens() {
    return Engine::Instance().System<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    tweens_.push_back(std::move(core));
}

// Steps the top-level tweens by scaled or unscaled time. Callbacks may grow the list, so it is
// walked by index, and nothing is erased before the end, which keeps the raw core pointers valid.
void TweenManager::AfterRoutines() {
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    stepping_ = true;
    const std::size_t n = tweens_.size();  // tweens started meanwhile wait for the next frame
    bool dead = false;
    for (std::size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (t->killed || t->nested) {
            dead = true;
            continue;
        }
        const auto state = t->BondState();
        if (state == detail::TweenBond::State::Lost) {
            t->MarkKilled();
            dead = true;
            continue;
        }
        // No time passes for a paused or waiting tween, so it later goes on from the same place.
        if (!t->playing || state == detail::TweenBond::State::Waiting) continue;
        t->Goto(t->elapsed + (t->independent ? udt : dt));
        if (t->completeRequested) t->Finish();
        // A completed tween is dead after this step, unless its onComplete restarted it.
        if (t->complete) t->MarkKilled();
        dead = dead || t->killed;
    }
    stepping_ = false;
    // Tweens killed meanwhile outside this list's walk are dropped on the next frame.
    if (dead) Compact();
}

// Must not run during a walk over the list or while one of its cores is executing, since erasing
// can free that core.
void TweenManager::Compact() {
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(),
                       [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed || t->nested; }),
        tweens_.end());
}

// Collects the matching tweens first and applies fn afterwards. With nestedToo it also searches
// sequences that do not match themselves; a match is not searched further, because acting on a
// sequence covers its children.
template <class Match, class Fn>
int TweenManager::ForEach(Match&& match, Fn&& fn, bool nestedToo, bool wholeUnownedSequence) {
    int count = 0;
    // Held by value: a callback may add tweens (the list grows) or kill any of them.
    std::vector<std::shared_ptr<detail::TweenCore>> hits;
    std::vector<detail::TweenCore*> stack;
    for (const auto& t : tweens_) {
        if (t->killed || t->nested) continue;
        if (match(*t)) {
            hits.push_back(t);
            continue;
        }
        if (!nestedToo || !t->IsSequence()) continue;
        // A sequence bound to nothing has no object to end it, so a matching child can stand for
        // all of it.
        const bool whole = wholeUnownedSequence && !t->target.set && !t->owner.set;
        const std::size_t before = hits.size();
        stack.assign(1, t.get());
        while (!stack.empty()) {
            // Only cores whose IsSequence is true get onto the stack, which is what makes the
            // unchecked cast valid.
            auto* s = static_cast<detail::SequenceCore*>(stack.back());
            stack.pop_back();
            for (auto& it : s->items) {
                if (!it.tween || it.tween->killed) continue;
                if (match(*it.tween))
                    hits.push_back(it.tween);
                else if (it.tween->IsSequence())
                    stack.push_back(it.tween.get());
            }
        }
        // The children found are replaced by their sequence, which then counts as one hit.
        if (whole && hits.size() > before) {
            hits.resize(before);
            hits.push_back(t);
        }
    }
    // An earlier call may have killed a later hit, so the flag is tested again just before use.
    for (auto& h : hits)
        if (!h->killed) {
            fn(*h);
            ++count;
        }
    return count;  // the dead are dropped after the next step, never while a callback may run
}

namespace {
// A tween bound to the object: its target or owner is the object, or a component of it.
bool BoundTo(const detail::TweenCore& t, const Object* o) {
    return t.target.Matches(o) || t.owner.Matches(o);
}
bool BoundInTree(const detail::TweenBond& b, const GameObject* root) {
    const GameObject* g = b.set ? b.object.get() : nullptr;
    return g && g->IsChildOf(root);
}
}  // namespace

// Null returns 0 instead of matching unbound tweens. With complete, the hits jump to their end and
// fire their callbacks.
int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEach([target](const detail::TweenCore& t) { return BoundTo(t, target); },
                   [complete](detail::TweenCore& t) { complete ? t.Finish() : t.MarkKilled(); }, true, true);
}
int TweenManager::KillInTree(const GameObject* root, bool complete) {
    if (!root) return 0;
    return ForEach(
        [root](const detail::TweenCore& t) {
            return BoundInTree(t.target, root) || BoundInTree(t.owner, root);
        },
        [complete](detail::TweenCore& t) { complete ? t.Finish() : t.MarkKilled(); }, true, true);
}
// Takes just the matching child out of a sequence and lets the rest play on. An empty id matches
// nothing, as untagged tweens share it.
int TweenManager::KillById(std::string_view id, bool complete) {
    return ForEach([id](const detail::TweenCore& t) { return !t.id.empty() && t.id == id; },
                   [complete](detail::TweenCore& t) { complete ? t.Finish() : t.MarkKilled(); }, true);
}
// Top-level tweens are enough here, since a sequence finishes or kills its own children.
int TweenManager::KillAll(bool complete) {
    return ForEach([](const detail::TweenCore&) { return true; },
                   [complete](detail::TweenCore& t) { complete ? t.Finish() : t.MarkKilled(); }, false);
}
// Nested tweens are left out: a sequence moves its children without looking at their playing flag.
int TweenManager::Pause(const Object* target) {
    if (!target) return 0;
    return ForEach([target](const detail::TweenCore& t) { return BoundTo(t, target); },
                   [](detail::TweenCore& t) { t.playing = false; }, false);
}
int TweenManager::Play(const Object* target) {
    if (!target) return 0;
    return ForEach([target](const detail::TweenCore& t) { return BoundTo(t, target); },
                   [](detail::TweenCore& t) { t.playing = true; }, false);
}
int TweenManager::Restart(const Object* target) {
    if (!target) return 0;
    return ForEach([target](const detail::TweenCore& t) { return BoundTo(t, target); },
                   [](detail::TweenCore& t) {
                       t.Rewind();
                       t.playing = true;
                   },
                   false);
}
int TweenManager::PauseById(std::string_view id) {
    return ForEach([id](const detail::TweenCore& t) { return !t.id.empty() && t.id == id; },
                   [](detail::TweenCore& t) { t.playing = false; }, false);
}
int TweenManager::PlayById(std::string_view id) {
    return ForEach([id](const detail::TweenCore& t) { return !t.id.empty() && t.id == id; },
                   [](detail::TweenCore& t) { t.playing = true; }, false);
}
// Stricter than Tween::IsPlaying, as a tween waiting for a hidden object does not count. Children
// are not searched, so an object moved only inside a sequence bound elsewhere gives false.
bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const auto& t : tweens_)
        if (!t->killed && !t->nested && t->playing && t->BondState() == detail::TweenBond::State::Live &&
            BoundTo(*t, target))
            return true;
    return false;
}
std::size_t TweenManager::count() const {
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (!t->killed && !t->nested) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------------------

namespace {

template <class T>
Tween Make(GameObject* go, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return detail::MakeValue<T>(go, std::move(get), std::move(set), to, duration);
}

// A null target is logged and makes the caller return an empty handle, so chained setters do
// nothing.
GameObject* Need(TransformTarget t, const char* kind) {
    if (!t.object) LogWarning(std::string("Tween: ") + kind + " without a target");
    return t.object;
}

float ParentRotation(const Transform* tr) {
    const Transform* p = tr->parent();
    return p ? p->rotationZ() : 0.0f;
}

// The lambdas keep a raw Transform pointer. The bond to go protects it, because Goto tests for a
// lost target before it reads or writes a value.
Tween MakePath(GameObject* go, bool world, std::vector<Vec3> points, float duration, PathType type,
               int resolution) {
    Transform* tr = &go->transform();
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    if (world) {
        get = [tr] { return tr->position(); };
        set = [tr](Vec3 v) { tr->SetPosition(v); };
    } else {
        get = [tr] { return tr->localPosition(); };
        set = [tr](Vec3 v) { tr->SetLocalPosition(v); };
    }
    auto core = std::make_shared<detail::PathTweener>(std::move(get), std::move(set), std::move(points), type,
                                                      resolution);
    core->duration = duration;
    core->target.Bind(go);
    Tweens().Add(core);
    return Tween(core);
}

}  // namespace

Tween DoLocalMove(TransformTarget t, Vec3 to, float duration) {
    GameObject* go = Need(t, "DoLocalMove");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<Vec3>(
        go, [tr] { return tr->localPosition(); }, [tr](Vec3 v) { tr->SetLocalPosition(v); }, to, duration);
}
// Reads the whole position on each step and replaces x alone, so another tween can drive y at the
// same time.
Tween DoLocalMoveX(TransformTarget t, float to, float duration) {
    GameObject* go = Need(t, "DoLocalMoveX");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<float>(
        go, [tr] { return tr->localPosition().x; },
        [tr](float v) {
            Vec3 p = tr->localPosition();
            p.x = v;
            tr->SetLocalPosition(p);
        },
        to, duration);
}
Tween DoLocalMoveY(TransformTarget t, float to, float duration) {
    GameObject* go = Need(t, "DoLocalMoveY");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<float>(
        go, [tr] { return tr->localPosition().y; },
        [tr](float v) {
            Vec3 p = tr->localPosition();
            p.y = v;
            tr->SetLocalPosition(p);
        },
        to, duration);
}
Tween DoMove(TransformTarget t, Vec3 to, float duration) {
    GameObject* go = Need(t, "DoMove");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<Vec3>(
        go, [tr] { return tr->position(); }, [tr](Vec3 v) { tr->SetPosition(v); }, to, duration);
}
// Works on the world position, so the other axes are written back in world space as well.
Tween DoMoveX(TransformTarget t, float to, float duration) {
    GameObject* go = Need(t, "DoMoveX");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<float>(
        go, [tr] { return tr->position().x; },
        [tr](float v) {
            Vec3 p = tr->position();
            p.x = v;
            tr->SetPosition(p);
        },
        to, duration);
}
Tween DoMoveY(TransformTarget t, float to, float duration) {
    GameObject* go = Need(t, "DoMoveY");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<float>(
        go, [tr] { return tr->position().y; },
        [tr](float v) {
            Vec3 p = tr->position();
            p.y = v;
            tr->SetPosition(p);
        },
        to, duration);
}
Tween DoScale(TransformTarget t, float to, float duration) {
    return DoScale(t, Vec3{to, to, to}, duration);
}
Tween DoScale(TransformTarget t, Vec3 to, float duration) {
    GameObject* go = Need(t, "DoScale");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<Vec3>(
        go, [tr] { return tr->localScale(); }, [tr](Vec3 v) { tr->SetLocalScale(v); }, to, duration);
}
// Changes one axis of the current scale, leaving room for a separate tween on the other.
Tween DoScaleX(TransformTarget t, float to, float duration) {
    GameObject* go = Need(t, "DoScaleX");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<float>(
        go, [tr] { return tr->localScale().x; },
        [tr](float v) {
            Vec3 s = tr->localScale();
            s.x = v;
            tr->SetLocalScale(s);
        },
        to, duration);
}
Tween DoScaleY(TransformTarget t, float to, float duration) {
    GameObject* go = Need(t, "DoScaleY");
    if (!go) return {};
    Transform* tr = &go->transform();
    return Make<float>(
        go, [tr] { return tr->localScale().y; },
        [tr](float v) {
            Vec3 s = tr->localScale();
            s.y = v;
            tr->SetLocalScale(s);
        },
        to, duration);
}
Tween DoLocalRotateZ(TransformTarget t, float degrees, float duration) {
    GameObject* go = Need(t, "DoLocalRotateZ");
    if (!go) return {};
    Transform* tr = &go->transform();
    Tween tw = Make<float>(
        go, [tr] { return tr->localRotationZ(); }, [tr](float v) { tr->SetLocalRotationZ(v); }, degrees,
        duration);
    // The cast is unchecked and depends on Make<float> building a ValueTweener<float>.
    static_cast<detail::ValueTweener<float>*>(tw.live())->shortestAngle = true;
    return tw;
}
// The angle is in world space but is written as a local one: 90 degrees under a parent turned by
// 30 becomes 60. The parent is read on each step, so its own turning is compensated.
Tween DoRotateZ(TransformTarget t, float degrees, float duration) {
    GameObject* go = Need(t, "DoRotateZ");
    if (!go) return {};
    Transform* tr = &go->transform();
    Tween tw = Make<float>(
        go, [tr] { return tr->rotationZ(); },
        [tr](float v) { tr->SetLocalRotationZ(v - ParentRotation(tr)); }, degrees, duration);
    static_cast<detail::ValueTweener<float>*>(tw.live())->shortestAngle = true;
    return tw;
}
Tween DoPath(TransformTarget t, std::vector<Vec3> points, float duration, PathType type, int resolution) {
    GameObject* go = Need(t, "DoPath");
    if (!go) return {};
    return MakePath(go, true, std::move(points), duration, type, resolution);
}
// The points, and the lengths measured between them, are in the parent's space.
Tween DoLocalPath(TransformTarget t, std::vector<Vec3> points, float duration, PathType type,
                  int resolution) {
    GameObject* go = Need(t, "DoLocalPath");
    if (!go) return {};
    return MakePath(go, false, std::move(points), duration, type, resolution);
}

namespace detail {
bool NeedOwner(const Object* owner, const char* what) {
    if (owner) return true;
    LogWarning(std::string("Tween: ") + what +
               " without an owner is not started (the Unowned form runs without)");
    return false;
}
}  // namespace detail

// The owner is bound as the target, so the sequence ends with it and is not treated as unowned
// when a child matches a kill.
Sequence NewSequence(Object* owner) {
    if (!detail::NeedOwner(owner, "NewSequence")) return {};
    Sequence s = NewSequenceUnowned();
    s.SetTarget(owner);
    return s;
}
// Runs until it completes or is killed. A child that loses its own target drops out alone, while
// the other items carry on.
Sequence NewSequenceUnowned() {
    auto core = std::make_shared<detail::SequenceCore>();
    Tweens().Add(core);
    return Sequence(core);
}

// Passes the key's object on; a null one kills nothing and returns 0.
int KillTweens(TweenTargetKey target, bool complete) {
    return Tweens().Kill(target.object, complete);
}
int KillTweensInTree(const GameObject* root, bool complete) {
    return Tweens().KillInTree(root, complete);
}
int KillTweensById(std::string_view id, bool complete) {
    return Tweens().KillById(id, complete);
}
int KillAllTweens(bool complete) {
    return Tweens().KillAll(complete);
}
int PauseTweens(TweenTargetKey target) {
    return Tweens().Pause(target.object);
}
int PlayTweens(TweenTargetKey target) {
    return Tweens().Play(target.object);
}
int RestartTweens(TweenTargetKey target) {
    return Tweens().Restart(target.object);
}
bool IsTweening(TweenTargetKey target) {
    return Tweens().IsTweening(target.object);
}

}  // namespace qiv
