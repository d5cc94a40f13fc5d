/*
 * Builds, re-parents, activates, clones and tears down the tree of scene objects. Ownership runs
 * downward: an object in the scene is held by its parent's children_ or by the engine's roots_,
 * while parent_ is a plain back pointer. The flags inScene_ and activeInHierarchy_ are cached in
 * each node, so a move or a switch has to refresh the subtree. Component callbacks can change the
 * tree while it is being walked, so those walks use indices, weak references and repeated checks.
 * Destroy only queues the work; DestroyNow runs the closing callbacks and leaves freeing to the
 * owner.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qiv {

GameObject::GameObject(std::string name)
    : name_(std::move(name)), transform_(std::make_unique<Transform>(this)) {}

// Children go before this object's own components. Implicit member destruction runs in reverse
// order of declaration and would release components_ first.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    // Taken before the move, which leaves go empty.
    GameObject* raw = go.get();
    Engine& e = Engine::Instance();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(go));
        raw->inScene_ = parent->inScene_;
        // activeSelf_ starts true, so the parent's state alone decides. There are no components
        // yet, hence no callbacks to run.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        e.roots_.push_back(std::move(go));
        raw->inScene_ = true;
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

// The caller owns the result. inScene_ and activeInHierarchy_ stay false, so attaching a component
// neither registers nor wakes it.
std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before Awake, so that the callback can already reach its object.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // Registration follows scene membership, not activity: a component on an inactive object is
    // registered but stays asleep until EnableComponents.
    if (inScene_) Engine::Instance().RegisterComponent(c);
    if (activeInHierarchy_) {
        // The flag goes up before the call, so an activation nested inside Awake does not run
        // Awake again.
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled the component, switched the object off, or already led to
        // OnEnable through a nested activation, so everything is tested afresh.
        if (c->enabled_ && activeInHierarchy_ && !c->live_ && !c->destroying_) {
            c->live_ = true;
            c->OnEnable();
        }
    }
    return c;
}

// The caller must have checked that the object is in the scene, is active itself and has an active
// parent; neither step checks it.
void GameObject::Activate() {
    MarkActive();
    EnableComponents();
}

// A child with activeSelf_ false stops the descent, so its whole subtree stays inactive. No
// callbacks run here, so children_ can be iterated directly.
void GameObject::MarkActive() {
    activeInHierarchy_ = true;
    for (auto& ch : children_)
        if (ch->activeSelf_ && !ch->activeInHierarchy_) ch->MarkActive();
}

void GameObject::EnableComponents() {
    WeakRef<GameObject> self(this);
    // Indexing with the size reread each pass survives a callback that adds components. Such a
    // component was already handled by AttachComponent, and its flags make this loop pass over it.
    for (std::size_t i = 0; i < components_.size() && self && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            // After Awake this object may be gone or inactive; going on would touch freed memory
            // or send OnEnable to an inactive object.
            if (!self || !activeInHierarchy_) return;
        }
        // A disabled component is still woken, but gets no OnEnable.
        if (c->enabled_ && !c->live_) {
            c->live_ = true;
            c->OnEnable();
        }
    }
    // A snapshot, because callbacks may add, move or destroy children; a destroyed one reads as
    // null and a moved one fails the parent_ test.
    std::vector<WeakRef<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        if (!self || !activeInHierarchy_) return;
        // Marked above; a child a callback has enabled already has nothing left to run.
        if (k && k->parent_ == this && k->activeInHierarchy_) k->EnableComponents();
    }
}

void GameObject::Deactivate() {
    // Flag and epoch change before any OnDisable, so callbacks already see the object as inactive
    // and work tied to the old epoch no longer matches.
    activeInHierarchy_ = false;
    ++activationEpoch_;
    WeakRef<GameObject> self(this);
    for (std::size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->live_) {
            // Cleared before the call, so a nested deactivation cannot send OnDisable twice.
            c->live_ = false;
            c->OnDisable();
        }
    }
    std::vector<WeakRef<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k && k->parent_ == this && k->activeInHierarchy_) k->Deactivate();
}

// CloneTree does not copy this mark, so instances of a prototype can be changed freely.
void GameObject::MarkPrototype() {
    prototype_ = true;
    for (auto& ch : children_) ch->MarkPrototype();
}

bool GameObject::RefusedOnPrototype(const char* what) const {
    if (!prototype_) return false;
    LogError(std::string(what) + ": '" + Path() +
             "' belongs to a template's prototype (read-only; Instantiate it)");
    return true;
}

void GameObject::SetActive(bool active) {
    // Tested before the prototype check, so a call that changes nothing logs nothing.
    if (activeSelf_ == active) return;
    if (RefusedOnPrototype("SetActive")) return;
    activeSelf_ = active;
    // Outside the scene only the wish is stored; Instantiate and SetParent read activeSelf_ later.
    if (!inScene_ || destroying_) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Under an inactive parent the visible state stays the same. MarkActive picks up activeSelf_
    // when the parent is activated.
    if (!parentActive) return;
    if (active)
        Activate();
    else
        Deactivate();
}

void GameObject::SetInScene(bool inScene) {
    // Only components in the scene take part in the frame loop; prototypes cost nothing per frame.
    inScene_ = inScene;
    Engine& e = Engine::Instance();
    for (auto& c : components_) {
        // The largest size_t in slot_ means unregistered. Testing it keeps a repeated call from
        // registering a component twice.
        bool registered = c->slot_ != static_cast<std::size_t>(-1);
        if (inScene && !registered)
            e.RegisterComponent(c.get());
        else if (!inScene && registered)
            e.UnregisterComponent(c.get());
    }
    for (auto& ch : children_) ch->SetInScene(inScene);
}

// An object counts as its own child, which is how SetParent also refuses an object as its own
// parent. A null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

// Hands ownership to out but leaves parent_ as it was; the caller must relink. If the object is in
// no list, out stays empty.
void GameObject::DetachFromParent(std::unique_ptr<GameObject>& out) {
    auto& list = parent_ ? parent_->children_ : Engine::Instance().roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    out = std::move(*it);
    list.erase(it);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (RefusedOnPrototype("SetParent")) return;
    if (parent && parent->RefusedOnPrototype("SetParent")) return;
    // Such a link would make the subtree own itself, cut off from the roots.
    if (parent && parent->IsChildOf(this)) {
        LogError("SetParent: '" + name_ + "' cannot become a child of its own descendant");
        return;
    }
    // A detached root is owned by whoever created it, not by a list here, so there is no ownership
    // to move.
    if (!inScene_ && !parent_) {
        LogError("SetParent: '" + name_ + "' is a detached object");
        return;
    }
    // World values are read while the old parent is still linked.
    Vec3 worldPos = transform_->position();
    Vec3 worldScale = transform_->lossyScale();
    float worldRot = transform_->rotationZ();
    std::unique_ptr<GameObject> self;
    DetachFromParent(self);
    if (!self) return;
    bool wasActive = activeInHierarchy_;
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        Engine::Instance().roots_.push_back(std::move(self));
    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. A zero
        // parent axis gives 0 instead of a division by zero.
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
        transform_->SetLocalScale(
            {ps.x ? worldScale.x / ps.x : 0, ps.y ? worldScale.y / ps.y : 0, ps.z ? worldScale.z / ps.z : 0});
        transform_->SetLocalRotationZ(worldRot - (parent ? parent->transform().rotationZ() : 0));
    }
    bool nowInScene = parent ? parent->inScene_ : true;
    // Comes before the activity test, which reads the updated inScene_.
    if (nowInScene != inScene_) SetInScene(nowInScene);
    bool nowActive = activeSelf_ && inScene_ && (parent ? parent->activeInHierarchy_ : true);
    // Callbacks run last, when links, transform and registration are settled. A move between two
    // active parents triggers neither OnDisable nor OnEnable.
    if (nowActive && !wasActive)
        Activate();
    else if (!nowActive && wasActive)
        Deactivate();
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::Instance().roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : Engine::Instance().roots_;
    int cur = GetSiblingIndex();
    int n = static_cast<int>(list.size());
    // A negative or too large index means last; SetAsLastSibling relies on this by passing -1.
    if (index < 0 || index >= n) index = n - 1;
    if (cur == index || n == 0) return;
    auto item = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index is the final position, counted after the erase: moving A to 1 in A, B, C gives B,
    // A, C.
    list.insert(list.begin() + index, std::move(item));
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

// Empty parts are skipped, so "/A//B" finds the same as "A/B". Among siblings of one name the
// first is followed, without going back to try the others. An empty path gives null, not this
// object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = part.empty() ? cur : cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

// Copies structure and values and records each original with its copy in the map. No activation
// callbacks run, and the copy starts outside the scene. References between components are fixed
// later by RemapAll.
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject* src, CloneMap& map) {
    std::unique_ptr<GameObject> dst(new GameObject(src->name_));
    map.Add(src, dst.get());
    dst->activeSelf_ = src->activeSelf_;
    dst->dontDestroyOnLoad_ = false;
    dst->transform_->CopyValuesFrom(*src->transform_);
    for (auto& c : src->components_) {
        if (c->destroying_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            LogWarning(std::string("Instantiate: component ") + c->TypeName() + " on '" + src->name_ +
                       "' cannot be copied");
            continue;
        }
        map.Add(c.get(), copy.get());
        copy->gameObject_ = dst.get();
        dst->components_.push_back(std::move(copy));
    }
    for (auto& ch : src->children_) {
        if (ch->destroying_) continue;
        auto k = CloneTree(ch.get(), map);
        k->parent_ = dst.get();
        dst->children_.push_back(std::move(k));
    }
    return dst;
}

namespace {
// Must run after the whole tree is cloned: a component may refer to an object further on, whose
// copy is only in the map by then.
void RemapAll(GameObject* g, const CloneMap& map) {
    ComponentClonedHook hook = GetComponentClonedHook();
    for (auto& c : g->components()) {
        if (hook) hook(*c, map);
        c->OnCloned(map);
    }
    for (std::size_t i = 0; i < g->childCount(); ++i) RemapAll(g->GetChild(i), map);
}
}  // namespace

std::unique_ptr<GameObject> GameObject::InstantiateDetached(const GameObject* original) {
    if (!original) return nullptr;
    CloneMap map;
    auto copy = CloneTree(original, map);
    // Only the root is renamed, so paths relative to it still resolve in the copy.
    copy->name_ += "(Clone)";
    RemapAll(copy.get(), map);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original) {
        LogError("Instantiate: the original is null");
        return nullptr;
    }
    Vec3 worldPos =
        original->inScene_ ? original->transform_->position() : original->transform_->localPosition();
    auto copy = InstantiateDetached(original);
    GameObject* raw = copy.get();
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(copy));
    else
        Engine::Instance().roots_.push_back(std::move(copy));
    // Set before activation, so Awake sees the final place. Only the position is kept; rotation
    // and scale stay as local values under the new parent.
    if (worldPositionStays) raw->transform_->SetPosition(worldPos);
    raw->SetInScene(parent ? parent->inScene_ : true);
    if (raw->inScene_ && raw->activeSelf_ && (parent ? parent->activeInHierarchy_ : true)) raw->Activate();
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    if (object->RefusedOnPrototype("Destroy")) return;
    Engine::Instance().QueueDestroy(object, true);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    if (component->gameObject_ && component->gameObject_->RefusedOnPrototype("Destroy")) return;
    Engine::Instance().QueueDestroy(component, false);
}

// Runs the closing callbacks for the whole subtree but frees nothing itself.
void GameObject::DestroyNow() {
    // Children first, then this object's components: OnDisable, then OnDestroy.
    destroying_ = true;
    std::vector<WeakRef<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) k->DestroyNow();
    if (activeInHierarchy_) {
        activeInHierarchy_ = false;
        ++activationEpoch_;
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->destroying_ = true;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        // OnDestroy pairs with Awake: a component that was never woken does not get it.
        if (c->awoken_) c->OnDestroy();
    }
}

}  // namespace qiv
