#pragma once
// Animator state machines: named states playing clips with lengths, parameters, transitions, events at
// times that call named handlers on the object's components, and property tracks that show the clip.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddClip({"Item_In", 0.5f, false}).AddClip({"Item_Idle", 1.0f, true});
//   c->AddTransition({"Item_In", "Item_Idle", true, 1.0f});
//   go->AddComponent<Animator>()->SetController(c);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/motion/AnimationSystem.h"
#include "engine/core/Component.h"
#include "engine/motion/Ease.h"

namespace qiv {

class GameObject;

// A call of a named handler at a time of a clip, with the usual parameters.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// A property of the animator's object or of a descendant (by path), keyed over the clip's time.
struct AnimationTrack {
    std::string path;      // "" for the animator's own object, "A/B" below it
    std::string property;  // "localPosition.x", "localScale", "localEulerAngles.z", "active", ...
    EaseCurve curve;       // time in seconds -> value
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationTrack> tracks;
};

// Setters for track properties by name. Built in: "localPosition.x|y|z", "localScale" and ".x|y|z",
// "localEulerAngles.z", "anchoredPosition.x|y", "sizeDelta.x|y", "active", "alpha" (canvas group, else
// graphic), "color.r|g|b|a" and "fillAmount"; other code may add more.
class AnimationProperties {
  public:
    using Setter = std::function<void(GameObject&, float)>;
    static void Register(std::string name, Setter setter);
    // Null when unknown.
    static const Setter* Find(std::string_view name);
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "" for any state
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
};

// The shared description: clips, states, parameters and transitions. The first state is the default one.
class AnimatorController {
  public:
    // Adds the clip and, unless one exists, a state of the same name playing it.
    AnimatorController& AddClip(AnimationClip clip);
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddParameter(AnimatorParameter parameter);
    AnimatorController& AddTransition(AnimatorTransition transition);
    AnimatorController& SetDefaultState(std::string name);

    const AnimationClip* FindClip(std::string_view name) const;
    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
    const std::string& defaultState() const { return defaultState_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

  private:
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
};

// Implemented by components that take animation events by handler name.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    // True when the handler is one of this component's.
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Component, public Animated {
    QIV_COMPONENT(Animator)

  public:
    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Starts a state at a normalised time (0 by default). An unknown state is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);
    // 0 holds the current pose; negative values count as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

    struct StateInfo {
        std::string name;
        float normalizedTime = 0;  // grows past 1: its whole part counts the loops played
        float length = 0;          // seconds of the clip
        bool loop = false;
        bool IsName(std::string_view n) const { return !name.empty() && name == n; }
    };
    StateInfo GetCurrentStateInfo() const;
    bool IsCurrentState(std::string_view state) const { return hasState_ && state_ == state; }
    const std::string& currentState() const { return state_; }
    // Seconds of the named clip, 0 when the controller has no clip of that name.
    float ClipLength(std::string_view clip) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Back to the default state at time 0 with the parameters' defaults (also on re-activation).
    void Rebind();

    // Handlers by name on this animator, tried before the object's components.
    void SetEventHandler(std::string name, std::function<void(const AnimationEvent&)> fn);
    // How events reach components; the default asks AnimationEventReceiver. The template layer may add its
    // registered handlers here.
    using EventDispatcher = std::function<bool(Component&, const AnimationEvent&)>;
    static void SetEventDispatcher(EventDispatcher dispatcher);

    void StepAnimation(float deltaTime) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Value {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    Value* FindValue(std::string_view name, AnimatorParameterType type);
    const Value* FindValue(std::string_view name, AnimatorParameterType type) const;
    void Enter(const AnimatorState& state, float normalizedTime);
    void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    void Dispatch(const AnimationEvent& e);
    void ApplyTracks(const AnimationClip& clip, double time);
    bool CheckTransitions();
    const AnimationClip* CurrentClip() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> handlers_;
    std::string state_;
    bool hasState_ = false;
    double time_ = 0;  // seconds into the state
    float stateSpeed_ = 1;
    float speed_ = 1;
    bool fresh_ = true;  // events at the start time still to fire
    bool wasDisabled_ = false;
    std::uint64_t epoch_ = 0;
    // Track targets by path, bound when first found and kept while they live, so an object moved elsewhere
    // in the hierarchy is still animated; cleared by Rebind.
    std::unordered_map<std::string, WeakRef<GameObject>> bound_;
    GameObject* Bound(const std::string& path);
};

}  // namespace qiv
