#pragma once
// An engine event: listeners bound in a template (persistent, counted) and listeners added at run time.
// Invoke calls the persistent listeners in their bound order, then the run-time ones in the order added.
// Listeners added or removed during an Invoke take effect for the next one.
// A run-time listener has an owner (a scene object or a component): once the owner is destroyed it is
// skipped and dropped. The listener without an owner says so (AddListenerUnowned). A copy of an event (a
// cloned object) takes the template bindings only, never the run-time listeners.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qiv {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    // A template-bound call: receives the bound target (null once it is destroyed: the call is skipped).
    using BoundCall = std::function<void(Object* target, Args...)>;
    using ListenerId = std::uint64_t;

    Event() = default;
    Event(const Event& o) : persistent_(o.persistent_), nextId_(o.nextId_) {}
    Event& operator=(const Event& o) {
        if (this != &o) {
            persistent_ = o.persistent_;
            RemoveAllListeners();
        }
        return *this;
    }

    // Skipped and dropped once the owner is destroyed. A null owner adds nothing (logged by the caller).
    ListenerId AddListener(Object* owner, Listener fn) {
        if (!owner) return 0;
        return Add(WeakRef<Object>(owner), true, std::move(fn));
    }
    // Runs until removed, whoever it calls into.
    ListenerId AddListenerUnowned(Listener fn) { return Add(WeakRef<Object>(), false, std::move(fn)); }
    bool RemoveListener(ListenerId id) {
        for (std::size_t i = 0; i < runtime_.size(); ++i)
            if (runtime_[i]->id == id) {
                runtime_[i]->removed = true;
                runtime_.erase(runtime_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    // Removes the run-time listeners; the template-bound ones stay.
    void RemoveAllListeners() {
        for (auto& e : runtime_) e->removed = true;
        runtime_.clear();
    }
    // Live run-time listeners (those of destroyed owners not counted).
    int listenerCount() const {
        int n = 0;
        for (auto& e : runtime_)
            if (!e->hasOwner || e->owner) ++n;
        return n;
    }

    // Template binding: a handler of a target object, by method name.
    void AddPersistentListener(Object* target, std::string methodName, BoundCall call) {
        persistent_.push_back(
            {WeakRef<Object>(target), target != nullptr, std::move(methodName), std::move(call)});
    }
    // Template binding without a target object.
    void AddPersistentListener(std::string methodName, Listener fn) {
        persistent_.push_back({WeakRef<Object>(), false, std::move(methodName),
                               [f = std::move(fn)](Object*, Args... a) { f(a...); }});
    }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    std::string GetPersistentMethodName(int index) const {
        return index >= 0 && index < GetPersistentEventCount() ? persistent_[index].method : std::string();
    }
    Object* GetPersistentTarget(int index) const {
        return index >= 0 && index < GetPersistentEventCount() ? persistent_[index].target.get() : nullptr;
    }
    void ClearPersistentListeners() { persistent_.clear(); }
    // After Instantiate: bound targets inside the cloned tree move to their clones.
    void Remap(const CloneMap& map) {
        for (auto& p : persistent_) p.target = map.Remap(p.target);
    }

    void Invoke(Args... args) {
        auto persistent = persistent_;
        for (auto& p : persistent) {
            Object* t = p.target.get();
            if (p.hasTarget && !t) continue;
            if (p.call) p.call(t, args...);
        }
        DropOrphans();
        auto runtime = runtime_;
        for (auto& e : runtime)
            if (!e->removed && e->fn && (!e->hasOwner || e->owner)) e->fn(args...);
    }

  private:
    struct Entry {
        ListenerId id = 0;
        WeakRef<Object> owner;
        bool hasOwner = false;
        Listener fn;
        bool removed = false;
    };
    ListenerId Add(WeakRef<Object> owner, bool hasOwner, Listener fn) {
        DropOrphans();
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->owner = std::move(owner);
        e->hasOwner = hasOwner;
        e->fn = std::move(fn);
        runtime_.push_back(e);
        return e->id;
    }
    void DropOrphans() {
        for (std::size_t i = runtime_.size(); i-- > 0;)
            if (runtime_[i]->hasOwner && !runtime_[i]->owner) {
                runtime_[i]->removed = true;
                runtime_.erase(runtime_.begin() + static_cast<std::ptrdiff_t>(i));
            }
    }
    struct Persistent {
        WeakRef<Object> target;
        bool hasTarget = false;
        std::string method;
        BoundCall call;
    };
    std::vector<Persistent> persistent_;
    std::vector<std::shared_ptr<Entry>> runtime_;
    ListenerId nextId_ = 1;
};

template <class... Args, class F>
ListenerId Component::Listen(Event<Args...>& event, F&& fn) {
    return event.AddListener(this, std::forward<F>(fn));
}

}  // namespace qiv
