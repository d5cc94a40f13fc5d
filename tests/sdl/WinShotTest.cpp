// Headless screenshots of the win: the level screen's celebration and the level-complete screen, drawn with
// the shipped art: build/screenshots/win/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/Player.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "game/UI_Game.h"
#include "game/UI_GameComplete.h"
#include "support/MenuHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

// Shows the win without playing the level: the opened level screen is given a ready-made operation
// record and the Animation state, then GameComplete is called directly. The record and state have
// to be in place before that call. The target tip is a stub, closed by hand if it is on top, so it
// does not cover the level.
TEST(WinShot, CelebrationAndLevelComplete) {
    MenuHarness h;
    Shots s{"win"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    if (GameObject* blur = Engine::Instance().Find("Canvas_Blur")) blur->SetActive(false);  // as the boot leaves it
    h.Stub(E_UIType::GameTargetTip);
    h.Mount(E_UIType::GameComplete);
    Qiv_Component_UI* ui = h.Mount(E_UIType::Game);
    ASSERT_NE(ui, nullptr);
    auto* game = ui->gameObject()->GetComponent<UI_Game>();
    h.Manager().OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, 5});
    h.Run(1.0f);
    if (h.Manager().GetTopInUIType() == E_UIType::GameTargetTip) h.Manager().CloseTopInUI();  // a stand-in
    h.Run(5.0f);
    // Words change by a card, as HOT to COLD by Antonym, with changed letters in colour tags; the
    // two End entries carry the finished words and the true flag.
    game->m_List_OperationRecord = {
        {"HOT", E_PropType::Antonym, "COLD", "C<color=#1c9812>O</color>LD", false},
        {"", E_PropType::End, "STAR", "STAR", true},
        {"COLD", E_PropType::Synonym, "COOL", "COOL", false},
        {"", E_PropType::LuckyLetter, "E", "<color=#1c9812>E</color>", false},
        {"", E_PropType::End, "ARTS", "ARTS", true},
    };
    game->m_E_GameState = UI_Game::E_GameState::Animation;
    game->GameComplete(0.3f);
    // Picture times count from GameComplete: 1.9 s here, 6.9 s for the second.
    h.Run(1.9f);
    s.Take("celebration");
    h.Run(5.0f);
    s.Take("level_complete");
}
