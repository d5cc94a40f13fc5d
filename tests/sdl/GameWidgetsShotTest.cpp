// A headless screenshot of the level screen's widgets in their states, drawn with the shipped art:
// build/screenshots/game_widgets.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdl/PixelEffects.h"
#include "engine/sdl/Player.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Image.h"
#include "framework/Qiv_LocalData.h"
#include "game/Component_Game_CombineWordsInfo.h"
#include "game/Component_Game_InputWords.h"
#include "game/Component_Game_RecordBox.h"
#include "game/GameRules.h"
#include "game/Item_Game_PropBtn.h"
#include "game/Item_Game_Word.h"
#include "game/Item_Game_WordButton.h"

using namespace qiv;

namespace {

// Instantiates a template under the parent and sets its anchored position. A null from Instantiate
// skips the placement and goes back to the caller as null.
GameObject* Make(const std::string& path, GameObject* parent, Vec2 at) {
    GameObject* g = TemplateCache::Get().Instantiate(path, parent);
    if (g) g->transform().SetAnchoredPosition(at);
    return g;
}

}  // namespace

// Builds one screen by hand out of single widgets, puts each into a chosen state through its own
// methods, then lets time run and takes one picture. Apart from the setup checks, the only verdict
// on the widgets is the log check at the end; how they look is for a person to judge from the PNG.
TEST(GameWidgetsShot, WidgetsInTheirStates) {
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    // Has to exist before the scene loads, because the last line of the test goes through what it
    // caught while the scene and the widgets were being set up.
    LogCapture log;
    ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
    GameObject* screen = Engine::Instance().Find("Canvas_UIs/Safe Area");
    ASSERT_NE(screen, nullptr);
    for (const char* cover : {"Canvas_Sign", "Canvas_Blur"})  // as the boot leaves them
        if (GameObject* g = Engine::Instance().Find(cover)) g->SetActive(false);
    Engine& e = Engine::Instance();

    GameObject* bg = GameObject::Create("Background", screen);
    // Anchors on opposite corners of the parent with a zero size delta stretch the image over the
    // whole screen object, whatever its size.
    bg->transform().SetAnchors({0, 0}, {1, 1});
    bg->transform().SetSizeDelta({0, 0});
    bg->AddComponent<Image>()->SetSprite("gameBg/2");

    // The puzzle word, two letters collected.
    const std::string word = "GARDEN";
    for (std::size_t i = 0; i < word.size(); ++i) {
        // 2.5 is half of the five gaps between six letters, so the row is centred: the G sits at x
        // = -310 and the N at x = 310. A word of another length needs another offset.
        auto* cell = Make("Prefabs/Item_Game_Word", screen, {(static_cast<float>(i) - 2.5f) * 124, 400})
                         ->GetComponent<Item_Game_Word>();
        cell->Init(word[i]);
        // Indexes 1 and 4 are the A and the E of GARDEN.
        if (i == 1 || i == 4) cell->PlayAnimation(Item_Game_Word::E_AnimationState::Get);
    }

    // The record box, open with three rows.
    auto* box =
        Make("Prefabs/Component_Game_RecordBox", screen, {0, -30})->GetComponent<Component_Game_RecordBox>();
    box->gameObject()->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    box->OnClick_Show();
    // The rows cover three cases: a typed word changed by a card (RED to REB), a card result with
    // no typed word, and an End step, the only one passed true.
    box->AddStep(*GameRules::MakeStep({}, "RED", E_PropType::Mirror, "REB", false, word));
    box->AddStep(*GameRules::MakeStep({}, "", E_PropType::LuckyLetter, "N", false, word));
    box->AddStep(*GameRules::MakeStep({}, "", E_PropType::End, "DEAN", true, word));

    // The typed-word row: two board letters, a card-made letter and a highlighted one; the board below.
    GameObject* board = GameObject::Create("Board", screen);
    board->transform().SetAnchoredPosition({0, -190});
    std::vector<Item_Game_WordButton*> buttons;
    const std::string letters = "GRADEN";
    // Same centring as the puzzle word with a wider step of 160, so x runs from -400 to 400. The
    // vector keeps the letter order, and the indexes used below refer to it: 0 G, 1 R, 2 A, 3 D, 4
    // E, 5 N.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto* b = Make("Prefabs/Item_Game_WordButton", board, {(static_cast<float>(i) - 2.5f) * 160, 0})
                      ->GetComponent<Item_Game_WordButton>();
        b->Init(letters[i]);
        buttons.push_back(b);
    }
    // The N and the E stay on the board, so their untouchable and echo looks show there and not in
    // the typed row.
    buttons[5]->SetState(Item_Game_WordButton::E_State::NoCanTouch);
    buttons[4]->SetEffectActive(Item_Game_WordButton::E_EffectState::Echo, true);
    auto* row =
        Make("Prefabs/Component_Game_InputWords", screen, {0, 40})->GetComponent<Component_Game_InputWords>();
    row->gameObject()->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    row->AddWordButton(buttons[0]);
    row->AddWordButton(buttons[2]);
    // This N comes from no board button, so it is created by the row and put into its list
    // directly. It must go in between the A and the D, which makes the row read GAND and leaves
    // the D at index 3 for the highlight below.
    row->m_List_WordButton.emplace_back(row->CreateWordButton('N', {0, 0}));
    row->AddWordButton(buttons[3]);
    row->At(3)->SetHighlight(true);
    row->At(3)->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, true);

    // The combine panel over the row, two pairs, the second chosen.
    auto* panel = Make("Prefabs/Component_Game_CombineWordsInfo", screen, {0, 230})
                      ->GetComponent<Component_Game_CombineWordsInfo>();
    panel->Open("VIVA", {0, 1, 0, 2}, "VV");
    // The index counts from zero, so 1 is the second pair. Open has to come first, as it supplies
    // the pairs to choose from.
    panel->Select(1);

    // The card bar: usable, grey, an empty slot, and a selected card with its tip and flowing light.
    Qiv_LocalData::GetInstance().m_List_ResCount[static_cast<std::size_t>(E_ResType::LuckyCard)] = 3;
    GameObject* bar = GameObject::Create("Bar", screen);
    bar->transform().SetAnchoredPosition({0, -790});
    const E_PropType types[] = {E_PropType::LuckyLetter, E_PropType::Synonym, E_PropType::Mirror,
                                E_PropType::Combine, E_PropType::Need};
    std::vector<Item_Game_PropBtn*> cards;
    for (int i = 0; i < 5; ++i) {
        auto* card = Make("Prefabs/Item_Game_PropBtn", bar, {})->GetComponent<Item_Game_PropBtn>();
        // Five cards 200 apart around the middle: card 0 rests at x = -400, card 2 at 0 and card 4
        // at 400. The selected point keeps the same x and lies 230 higher, so a chosen card rises
        // straight up out of the bar.
        card->m_Vec2_DefalutPoint = {(static_cast<float>(i) - 2) * 200, 0};
        card->m_Vec2_SelectPoint = {card->m_Vec2_DefalutPoint.x, 230};
        card->Init(types[i]);
        cards.push_back(card);
    }
    // Cards 0 and 2 keep the state Init gave them and stand for the usable ones.
    cards[1]->SetState(Item_Game_PropBtn::E_State::NoClick);
    cards[4]->SetState(Item_Game_PropBtn::E_State::Back);
    // Set ahead of Select, so that the flag already holds when the card is selected.
    cards[3]->m_Bool_IsFirst = true;
    cards[3]->Select(Make("Prefabs/Effect_PropLiuGuang", bar, {}));

    // Gives the animations and state changes started above time to play before the frame is
    // captured.
    e.RunFor(0.6f);
    sdl::Pixels shot;
    ASSERT_TRUE(player.CaptureNow(shot));
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(player.WritePng(shot, (dir / "game_widgets.png").string()));
    // Comes after the PNG is written, so a run that fails here still leaves its picture to look
    // at. EXPECT does not stop at the first bad line, so one run lists all of them.
    for (auto& [level, line] : log.lines()) EXPECT_EQ(level, LogLevel::Info) << line;  // no missing art
}
