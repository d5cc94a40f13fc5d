#pragma once
// The host application: one synchronous call, and callbacks "code,message" posted from any thread and
// delivered on the main thread at the start of the next frame (the engine's PreUpdate).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace qiv {

class HostApp {
  public:
    virtual ~HostApp() = default;
    // Main thread. The empty text means no, none or not available.
    virtual std::string Invoke(int code, const std::string& text) = 0;
};

class Host {
  public:
    // Null = no host (every request answers "").
    static void Set(std::shared_ptr<HostApp> host);
    static std::shared_ptr<HostApp> Get();
    static std::string Invoke(int code, const std::string& text);

    // Any thread. Queued until the next frame's PreUpdate; kept while no receiver is set.
    static void PostCallback(std::string text);
    // Main thread. Receives each queued text in posting order.
    static void SetCallbackReceiver(std::function<void(const std::string&)> receiver);
    static std::size_t PendingCallbacks();
    // Delivers what was queued before this call (the engine does it each frame).
    static void DeliverCallbacks();

    // No host, no receiver, nothing queued.
    static void Reset();

    static constexpr std::size_t kMaxQueued = 4096;
};

}  // namespace qiv
