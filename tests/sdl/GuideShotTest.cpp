// Headless screenshots of the tutorial over the first level: build/screenshots/guide/ (the welcome line, the
// puzzle word in the spotlight, the hand over a letter, the card prompt) and the target-words tip.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "game/Component_Game_Guide.h"
#include "game/UI_Game.h"
#include "support/Shots.h"

using namespace qiv;

namespace {

// Opens the level with the given zero-based index and returns its screen once play can begin, or
// null if the template gives no object. Boot must have run before, since the screen is placed
// under the UI manager's canvas.
UI_Game* OpenLevel(int level) {
    Engine& e = Engine::Instance();
    auto& ui = Qiv_Manager_UI::GetInstance();
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Game", ui.m_Canvas_UIs.get());
    if (!screen) return nullptr;
    // Registered under the Game type before OpenUI asks for that type.
    ui.Register(Qiv_UIHelper::E_UIType::Game, screen->GetComponent<Qiv_Component_UI>());
    ui.OpenUI(Qiv_UIHelper::E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI, {GameEntrance::Normal, level});
    auto* game = screen->GetComponent<UI_Game>();
    // Steps frame by frame until the level reaches its Normal state. The cap of 900 frames keeps a
    // level that never gets there from hanging the test; the screen is returned in that case too.
    for (int i = 0; i < 900 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) e.RunFrames(1);
    // A target tip left on top would cover the level in the pictures, so it is closed before the
    // final second of settling.
    if (ui.GetTopInUIType() == Qiv_UIHelper::E_UIType::GameTargetTip) ui.CloseTopInUI();
    e.RunFor(1.0f);
    return game;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function, and
// the calling test goes on.
void Boot() {
    ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
    for (const char* cover : {"Canvas_Sign", "Canvas_Blur"})
        if (GameObject* g = Engine::Instance().Find(cover)) g->SetActive(false);
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->Init();
    // Cleared before any level opens; each test then starts the lesson it wants through
    // OpenLesson.
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
}

// Opens the guide as a help UI above the level, with the lesson type as its one parameter. It does
// not wait, so callers run the engine before they take a shot.
void OpenLesson(Component_Game_Guide::E_GuideType type) {
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::GameGuide, Qiv_Manager_UI::E_UIKinds::HelpUI,
                                         {static_cast<int>(type)});
}
}  // namespace

TEST(GuideShots, FirstLevelLesson) {
    // The tests here share this folder name, so shot names have to differ between them or a later
    // picture would replace an earlier one.
    test::Shots shots("guide");
    ASSERT_TRUE(shots.player.Start()) << shots.player.error();
    Boot();
    UI_Game* game = OpenLevel(0);
    ASSERT_NE(game, nullptr);
    Engine& e = Engine::Instance();
    OpenLesson(Component_Game_Guide::E_GuideType::FirstLevel);
    e.RunFor(1.5f);
    shots.Take("welcome");
    auto* guide = Qiv_Manager_UI::GetInstance().GetComponentUI(Qiv_UIHelper::E_UIType::GameGuide);
    ASSERT_NE(guide, nullptr);
    auto* lesson = guide->gameObject()->GetComponent<Component_Game_Guide>();
    GameObject* ok = guide->gameObject()->FindChild("UImg_Ok");
    using First = Component_Game_Guide::E_FirstLevelState;
    // Taps on the tap-anywhere area (each completes the line or goes on) until the step is reached.
    auto tapUntil = [&](First step) {
        // Does nothing if the step is already reached, and gives up after 20 taps, which the
        // ASSERT below then reports. That ASSERT leaves the lambda, not the test. Steps must be
        // requested in the lesson's own order, since tapping only moves it forward.
        for (int i = 0; i < 20 && lesson->m_E_FirstLevelState != step; ++i) {
            Input::Tap(ok);
            e.RunFrames(2);
            e.RunFor(1.5f);
        }
        ASSERT_EQ(lesson->m_E_FirstLevelState, step);
    };
    tapUntil(First::IntroduceTargetWords);
    e.RunFor(1.0f);
    shots.Take("puzzle_word");
    tapUntil(First::IntroduceKeyboard);
    e.RunFor(1.0f);
    shots.Take("keyboard");
    tapUntil(First::TipsInputWordA);
    e.RunFor(1.0f);
    shots.Take("hand");
    // From this step on the lesson is driven by the letters themselves, so the first two buttons
    // of the level are tapped in place of the tap-anywhere area.
    for (int n = 0; n < 2; ++n) {
        Input::Tap(game->m_List_WordButton[static_cast<std::size_t>(n)]->gameObject());
        e.RunFrames(2);
        e.RunFor(1.0f);
    }
    e.RunFor(2.0f);
    // Checked before the shot, so card_prompt is only taken when the two letters really brought
    // the lesson to its card step.
    ASSERT_EQ(lesson->m_E_FirstLevelState, First::ClickPropCard);
    shots.Take("card_prompt");
}

TEST(GuideShots, TargetWordsTip) {
    test::Shots shots("guide");
    ASSERT_TRUE(shots.player.Start()) << shots.player.error();
    Boot();
    ASSERT_NE(OpenLevel(3), nullptr);
    Engine& e = Engine::Instance();
    OpenLesson(Component_Game_Guide::E_GuideType::SecondLevel);
    // A fixed wait is used here, as this test does not follow the lesson's state.
    e.RunFor(5.0f);
    shots.Take("second_level");
    auto* guide = Qiv_Manager_UI::GetInstance().GetComponentUI(Qiv_UIHelper::E_UIType::GameGuide);
    GameObject* ok = guide->gameObject()->FindChild("UImg_Ok");
    // This one tap is what leads from the lesson's line to the target words tip in the next shot.
    Input::Tap(ok);
    e.RunFrames(2);
    e.RunFor(1.2f);
    shots.Take("target_tip");
}

// The second level's lesson: the word typed for the player with the hand on its first letter, the hand on
// Respell, and the level after the lesson.
TEST(GuideShots, FourLevelLesson) {
    test::Shots shots("guide");
    ASSERT_TRUE(shots.player.Start()) << shots.player.error();
    Boot();
    UI_Game* game = OpenLevel(1);
    ASSERT_NE(game, nullptr);
    Engine& e = Engine::Instance();
    // Taken before the lesson opens, to compare with four_after at the end.
    shots.Take("four_before");
    OpenLesson(Component_Game_Guide::E_GuideType::FourLevel);
    e.RunFor(3.0f);
    shots.Take("four_return");
    auto* guide = Qiv_Manager_UI::GetInstance().GetComponentUI(Qiv_UIHelper::E_UIType::GameGuide);
    // The tap goes to the hand itself, not to the letter or button it points at. The same object
    // serves for both taps, because the hand moves from the first letter to Respell.
    GameObject* hand = guide->gameObject()->Find("GuidHand/Hand");
    Input::Tap(hand);
    e.RunFrames(2);
    e.RunFor(2.5f);
    shots.Take("four_respell");
    Input::Tap(hand);
    e.RunFrames(2);
    e.RunFor(3.0f);
    // The last step is left through the tap-anywhere area again, and two seconds pass before the
    // level is pictured.
    Input::Tap(guide->gameObject()->FindChild("UImg_Ok"));
    e.RunFrames(2);
    e.RunFor(2.0f);
    shots.Take("four_after");
}
