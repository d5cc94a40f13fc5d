#pragma once
// The event bus: handlers registered per event id with the scene object that owns them, called in
// registration order while their owner is active in the hierarchy, all with one shared argument list.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/Value.h"
#include "framework/Qiv_EventHelper.h"

class Qiv_Manager_Event : public qiv::EngineSystem {
  public:
    using E_EventId = Qiv_EventHelper::E_EventId;
    // Receives the bus's shared list itself: read the arguments before firing another event, which
    // refills the same list.
    using EventFunc = std::function<void(const qiv::ValueList&)>;

    struct EventInfo {
        EventFunc m_EventFunc;
        qiv::WeakRef<qiv::GameObject> m_BindUGObj;
    };

    // Lives with the engine: created on first use, gone with Engine::Reset.
    static Qiv_Manager_Event& GetInstance();

    // Appends {eventFunc, gameObject} to the id's list; the same handler registered twice runs twice.
    void Register(E_EventId id, qiv::GameObject* gameObject, EventFunc eventFunc);
    // Removes every entry owned by the object, from every id.
    void Unregister(qiv::GameObject* gameObject);
    // Empties the id's list.
    void Unregister(E_EventId id);
    // Replaces the shared list with array_Args, then calls the id's handlers whose owner is active.
    void Fire(E_EventId id, qiv::ValueList array_Args = {});

    // The shared list as the last dispatch left it.
    const qiv::ValueList& args() const { return m_List_TmpArgs; }
    // Entries registered for the id (0 when it has no list).
    std::size_t HandlerCount(E_EventId id) const;

  private:
    std::map<E_EventId, std::vector<EventInfo>> m_Dict_EventFuncInfo;
    qiv::ValueList m_List_TmpArgs;
};
