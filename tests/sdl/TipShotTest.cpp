// Headless screenshots of the level-start target tip over the level screen (a words level and a picture
// level) and of the how-to-play pop-up, drawn with the shipped art: build/screenshots/tip/.
#include <gtest/gtest.h>

#include "engine/sdl/Player.h"
#include "framework/Qiv_FrameManager.h"
#include "game/UI_Game.h"
#include "support/MenuHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

TEST(TipShot, WordsAndPictureTips) {
    MenuHarness h;
    Shots s{"tip"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    if (GameObject* blur = Engine::Instance().Find("Canvas_Blur")) blur->SetActive(false);  // as the boot leaves it
    h.Mount(E_UIType::GameTargetTip);
    ASSERT_NE(h.Mount(E_UIType::Game), nullptr);
    h.Manager().OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, 4});
    h.Run(1.2f);
    s.Take("words_tip");
    h.Run(1.15f);
    s.Take("words_flying_home");
    h.Run(4.0f);
    s.Take("words_after_tip");
    h.Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::LevelBag, 0, 0});
    h.Run(1.2f);
    s.Take("picture_tip");
    h.Run(4.0f);
    s.Take("picture_after_tip");
    h.Mount(E_UIType::HowToPlay);
    h.Manager().OpenUI(E_UIType::HowToPlay, E_UIKinds::PopUi);
    h.Run(1.0f);
    s.Take("how_to_play_page1");
    ASSERT_TRUE(h.Tap("Canvas_HowToPlay(Clone)/Panel/UBtn_Next"));
    h.Run(0.3f);
    s.Take("how_to_play_turning");
    for (int i = 0; i < 3; ++i) {
        h.Tap("Canvas_HowToPlay(Clone)/Panel/UBtn_Next");
        h.Run(1.0f);
    }
    s.Take("how_to_play_page5");
}
