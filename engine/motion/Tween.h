#pragma once
// Tweens and sequences, advanced by the frame loop after the routines.
//
//   DoLocalMove(card, {0, 120, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = NewSequence(this);  // owned by the component that starts it
//   s.Append(DoScale(icon, 1.2f, 0.2f)).Join(DoFade(...)).AppendInterval(0.5f).AppendCallback(fn);
//
// Every tween has an owner: the object it moves (a component target stands for itself and its scene object)
// or, for sequences and value tweens, the object handed in. It ends silently, without callbacks, once the
// owner is destroyed or leaves the active hierarchy (SetRunWhileHidden keeps it running while hidden); one
// made on an object that is not yet active waits until it is. SetOwner adds a second owner (the component
// whose callbacks it calls). Tweens are killed, paused or played by target or by id. Handles (Tween,
// Sequence) are weak: they read as inactive once the tween is gone, and every call on a dead handle does
// nothing. The forms without an owner say so in their names (NewSequenceUnowned, DoVirtualUnowned).
// A tween started outside the tween step advances on the same frame's step; one started from a tween
// callback advances from the next frame on. Start values are read when the tween starts (after its delay).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/motion/Ease.h"

namespace qiv {

enum class LoopType { Restart, Yoyo };
enum class PathType { Linear, CatmullRom };

class Sequence;
class TweenManager;

namespace detail {

class SequenceCore;

// What a tween is bound to: an object (a scene object or a component) and the scene object whose
// activation it follows (the object itself, or the component's object).
struct TweenBond {
    enum class State { Free, Live, Waiting, Lost };
    WeakRef<Object> ref;
    WeakRef<GameObject> object;
    std::uint64_t epoch = 0;
    bool set = false;

    void Bind(Object* o);
    // Lost: destroyed, or (unless whileHidden) it left the active hierarchy since it was bound. Waiting: not
    // active yet since it was bound.
    State Check(bool whileHidden) const;
    bool Matches(const Object* o) const { return set && o && (ref.get() == o || object.get() == o); }
};

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Read every frame (kept together).
    double elapsed = 0;  // delay included, loops included
    float delay = 0;
    float duration = 0;  // one loop; for speed-based tweens the speed until the start
    int loops = 1;       // -1: infinite
    int completedLoops = 0;
    int busy = 0;  // inside Goto
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool startFired = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool nested = false;   // owned by a sequence
    bool stepped = false;  // advanced at least once (a sequence is then closed to new items)
    bool completeRequested = false;
    bool relative = false;
    bool speedBased = false;
    bool independent = false;  // advanced by unscaled time
    bool whileHidden = false;  // goes on while its owners are inactive (still ends when they are destroyed)
    bool hiddenByParent = false;  // inside a sequence that goes on while hidden
    TweenBond target;             // what kill-by-target matches; the tween ends with it
    TweenBond owner;              // a further owner it ends with
    EaseCurvePtr curve;
    std::function<void()> onStart, onUpdate, onComplete;
    std::string id;

    double FullDuration() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(delay) + static_cast<double>(duration) * loops;
    }
    // The worse of its two bonds.
    TweenBond::State BondState() const;
    bool Lost() const { return BondState() == TweenBond::State::Lost; }
    virtual bool IsSequence() const { return false; }

    // Moves to an absolute time (delay and loops included) and fires what lies on the way.
    void Goto(double t);
    // Back to the start; the start values are kept.
    void Rewind();
    // To the end (with the callbacks on the way and OnComplete), then dead.
    void Finish();
    // Dead: no more callbacks; nested tweens die with their sequence.
    virtual void MarkKilled();
    virtual void RewindChildren() {}

  protected:
    // Reads the start values (once, when the delay has passed).
    virtual void Startup() {}
    // For speed-based tweens: the distance covered.
    virtual float Distance() const { return 0; }
    // Shows position pos (0..duration) of loop number `loop`, arriving from the previous position.
    virtual void Advance(int prevLoop, double prevPos, int loop, double pos, bool fresh) = 0;
    // Eased fraction of the timeline at pos of loop `loop` (yoyo loops run backwards).
    float EasedFraction(int loop, double pos) const;

  private:
    int lastLoop_ = 0;
    double lastPos_ = 0;
    bool fresh_ = true;
};

