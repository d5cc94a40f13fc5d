/*
 * Runs coroutines and timed callbacks for as long as their owner stays active. Both become entries
 * in one list, with a wait that Step tests and Resume acts on; StepEndOfFrame serves the entries
 * waiting for the end of the frame. A co_await leaves its wait in the promise, and Resume moves it
 * into the entry once the coroutine has suspended. Running code may add or stop entries at any
 * moment, so finished ones are first marked done and Compact erases them when no Resume is under
 * way.
 */
#include "engine/motion/Routine.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qiv {
namespace {
// The routine being resumed, so that co_await on a child can start it with the same owner.
struct Running {
    RoutineScheduler* scheduler = nullptr;
    GameObject* owner = nullptr;
    const Component* by = nullptr;
};
// Resume sets this and puts the former value back, so a nested start does not lose the outer
// routine's owner. The scheduler is null when nothing is being resumed.
Running g_running;
}  // namespace

// Does not rethrow, so the coroutine goes on to its final suspend point and Resume frees it like
// one that returned.
void Routine::promise_type::unhandled_exception() {
    LogError("routine: an exception left a routine; it stops");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed before the other is taken over; emptying the source
        // leaves one owner per frame.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    // Start runs the child at once up to its first wait, under the parent's owner, and the parent
    // then waits on the id. An id of 0 counts as not running, so the parent goes on at a later
    // Step. With no routine being resumed, the child is freed unrun.
    if (g_running.scheduler && g_running.owner)
        w.child = g_running.scheduler->Start(g_running.owner, Routine(child), g_running.by);
    else if (child)
        child.destroy();
    h.promise().wait = std::move(w);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineWait w = std::move(wait);
    auto& k = Engine::Instance().clock();
    // Lengths become points on the clock when the wait begins, not when it was created: Seconds(2)
    // awaited at time 10 ends at 12.
    if (w.kind == RoutineWait::Kind::Seconds) w.target += k.time;
    if (w.kind == RoutineWait::Kind::Realtime) w.target += k.unscaledTime;
    if (w.kind == RoutineWait::Kind::Frames) w.frame += k.frameCount;
    h.promise().wait = std::move(w);
}

WaitAwaiter Seconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.target = seconds;
    return {std::move(w)};
}
WaitAwaiter SecondsRealtime(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Realtime;
    w.target = seconds;
    return {std::move(w)};
}
WaitAwaiter Frames(int frames) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    // At least one frame, so Frames(0) acts like NextFrame.
    w.frame = std::max(1, frames);
    return {std::move(w)};
}
WaitAwaiter NextFrame() {
    return Frames(1);
}
WaitAwaiter Until(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.condition = std::move(condition);
    return {std::move(w)};
}
WaitAwaiter While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
}
WaitAwaiter EndOfFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    return {std::move(w)};
}

RoutineScheduler::~RoutineScheduler() {
    Shutdown();
}

void RoutineScheduler::Shutdown() {
    // A frame's destruction may schedule more work (a local whose destructor calls Delay): take the list
    // out first, then free what was added meanwhile, a few rounds at most.
    for (int round = 0; round < 16 && !entries_.empty(); ++round) {
        auto entries = std::move(entries_);
        entries_.clear();
        for (auto& e : entries) {
            e.callback = nullptr;
            // The handle is cleared before the frame is destroyed, so the entry does not point to
            // a dead frame while its locals' destructors run.
            if (auto h = std::exchange(e.handle, {})) h.destroy();
        }
    }
    entries_.clear();
}

// The epoch must still be the one stored by Add, so an owner that has changed epoch ends its old
// work even if it is active again. The raw `by` pointer serves for comparison; the weak ref tells
// whether the component still exists.
bool RoutineScheduler::Alive(const Entry& e) const {
    GameObject* o = e.owner.get();
    if (e.by && !e.byRef) return false;
    return !e.done && o && !o->destroying() && o->activeInHierarchy() && o->activationEpoch() == e.epoch;
}

// The owner must not be null; the callers check that. The id is read back from the list because
// `e` has been moved from.
RoutineId RoutineScheduler::Add(Entry e) {
    e.id = nextId_++;
    e.epoch = e.owner->activationEpoch();
    if (e.by) e.byRef = const_cast<Component*>(e.by);
    e.startFrame = Engine::Instance().clock().frameCount;
    entries_.push_back(std::move(e));
    return entries_.back().id;
}

