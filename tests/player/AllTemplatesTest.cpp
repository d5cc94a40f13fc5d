#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateCache.h"

using namespace qiv;

// Every template and scene under assets/, loaded with every layer's component types linked in: none may hold
// a template error (a wrong field, a bad reference, a handler or animation event that names nothing).

namespace {

struct AssetFile {
    std::string path;  // as loaded: "Canvas_UI/Canvas_Game"
    bool scene = false;
};

std::vector<AssetFile> TemplatesUnderAssets() {
    namespace fs = std::filesystem;
    const fs::path root(QIV_SOURCE_ASSETS);
    std::vector<AssetFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto doc = ParseJson(text.str());
        if (!doc || !doc->is_object() || !(doc->contains("root") || doc->contains("scene"))) continue;
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        files.push_back({path, doc->contains("scene")});
    }
    return files;
}

}  // namespace

TEST(AllTemplates, LoadWithoutATemplateError) {
    const std::vector<AssetFile> files = TemplatesUnderAssets();
    ASSERT_FALSE(files.empty());
    for (const AssetFile& f : files) {
        Engine::Reset();
        LogCapture log;
        if (f.scene) {
            EXPECT_FALSE(TemplateCache::Get().LoadScene(f.path).empty()) << f.path;
        } else {
            EXPECT_NE(TemplateCache::Get().Load(f.path), nullptr) << f.path;
            EXPECT_EQ(TemplateCache::Get().ErrorCount(f.path), 0) << f.path;
        }
        for (const auto& [level, line] : log.lines())
            if (level == LogLevel::Error && (line.rfind("Template", 0) == 0 || line.rfind("Scene", 0) == 0))
                ADD_FAILURE() << f.path << ": " << line;
    }
}
