/*
 * Plays named animations as timing alone: numbered tracks each hold a current entry and a queue,
 * and callbacks report start, completion and end. The component is joined to AnimationSystem while
 * enabled, and StepAnimation scales the frame time and passes it to StepTrack for one track after
 * another. SetAnimation and AddAnimation only place entries; their start event waits for the next
 * step, so a caller can still attach handlers to the returned entry. Callbacks may change tracks,
 * disable the figure or destroy it, so the stepping code checks its state again after firing them.
 */
#include "engine/motion/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qiv {

// Adding a known name overwrites its duration, which keeps names unique for Find. Entries already
// made keep the duration Make copied. A negative duration becomes 0.
SkeletonData& SkeletonData::Add(std::string name, float duration) {
    for (auto& a : animations_)
        if (a.name == name) {
            a.duration = std::max(0.0f, duration);
            return *this;
        }
    animations_.push_back({std::move(name), std::max(0.0f, duration)});
    return *this;
}

const SkeletonData::Animation* SkeletonData::Find(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// Entries are not copied into clones: a clone starts with empty tracks.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Component(o),
      Animated(o),
      timeScale(o.timeScale),
      color(o.color),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      data_(o.data_) {}

// A figure destroyed while still joined must not stay registered; after OnDisable this is a second
// Leave for the same figure.
SkeletonAnimation::~SkeletonAnimation() {
    AnimationSystem::Leave(this);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
}

// The skeleton data has to be set before this runs, because Make looks the duration up once, when
// the entry is created.
void SkeletonAnimation::Awake() {
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::OnEnable() {
    AnimationSystem::Join(this);
}

void SkeletonAnimation::OnDisable() {
    AnimationSystem::Leave(this);
}

// Grows the track list on demand, which can move the tracks, so a Track reference must not be kept
// across a callback. Callers reject negative indices first; the cast would turn one into a huge
// size.
SkeletonAnimation::Track& SkeletonAnimation::At(int track) {
    if (static_cast<std::size_t>(track) >= tracks_.size())
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

// A missing name still yields an entry, with duration 0, so code waiting for its completion is not
// left hanging.
std::shared_ptr<TrackEntry> SkeletonAnimation::Make(int track, std::string_view name, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->name_ = std::string(name);
    e->track_ = track;
    e->loop = loop;
    if (const SkeletonData::Animation* a = data_ ? data_->Find(name) : nullptr) {
        e->duration_ = a->duration;
    } else {
        LogWarning("Skeleton: no animation \"" + std::string(name) + "\" on " +
                   (gameObject() ? gameObject()->Path() : std::string("?")));
    }
    return e;
}

// Both handlers are copied before either is called. A handler may therefore replace itself or
// destroy the figure, and the figure-wide one still runs.
void SkeletonAnimation::Fire(const std::shared_ptr<TrackEntry>& e, int kind) {
    auto own = kind == 0 ? e->onStart : kind == 1 ? e->onComplete : e->onEnd;
    auto all = kind == 0 ? onStart : kind == 1 ? onComplete : onEnd;
    if (own) own(*e);
    if (all) all(*e);
}

// The flag is set before the event, so a handler that clears or replaces the track cannot cause a
// second end event.
void SkeletonAnimation::End(const std::shared_ptr<TrackEntry>& e) {
    if (!e || e->ended_) return;
    e->ended_ = true;
    if (e->started_) Fire(e, 2);
}

// The track is fully switched over before End fires, so an onEnd handler sees the new entry as
// current and may itself replace it.
std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    auto e = Make(track, name, loop);
    Track& t = At(track);
    auto old = std::move(t.current);
    auto queue = std::move(t.queue);
    t.current = e;
    t.queue.clear();
    for (auto& q : queue) q->ended_ = true;  // never started: no events
    End(old);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                                            float delay) {
    if (track < 0) return nullptr;
    auto e = Make(track, name, loop);
    Track& t = At(track);
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    // On an empty track the entry becomes current at once and StepTrack counts its delay down.
    if (!last) {
        e->delay = std::max(0.0f, delay);
        t.current = e;
        return e;
    }
    // With a previous entry of 2 s, a delay of -0.5 gives 1.5 s after that entry's start. A
    // looping entry is handed over after one pass in the same way.
    e->delay = delay <= 0 ? std::max(0.0f, last->duration_ + delay) : delay;
    t.queue.push_back(e);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    auto old = std::move(t.current);
    t.current.reset();
    for (auto& q : t.queue) q->ended_ = true;
    t.queue.clear();
    End(old);
}

void SkeletonAnimation::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

// Advances one track; false when a callback destroyed or disabled the figure.
bool SkeletonAnimation::StepTrack(int index, double dt) {
    // The weak reference is tested before any member is read, since a callback may have destroyed
    // this object.
    WeakRef<Component> self(this);
    auto alive = [&] { return self && isActiveAndEnabled(); };
    std::shared_ptr<TrackEntry> e = At(index).current;
    if (!e) return true;
    // A first entry added with a delay waits for it.
    if (!e->started_ && e->delay > 0) {
        if (dt < e->delay) {
            e->delay -= static_cast<float>(dt);
            return true;
        }
        // Only the time beyond the delay counts: a delay of 0.1 s and a step of 0.25 s leave 0.15
        // s to play.
        dt -= e->delay;
        e->delay = 0;
    }
    if (!e->started_) {
        e->started_ = true;
        Fire(e, 0);
        if (!alive()) return false;
        // The handler put something else on the track. The rest of this step is dropped for it,
        // but the other tracks go on.
        if (At(index).current != e) return true;
    }
    const double before = e->trackTime_;
    e->trackTime_ += dt * e->timeScale;
    const double d = e->duration_;
    // Complete at the end of each pass (once for a single pass or a zero-length animation).
    int passes = 0;
    // A long step can finish several passes: a 2 s loop going from 1.5 to 4.5 completes
    // floor(2.25) - floor(0.75) = 2 of them.
    if (d <= 0)
        passes = e->completions_ == 0 ? 1 : 0;
    else if (e->loop)
        passes = static_cast<int>(std::floor(e->trackTime_ / d)) - static_cast<int>(std::floor(before / d));
    else
        passes = before < d && e->trackTime_ >= d ? 1 : 0;
    for (int i = 0; i < passes; ++i) {
        ++e->completions_;
        Fire(e, 1);
        if (!alive()) return false;
        if (At(index).current != e) return true;
    }
    Track& t = At(index);
    if (!t.queue.empty() && e->trackTime_ >= t.queue.front()->delay) {
        auto next = t.queue.front();
        t.queue.erase(t.queue.begin());
        // Time past the handover goes to the next entry, so chains do not drift: handing over at 2
        // s with the track at 2.1 s leaves 0.1 s.
        const double overshoot = e->trackTime_ - next->delay;
        // Cleared so that the entry does not wait a second time if a callback disables the figure
        // before it has started.
        next->delay = 0;
        t.current = next;
        End(e);
        if (!alive()) return false;
        if (At(index).current == next) {
            next->started_ = true;
            Fire(next, 0);
            if (!alive()) return false;
            if (At(index).current == next && overshoot > 0) return StepTrack(index, overshoot);
        }
        return true;
    }
    if (e->trackTime_ >= e->trackEnd) {
        if (At(index).current == e) At(index).current.reset();
        End(e);
        return alive();
    }
    return true;
}

void SkeletonAnimation::StepAnimation(float deltaTime) {
    const float dt = deltaTime * timeScale;
    // The size is read again on each turn because callbacks can add tracks. After a false result
    // the figure may be gone, so no member is touched.
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        if (!StepTrack(static_cast<int>(i), dt)) return;
}

}  // namespace qiv
