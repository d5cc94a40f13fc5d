#pragma once
// Behaviour attached to a scene object, with the engine's lifecycle hooks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace qiv {

class GameObject;
class Transform;
class Routine;
class Tween;
class Sequence;
template <class... Args>
class Event;
using RoutineId = std::uint64_t;
using ListenerId = std::uint64_t;

// Original object -> its clone, for remapping handles after Instantiate.
class CloneMap {
  public:
    void Add(const Object* original, Object* clone) { map_[original] = clone; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    // A handle into the cloned tree is moved to the clone; a handle outside it is kept.
    template <class T>
    WeakRef<T> Remap(const WeakRef<T>& ref) const {
        T* p = ref.get();
        if (!p) return ref;
        Object* c = Find(p);
        return c ? WeakRef<T>(static_cast<T*>(c)) : ref;
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // The first live component of type T on this component's object.
    template <class T>
    T* GetComponent() const;

    // Timed work, tweens and listeners owned by this component: they end silently once it is destroyed or
    // its object leaves the active hierarchy (listeners: once it is destroyed). The routine and tween ones
    // come with engine/motion (Routine.h, Tween.h).
    RoutineId StartRoutine(Routine routine);
    RoutineId Delay(float seconds, std::function<void()> fn);
    RoutineId DelayRealtime(float seconds, std::function<void()> fn);
    RoutineId WaitFrames(int frames, std::function<void()> fn);
    RoutineId DelayUntil(std::function<bool()> condition, std::function<void()> fn);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // A sequence owned by this component.
    Sequence NewSequence();
    // A value from `from` to `to` handed to the setter each frame, owned by this component.
    template <class T, class F>
    Tween DoVirtual(T from, T to, float duration, F&& set);
    // Makes this component a further owner of the tween (the one whose callbacks it calls).
    Tween Own(Tween tween);
    // A listener that is skipped and dropped once this component is gone.
    template <class... Args, class F>
    ListenerId Listen(Event<Args...>& event, F&& fn);

    // The same with an explicit owner, so that calls of the free forms inside a component still read as such.
    RoutineId StartRoutine(GameObject* owner, Routine routine);
    RoutineId StartRoutine(Component* owner, Routine routine);
    RoutineId Delay(GameObject* owner, float seconds, std::function<void()> fn);
    RoutineId Delay(Component* owner, float seconds, std::function<void()> fn);
    RoutineId WaitFrames(GameObject* owner, int frames, std::function<void()> fn);
    RoutineId WaitFrames(Component* owner, int frames, std::function<void()> fn);
    void StopAllRoutines(GameObject* owner);
    void StopAllRoutines(Component* owner);
    Sequence NewSequence(Object* owner);
    template <class T, class F>
    Tween DoVirtual(Object* owner, T from, T to, float duration, F&& set);

    virtual const char* TypeName() const { return "Component"; }
    // A copy for Instantiate; components that cannot be copied return null and are left out of clones.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void OnCloned(const CloneMap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // awoken, enabled and active in the hierarchy: OnEnable ran, OnDisable not yet
    bool destroying_ = false;
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

// Called for each copied component before its OnCloned; the template registry sets it to move registered
// handle fields into the copied tree.
using ComponentClonedHook = void (*)(Component& copy, const CloneMap& map);
void SetComponentClonedHook(ComponentClonedHook hook);
ComponentClonedHook GetComponentClonedHook();

}  // namespace qiv

// Gives a component its type name and a copy for Instantiate.
#define QIV_COMPONENT(T)                                       \
  public:                                                      \
    static const char* StaticTypeName() {                      \
        return #T;                                             \
    }                                                          \
    const char* TypeName() const override {                    \
        return #T;                                             \
    }                                                          \
    std::unique_ptr<::qiv::Component> Clone() const override { \
        return std::make_unique<T>(*this);                     \
    }
