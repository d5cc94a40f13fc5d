#pragma once
// Which packaged folder the level editor reads and writes.
#include <cstdint>
#include <string_view>

struct LevelEditorConfig {
    enum class E_EditorModel : std::int32_t {
        关卡包 = 0,  // level pack: theme-pack levels
        章节 = 1,    // chapter: main-line levels
    };

    E_EditorModel m_EditorModel = E_EditorModel::章节;

    // Only 章节 selects "EditorLevelConfig"; any other value "PacksConfig".
    static std::string_view Folder(E_EditorModel model) {
        return model == E_EditorModel::章节 ? "EditorLevelConfig" : "PacksConfig";
    }
    std::string_view Folder() const { return Folder(m_EditorModel); }
};
