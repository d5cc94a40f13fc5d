#pragma once
// Idle scene objects kept under text keys so that screens reuse them: Pop hands out the oldest one of a key.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class Qiv_Manager_Pool {
  public:
    // Lives with the engine: created on first use, gone with Engine::Reset.
    static Qiv_Manager_Pool& GetInstance();

    // Sets the object active or inactive as asked and appends it to the key's list (made on first use); the
    // object keeps its parent.
    void Add(qiv::GameObject* obj, const std::string& key, bool isActive);
    // Add for each element in order, then empties the caller's list.
    void AddRange(std::vector<qiv::GameObject*>& objs, const std::string& key, bool isActive);
    // The oldest idle object of the key, activated; null (and no list made) when there is none.
    qiv::GameObject* Pop(const std::string& key);
    // Destroys the pooled objects of every key, or of one.
    void Clear();
    void Clear(const std::string& key);

    std::size_t Count(const std::string& key) const;

  private:
    std::map<std::string, std::vector<qiv::WeakRef<qiv::GameObject>>, std::less<>> m_Dict_ObjectPools;
};
