#include "engine/platform/Host.h"

#include <deque>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qiv {
namespace {

struct State {
    std::shared_ptr<HostApp> host;
    std::function<void(const std::string&)> receiver;
    std::mutex mutex;  // guards queue and dropped
    std::deque<std::string> queue;
    std::size_t dropped = 0;
};
State& S() {
    static State s;
    return s;
}

// Delivers the queued callbacks at the start of each frame.
class HostCallbackSystem : public EngineSystem {
  public:
    void PreUpdate() override { Host::DeliverCallbacks(); }
};

void Attach() {
    Engine::Instance().System<HostCallbackSystem>();
}

}  // namespace

void Host::Set(std::shared_ptr<HostApp> host) {
    S().host = std::move(host);
    Attach();
}

std::shared_ptr<HostApp> Host::Get() {
    return S().host;
}

std::string Host::Invoke(int code, const std::string& text) {
    std::shared_ptr<HostApp> host = S().host;  // a host replaced during the call lives until it returns
    if (!host) return {};
    Attach();
    return host->Invoke(code, text);
}

void Host::PostCallback(std::string text) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.queue.size() >= kMaxQueued) {
        s.queue.pop_front();
        ++s.dropped;
    }
    s.queue.push_back(std::move(text));
}

void Host::SetCallbackReceiver(std::function<void(const std::string&)> receiver) {
    S().receiver = std::move(receiver);
    Attach();
}

std::size_t Host::PendingCallbacks() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.queue.size();
}

void Host::DeliverCallbacks() {
    State& s = S();
    if (!s.receiver) return;  // kept until someone listens
    std::deque<std::string> batch;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        batch.swap(s.queue);
        dropped = std::exchange(s.dropped, 0);
    }
    if (dropped) LogWarning("host: " + std::to_string(dropped) + " callbacks dropped (queue full)");
    // Texts posted while delivering wait for the next frame.
    while (!batch.empty()) {
        auto receiver = s.receiver;  // the receiver may replace or clear itself
        if (!receiver) {
            // Nobody listens any more: keep the rest, ahead of what was posted meanwhile.
            std::lock_guard<std::mutex> lock(s.mutex);
            s.queue.insert(s.queue.begin(), std::make_move_iterator(batch.begin()),
                           std::make_move_iterator(batch.end()));
            while (s.queue.size() > kMaxQueued) {
                s.queue.pop_front();
                ++s.dropped;
            }
            return;
        }
        std::string text = std::move(batch.front());
        batch.pop_front();
        receiver(text);
    }
}

void Host::Reset() {
    State& s = S();
    s.host.reset();
    s.receiver = nullptr;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.clear();
    s.dropped = 0;
}

}  // namespace qiv
