// From a new pack level in the editor to the level played in the game: the level is created and entered
// through the editor's widgets alone on a copy of the assets, saved, checked by the game's level parser, and
// then opened from the pack's details screen and played to the win in the level screen of a fresh engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/EditorScreen.h"
#include "engine/core/Json.h"
#include "engine/platform/ScriptedHost.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool_Data.h"
#include "framework/Tool_Load.h"
#include "game/Item_Game_WordButton.h"
#include "game/UI_Game.h"
#include "meta/UI_LevelBagDetails.h"
#include "support/ScreenHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

// The packaged theme-pack table with pack 1 given eight levels.
std::string TableWithEightLevelsInPackOne() {
    Json table = Json::parse(ReadFile(std::filesystem::path(Assets::DefaultRoot()) / "ExcelConfigs/LevelBagsConfig.json"));
    for (Json& row : table)
        if (row["id"] == 1) row["Count"] = 8;
    return table.dump(1);
}

}  // namespace

TEST(EditorToPack, ANewPackLevelEnteredThroughTheWidgetsIsPlayedToTheWin) {
    const std::string table = TableWithEightLevelsInPackOne();
    EditorAssets assets;
    assets.Replace("ExcelConfigs/LevelBagsConfig.json", table);
    std::string level;
    {
        EditorScreen ed(assets, 0);
        ASSERT_TRUE(ed.loaded());
        LevelEditorScreen& s = ed.S();
        ASSERT_FALSE(ed.M().IsReadOnly()) << ed.M().ErrorReport();
        ASSERT_GE(s.editorChapterItems().size(), 2u);

        // Chapter row 2 holds pack 1's seven files; a new level is written at once.
        ed.Tap(s.editorChapterItems()[1].get());
        ASSERT_EQ(s.LevelItems().size(), 7u);
        ASSERT_FALSE(assets.Has("PacksConfig/2-8.csv"));
        ed.Tap("Levels/NewLevel");
        EXPECT_EQ(assets.Read("PacksConfig/2-8.csv"), ",,,0|0|0|0|0|0|0|0|0|0|0|0|0,,,0,0,0");
        ASSERT_EQ(s.LevelItems().size(), 8u);
        EXPECT_EQ(s.LevelItems()[7]->bgImg->color(), EditorColors::kSelected);
        EXPECT_EQ(s.editorChapterItems()[1]->LevelCount->text(), "关卡数 8");
        EXPECT_EQ(s.LevelText->text(), "8");

        // Target, board, the Synonym card, BIG's synonym, one step row per letter.
        ed.Type(s.TargetText.get(), "cat");
        ed.Type(s.CharPanText.get(), "catbig");
        ed.Tap(s.PropToggleArr[1].get());
        WordItemRow* big = nullptr;
        for (auto& row : s.WordItems())
            if (row->wordTx->text() == "BIG") big = row.get();
        ASSERT_TRUE(big);
        ed.Choose(big->nearWordDropdown.get(), 1);
        EXPECT_EQ(big->nearWordDropdown->captionText()->text(), "HUGE");
        ASSERT_EQ(s.GetTargetItems().size(), 3u);
        for (auto& row : s.GetTargetItems()) ed.Type(row->m_Input_Words.get(), "cat");
        ed.Frames(1);
        for (auto& row : s.GetTargetItems()) EXPECT_EQ(row->bgImg->color(), EditorColors::kUnselected);

        ed.Tap("Level/Save");
        EXPECT_EQ(s.StatusText->text(), "已保存 saved: " + assets.root() + "/PacksConfig/2-8.csv");
        level = assets.Read("PacksConfig/2-8.csv");
        EXPECT_EQ(s.LevelItems()[7]->TargetWordsText->text(), "CAT");
    }
    EXPECT_EQ(level.rfind("CAT,CATBIG,,0|1|0|0|0|0|0|0|0|0|0|0|0,", 0), 0u) << level;
    EXPECT_NE(level.find("0|BIG|HUGE|"), std::string::npos) << level;
    EXPECT_NE(level.find(",CAT|0*|0*|0*|0*&CAT|0*|0*|0*|0*&CAT|0*|0*|0*|0*,0,0,0"), std::string::npos) << level;
    EXPECT_EQ(assets.Read("ExcelConfigs/LevelBagsConfig.json"), table) << "the table is the designer's";

    // The game's parser and level checks take it.
    auto parsed = Tool_Load::ParseAsset(level, "PacksConfig/2-8", false);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->m_Str_Word, "CAT");
    EXPECT_TRUE(parsed->m_Array_PropState[static_cast<std::size_t>(E_PropType::Synonym)]);
    EXPECT_EQ(parsed->m_Array_GetWordStep.size(), 3u);

    // A fresh engine with the game's screens, the new file and the table, pack 1's record at level index 7:
    // cell 8 of the details screen opens the pack level and typing its steps wins it.
    Platform::Set(RuntimePlatform::Android);
    ScreenHarness h;
    std::filesystem::copy_file(std::filesystem::path(assets.root()) / "PacksConfig/2-8.csv",
                               std::filesystem::path(h.AssetRoot()) / "PacksConfig/2-8.csv");
    std::filesystem::remove(std::filesystem::path(h.AssetRoot()) / "ExcelConfigs/LevelBagsConfig.json");
    std::ofstream(std::filesystem::path(h.AssetRoot()) / "ExcelConfigs/LevelBagsConfig.json") << table;
    auto host = ScriptedHost::Install();
    Qiv_LocalData::GetInstance() = Qiv_LocalData();
    Qiv_LocalData::GetInstance().GetLevelBag(1).m_Int_LevelIndex = 7;
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    Qiv_Component_UI* ui = h.Mount(E_UIType::Game);
    ASSERT_TRUE(ui);
    UI_Game* game = ui->gameObject()->GetComponent<UI_Game>();
    Qiv_Component_UI* detailsUi = h.Mount(E_UIType::LevelBagDetails);
    ASSERT_TRUE(detailsUi);
    auto* details = detailsUi->gameObject()->GetComponent<UI_LevelBagDetails>();
    ASSERT_TRUE(details);
    // The pack's details screen shows the eight levels, the new one current; its cell opens it.
    h.Manager().OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI, {1});
    h.Settle();
    ASSERT_EQ(details->m_List_Level.size(), 8u);
    Item_LevelBag_Level* cell = details->m_List_Level[7].get();
    EXPECT_EQ(cell->m_State, Item_LevelBag_Level_State::InProgress);
    EXPECT_EQ(cell->m_UTxMP_LevelIndex->text(), "Level 8");
    ASSERT_TRUE(Input::Tap(cell->gameObject()));
    h.Frames(2);
    EXPECT_EQ(h.Manager().GetComponentUI(E_UIType::Game)->m_E_PrevUiType, E_UIType::LevelBagDetails);
    for (int i = 0; i < 600 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) h.Frames(1);
    ASSERT_EQ(game->m_E_GameState, UI_Game::E_GameState::Normal);
    if (h.Manager().GetTopInUIType() == E_UIType::GameTargetTip) h.Manager().CloseTopInUI();
    h.Settle();
    EXPECT_EQ(game->GetLevelBagId(), 1);
    EXPECT_EQ(game->GetLevelBagIndex(), 7);
    for (const GetWordStep& step : parsed->m_Array_GetWordStep) {
        if (game->IsGameComplete()) break;
        for (char letter : step.m_Str_Words) {
            Item_Game_WordButton* button = nullptr;
            for (auto& b : game->m_List_WordButton)
                if (b && b->GetLetter() == letter && !button) button = b.get();
            ASSERT_TRUE(button) << letter;
            ASSERT_TRUE(Input::Tap(button->gameObject()));
            h.Frames(2);
        }
        for (int i = 0; i < 60 && !game->m_Bool_IsSubmit; ++i) h.Frames(1);
    }
    EXPECT_TRUE(game->IsGameComplete());
    EXPECT_EQ(game->m_E_GameState, UI_Game::E_GameState::Animation);
}
