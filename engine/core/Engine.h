#pragma once
// The scene and the frame loop.
//
// Engine::Tick(dt) runs, in this order:
//   1. systems' PreUpdate       (host callbacks, input)
//   2. Start of components that have not started, then Update
//   3. systems' AfterUpdate      (timed routines: seconds, frames, conditions)
//   4. systems' AfterRoutines    (tweens, animation)
//   5. LateUpdate
//   6. systems' AfterLateUpdate  (layout)
//   7. systems' Render           (drawing, when a back end is attached)
//   8. systems' AfterRender      (routines waiting for the end of the frame)
//   9. deferred destruction
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace qiv {

// A service that takes part in the frame loop. Owned by the engine; created on first use.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void PreUpdate() {}
    virtual void AfterUpdate() {}
    virtual void AfterRoutines() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void AfterRender() {}
    // Before any system is destroyed (the others still work): drop what calls back into the game.
    virtual void Shutdown() {}
};

class Engine {
  public:
    static Engine& Instance();
    // Destroys the scene, the systems and the clock and starts a fresh engine (tests, shutdown).
    static void Reset();
    // The engine in use, or null before the first one and during process teardown.
    static Engine* Live();

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Tick(float dt);
    // Tick whole frames of 1/targetFrameRate until the given time has passed.
    void RunFor(float seconds);
    void RunFrames(int frames);
    float FrameDelta() const;

    // Scene roots in order.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Active object by name or path from a root ("Canvas_UIs/Safe Area").
    GameObject* Find(std::string_view path) const;
    // Any object, inactive ones too.
    GameObject* FindIncludingInactive(std::string_view path) const;
    // Destroys every root not kept across loads (now, with their OnDisable and OnDestroy).
    void UnloadScene();

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    template <class T>
    T& System() {
        auto it = systemIndex_.find(SystemKey<T>());
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>());
        systemIndex_.emplace(SystemKey<T>(), systems_.size() - 1);
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(SystemKey<T>());
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    // Clock state (read through Time).
    struct Clock {
        double time = 0, unscaledTime = 0, realtime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        int frameCount = 0;
        int targetFrameRate = 60;
    };
    Clock& clock() { return clock_; }
    bool inTick() const { return inTick_; }

  private:
    friend class GameObject;
    friend class Component;

    // One address per system type. Not typeid: two files' types of one name in unnamed namespaces may
    // compare equal by their type names.
    template <class T>
    static const void* SystemKey() {
        static const char key = 0;
        return &key;
    }

    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void QueueDestroy(Object* object, bool isGameObject);
    void ProcessDestroyQueue();
    void CompactComponents();
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn);
    void ShutdownSystems();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    std::size_t componentHoles_ = 0;
    int iterating_ = 0;
    struct Pending {
        WeakRef<Object> object;
        bool isGameObject;
    };
    std::vector<Pending> destroyQueue_;
    // Trees unloaded during a frame: their hooks ran, their memory is freed at the frame's end.
    std::vector<std::unique_ptr<GameObject>> unloaded_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<const void*, std::size_t> systemIndex_;
    Clock clock_;
    bool inTick_ = false;
};

}  // namespace qiv