template <class T>
T LerpValue(const T& a, const T& b, float t) {
    if constexpr (std::is_same_v<T, int>)
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    else
        return Lerp(a, b, t);
}
inline float ValueDistance(float a, float b) {
    return std::fabs(b - a);
}
inline float ValueDistance(int a, int b) {
    return static_cast<float>(std::abs(b - a));
}
inline float ValueDistance(Vec2 a, Vec2 b) {
    return (b - a).Length();
}
inline float ValueDistance(Vec3 a, Vec3 b) {
    return (b - a).Length();
}
inline float ValueDistance(Color a, Color b) {
    return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                     (b.a - a.a) * (b.a - a.a));
}
inline float Add(float a, float b) {
    return a + b;
}
inline int Add(int a, int b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A tween of one value through a getter and a setter.
template <class T>
class ValueTweener final : public TweenCore {
  public:
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

    // From the given end value (or current + end when relative) back to the current value; shown at once.
    void FlipFrom() {
        if (!get_ || started || Lost()) return;
        T current = get_();
        start_ = relative ? Add(current, to_) : to_;
        end_ = current;
        fromSet_ = true;
        Show(start_);
    }
    // Rotation in degrees: the end is reached the short way round unless relative.
    bool shortestAngle = false;
    // From an explicit value to the end value; shown at once.
    void SetFrom(T from) {
        if (started || Lost()) return;
        start_ = from;
        explicitFrom_ = true;
        Show(start_);
    }

  protected:
    void Startup() override {
        if (fromSet_) return;
        if (!explicitFrom_) start_ = get_ ? get_() : T{};
        end_ = relative ? Add(start_, to_) : to_;
        if constexpr (std::is_same_v<T, float>) {
            if (shortestAngle && !relative) {
                float d = std::fmod(end_ - start_, 360.0f);
                if (d > 180) d -= 360;
                if (d < -180) d += 360;
                end_ = start_ + d;
            }
        }
    }
    float Distance() const override { return ValueDistance(start_, end_); }
    void Advance(int, double, int loop, double pos, bool) override {
        Show(LerpValue(start_, end_, EasedFraction(loop, pos)));
    }

  private:
    void Show(T v) {
        if (set_) set_(v);  // the target was checked by Goto or the caller
    }
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_{}, start_{}, end_{};
    bool fromSet_ = false, explicitFrom_ = false;
};

// A move along points from the current position (Catmull-Rom or straight), at constant speed.
class PathTweener final : public TweenCore {
  public:
    PathTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> points,
                PathType type, int resolution);
    // The position at fraction f (0..1) of the path's length; valid once started.
    Vec3 PointAt(float f) const;

  protected:
    void Startup() override;
    float Distance() const override { return total_; }
    void Advance(int, double, int loop, double pos, bool) override;

  private:
    Vec3 Curve(std::size_t segment, float u) const;
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    std::vector<Vec3> waypoints_;
    std::vector<Vec3> points_;  // current position first
    PathType type_;
    int resolution_;
    std::vector<float> table_;  // cumulative length at each sample
    float total_ = 0;
};

class SequenceCore final : public TweenCore {
  public:
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
    };
    SequenceCore() { ease = Ease::Linear; }
    bool IsSequence() const override { return true; }
    void MarkKilled() override;

    // False when the sequence already runs or the tween cannot be nested (logged).
    bool Add(float at, const std::shared_ptr<TweenCore>& tween);
    bool AddCallback(float at, std::function<void()> fn);
    bool AddInterval(float seconds, bool prepend);
    float lastStart = 0;
    std::vector<Item> items;  // ordered by start

  protected:
    void Advance(int prevLoop, double prevPos, int loop, double pos, bool fresh) override;

  private:
    bool Open(const char* what) const;
    void Insert(Item item);
    double Timeline(int loop, double pos) const;
    void Play(double from, double to, bool includeFrom);
    void RewindChildren() override;
};

}  // namespace detail

