#pragma once
// Behaviour attached to a scene object, with the engine's lifecycle hooks.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace qiv {

class GameObject;
class Transform;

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
