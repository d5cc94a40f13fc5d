#pragma once
// Loaded templates by asset path ("Canvas_UI/Canvas_Game"), each parsed and built once into a prototype
// outside the scene; Instantiate clones the prototype ("(Clone)" names, fresh handles). Lives on the engine,
// so Engine::Reset drops it.
//
//   GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Game", safeArea);
//   TemplateCache::Get().LoadScene("Scenes/Start");
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qiv {

class AssetRequest;

// An asynchronous template load: the file is read over frames; the template is built when first asked for.
class TemplateRequest {
  public:
    const std::string& path() const { return path_; }
    // Progress of the read, 0..1.
    float progress() const;
    bool isDone() const;
    // The template's prototype (null when missing); a request not finished yet is completed at once.
    GameObject* Get();

  private:
    friend class TemplateCache;
    std::string path_;
    std::shared_ptr<AssetRequest> read_;
    bool built_ = false;
    WeakRef<GameObject> prototype_;
};

class TemplateCache : public EngineSystem {
  public:
    static TemplateCache& Get() { return Engine::Instance().System<TemplateCache>(); }

    // The prototype, loaded on first use; null (with an error line) when the template is missing or holds no
    // object tree. A template with errors still loads, with defaults where its values were wrong.
    GameObject* Load(std::string_view path);
    // Starts reading a template over the next frames (done at once when it is cached already).
    std::shared_ptr<TemplateRequest> LoadAsync(std::string_view path);
    // Builds from a text already read (an asynchronous load's result) and caches it under path.
    GameObject* LoadFromText(std::string_view path, std::string_view text);
    bool IsLoaded(std::string_view path) const;
    // Errors found while the template was built (0 for one not loaded).
    int ErrorCount(std::string_view path) const;

    // A copy of the template under parent (null: a scene root); null when the template cannot be loaded.
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

    // Builds a scene file ({"scene": [...]}) into the scene; returns its roots (empty when missing).
    std::vector<GameObject*> LoadScene(std::string_view path);
    std::vector<GameObject*> LoadSceneFromText(std::string_view path, std::string_view text);

    void Clear();

  private:
    friend class TemplateRequest;
    GameObject* Build(const std::string& path, std::optional<std::string> text);

    struct Entry {
        std::unique_ptr<GameObject> prototype;
        int errors = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> loading_;
};

}  // namespace qiv