RoutineId RoutineScheduler::Start(GameObject* owner, Routine routine, const Component* by) {
    // Release hands the frame over, so each failing path from here on must destroy it.
    auto h = routine.Release();
    if (!h) return 0;
    if (!owner || !owner->activeInHierarchy() || owner->destroying()) {
        LogWarning("routine: not started, its owner '" + (owner ? owner->name() : std::string("null")) +
                   "' is not active");
        h.destroy();
        return 0;
    }
    Entry e;
    e.owner = owner;
    e.by = by;
    e.handle = h;
    RoutineId id = Add(std::move(e));
    // Runs the routine up to its first wait before Start returns, so it may already have finished
    // when the caller gets the id.
    Resume(entries_.size() - 1);
    return id;
}

RoutineId RoutineScheduler::Delay(GameObject* owner, float seconds, std::function<void()> fn, bool realtime,
                                  const Component* by) {
    // With an inactive owner the callback is dropped without a call or a warning, and the id is 0.
    if (!owner || !owner->activeInHierarchy() || owner->destroying()) return 0;
    Entry e;
    e.owner = owner;
    e.by = by;
    e.callback = std::move(fn);
    auto& k = Engine::Instance().clock();
    e.wait.kind = realtime ? RoutineWait::Kind::Realtime : RoutineWait::Kind::Seconds;
    // A delay of 0 still waits for a later frame, because Ready holds back work added in the
    // current one.
    e.wait.target = (realtime ? k.unscaledTime : k.time) + seconds;
    return Add(std::move(e));
}

RoutineId RoutineScheduler::WaitFrames(GameObject* owner, int frames, std::function<void()> fn,
                                       const Component* by) {
    if (!owner || !owner->activeInHierarchy() || owner->destroying()) return 0;
    Entry e;
    e.owner = owner;
    e.by = by;
    e.callback = std::move(fn);
    e.wait.kind = RoutineWait::Kind::Frames;
    // Counted from the current frame: at frame 100, 3 gives 103 and 0 gives 101.
    e.wait.frame = Engine::Instance().clock().frameCount + std::max(1, frames);
    return Add(std::move(e));
}

RoutineId RoutineScheduler::DelayUntil(GameObject* owner, std::function<bool()> condition,
                                       std::function<void()> fn, const Component* by) {
    if (!owner || !owner->activeInHierarchy() || owner->destroying()) return 0;
    Entry e;
    e.owner = owner;
    e.by = by;
    e.callback = std::move(fn);
    e.wait.kind = RoutineWait::Kind::Until;
    // Not tested here: the first test comes in a later frame, and an empty condition counts as
    // met.
    e.wait.condition = std::move(condition);
    return Add(std::move(e));
}

std::size_t RoutineScheduler::FindIndex(RoutineId id) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) return i;
    // The list's size stands for "not found"; callers compare against it.
    return entries_.size();
}
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) const {
    std::size_t i = FindIndex(id);
    return i < entries_.size() ? &entries_[i] : nullptr;
}

void RoutineScheduler::Finish(std::size_t index) {
    // Everything is taken out of the entry before any destructor runs: a frame's locals may start timed
    // work (the list grows and moves) or stop other routines.
    Entry& e = entries_[index];
    // Set first, so a Stop on the same id from a destructor below finds the entry done and does
    // not recurse.
    e.done = true;
    auto callback = std::move(e.callback);
    e.callback = nullptr;
    // A running coroutine cannot be destroyed from inside itself; its handle stays in the entry
    // and Resume frees it after the coroutine suspends.
    Routine::Handle h = e.running ? Routine::Handle{} : std::exchange(e.handle, {});
    // Read before any destructor runs, since `e` may dangle once the list has grown.
    RoutineId child = e.wait.kind == RoutineWait::Kind::Child ? e.wait.child : 0;
    callback = nullptr;
    if (h) h.destroy();
    if (child) Stop(child);  // the routine it waits for ends with it
}

void RoutineScheduler::Stop(RoutineId id) {
    std::size_t i = FindIndex(id);
    if (i < entries_.size() && !entries_[i].done) Finish(i);
}

// Work started meanwhile (by a stopped frame's locals) is not part of the call.
void RoutineScheduler::StopAll(const GameObject* owner) {
    // Finish marks entries done without erasing them, so the indices below n stay valid.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!entries_[i].done && entries_[i].owner.get() == owner) Finish(i);
}

void RoutineScheduler::StopAll(const Component* by) {
    const std::size_t n = entries_.size();
    // The weak ref keeps a new component at a reused address from stopping a dead one's entries.
    for (std::size_t i = 0; i < n; ++i)
        if (!entries_[i].done && entries_[i].by == by && entries_[i].byRef) Finish(i);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = FindEntry(id);
    // False as soon as the owner is inactive, even before Step has cleaned the entry up.
    return e && Alive(*e);
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (auto& e : entries_)
        if (Alive(e)) ++n;
    return n;
}