// A handle to a tween. Copies share the tween; a default handle is empty.
class Tween {
  public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseCurve curve);
    Tween& SetEase(EaseCurvePtr curve);
    Tween& SetDelay(float seconds);
    // loops: count, or -1 for endless (not inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // Runs from the given end value to the current one (read now, and shown now).
    Tween& From();
    // Runs from this value (shown now) to the end value.
    template <class T>
    Tween& From(T value) {
        if (auto* v = dynamic_cast<detail::ValueTweener<T>*>(live()))
            v->SetFrom(value);
        else if constexpr (std::is_arithmetic_v<T>)  // From(5) on a float tween
            if (auto* f = dynamic_cast<detail::ValueTweener<float>*>(live()))
                f->SetFrom(static_cast<float>(value));
        return *this;
    }
    // The duration given is a speed in units per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // Advanced by unscaled time (ignores the time scale).
    Tween& SetUpdate(bool timeScaleIndependent);
    Tween& SetId(std::string id);
    Tween& SetId(int id) { return SetId(std::to_string(id)); }
    // What kill, pause and play by target match; the tween also ends with it.
    Tween& SetTarget(Object* target);
    // A further owner (usually the component whose callbacks the tween calls): ends with it too.
    Tween& SetOwner(Object* owner);
    // Goes on while its target and owner are inactive (an effect that finishes on a hidden screen); still
    // ends when they are destroyed. Inside a sequence the sequence's setting counts.
    Tween& SetRunWhileHidden(bool runWhileHidden = true);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    void Pause();
    void Play();
    void TogglePause();
    // From the start again (start values kept); a finished and killed tween stays dead.
    void Restart();
    // Without completing: no callback. With: jumps to the end, fires OnComplete once.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const { return live() != nullptr; }
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop (includeLoops: all loops and the delay).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    std::string id() const;
    Object* target() const;

    detail::TweenCore* live() const;
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

  protected:
    std::weak_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks. Items are added before its first frame; later additions are refused.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::SequenceCore>& core) : Tween(core) {}

    Sequence& Append(const Tween& tween);
    // At the start of the last tween added.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    Sequence& SetEase(Ease e) { return Self(Tween::SetEase(e)); }
    Sequence& SetEase(EaseCurve c) { return Self(Tween::SetEase(std::move(c))); }
    Sequence& SetDelay(float s) { return Self(Tween::SetDelay(s)); }
    Sequence& SetLoops(int n, LoopType t = LoopType::Restart) { return Self(Tween::SetLoops(n, t)); }
    Sequence& SetUpdate(bool independent) { return Self(Tween::SetUpdate(independent)); }
    Sequence& SetId(std::string id) { return Self(Tween::SetId(std::move(id))); }
    Sequence& SetId(int id) { return Self(Tween::SetId(id)); }
    Sequence& SetTarget(Object* t) { return Self(Tween::SetTarget(t)); }
    Sequence& SetOwner(Object* o) { return Self(Tween::SetOwner(o)); }
    Sequence& SetRunWhileHidden(bool on = true) { return Self(Tween::SetRunWhileHidden(on)); }
    Sequence& OnStart(std::function<void()> fn) { return Self(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }

  private:
    Sequence& Self(Tween&) { return *this; }
    detail::SequenceCore* seq() const { return static_cast<detail::SequenceCore*>(live()); }
};

// The engine system that owns and advances every tween (after the routines).
class TweenManager : public EngineSystem {
  public:
    void AfterRoutines() override;

    void Add(std::shared_ptr<detail::TweenCore> core);
    // Kill reaches into sequences (a sequence goes on without its killed items); pause, play and restart
    // act on top-level tweens and sequences only. Each returns the number of tweens it touched.
    // By target: the object itself, its components (a scene object) and tweens owned by it; a sequence
    // without an owner that holds a matched tween is killed whole (its callbacks belong to the same screen).
    int Kill(const Object* target, bool complete = false);
    // Every tween bound to an object of the subtree under root (root included).
    int KillInTree(const GameObject* root, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const Object* target);
    int Play(const Object* target);
    int Restart(const Object* target);
    int PauseById(std::string_view id);
    int PlayById(std::string_view id);
    bool IsTweening(const Object* target) const;
    // Live tweens at the top level (sequences count once).
    std::size_t count() const;

  private:
    template <class Match, class Fn>
    int ForEach(Match&& match, Fn&& fn, bool nestedToo, bool wholeUnownedSequence = false);
    void Compact();
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    bool stepping_ = false;
};

TweenManager& Tweens();

// The object whose transform a tween moves: a scene object, its transform or one of its components.
struct TransformTarget {
    GameObject* object;
    TransformTarget(GameObject* g) : object(g) {}
    TransformTarget(Transform* t) : object(t ? t->gameObject() : nullptr) {}
    TransformTarget(Transform& t) : object(t.gameObject()) {}
    TransformTarget(const Component* c) : object(c ? c->gameObject() : nullptr) {}
};

