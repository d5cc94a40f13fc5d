/*
 * Plays clips through a state machine: a shared, read-only controller holds clips, states,
 * parameters and transitions, while the animator keeps its own parameter values, state name and
 * time. Setting a controller rebinds the animator to the default state. Each step then advances
 * the time, fires the events passed, writes track values through a table of named property setters
 * and last tests the transitions. Event handlers run in the middle of a step and may change the
 * state or destroy the animator, so a weak reference and a counter bumped on state entry tell the
 * step when to stop.
 */
#include "engine/motion/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace qiv {

// ---------------------------------------------------------------------------------------------------------
// Track properties.

namespace {

using PropertyMap = std::map<std::string, AnimationProperties::Setter, std::less<>>;

void SetAxis(Vec3& v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

// Built on first use, so a Register call made during static initialisation elsewhere still finds
// the table ready.
PropertyMap& Properties() {
    static PropertyMap map = [] {
        PropertyMap m;
        const char* axes[] = {"x", "y", "z"};
        for (int a = 0; a < 3; ++a) {
            // The axis is captured by value because the loop variable is gone when the setter
            // runs. The vector is read back first so that the other axes keep their values.
            m[std::string("localPosition.") + axes[a]] = [a](GameObject& g, float v) {
                Vec3 p = g.transform().localPosition();
                SetAxis(p, a, v);
                g.transform().SetLocalPosition(p);
            };
            m[std::string("localScale.") + axes[a]] = [a](GameObject& g, float v) {
                Vec3 s = g.transform().localScale();
                SetAxis(s, a, v);
                g.transform().SetLocalScale(s);
            };
        }
        m["localScale"] = [](GameObject& g, float v) { g.transform().SetLocalScale({v, v, v}); };
        m["localEulerAngles.z"] = [](GameObject& g, float v) { g.transform().SetLocalRotationZ(v); };
        // Curves yield floats, so the switch sits at one half: 0.6 activates, 0.5 itself
        // deactivates.
        m["active"] = [](GameObject& g, float v) { g.SetActive(v > 0.5f); };
        for (int a = 0; a < 2; ++a) {
            m[std::string("anchoredPosition.") + axes[a]] = [a](GameObject& g, float v) {
                Vec2 p = g.transform().anchoredPosition();
                (a == 0 ? p.x : p.y) = v;
                g.transform().SetAnchoredPosition(p);
            };
            m[std::string("sizeDelta.") + axes[a]] = [a](GameObject& g, float v) {
                Vec2 s = g.transform().sizeDelta();
                (a == 0 ? s.x : s.y) = v;
                g.transform().SetSizeDelta(s);
            };
        }
        // A canvas group's alpha when the object has one, else its graphic's.
        m["alpha"] = [](GameObject& g, float v) {
            if (auto* cg = g.GetComponent<CanvasGroup>())
                cg->SetAlpha(v);
            else if (auto* gr = g.GetComponent<Graphic>())
                gr->SetAlpha(v);
        };
        const char* channels[] = {"r", "g", "b", "a"};
        for (int c = 0; c < 4; ++c)
            m[std::string("color.") + channels[c]] = [c](GameObject& g, float v) {
                if (auto* gr = g.GetComponent<Graphic>()) {
                    Color col = gr->color();
                    (c == 0 ? col.r : c == 1 ? col.g : c == 2 ? col.b : col.a) = v;
                    gr->SetColor(col);
                }
            };
        m["fillAmount"] = [](GameObject& g, float v) {
            if (auto* img = g.GetComponent<Image>()) img->SetFillAmount(v);
        };
        return m;
    }();
    return map;
}

Animator::EventDispatcher& Dispatcher() {
    static Animator::EventDispatcher d;
    return d;
}

}  // namespace

// A name already in the table, built-in ones included, gets the new setter.
void AnimationProperties::Register(std::string name, Setter setter) {
    Properties()[std::move(name)] = std::move(setter);
}

// The pointer refers into a map node, so it stays valid while further names are registered. The
// map's transparent comparator allows the lookup without building a string.
const AnimationProperties::Setter* AnimationProperties::Find(std::string_view name) {
    auto& m = Properties();
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------------------------
// Controller.

AnimatorController& AnimatorController::AddClip(AnimationClip clip) {
    // FireEvents walks the list by index, so this sort makes events passed in one step fire in
    // time order. The order among equal times is not guaranteed.
    std::sort(clip.events.begin(), clip.events.end(),
              [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Has to come before the clip is moved from below. An existing state of that name is left
    // alone, so its own clip and speed survive.
    if (!FindState(clip.name)) AddState({clip.name, clip.name, 1});
    auto it = std::find_if(clips_.begin(), clips_.end(),
                           [&](const AnimationClip& c) { return c.name == clip.name; });
    if (it != clips_.end())
        *it = std::move(clip);
    else
        clips_.push_back(std::move(clip));
    return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    // The first state added becomes the default unless SetDefaultState has already named one. The
    // name is copied before the state is moved from.
    if (defaultState_.empty()) defaultState_ = state.name;
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const AnimatorState& s) { return s.name == state.name; });
    if (it != states_.end())
        *it = std::move(state);
    else
        states_.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

// The name is not checked here. If no state bears it when Rebind looks it up, the animator stays
// without a state and StepAnimation returns at once.
AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Animator.

Animator::Animator(const Animator& o)
    : Component(o),
      Animated(o),
      controller_(o.controller_),
      values_(o.values_),
      state_(o.state_),
      hasState_(o.hasState_),
      time_(o.time_),
      stateSpeed_(o.stateSpeed_),
      speed_(o.speed_) {}

// The system holds a raw pointer to this object, so it must be taken off the list before the
// memory goes.
Animator::~Animator() {
    AnimationSystem::Leave(this);
}

void Animator::SetEventDispatcher(EventDispatcher dispatcher) {
    Dispatcher() = std::move(dispatcher);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    // Cached targets are dropped so that track paths are looked up afresh below the animator's
    // object.
    bound_.clear();
    values_.clear();
    hasState_ = false;
    state_.clear();
    time_ = 0;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_.push_back({p.name, p.type, p.defaultValue});
    if (const AnimatorState* s = controller_->FindState(controller_->defaultState())) Enter(*s, 0);
}

void Animator::OnEnable() {
    // Only a re-enable resets the animator. On the first enable, a state set earlier by
    // SetController, Play or copying is kept.
    if (wasDisabled_) Rebind();
    wasDisabled_ = false;
    AnimationSystem::Join(this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    AnimationSystem::Leave(this);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        LogWarning("Animator: no state \"" + std::string(state) + "\" on " +
                   (gameObject() ? gameObject()->Path() : std::string("?")));
        return;
    }
    Enter(*s, normalizedTime);
}

// The single way into a state, used by Play, Rebind and CheckTransitions. It applies the tracks at
// once, so the new pose shows without waiting for the next step, but leaves events at the start
// time to that step.
void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    state_ = state.name;
    hasState_ = true;
    stateSpeed_ = state.speed;
    // Changes even when the same state is restarted, which a comparison of state names would miss;
    // FireEvents and StepAnimation compare it after handlers have run.
    ++epoch_;
    // Reads state_ and hasState_, so both must be set by now.
    const AnimationClip* clip = CurrentClip();
    float len = clip ? clip->length : 0;
    // Normalised time becomes seconds: 0.25 of a 2 second clip starts at 0.5. Without a clip the
    // state starts at 0.
    time_ = static_cast<double>(std::max(0.0f, normalizedTime)) * len;
    fresh_ = true;
    if (clip && gameObject()) ApplyTracks(*clip, time_);
}

const AnimationClip* Animator::CurrentClip() const {
    if (!controller_ || !hasState_) return nullptr;
    const AnimatorState* s = controller_->FindState(state_);
    return s ? controller_->FindClip(s->clip) : nullptr;
}

Animator::StateInfo Animator::GetCurrentStateInfo() const {
    StateInfo info;
    if (!hasState_) return info;
    info.name = state_;
    if (const AnimationClip* c = CurrentClip()) {
        info.length = c->length;
        info.loop = c->loop;
        // Not wrapped for loops: 1.25 seconds into a 0.5 second clip gives 2.5. A clip of zero
        // length counts as finished, at 1.
        info.normalizedTime = c->length > 0 ? static_cast<float>(time_ / c->length) : 1.0f;
    }
    return info;
}

float Animator::ClipLength(std::string_view clip) const {
    const AnimationClip* c = controller_ ? controller_->FindClip(clip) : nullptr;
    return c ? c->length : 0;
}

// An unknown name is logged, but a known name of another type gives null silently, so SetBool on a
// float parameter changes nothing. The const overload used by the getters never logs.
Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type) {
    for (auto& v : values_)
        if (v.name == name) return v.type == type ? &v : nullptr;
    LogWarning("Animator: no parameter \"" + std::string(name) + "\"");
    return nullptr;
}

const Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type) const {
    for (auto& v : values_)
        if (v.name == name) return v.type == type ? &v : nullptr;
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Bool)) v->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Bool);
    return v && v->value != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Int)) v->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Int);
    return v ? static_cast<int>(v->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Float)) v->value = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Float);
    return v ? v->value : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger)) v->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger)) v->value = 0;
}

