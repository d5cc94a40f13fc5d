#pragma once
// An engine event: listeners bound in a template (persistent, counted) and listeners added at run time.
// Invoke calls the persistent listeners in their bound order, then the run-time ones in the order added.
// Listeners added or removed during an Invoke take effect for the next one.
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
    Event(const Event& o) : persistent_(o.persistent_), nextId_(o.nextId_) {
        for (auto& e : o.runtime_)
            if (!e->removed) runtime_.push_back(std::make_shared<Entry>(*e));
    }
    Event& operator=(const Event& o) {
        if (this != &o) {
            Event copy(o);
            persistent_ = std::move(copy.persistent_);
            runtime_ = std::move(copy.runtime_);
            nextId_ = copy.nextId_;
        }
        return *this;
    }

    ListenerId AddListener(Listener fn) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->fn = std::move(fn);
        runtime_.push_back(e);
        return e->id;
    }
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
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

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
        auto runtime = runtime_;
        for (auto& e : runtime)
            if (!e->removed && e->fn) e->fn(args...);
    }

  private:
    struct Entry {
        ListenerId id = 0;
        Listener fn;
        bool removed = false;
    };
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

}  // namespace qiv