namespace detail {
template <class T>
Tween MakeValue(Object* owner, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    auto core = std::make_shared<ValueTweener<T>>(std::move(get), std::move(set), to);
    core->duration = duration;
    if (owner) core->target.Bind(owner);
    Tweens().Add(core);
    return Tween(core);
}
bool NeedOwner(const Object* owner, const char* what);
}  // namespace detail

// A value tween through a getter and a setter, owned by `owner` (a scene object or a component).
template <class T>
Tween DoValue(Object* owner, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    if (!detail::NeedOwner(owner, "DoValue")) return {};
    return detail::MakeValue<T>(owner, std::move(get), std::move(set), to, duration);
}
// The same without an owner: it runs until it completes or is killed, whatever its setter touches.
template <class T>
Tween DoValueUnowned(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return detail::MakeValue<T>(nullptr, std::move(get), std::move(set), to, duration);
}
// A value running from `from` to `to`, handed to the setter each frame; owned by `owner`.
template <class T>
Tween DoVirtual(Object* owner, T from, T to, float duration,
                std::type_identity_t<std::function<void(T)>> set) {
    if (!detail::NeedOwner(owner, "DoVirtual")) return {};
    Tween t = detail::MakeValue<T>(owner, nullptr, std::move(set), to, duration);
    t.From(from);
    return t;
}
template <class T>
Tween DoVirtualUnowned(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> set) {
    Tween t = detail::MakeValue<T>(nullptr, nullptr, std::move(set), to, duration);
    t.From(from);
    return t;
}

template <class T, class F>
Tween Component::DoVirtual(T from, T to, float duration, F&& set) {
    return qiv::DoVirtual<T>(this, from, to, duration, std::function<void(T)>(std::forward<F>(set)));
}
template <class T, class F>
Tween Component::DoVirtual(Object* owner, T from, T to, float duration, F&& set) {
    return qiv::DoVirtual<T>(owner, from, to, duration, std::function<void(T)>(std::forward<F>(set)));
}

// Transform kinds; the target is the scene object.
Tween DoLocalMove(TransformTarget t, Vec3 to, float duration);
Tween DoLocalMoveX(TransformTarget t, float to, float duration);
Tween DoLocalMoveY(TransformTarget t, float to, float duration);
Tween DoMove(TransformTarget t, Vec3 to, float duration);  // world position
Tween DoMoveX(TransformTarget t, float to, float duration);
Tween DoMoveY(TransformTarget t, float to, float duration);
Tween DoScale(TransformTarget t, float to, float duration);  // uniform
Tween DoScale(TransformTarget t, Vec3 to, float duration);
Tween DoScaleX(TransformTarget t, float to, float duration);
Tween DoScaleY(TransformTarget t, float to, float duration);
Tween DoLocalRotateZ(TransformTarget t, float degrees, float duration);
Tween DoRotateZ(TransformTarget t, float degrees, float duration);  // world rotation
// Along points from the current position (world or local), resolution = samples per segment for the length.
Tween DoPath(TransformTarget t, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DoLocalPath(TransformTarget t, std::vector<Vec3> points, float duration,
                  PathType type = PathType::Linear, int resolution = 10);

// A sequence owned by `owner` (a scene object or a component): it ends with it, and kill by target finds it.
Sequence NewSequence(Object* owner);
// A sequence without an owner: it runs to its end unless killed (killed too with the target of a tween in
// it).
Sequence NewSequenceUnowned();

// What kill, pause and play by target match: the tween's target object. A transform stands for its scene
// object (the target of transform tweens); a component is the target of its own tweens.
struct TweenTargetKey {
    const Object* object;
    TweenTargetKey(std::nullptr_t) : object(nullptr) {}
    TweenTargetKey(const Object* o) : object(o) {}
    TweenTargetKey(const Transform* t) : object(t ? t->gameObject() : nullptr) {}
    TweenTargetKey(const Transform& t) : object(t.gameObject()) {}
};

int KillTweens(TweenTargetKey target, bool complete = false);
int KillTweensInTree(const GameObject* root, bool complete = false);
int KillTweensById(std::string_view id, bool complete = false);
inline int KillTweensById(int id, bool complete = false) {
    return KillTweensById(std::to_string(id), complete);
}
int KillAllTweens(bool complete = false);
int PauseTweens(TweenTargetKey target);
int PlayTweens(TweenTargetKey target);
int RestartTweens(TweenTargetKey target);
bool IsTweening(TweenTargetKey target);

}  // namespace qiv
