/*
 * Keeps one handler list per event id and runs that list each time the event fires. Register
 * appends an entry, Fire refills the shared argument list and walks the entries, and the two
 * Unregister forms remove entries by owner or by id. Owners are held by weak reference, so Fire
 * skips the entry of a destroyed owner but does not remove it.
 */
#include "framework/Qiv_Manager_Event.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

Qiv_Manager_Event& Qiv_Manager_Event::GetInstance() {
    return qiv::Engine::Instance().System<Qiv_Manager_Event>();
}

void Qiv_Manager_Event::Register(E_EventId id, qiv::GameObject* gameObject, EventFunc eventFunc) {
    if (!eventFunc) {
        qiv::LogError("Qiv_Manager_Event: empty handler for event " + std::to_string(static_cast<int>(id)));
        return;
    }
    if (!gameObject)
        qiv::LogWarning("Qiv_Manager_Event: handler for event " + std::to_string(static_cast<int>(id)) +
                        " has no owner and never runs");
    m_Dict_EventFuncInfo[id].push_back({std::move(eventFunc), qiv::WeakRef<qiv::GameObject>(gameObject)});
}

void Qiv_Manager_Event::Unregister(qiv::GameObject* gameObject) {
    // Each list is walked from the back, so an erase shifts only entries already checked.
    for (auto& [id, list] : m_Dict_EventFuncInfo)
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i].m_BindUGObj == gameObject) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void Qiv_Manager_Event::Unregister(E_EventId id) {
    auto it = m_Dict_EventFuncInfo.find(id);
    if (it != m_Dict_EventFuncInfo.end()) it->second.clear();
}

void Qiv_Manager_Event::Fire(E_EventId id, qiv::ValueList array_Args) {
    // Handlers may fire, register and unregister while this runs: the list is looked up and its length
    // read anew at every step, and each entry is copied before its handler is called.
    m_List_TmpArgs.clear();
    for (auto& arg : array_Args) m_List_TmpArgs.push_back(std::move(arg));
    for (std::size_t i = 0;; ++i) {
        auto it = m_Dict_EventFuncInfo.find(id);
        // A handler registered for this id during the loop lands at the end and is still called in
        // the same Fire.
        if (it == m_Dict_EventFuncInfo.end() || i >= it->second.size()) return;
        EventInfo info = it->second[i];
        qiv::GameObject* owner = info.m_BindUGObj.get();
        // An inactive owner misses this event but keeps its entry for later ones.
        if (!owner || !owner->activeInHierarchy()) continue;
        info.m_EventFunc(m_List_TmpArgs);
    }
}

std::size_t Qiv_Manager_Event::HandlerCount(E_EventId id) const {
    auto it = m_Dict_EventFuncInfo.find(id);
    return it == m_Dict_EventFuncInfo.end() ? 0 : it->second.size();
}
