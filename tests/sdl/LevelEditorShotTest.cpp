// The level editor in the headless player at the desk window's size, with screenshots
// (build/screenshots/editor/): the packaged pack levels, a level with its word list, the hidden-word panel, a
// picture level. Every label of the scene and every card label is drawn from the editor's face without a
// missing glyph.
#include <gtest/gtest.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/EditorScreen.h"
#include "engine/core/Log.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Player.h"

using namespace qiv;
using namespace qiv::test;

namespace {

// Decodes UTF-8 one character at a time. For 章 (bytes E7 AB A0) the lead byte gives n = 3 and the
// mask 0x0F leaves 7; adding six bits from each following byte gives 0x1EB and then 0x7AE0. The
// input is expected to be well formed, as continuation bytes are not verified. A sequence cut off
// at the end of the string is decoded from the bytes that are there, without reading past the end.
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone decides the length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace

TEST(LevelEditorScreen, ChineseLabelsHaveEveryGlyph) {
    const std::string& file = sdl::FontFile(sdl::FontFamily::Editor, false, false);
    // Stops the test if the editor family resolves to some other file, since the glyph checks
    // below would then be about the wrong face.
    ASSERT_EQ(file, sdl::kEditorFontFile) << "fonts-wqy-microhei is installed by scripts/deps";
    ASSERT_EQ(TTF_Init(), 0);
    // The size does not matter for these checks: whether a face has a glyph is the same at any
    // size.
    TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
    ASSERT_TRUE(font);
    std::vector<std::string> labels = Item_GetTargetRow::PropLabels();
    // These two are prefixes that get a number appended, as in the chapter caption "关卡数 9" checked
    // in the next test, so they are added to the card labels by hand.
    labels.insert(labels.end(), {"章节 ", "关卡数 "});
    for (const std::string& label : labels)
        for (char32_t cp : CodePoints(label))
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) << label;

    // Every text the scene shows.
    EditorAssets assets;
    {
        // The inner block destroys the screen before the font is closed and SDL_ttf is shut down,
        // while the assets outlive the screen that was built from them.
        EditorScreen ed(assets);
        std::vector<Text*> texts;
        Engine::Instance().Find("Canvas_Editor")->GetComponentsInChildren(texts, true);
        // Guards the loop below, which would pass without checking anything if the search returned
        // no labels.
        ASSERT_GT(texts.size(), 100u);
        for (Text* t : texts) {
            // The glyph check uses the font opened above, so it only says something about a label
            // that really is drawn with the Editor face.
            EXPECT_EQ(t->font(), "Editor") << t->gameObject()->Path();
            for (char32_t cp : CodePoints(t->text()))
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) << t->text();
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(LevelEditorScreen, Screenshots) {
    EditorAssets assets;
    // The order matters: old engine state is dropped first, then the asset root and platform are
    // set, and only then is the player started and the scene loaded from that root.
    Engine::Reset();
    Assets::SetRoot(assets.root());
    Platform::Set(RuntimePlatform::WindowsEditor);
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    o.width = 1280;
    o.height = 800;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    {
        // The capture covers the load and the first two frames, so errors logged by either fail
        // the test. The block ends it before the interaction starts.
        LogCapture log;
        ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/LevelEditor").empty());
        Engine::Instance().RunFrames(2);
        EXPECT_EQ(TemplateCache::Get().ErrorCount("Scenes/LevelEditor"), 0);
        for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
    }
    LevelEditorScreen& s =
        *Engine::Instance().Find("Canvas_Editor/LevelEditor")->GetComponent<LevelEditorScreen>();
    ASSERT_EQ(s.editorChapterItems().size(), 6u);
    EXPECT_EQ(s.editorChapterItems()[0]->LevelCount->text(), "关卡数 9");
    EXPECT_FALSE(s.GetTargetItems().empty());

    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots" / "editor";
    std::filesystem::create_directories(dir);
    // Runs three frames before capturing so that the latest change has been laid out and drawn.
    // The size check ties the picture to the 1280 by 800 window requested above. A fatal assertion
    // in here leaves only the lambda, not the whole test.
    auto shoot = [&](const std::string& name) {
        Engine::Instance().RunFrames(3);
        sdl::Pixels shot;
        ASSERT_TRUE(player.CaptureNow(shot));
        EXPECT_EQ(shot.width, 1280);
        EXPECT_EQ(shot.height, 800);
        ASSERT_TRUE(player.WritePng(shot, (dir / (name + ".png")).string()));
    };
    // Takes a pointer that may be null, so a failed Find at the call site is reported as a test
    // failure instead of being tapped.
    auto tap = [&](const GameObject* g) {
        ASSERT_TRUE(g);
        ASSERT_TRUE(Input::Tap(g));
        Engine::Instance().RunFrames(3);
    };
    shoot("01-pack-levels");

    // A words level: the model, target, board and three relation cards on.
    tap(s.GameModelDropdown->gameObject());
    // The list is asked for only after the tap above has opened it; its rows are found by position
    // and caption together.
    tap(s.GameModelDropdown->list()->Find("Content/Item 0: 单词"));
    EXPECT_TRUE(s.NormalPlayContent->activeSelf());
    tap(s.TargetText->gameObject());
    // Typed text goes to the focused field, so focus is confirmed before any key is sent.
    ASSERT_TRUE(s.TargetText->isFocused());
    Input::TypeText("bright\n");
    Engine::Instance().RunFrames(2);
    tap(s.CharPanText->gameObject());
    // Ten backspaces first remove up to ten characters already in the board field, so that the
    // eight letters replace its content instead of being appended to it.
    Input::TypeText("\b\b\b\b\b\b\b\b\b\bbrightsa\n");
    Engine::Instance().RunFrames(2);
    tap(s.PropToggleArr[1]->gameObject());
    tap(s.PropToggleArr[2]->gameObject());
    tap(s.PropToggleArr[8]->gameObject());
    EXPECT_FALSE(s.WordItems().empty());
    ASSERT_EQ(s.GetTargetItems().size(), 6u);
    shoot("02-words-level");

    // A card drop-down of a step row, open.
    tap(s.GetTargetItems()[0]->m_Dropdown_Prop[0]->gameObject());
    EXPECT_TRUE(s.GetTargetItems()[0]->m_Dropdown_Prop[0]->IsExpanded());
    shoot("03-card-dropdown");
    // Picking the row at position 1 must also reach the editor's own data, which the next line
    // reads as the stored value 1.
    tap(s.GetTargetItems()[0]->m_Dropdown_Prop[0]->list()->Find("Content/Item 1: 近义"));
    EXPECT_EQ(s.Editor().GetTargetItems1[0].m_Dropdown_Prop[0], 1);

    tap(Engine::Instance().Find("Canvas_Editor/LevelEditor/Level/HideWords"));
    shoot("04-hidden-words");
    // The panel is closed again so that it does not cover the confirmation in the last picture.
    tap(Engine::Instance().Find("Canvas_Editor/LevelEditor/EditorHideWord/Panel/Close"));

    s.ShowTip("保存这个关卡?", nullptr);
    shoot("05-confirmation");
    // The asset root and platform set at the top are global, so they are put back for the tests
    // that run after this one in the same process.
    Engine::Reset();
    Assets::Reset();
    Platform::Reset();
}