void Animator::SetEventHandler(std::string name, std::function<void(const AnimationEvent&)> fn) {
    for (auto& h : handlers_)
        if (h.first == name) {
            h.second = std::move(fn);
            return;
        }
    handlers_.emplace_back(std::move(name), std::move(fn));
}

// A handler set on this animator takes the event alone. Otherwise every enabled component is
// offered it, and more than one may handle it.
void Animator::Dispatch(const AnimationEvent& e) {
    for (auto& h : handlers_)
        if (h.first == e.function && h.second) {
            auto fn = h.second;  // the handler may replace itself
            fn(e);
            return;
        }
    GameObject* go = gameObject();
    if (!go) return;
    // Weak references to a snapshot, since a handler may add or destroy components while the loop
    // runs.
    std::vector<WeakRef<Component>> targets;
    for (const auto& c : go->components()) targets.emplace_back(c.get());
    bool handled = false;
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->enabled()) continue;
        // A component served by the shared dispatcher is not asked again through the receiver
        // interface, so it does not get the event twice.
        if (Dispatcher() && Dispatcher()(*c, e)) {
            handled = true;
            continue;
        }
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
            receiver && receiver->OnAnimationEvent(e))
            handled = true;
    }
    if (!handled)
        LogWarning("Animator: no handler \"" + e.function + "\" on " + go->Path() + " (" + state_ + ")");
}

