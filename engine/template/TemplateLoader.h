#pragma once
// Builds live objects from template JSON (the format is described in docs/templates.md).
//
//   {"root": {node}}        a template: one object tree, loaded as a prototype outside the scene
//   {"scene": [node, ...]}  a scene: several root objects, built straight into the scene
//
// Errors are logged with the file and the place inside it; loading goes on with defaults.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"

namespace qiv {

class TemplateLoader {
  public:
    // Nested templates and {"template": path} references are loaded through this (the cache supplies it).
    using TemplateSource = std::function<GameObject*(std::string_view path, LoadContext&)>;

    // A template's tree as a prototype outside the scene; null when the document holds no "root".
    static std::unique_ptr<GameObject> BuildPrototype(const Json& doc, std::string_view file,
                                                      const TemplateSource& source, int* errors = nullptr);
    // A scene's roots, added to the scene; their components wake once every root is built and linked.
    static std::vector<GameObject*> BuildScene(const Json& doc, std::string_view file,
                                               const TemplateSource& source, int* errors = nullptr);
};

}  // namespace qiv