bool RoutineScheduler::Ready(Entry& e) const {
    auto& k = Engine::Instance().clock();
    // Work started or resumed in this frame waits for a later one. Waiting on a child is exempt,
    // so a parent can go on in the frame its child ended.
    if (k.frameCount <= e.startFrame && e.wait.kind != RoutineWait::Kind::Child) return false;
    switch (e.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            // The small slack accepts a time that rounding leaves just short of the target.
            return k.time + 1e-7 >= e.wait.target;
        case RoutineWait::Kind::Realtime:
            return k.unscaledTime + 1e-7 >= e.wait.target;
        case RoutineWait::Kind::Frames:
            return k.frameCount >= e.wait.frame;
        case RoutineWait::Kind::Until:
            return !e.wait.condition || e.wait.condition();
        case RoutineWait::Kind::EndOfFrame:
            return true;
        case RoutineWait::Kind::Child:
            return !IsRunning(e.wait.child);
    }
    return true;
}

void RoutineScheduler::Resume(std::size_t index) {
    // While this is above 0, Compact erases nothing, so the indices held by callers further up the
    // stack stay valid.
    ++depth_;
    Entry& e = entries_[index];
    if (!e.handle) {
        // Taken out and marked done before the call, because the callback may add work and move
        // the list; `e` is not used after it.
        auto fn = std::move(e.callback);
        e.done = true;
        if (fn) fn();
        --depth_;
        return;
    }
    Routine::Handle h = e.handle;
    // Tells Finish to leave the frame alone if the routine stops itself.
    e.running = true;
    e.wait = RoutineWait{};
    Running saved = g_running;
    g_running = {this, e.owner.get(), e.by};
    h.resume();
    g_running = saved;
    Entry& after = entries_[index];  // entries may have grown meanwhile
    after.running = false;
    after.startFrame = Engine::Instance().clock().frameCount;
    // Filled in by await_suspend during the resume, while `wait` in the entry stayed at its reset
    // value.
    if (!h.done()) after.wait = std::move(h.promise().wait);
    // Either the body has ended or the routine was stopped while it ran; both free the frame here.
    if (h.done() || after.done) {
        after.done = true;
        after.handle = {};
        // A routine stopped while running may still have gone on to await a child, which must end
        // with it.
        RoutineId child = !h.done() && after.wait.kind == RoutineWait::Kind::Child ? after.wait.child : 0;
        h.destroy();  // the frame's locals may schedule work: `after` is not used from here on
        if (child) Stop(child);
    }
    --depth_;
}

void RoutineScheduler::Step() {
    // Entries added during the pass lie beyond n and wait for the next Step.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].done) continue;
        // Tested before the kind of wait, so end-of-frame entries of dead owners are cleaned up
        // here too.
        if (!Alive(entries_[i])) {
            Finish(i);
            continue;
        }
        if (entries_[i].wait.kind == RoutineWait::Kind::EndOfFrame) continue;
        if (Ready(entries_[i])) Resume(i);
    }
    Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].done || entries_[i].wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        if (!Alive(entries_[i])) {
            Finish(i);
            continue;
        }
        // Skips Ready and its frame test, so a routine that reached EndOfFrame in this frame's
        // Step goes on in the same frame.
        Resume(i);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_) return;
    // Keeps the order of the rest, so older entries are still served first.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.done && !e.running && !e.handle; }),
                   entries_.end());
}

RoutineScheduler& Routines() {
    return Engine::Instance().System<RoutineScheduler>();
}

RoutineId StartRoutine(GameObject* owner, Routine routine) {
    // No component is recorded, so the routine depends on the GameObject alone.
    return Routines().Start(owner, std::move(routine));
}
RoutineId StartRoutine(Component* owner, Routine routine) {
    // A null component becomes a null owner, which Start refuses with a warning while freeing the
    // frame.
    return Routines().Start(owner ? owner->gameObject() : nullptr, std::move(routine), owner);
}
RoutineId Delay(GameObject* owner, float seconds, std::function<void()> fn) {
    return Routines().Delay(owner, seconds, std::move(fn));
}
RoutineId Delay(Component* owner, float seconds, std::function<void()> fn) {
    return Routines().Delay(owner ? owner->gameObject() : nullptr, seconds, std::move(fn), false, owner);
}
RoutineId WaitFrames(GameObject* owner, int frames, std::function<void()> fn) {
    return Routines().WaitFrames(owner, frames, std::move(fn));
}
RoutineId WaitFrames(Component* owner, int frames, std::function<void()> fn) {
    return Routines().WaitFrames(owner ? owner->gameObject() : nullptr, frames, std::move(fn), owner);
}
void StopRoutine(RoutineId id) {
    Routines().Stop(id);
}
void StopAllRoutines(GameObject* owner) {
    Routines().StopAll(owner);
}
void StopAllRoutines(Component* owner) {
    Routines().StopAll(static_cast<const Component*>(owner));
}

}  // namespace qiv
