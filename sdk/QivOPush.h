#pragma once
// Local notifications through the host: check and request the permission, add and remove notices, open the
// settings. The host answers the first four requests with a callback under the request's code; at most one
// callback waits per code. Creating the module subscribes it to the bridge multicast.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

class QivOPush : public qiv::EngineSystem {
  public:
    using CallbackHandle = std::function<void(const std::string& msg)>;

    // The module of the running engine, created (and subscribed) on first use.
    static QivOPush& Instance();
    QivOPush();

    std::unordered_map<int, CallbackHandle> m_CallbackDic;

    void CheckNotice(CallbackHandle callback);
    void RequestPermission(CallbackHandle callback);
    // Refused with an error line (nothing sent) for an empty id, title or body, a fire date of 0 or less,
    // or a repeating notice of 60 s or less. An empty repeats means "false".
    void AddNotice(const std::string& noticeId, const std::string& title, const std::string& body,
                   int fireDate, const std::string& repeats, CallbackHandle callback);
    void RemoveOneNotice(const std::string& noticeId, CallbackHandle callback);
    void RemoveAllNotice();
    void GoToSetting();

    // The bridge subscriber: hands an answer to 2048..2051 to the callback kept for it, once.
    void CallBack(int type, const std::string& msg);
    // Keeps the callback for the code, replacing the one kept before; an empty callback changes nothing.
    void Add(int key, CallbackHandle callback);
};
