// A headless screenshot of a magic card dragged over the typed word, drawn with the shipped art:
// build/screenshots/card_drag.png (the Mirror card over BAD on level 3-8, its letter targeted).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/Player.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "engine/ui/Text.h"
#include "game/UI_Game.h"

using namespace qiv;

// Opens the level screen directly instead of playing through the boot, types the word by taps,
// then drags the Mirror card with simulated pointer moves. A capture taken before the drag is the
// reference for the one taken while the card is held, which shows whether the mask darkened the
// picture. The card name labels are checked in between, while the tray is at rest.
TEST(CardDrag, ScreenshotOfACardOverTheTypedWord) {
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
    Engine& e = Engine::Instance();
    // The start scene's own canvases are hidden so that they do not cover the level in the
    // picture.
    for (const char* cover : {"Canvas_Sign", "Canvas_Blur"})
        if (GameObject* g = e.Find(cover)) g->SetActive(false);
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->Init();
    // The tutorial is switched off and each card type below End is marked as already introduced,
    // so that no lesson gets in the way of the taps and the drag.
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    for (int t = 0; t < static_cast<int>(E_PropType::End); ++t) Qiv_LocalData::GetInstance().SetIsGuideNewCard(t, true);
    auto& ui = Qiv_Manager_UI::GetInstance();
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Game", ui.m_Canvas_UIs.get());
    ASSERT_NE(screen, nullptr);
    ui.Register(Qiv_UIHelper::E_UIType::Game, screen->GetComponent<Qiv_Component_UI>());
    // OpenUI gets the position in the level list, not the chapter and level numbers; -1 stays when
    // 3-8 is absent and stops the test below.
    int level = -1;
    const auto& list = Qiv_Config::GetInstance()->m_List_LevelInfo;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].m_Int_ChapterIndex == 3 && list[i].m_Int_LevelIndex == 8) level = static_cast<int>(i);
    ASSERT_GE(level, 0);
    ui.OpenUI(Qiv_UIHelper::E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI, {GameEntrance::Normal, level});
    auto* game = screen->GetComponent<UI_Game>();
    // Waits at most 900 frames and stops at the first one in which the level accepts play.
    for (int i = 0; i < 900 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) e.RunFrames(1);
    ASSERT_EQ(game->m_E_GameState, UI_Game::E_GameState::Normal);
    if (ui.GetTopInUIType() == Qiv_UIHelper::E_UIType::GameTargetTip) ui.CloseTopInUI();
    e.RunFor(1.0f);
    for (char c : std::string("BAD")) {
        // Takes the first button that shows the letter and is still in the Normal state, then
        // gives the tap 0.3 seconds before the next letter.
        for (auto& b : game->m_List_WordButton)
            if (b && b->GetLetter() == c && b->GetState() == Item_Game_WordButton::E_State::Normal) {
                ASSERT_TRUE(Input::Tap(b->gameObject()));
                break;
            }
        e.RunFor(0.3f);
    }
    e.RunFor(0.5f);
    Item_Game_PropBtn* mirror = nullptr;
    for (auto& c : game->m_List_PropBtn)
        if (c && c->GetPropType() == E_PropType::Mirror) mirror = c.get();
    ASSERT_NE(mirror, nullptr);
    // Every card name fits its label with the real font: the long ones on two lines, nothing cut.
    for (auto& ref : game->m_Array_PropName) {
        qiv::Text* label = ref.get();
        if (!label || label->text().empty()) continue;
        const qiv::Rect box = label->transform().rect();
        // Lays the text out again with only the width limited; fewer lines in the label's own
        // layout would mean that some were dropped.
        const qiv::TextLayout all = label->GenerateLayout(box.width);
        const qiv::TextLayout shown = label->Layout();
        EXPECT_EQ(shown.lines.size(), all.lines.size()) << label->text() << " is cut";
        EXPECT_LE(all.width, box.width) << label->text();
        EXPECT_LE(all.height, box.height) << label->text();
    }
    // The lambda runs at once to find the card, whose index also selects its name label. A
    // negative index would turn into a huge value in the cast, so the single upper bound check
    // covers it too.
    const std::size_t hard = static_cast<std::size_t>(game->GetPropBtnIndex([&] {
        for (auto& c : game->m_List_PropBtn)
            if (c && c->GetPropType() == E_PropType::StrongSynonym) return c.get();
        return static_cast<Item_Game_PropBtn*>(nullptr);
    }()));
    ASSERT_LT(hard, game->m_Array_PropName.size());
    EXPECT_EQ(game->m_Array_PropName[hard]->text(), "HARD SIMILAR");
    sdl::Pixels before;
    ASSERT_TRUE(player.CaptureNow(before));
    Vec2 at = Input::CenterOf(mirror->m_UImg_PropBtn->gameObject());
    const Vec2 to = game->m_Script_InputWords->transform().LocalToScreen({60, 0});
    Input::PointerDown(at);
    e.RunFrames(2);
    // Thirty equal steps, one per frame: step 15 is halfway and step 30 lands exactly on the
    // target.
    for (int i = 1; i <= 30; ++i) {
        Input::PointerMove(at + (to - at) * (static_cast<float>(i) / 30));
        e.RunFrames(1);
    }
    // The pointer shifts by one pixel every frame, so move events keep coming while the card stays
    // practically in place.
    for (int i = 0; i < 24; ++i) {
        Input::PointerMove(to + Vec2{static_cast<float>(i % 2), 0});
        e.RunFrames(1);
    }
    ASSERT_TRUE(game->IsOverUseRange());
    // Scope indexes count from 0, so 2 is the third letter, the D of BAD.
    ASSERT_EQ(game->m_Int_CurScopeIndex, 2);
    sdl::Pixels shot;
    ASSERT_TRUE(player.CaptureNow(shot));
    // The dark mask is drawn over the sky above the word, at half strength.
    for (int c = 0; c < 3; ++c) {
        // Samples the same pixel before and during the drag: a channel that was 200 must now lie
        // between 60 and 140, both excluded.
        const int was = before.at(20, 100)[c], now = shot.at(20, 100)[c];
        EXPECT_LT(now, was * 0.7) << "channel " << c << ": " << was << " -> " << now;
        EXPECT_GT(now, was * 0.3) << "channel " << c << ": " << was << " -> " << now;
    }
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(player.WritePng(shot, (dir / "card_drag.png").string()));
    // The card is released only after the capture, since the picture needs it still held.
    Input::PointerUp(to);
    e.RunFrames(2);
}
