#pragma once
// Per-code listener registry on top of the bridge multicast: one-text listeners per message code, called in
// the order they were added.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

// A listener of one message code; receives the callback message.
using QivCallbackHandle = std::function<void(const std::string& msg)>;

class QivUCallback : public qiv::EngineSystem {
  public:
    // The registry of the running engine, created on first use.
    static QivUCallback& Instance();

    // Joins the registry to the bridge multicast (once; later calls do nothing). Listeners added before
    // are served from then on.
    void Init();
    // Appends a listener to the code's list; the same listener may be added several times.
    void AddListener(int type, QivCallbackHandle callback);
    // Removes every listener of the code, whoever added it.
    void RemoveListener(int type);
    // The registry's multicast subscriber: calls the code's listeners in order. Walks the list the code had
    // when the call began, re-reading its length, so a listener added to that list meanwhile is called too,
    // and removing the code meanwhile does not stop the rest of the list.
    void CallBack(int type, const std::string& msg);

    std::size_t ListenerCount(int type) const;
    bool HasListeners(int type) const { return ListenerCount(type) > 0; }
    bool joined() const { return joined_; }

  private:
    using List = std::vector<QivCallbackHandle>;
    std::unordered_map<int, std::shared_ptr<List>> m_Dic;
    bool joined_ = false;
};
