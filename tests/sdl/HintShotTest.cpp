// Headless screenshots of a hint on 3-8 FATHER drawn with the shipped art: the hint layer with the lifted
// card and its arrow, the card dragged with the letter arrow over B, the hint's arrival in the hint button,
// and the share banner: build/screenshots/hints/.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Input.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "game/UI_Game.h"
#include "support/MenuHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

namespace {

// Scans the level table in order and returns the position of the first entry whose chapter and
// level numbers both match, so 3-8 becomes the flat index that the game screen is opened with. The
// result is -1 when no entry matches.
int IndexOf(int chapter, int level) {
    const auto& list = Qiv_Config::GetInstance()->m_List_LevelInfo;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].m_Int_ChapterIndex == chapter && list[i].m_Int_LevelIndex == level) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(HintShot, LayerArrowsArrivalAndShareBanner) {
    MenuHarness h;
    Shots s{"hints"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    if (GameObject* blur = Engine::Instance().Find("Canvas_Blur")) blur->SetActive(false);  // as the boot leaves it
    h.Stub(E_UIType::GameTargetTip);
    Qiv_Component_UI* ui = h.Mount(E_UIType::Game);
    ASSERT_NE(ui, nullptr);
    auto* game = ui->gameObject()->GetComponent<UI_Game>();
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    data.m_Int_CurLevel = 40;  // far enough for the aimer button
    data.m_List_ResCount[static_cast<std::size_t>(E_ResType::Hint)] = 3;
    // Sets the flag for each type from 0 up to, but not including, End, so a new card type is
    // covered only if it is added before End.
    for (int type = 0; type < static_cast<int>(E_PropType::End); ++type) data.SetIsGuideNewCard(type, true);
    h.Manager().OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, IndexOf(3, 8)});
    h.Run(1.0f);
    // The tip was only stubbed above, so it has nothing to show. It is closed only when it is on
    // top, because a blind close could take away another screen.
    if (h.Manager().GetTopInUIType() == E_UIType::GameTargetTip) h.Manager().CloseTopInUI();  // a stand-in
    h.Run(5.0f);
    ASSERT_EQ(game->m_E_GameState, UI_Game::E_GameState::Normal) << game->m_CurLevelData->m_Str_Word;

    ASSERT_TRUE(Input::Tap(game->m_Animator_HintTip->gameObject()));
    h.Run(1.6f);
    ASSERT_EQ(game->m_E_GameState, UI_Game::E_GameState::UseingHint);
    ASSERT_EQ(game->m_Str_InputWords, "BAD");
    s.Take("hint_layer");

    // List slots may be empty, hence the null test before the type is read.
    Item_Game_PropBtn* mirror = nullptr;
    for (auto& c : game->m_List_PropBtn)
        if (c && c->GetPropType() == E_PropType::Mirror) mirror = c.get();
    ASSERT_NE(mirror, nullptr);
    Vec2 at = Input::CenterOf(mirror->m_UImg_PropBtn->gameObject());
    // The drop point is 60 units right of the input word's own origin, converted to screen space
    // because the pointer calls work in that space.
    const Vec2 to = game->m_Script_InputWords->transform().LocalToScreen({60, 0});
    Input::PointerDown(at);
    h.Run(0.05f);
    // Thirty equal steps with one frame each, so the game sees a continuous drag: step 15 is half
    // way and step 30 lands on the drop point.
    for (int i = 1; i <= 30; ++i) {
        Input::PointerMove(at + (to - at) * (static_cast<float>(i) / 30));
        Engine::Instance().RunFrames(1);
    }
    // The pointer is still down here. Releasing it before the shot would end the drag state that
    // the assertion and the picture need.
    h.Run(0.4f);
    ASSERT_EQ(game->m_E_GameState, UI_Game::E_GameState::MovePropCard);
    s.Take("hint_drag_letter_arrow");
    Input::PointerUp(to);
    h.Run(3.0f);
    game->OnClick_SkipHint();
    h.Run(1.0f);

    data.AddResCount(E_ResType::Hint, 3, 0);
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::FlyHint);
    // Stops 0.9 seconds after the event to catch the arrival in motion; the three seconds after
    // the shot let it finish before the banner is opened.
    h.Run(0.9f);
    s.Take("hint_arrival");
    h.Run(3.0f);

    game->OnClick_Carmera();
    h.Run(0.45f);
    s.Take("share_banner");
    h.Run(3.0f);
}
