/*
 * Fans each bridge message out to the listeners registered for its code. Init subscribes CallBack
 * to the multicast; until then AddListener only fills m_Dic.
 */
#include "sdk/QivUCallback.h"

#include <exception>

#include "engine/core/Log.h"
#include "sdk/QivGameSDK.h"

QivUCallback& QivUCallback::Instance() {
    return qiv::Engine::Instance().System<QivUCallback>();
}

void QivUCallback::Init() {
    if (joined_) return;
    joined_ = true;
    QivGameSDK::CallBack += QivGameSDK::dgt_callback::Bind<&QivUCallback::CallBack>(this);
}

void QivUCallback::AddListener(int type, QivCallbackHandle callback) {
    auto& list = m_Dic[type];
    // After RemoveListener a new list is made here, so a walk still running over the old one does
    // not see it.
    if (!list) list = std::make_shared<List>();
    list->push_back(std::move(callback));
}

void QivUCallback::RemoveListener(int type) {
    m_Dic.erase(type);
}

void QivUCallback::CallBack(int type, const std::string& msg) {
    auto it = m_Dic.find(type);
    if (it == m_Dic.end()) return;
    std::shared_ptr<List> list = it->second;  // outlives a removal of the code during the walk
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Calling a copy matters because push_back can reallocate the vector and destroy the
        // function being run.
        QivCallbackHandle handle = (*list)[i];  // the list may grow while the listener runs
        if (!handle) continue;
        try {
            handle(msg);
        } catch (const std::exception& e) {
            qiv::LogError(std::string("QivUCallback: listener of code ") + std::to_string(type) +
                          " failed: " + e.what());
        }
    }
}

std::size_t QivUCallback::ListenerCount(int type) const {
    auto it = m_Dic.find(type);
    return it == m_Dic.end() ? 0 : it->second->size();
}
