#pragma once
// A node of the scene: name, parent, ordered children, activation and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace qiv {

class GameObject : public Object {
  public:
    // A new object under parent, or at the scene root.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // An object outside the scene (a prototype for Instantiate); never active, never woken.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Copies the tree with its components; the copy is named after the original plus "(Clone)".
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);
    static std::unique_ptr<GameObject> InstantiateDetached(const GameObject* original);
    // Deferred to the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    // Moves under a new parent (null: the scene root); keeps the world position when asked.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Direct child by name, inactive ones included.
    GameObject* FindChild(std::string_view name) const;
    // Descendant by path "A/B/C" relative to this object, inactive ones included.
    GameObject* Find(std::string_view path) const;
    // Path from the scene root, "Root/A/B".
    std::string Path() const;

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool inScene() const { return inScene_; }
    bool destroying() const { return destroying_; }

    // A template's prototype (and everything under it): read-only, Destroy, SetActive and SetParent refuse it
    // with an error line (every later copy would change). Marked by the template cache once built.
    bool isPrototype() const { return prototype_; }
    void MarkPrototype();

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void SetDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_ || !inScene_)
            if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (includeInactive || ch->activeInHierarchy_)
                if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && inScene_ && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Increments each time the object leaves the active hierarchy; timed work bound to it compares it.
    std::uint64_t activationEpoch() const { return activationEpoch_; }

    // Hook for the UI layer: called after the parent changed.
    using ParentChangedHook = void (*)(GameObject*, bool worldPositionStays, Affine2D oldWorld);

  private:
    friend class Engine;
    friend class Component;
    explicit GameObject(std::string name);

    static std::unique_ptr<GameObject> CloneTree(const GameObject* src, CloneMap& map);
    // Marks the newly active part of the tree active in the hierarchy, then runs its components' Awake and
    // OnEnable, parent before children: each of them sees the whole part active.
    void Activate();
    void MarkActive();
    void EnableComponents();
    void Deactivate();
    void SetInScene(bool inScene);
    void DestroyNow();
    void DetachFromParent(std::unique_ptr<GameObject>& out);
    bool RefusedOnPrototype(const char* what) const;

    std::string name_;
    std::unique_ptr<Transform> transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inScene_ = false;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    bool prototype_ = false;
    std::uint64_t activationEpoch_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace qiv