// Fires the events in the window after from up to and including to. Leaving from out keeps an
// event on the border of two steps from firing twice; includeFrom lets the first step of a state
// catch events at its start time.
void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    if (clip.events.empty() || to < from) return;
    const std::uint64_t epoch = epoch_;
    WeakRef<Component> self(this);
    auto hit = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (!clip.loop || clip.length <= 0) {
        for (std::size_t i = 0; i < clip.events.size(); ++i) {
            if (!hit(clip.events[i].time)) continue;
            Dispatch(clip.events[i]);
            // The weak reference is tested first, as epoch_ must not be read once the animator is
            // destroyed.
            if (!self || epoch != epoch_) return;  // destroyed, or the handler changed the state
        }
        return;
    }
    const double len = clip.length;
    // Each k is one pass of the loop. With length 1, an event at 0.25 and a step from 0.9 to 1.3,
    // pass 0 misses, pass 1 hits at 1.25 and pass 2 lies beyond the end. A long step can fire the
    // same event several times.
    for (double k = std::floor(from / len); k * len <= to; ++k) {
        for (std::size_t i = 0; i < clip.events.size(); ++i) {
            if (!hit(k * len + clip.events[i].time)) continue;
            Dispatch(clip.events[i]);
            if (!self || epoch != epoch_) return;
        }
    }
}

void Animator::ApplyTracks(const AnimationClip& clip, double time) {
    if (clip.tracks.empty()) return;
    // Looping time wraps, so 2.5 seconds in a 1 second clip samples 0.5; other clips hold their
    // last pose once past the end.
    double t = time;
    if (clip.length > 0)
        t = clip.loop ? std::fmod(time, static_cast<double>(clip.length))
                      : std::min(time, static_cast<double>(clip.length));
    for (const AnimationTrack& track : clip.tracks) {
        GameObject* target = track.path.empty() ? gameObject() : Bound(track.path);
        const AnimationProperties::Setter* set = AnimationProperties::Find(track.property);
        // Tracks with a missing target or an unknown property are skipped without a message.
        if (target && set) (*set)(*target, track.curve.Evaluate(static_cast<float>(t)));
    }
}

