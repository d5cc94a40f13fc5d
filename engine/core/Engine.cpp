/*
 * Runs the scene and its frame loop on one current engine, which owns the root objects and the
 * systems and keeps a non-owning list of components. Each tick advances the clock, then walks that
 * list for Start, Update and LateUpdate with the system hooks in between. Callbacks may create or
 * destroy objects meanwhile, so removal leaves an empty slot in the list, destruction is queued
 * behind weak handles, and trees unloaded inside a tick are held until its end.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qiv {
namespace {
std::unique_ptr<Engine>& Current() {
    static std::unique_ptr<Engine> engine;
    return engine;
}
Engine* g_live = nullptr;  // the engine being used, also while it is being torn down
}  // namespace

Engine& Engine::Instance() {
    // During Reset this still answers with the engine being torn down, so handlers that ask for it
    // do not create a second one.
    if (g_live) return *g_live;
    auto& e = Current();
    if (!e) e = std::make_unique<Engine>();
    return *e;
}

Engine* Engine::Live() {
    return g_live;
}

void Engine::Reset() {
    auto& e = Current();
    if (e) {
        e->destroyQueue_.clear();
        // Handlers may create objects meanwhile: walk by handle, then take the newcomers in a few rounds.
        for (int round = 0; round < 16; ++round) {
            std::vector<WeakRef<GameObject>> live;
            for (auto& r : e->roots_)
                if (!r->destroying_) live.emplace_back(r.get());
            if (live.empty()) break;
            for (auto& r : live)
                if (r && !r->destroying_) r->DestroyNow();
        }
        // Timed work is dropped while its owners still exist (a frame's locals may touch them).
        e->ShutdownSystems();
        e->unloaded_.clear();
        // Objects free themselves while the engine still exists (components unregister on destruction).
        auto roots = std::move(e->roots_);
        roots.clear();
        // Once this list is empty, the ShutdownSystems call in the destructor finds nothing to
        // shut down a second time.
        e->systems_.clear();
        e->systemIndex_.clear();
    }
    e.reset();
    g_live = nullptr;
    e = std::make_unique<Engine>();
}

Engine::Engine() {
    g_live = this;
}

Engine::~Engine() {
    ShutdownSystems();
    roots_.clear();
    systems_.clear();
    if (g_live == this) g_live = nullptr;
}

void Engine::ShutdownSystems() {
    // Walked by index because a callback may create a system through System<T>(), and the growing
    // vector would invalidate iterators.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Shutdown();
}

float Engine::FrameDelta() const {
    return 1.0f / static_cast<float>(std::max(1, clock_.targetFrameRate));
}

void Engine::RunFor(float seconds) {
    // The small tolerance absorbs rounding of the float step. At 50 frames per second, fifty steps
    // add up to just under 1 second; without it RunFor(1) could take a 51st frame. At least one
    // frame runs, even for 0 seconds.
    double end = clock_.unscaledTime + seconds - 1e-6;
    do {
        Tick(FrameDelta());
    } while (clock_.unscaledTime < end);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick(FrameDelta());
}

void Engine::RegisterComponent(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
}

void Engine::UnregisterComponent(Component* c) {
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        // The slot is emptied rather than erased: a pass may be walking the list, and the other
        // components' slot numbers must stay valid.
        components_[c->slot_] = nullptr;
        ++componentHoles_;
    }
    c->slot_ = static_cast<std::size_t>(-1);
}

void Engine::CompactComponents() {
    // Compaction waits for at least 64 holes that make up a quarter of the list: 100 holes in 500
    // slots stay, 125 are removed. Moving entries during a pass would make it skip components.
    if (iterating_ || componentHoles_ < 64 || componentHoles_ * 4 < components_.size()) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[r]->slot_ = w;
        components_[w++] = components_[r];
    }
    components_.resize(w);
    componentHoles_ = 0;
}

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
    ++iterating_;
    std::size_t n = components_.size();  // components added meanwhile wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Read afresh by index, since callbacks may grow the vector or empty a slot. A component
        // disabled earlier in the same pass is skipped.
        Component* c = components_[i];
        if (c && c->live_ && !c->destroying_) fn(c);
    }
    --iterating_;
}

void Engine::Tick(float dt) {
    inTick_ = true;
    Clock& k = clock_;
    k.unscaledDeltaTime = dt;
    // With timeScale 0.5 and dt 0.02, game time moves by 0.01 while the unscaled and real clocks
    // move by 0.02.
    k.deltaTime = dt * k.timeScale;
    k.unscaledTime += dt;
    k.time += static_cast<double>(dt) * k.timeScale;
    k.realtime += dt;
    ++k.frameCount;

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PreUpdate();
    ForEachLiveComponent([](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    });
    ForEachLiveComponent([](Component* c) {
        // A component that appeared during the Start pass is already in the list here but has not
        // started, so its first Update waits for the next frame.
        if (c->started_) c->Update();
    });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterRoutines();
    ForEachLiveComponent([](Component* c) {
        if (c->started_) c->LateUpdate();
    });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterRender();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
    ProcessDestroyQueue();
    // Freed only now, after the passes and the destroy queue, when the handlers called by this
    // tick have returned.
    unloaded_.clear();
    CompactComponents();
    inTick_ = false;
}

void Engine::QueueDestroy(Object* object, bool isGameObject) {
    destroyQueue_.push_back({WeakRef<Object>(object), isGameObject});
}

void Engine::ProcessDestroyQueue() {
    // Destruction may queue more destruction (OnDestroy handlers); run until the queue is empty.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        // Moved to a local list so that handlers add to a fresh queue and not to the one being
        // walked. Whatever is left after 16 rounds waits for the next call.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& p : queue) {
            Object* o = p.object.get();
            // The weak handle is empty when the object was freed earlier, for instance by a
            // previous entry for the same object or its parent.
            if (!o) continue;
            if (p.isGameObject) {
                auto* g = static_cast<GameObject*>(o);
                if (g->destroying_ && !g->inScene_ && !g->parent_) continue;
                g->DestroyNow();
                std::unique_ptr<GameObject> owned;
                g->DetachFromParent(owned);
                owned.reset();
            } else {
                auto* c = static_cast<Component*>(o);
                GameObject* g = c->gameObject_;
                if (!c->destroying_) {
                    // Set before the hooks, so that SetEnabled calls made inside them change no
                    // live state and the frame passes skip this component.
                    c->destroying_ = true;
                    if (c->live_) {
                        c->live_ = false;
                        c->OnDisable();
                    }
                    if (c->awoken_) c->OnDestroy();
                }
                // The hooks may have freed the component, so the handle is checked again before
                // its object is touched.
                if (!p.object.get() || !g) continue;
                auto& list = g->components_;
                auto it = std::find_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

GameObject* Engine::Find(std::string_view path) const {
    GameObject* g = FindIncludingInactive(path);
    return g && g->activeInHierarchy() ? g : nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head || r->destroying()) continue;
        if (slash == std::string_view::npos) return r.get();
        // When this root lacks the rest of the path, the search goes on to the next root of the
        // same name.
        if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
    }
    if (slash == std::string_view::npos) {
        // A bare name matches anywhere, depth first.
        std::vector<GameObject*> stack;
        // Pushed in reverse so that the first root, and below it the first child, is popped first
        // and matches come in scene order.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (g->name() == head && !g->destroying()) return g;
            for (std::size_t i = g->childCount(); i-- > 0;) stack.push_back(g->GetChild(i));
        }
    }
    return nullptr;
}

void Engine::UnloadScene() {
    // Weak handles are collected first because the hooks may change the root list. All doomed
    // roots are destroyed before the first is detached.
    std::vector<WeakRef<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad()) doomed.emplace_back(r.get());
    for (auto& d : doomed)
        if (d) d->DestroyNow();
    for (auto& d : doomed) {
        if (!d) continue;
        std::unique_ptr<GameObject> owned;
        d->DetachFromParent(owned);
        // Inside a frame a handler up the stack may still be running on these objects.
        if (inTick_ && owned) unloaded_.push_back(std::move(owned));
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    ForEachLiveComponent([focused](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
    ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

// Time reads the current engine's clock.
float Time::time() {
    // The clock counts in double because a float gets too coarse: beyond 262144 seconds its steps
    // are 1/32 second, longer than a frame at 60 per second.
    return static_cast<float>(Engine::Instance().clock().time);
}
double Time::timeExact() {
    return Engine::Instance().clock().time;
}
double Time::unscaledTimeExact() {
    return Engine::Instance().clock().unscaledTime;
}
float Time::deltaTime() {
    return Engine::Instance().clock().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Instance().clock().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return Engine::Instance().clock().unscaledDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Instance().clock().realtime);
}
int Time::frameCount() {
    return Engine::Instance().clock().frameCount;
}
float Time::timeScale() {
    return Engine::Instance().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which pauses game time instead of running it backwards.
    Engine::Instance().clock().timeScale = scale < 0 ? 0 : scale;
}
int Time::targetFrameRate() {
    return Engine::Instance().clock().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Instance().clock().targetFrameRate = fps > 0 ? fps : 60;
}

}  // namespace qiv
