#pragma once
// The level editor's scene on a headless engine at the desk window's size (1280 x 800), over a temporary
// asset root: every packaged asset linked in, the level folders replaced by the files a test gives (or
// copied from the packaged ones), so that saves land in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "editor/LevelEditorScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "support/TempDir.h"

namespace qiv::test {

using Files = std::map<std::string, std::string>;  // name without extension -> content

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class EditorAssets {
  public:
    // packs: the PacksConfig files, or none for a copy of the packaged ones.
    explicit EditorAssets(const std::optional<Files>& packs = std::nullopt, const Files& chapters = {}) {
        namespace fs = std::filesystem;
        const fs::path packaged = Assets::DefaultRoot();
        const fs::path root = dir_.path();
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(packaged, ec)) {
            const std::string name = entry.path().filename().string();
            if (name == "PacksConfig" || name == "EditorLevelConfig") continue;
            fs::create_symlink(entry.path(), root / name, ec);
        }
        fs::create_directories(root / "PacksConfig");
        if (packs) {
            Write("PacksConfig", *packs);
        } else {
            for (const auto& entry : fs::directory_iterator(packaged / "PacksConfig", ec))
                fs::copy_file(entry.path(), root / "PacksConfig" / entry.path().filename(), ec);
        }
        if (!chapters.empty()) Write("EditorLevelConfig", chapters);
    }
    void Write(const std::string& folder, const Files& files) {
        std::filesystem::create_directories(std::filesystem::path(dir_.path()) / folder);
        for (const auto& [name, content] : files)
            std::ofstream(std::filesystem::path(dir_.path()) / folder / (name + ".csv"), std::ios::binary)
                << content;
    }
    // Replaces a packaged asset by a file of the test's own.
    void Replace(const std::string& path, const std::string& content) {
        namespace fs = std::filesystem;
        const fs::path target = fs::path(dir_.path()) / path;
        const fs::path top = fs::path(dir_.path()) / fs::path(path).begin()->string();
        std::error_code ec;
        if (fs::is_symlink(top, ec)) {
            const fs::path from = fs::read_symlink(top, ec);
            fs::remove(top, ec);
            fs::create_directories(top, ec);
            for (const auto& entry : fs::directory_iterator(from, ec))
                fs::create_symlink(entry.path(), top / entry.path().filename(), ec);
        }
        fs::remove(target, ec);
        std::ofstream(target, std::ios::binary) << content;
    }
    std::string Read(const std::string& path) const { return ReadFile(std::filesystem::path(dir_.path()) / path); }
    bool Has(const std::string& path) const {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::path(dir_.path()) / path, ec);
    }
    const std::string& root() const { return dir_.path(); }

  private:
    TempDir dir_;
};

// The scene booted in chapter or pack mode.
class EditorScreen {
  public:
    explicit EditorScreen(const EditorAssets& assets, int mode = 0) {
        Engine::Reset();
        Assets::SetRoot(assets.root());
        Platform::Set(RuntimePlatform::WindowsEditor);
        Screen::SetSize(1280, 800);
        LevelEditorScreen::SetEditorModelOverride(mode);
        loaded_ = !TemplateCache::Get().LoadScene("Scenes/LevelEditor").empty();
        LevelEditorScreen::ClearEditorModelOverride();
        Frames(2);
    }
    ~EditorScreen() {
        Engine::Reset();
        Assets::Reset();
        Platform::Reset();
    }
    bool loaded() const { return loaded_; }

    LevelEditorScreen& S() {
        GameObject* o = Engine::Instance().Find("Canvas_Editor/LevelEditor");
        return *o->GetComponent<LevelEditorScreen>();
    }
    LevelEditor& M() { return S().Editor(); }
    GameObject* Find(const std::string& path) { return Engine::Instance().Find("Canvas_Editor/LevelEditor/" + path); }
    void Frames(int n) { Engine::Instance().RunFrames(n); }

    // A press and a release on the object, then two frames.
    void Tap(const GameObject* object) {
        ASSERT_TRUE(object);
        ASSERT_TRUE(Input::Tap(object));
        Frames(3);
    }
    void Tap(const std::string& path) { Tap(Find(path)); }
    void Tap(Component* widget) { Tap(widget ? widget->gameObject() : nullptr); }
    // Focuses the field by a tap and types the text ("\b" is a backspace); the field loses focus with the
    // return key when `end` is set.
    void Type(InputField* field, const std::string& text, bool end = true) {
        ASSERT_TRUE(field);
        Tap(field);
        ASSERT_TRUE(field->isFocused()) << field->gameObject()->name();
        Input::TypeText(text + (end ? "\n" : ""));
        Frames(2);
    }
    // Clears the field and types the text.
    void Retype(InputField* field, const std::string& text) {
        ASSERT_TRUE(field);
        Type(field, std::string(field->text().size(), '\b') + text);
    }
    // Opens the drop-down and taps option `index`.
    void Choose(Dropdown* dropdown, int index) {
        ASSERT_TRUE(dropdown);
        Tap(dropdown);
        ASSERT_TRUE(dropdown->IsExpanded());
        GameObject* list = dropdown->list();
        GameObject* item = nullptr;
        std::vector<Toggle*> items;
        list->GetComponentsInChildren(items);
        for (Toggle* t : items)
            if (t->gameObject()->name().rfind("Item " + std::to_string(index) + ":", 0) == 0) item = t->gameObject();
        ASSERT_TRUE(item) << "option " << index;
        Tap(item);
    }

  private:
    bool loaded_ = false;
};

}  // namespace qiv::test
