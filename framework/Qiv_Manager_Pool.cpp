/*
 * Hands scene objects out again by text key, first in, first out: Add appends to the key's list
 * and Pop takes from its front. The lists hold weak references, so an object destroyed elsewhere
 * leaves a dead entry behind until Pop reaches it or the list is cleared.
 */
#include "framework/Qiv_Manager_Pool.h"

#include "engine/core/Engine.h"

namespace {

// Engine systems are told apart by their type name: the name is unique in the program.
struct ObjectPoolSlot : qiv::EngineSystem {
    Qiv_Manager_Pool pool;
};

}  // namespace

Qiv_Manager_Pool& Qiv_Manager_Pool::GetInstance() {
    return qiv::Engine::Instance().System<ObjectPoolSlot>().pool;
}

void Qiv_Manager_Pool::Add(qiv::GameObject* obj, const std::string& key, bool isActive) {
    // The list is made before the null check, so a null object still leaves an empty list under
    // its key.
    auto& list = m_Dict_ObjectPools[key];
    if (!obj) return;
    obj->SetActive(isActive);
    list.emplace_back(obj);
}

void Qiv_Manager_Pool::AddRange(std::vector<qiv::GameObject*>& objs, const std::string& key, bool isActive) {
    for (qiv::GameObject* obj : objs) Add(obj, key, isActive);
    objs.clear();
}

qiv::GameObject* Qiv_Manager_Pool::Pop(const std::string& key) {
    auto it = m_Dict_ObjectPools.find(key);
    if (it == m_Dict_ObjectPools.end()) return nullptr;
    auto& list = it->second;
    // Objects destroyed meanwhile drop out.
    while (!list.empty()) {
        qiv::GameObject* obj = list.front().get();
        list.erase(list.begin());
        // An object marked for destruction can still resolve through its reference, so that state
        // is tested separately.
        if (!obj || obj->destroying()) continue;
        obj->SetActive(true);
        return obj;
    }
    return nullptr;
}

void Qiv_Manager_Pool::Clear() {
    for (auto& [key, list] : m_Dict_ObjectPools)
        for (auto& ref : list)
            if (qiv::GameObject* obj = ref.get()) qiv::GameObject::Destroy(obj);
    m_Dict_ObjectPools.clear();
}

void Qiv_Manager_Pool::Clear(const std::string& key) {
    auto it = m_Dict_ObjectPools.find(key);
    if (it == m_Dict_ObjectPools.end()) return;
    for (auto& ref : it->second)
        if (qiv::GameObject* obj = ref.get()) qiv::GameObject::Destroy(obj);
    it->second.clear();
}

// Counts entries, not live objects: dead ones are included until they are dropped.
std::size_t Qiv_Manager_Pool::Count(const std::string& key) const {
    auto it = m_Dict_ObjectPools.find(key);
    return it == m_Dict_ObjectPools.end() ? 0 : it->second.size();
}