// A failed search is not cached, so an object created later is picked up by a following step; a
// destroyed target is searched for again.
GameObject* Animator::Bound(const std::string& path) {
    auto it = bound_.find(path);
    if (it != bound_.end())
        if (GameObject* g = it->second.get()) return g;
    GameObject* g = gameObject()->Find(path);
    if (g) bound_[path] = WeakRef<GameObject>(g);
    return g;
}

// Takes the first transition in the order added whose tests all pass, at most one per call.
bool Animator::CheckTransitions() {
    if (!controller_) return false;
    const AnimationClip* clip = CurrentClip();
    // A state without a clip, or with one of zero length, counts as finished, so an exit time of 1
    // is met at once.
    const float normalized = clip && clip->length > 0 ? static_cast<float>(time_ / clip->length) : 1.0f;
    for (const AnimatorTransition& tr : controller_->transitions()) {
        if (!tr.from.empty() && tr.from != state_) continue;
        // An any-state transition does not re-enter its own target, which would otherwise restart
        // on each step while its conditions hold.
        if (tr.from.empty() && tr.to == state_) continue;
        if (tr.hasExitTime && normalized < tr.exitTime) continue;
        // With neither exit time nor conditions there is nothing to trigger the transition, so it
        // is never taken.
        if (!tr.hasExitTime && tr.conditions.empty()) continue;
        bool ok = true;
        for (const AnimatorCondition& c : tr.conditions) {
            const Value* v = nullptr;
            for (auto& x : values_)
                if (x.name == c.parameter) v = &x;
            // A parameter that does not exist reads as 0, so IfNot passes and If fails.
            float value = v ? v->value : 0;
            switch (c.mode) {
                case AnimatorCondition::Mode::If:
                    ok = value != 0;
                    break;
                case AnimatorCondition::Mode::IfNot:
                    ok = value == 0;
                    break;
                case AnimatorCondition::Mode::Greater:
                    ok = value > c.threshold;
                    break;
                case AnimatorCondition::Mode::Less:
                    ok = value < c.threshold;
                    break;
                case AnimatorCondition::Mode::Equals:
                    ok = value == c.threshold;
                    break;
                case AnimatorCondition::Mode::NotEqual:
                    ok = value != c.threshold;
                    break;
            }
            if (!ok) break;
        }
        if (!ok) continue;
        const AnimatorState* to = controller_->FindState(tr.to);
        if (!to) continue;
        // Triggers are used up only once the transition is certain to be taken; a failed test
        // leaves them set for later steps.
        for (const AnimatorCondition& c : tr.conditions)
            for (auto& x : values_)
                if (x.name == c.parameter && x.type == AnimatorParameterType::Trigger) x.value = 0;
        Enter(*to, 0);
        return true;
    }
    return false;
}

// Events come first, then the pose, then transitions, so events up to the end of a clip fire
// before an exit-time transition leaves it.
void Animator::StepAnimation(float deltaTime) {
    if (!hasState_ || !gameObject()) return;
    const AnimationClip* clip = CurrentClip();
    const double advance = static_cast<double>(deltaTime) * speed_ * stateSpeed_;
    const double from = time_;
    time_ += advance;
    WeakRef<Component> self(this);
    // At speed 0 no events fire and fresh_ stays set, yet the pose is still applied and
    // transitions are still tested.
    if (clip && advance > 0) {
        const std::uint64_t epoch = epoch_;
        bool include = fresh_;
        // Cleared before firing, because a handler that enters a state sets it again for that
        // state.
        fresh_ = false;
        FireEvents(*clip, from, time_, include);
        // If a handler entered a state, Enter has already shown its pose, and clip belongs to the
        // old one.
        if (!self || epoch != epoch_ || !isActiveAndEnabled()) return;
    }
    if (clip) ApplyTracks(*clip, time_);
    // An "active" track may have just switched off the animator's own object.
    if (!self || !isActiveAndEnabled()) return;
    CheckTransitions();
}

}  // namespace qiv
