#pragma once
// Timed routines bound to an owner object. A routine stops silently, without calling back, when its owner
// leaves the active hierarchy or is destroyed.
//
//   Routine Blink(Image* img) { co_await Seconds(0.2f); img->SetEnabled(false); }
//   StartRoutine(owner, Blink(img));
//   Delay(owner, 0.2f, [] { ... });
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qiv {

struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Realtime, Frames, Until, EndOfFrame, Child } kind = Kind::NextFrame;
    double target = 0;  // time to reach (Seconds, Realtime)
    int frame = 0;      // frame to reach (Frames)
    std::function<bool()> condition;
    RoutineId child = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // co_await on another routine runs it with the same owner and waits for its end.
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
        template <class A>
        A&& await_transform(A&& a) {
            return std::forward<A>(a);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {child.Release()};
}

// Awaitables.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
WaitAwaiter Seconds(float seconds);          // scaled time; resumes on a later frame
WaitAwaiter SecondsRealtime(float seconds);  // unscaled time
WaitAwaiter Frames(int frames);              // resumes frames later (at least one)
WaitAwaiter NextFrame();
WaitAwaiter Until(std::function<bool()> condition);
WaitAwaiter While(std::function<bool()> condition);
WaitAwaiter EndOfFrame();

// The engine system that runs the routines (after Update, and at the end of the frame).
class RoutineScheduler : public EngineSystem {
  public:
    ~RoutineScheduler() override;
    void AfterUpdate() override { Step(); }
    void AfterRender() override { StepEndOfFrame(); }
    void Shutdown() override;
    // Runs the routine at once up to its first wait. Refused (0) when the owner is not active.
    RoutineId Start(GameObject* owner, Routine routine, const Component* by = nullptr);
    // by: the component that asked, when one did; the work also stops once it is destroyed.
    RoutineId Delay(GameObject* owner, float seconds, std::function<void()> fn, bool realtime = false,
                    const Component* by = nullptr);
    RoutineId WaitFrames(GameObject* owner, int frames, std::function<void()> fn,
                         const Component* by = nullptr);
    RoutineId DelayUntil(GameObject* owner, std::function<bool()> condition, std::function<void()> fn,
                         const Component* by = nullptr);
    void Stop(RoutineId id);
    void StopAll(const GameObject* owner);
    void StopAll(const Component* by);
    bool IsRunning(RoutineId id) const;
    std::size_t count() const;

    void Step();            // frame phase
    void StepEndOfFrame();  // end-of-frame phase

  private:
    struct Entry {
        RoutineId id = 0;
        WeakRef<GameObject> owner;
        std::uint64_t epoch = 0;
        const Component* by = nullptr;
        WeakRef<Component> byRef;  // reads null once that component is gone
        Routine::Handle handle;
        std::function<void()> callback;  // plain delays
        RoutineWait wait;
        int startFrame = 0;
        bool done = false;
        bool running = false;
    };
    RoutineId Add(Entry e);
    bool Alive(const Entry& e) const;
    bool Ready(Entry& e) const;
    void Resume(std::size_t index);
    void Finish(std::size_t index);
    std::size_t FindIndex(RoutineId id) const;
    const Entry* FindEntry(RoutineId id) const;
    void Compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

RoutineScheduler& Routines();

// Shorthands on the current engine.
RoutineId StartRoutine(GameObject* owner, Routine routine);
RoutineId StartRoutine(Component* owner, Routine routine);
RoutineId Delay(GameObject* owner, float seconds, std::function<void()> fn);
RoutineId Delay(Component* owner, float seconds, std::function<void()> fn);
RoutineId WaitFrames(GameObject* owner, int frames, std::function<void()> fn);
RoutineId WaitFrames(Component* owner, int frames, std::function<void()> fn);
void StopRoutine(RoutineId id);
void StopAllRoutines(GameObject* owner);
void StopAllRoutines(Component* owner);

}  // namespace qiv
