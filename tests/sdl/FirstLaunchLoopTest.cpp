// The first launch played as a person plays it: the real boot on the simulated phone host with a fresh data
// folder, the title's start, then levels 1-1 to 1-5 by taps on the board and card drags onto the typed word,
// each level-complete Continue opening the next level, and after 1-5 the main menu as the root. Headless
// screenshots of the target tip, the level screen and the level complete: build/screenshots/loop/.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "framework/Canvas_Mask.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "game/Component_Game_Guide.h"
#include "game/Guide_TargetWords.h"
#include "game/Item_Game_PropBtn.h"
#include "game/UI_Game.h"
#include "support/PhoneRun.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using State = UI_Game::E_GameState;
using qiv::test::OnTop;
using qiv::test::Shown;

namespace {

// One move of a level: type a word on the board, drop a card on the typed word, or clear it (Respell).
struct Move {
    enum Kind { Type, Card, Respell } kind;
    std::string word;
    E_PropType card = E_PropType::End;
};
Move TypeWord(std::string w) { return {Move::Type, std::move(w)}; }
Move UseCard(E_PropType c) { return {Move::Card, "", c}; }
Move Clear() { return {Move::Respell, ""}; }

struct Level {
    int chapter, level;
    std::string word;
    std::vector<Move> moves;
};

class FirstLaunchLoop : public qiv::test::PhoneRun<> {
  protected:
    FirstLaunchLoop() : PhoneRun("loop") {}
    bool Usable(qiv::GameObject* root, const std::string& name) { return Button(root, name) != nullptr; }
    bool TapButton(qiv::GameObject* root, const std::string& name) {
        qiv::GameObject* b = Button(root, name);
        return b && qiv::Input::Tap(b);
    }
    UI_Game* Game() {
        Qiv_Component_UI* ui = UI().GetComponentUI(E_UIType::Game);
        return ui ? ui->gameObject()->GetComponent<UI_Game>() : nullptr;
    }
    bool Playing(UI_Game* g) { return Top(E_UIType::Game) && g->m_E_GameState == State::Normal; }

    void TypeOnBoard(UI_Game* g, const std::string& word) {
        for (char letter : word) {
            ASSERT_TRUE(Until([&] { return Playing(g); }, 10)) << "before " << letter;
            Item_Game_WordButton* pick = nullptr;
            for (auto& ref : g->m_List_WordButton)
                if (ref && ref->GetLetter() == letter && ref->GetState() == Item_Game_WordButton::E_State::Normal &&
                    Shown(ref->gameObject()) && OnTop(ref->gameObject())) {
                    pick = ref.get();
                    break;
                }
            ASSERT_NE(pick, nullptr) << "no board letter " << letter;
            ASSERT_TRUE(qiv::Input::Tap(pick->gameObject()));
            Frames(3);
        }
        // Submitted, and its flights done.
        ASSERT_TRUE(Until([&] { return g->m_Bool_IsSubmit; }, 5));
        qiv::Engine::Instance().RunFor(1.0f);
    }
    // The card dragged from the tray onto the middle of the typed word, held there a moment, and let go.
    void DragOntoTypedWord(UI_Game* g, Item_Game_PropBtn* card) {
        Component_Game_InputWords* row = g->m_Script_InputWords.get();
        ASSERT_GT(row->Count(), 0);
        qiv::Vec2 to{0, 0};
        for (int i = 0; i < row->Count(); ++i) to = to + qiv::Input::CenterOf(row->At(i)->gameObject());
        to = to * (1.0f / static_cast<float>(row->Count()));
        const qiv::Vec2 from = qiv::Input::CenterOf(card->m_UImg_PropBtn->gameObject());
        qiv::Input::PointerDown(from);
        Frames(2);
        for (int i = 1; i <= 24; ++i) {
            qiv::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / 24));
            Frames(1);
        }
        for (int i = 0; i < 20; ++i) {
            qiv::Input::PointerMove(to + qiv::Vec2{static_cast<float>(i % 2), 0});
            Frames(1);
        }
        qiv::Input::PointerUp(to);
        Frames(1);
    }
    void DropCard(UI_Game* g, E_PropType type) {
        ASSERT_TRUE(Until([&] { return Playing(g); }, 10));
        Item_Game_PropBtn* card = nullptr;
        for (auto& ref : g->m_List_PropBtn)
            if (ref && ref->GetPropType() == type && ref->m_UImg_PropBtn && Shown(ref->m_UImg_PropBtn->gameObject()))
                card = ref.get();
        ASSERT_NE(card, nullptr) << "no card " << static_cast<int>(type);
        ASSERT_NO_FATAL_FAILURE(DragOntoTypedWord(g, card));
        // The card's effect, the changed word's submission and its flights.
        ASSERT_TRUE(Until([&] { return g->m_E_GameState != State::Normal; }, 2)) << "the card was not taken";
        ASSERT_TRUE(Until([&] { return g->m_E_GameState == State::Normal || g->IsGameComplete(); }, 10));
        qiv::Engine::Instance().RunFor(1.0f);
    }

    // Records the main menu's openings and their arguments.
    void ListenToMain() {
        Qiv_Component_UI* main = UI().GetComponentUI(E_UIType::Main);
        ASSERT_NE(main, nullptr);
        main->m_ClickedEvent_ReadyInUI.AddListenerUnowned([this](qiv::ValueList& a) {
            ++mainOpened;
            mainArgs.clear();
            for (const qiv::Value& v : a) mainArgs += (mainArgs.empty() ? "" : ",") + std::string(v.AsBool() ? "true" : "false");
        });
    }

    int mainOpened = 0;
    std::string mainArgs;
};

TEST_F(FirstLaunchLoop, TheFirstFiveLevelsFromTheTitleToTheMainMenu) {
    // The title, with the tutorial switched off.
    ASSERT_TRUE(Until([&] { return Top(E_UIType::Login); }, 60));
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    ASSERT_TRUE(TapButton(UI().GetComponentUI(E_UIType::Login)->gameObject(), "UBtn_StartGame"));

    const std::vector<Level> levels = {
        {1, 1, "TOUR", {TypeWord("IN"), UseCard(E_PropType::Antonym), TypeWord("R")}},
        {1, 2, "SCOLD", {TypeWord("COOL"), UseCard(E_PropType::Synonym), TypeWord("S")}},
        {1, 3, "HAPPY", {TypeWord("SAD"), UseCard(E_PropType::Antonym)}},
        {1, 4, "FAINT", {TypeWord("FAT"), UseCard(E_PropType::Antonym)}},
        {1, 5, "STOLEN", {TypeWord("SUN"), UseCard(E_PropType::Homonym), Clear(), TypeWord("TAIL"),
                          UseCard(E_PropType::Homonym)}},
    };
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const Level& lv = levels[n];
        SCOPED_TRACE(std::to_string(lv.chapter) + "-" + std::to_string(lv.level));
        UI_Game* g = nullptr;
        ASSERT_TRUE(Until([&] {
            g = Game();
            return g && Shown(g->gameObject()) && g->m_CurLevelData && g->m_CurLevelData->m_Str_Word == lv.word;
        }, 10));
        EXPECT_EQ(g->m_Int_CurLevel, static_cast<int>(n));
        // The target tip opens over the level and closes by itself.
        ASSERT_TRUE(Until([&] { return UI().GetTopInUIType() == E_UIType::GameTargetTip; }, 5));
        if (n == 0) {
            qiv::Engine::Instance().RunFor(1.0f);
            shots.Take("1-1_target_tip");
        }
        ASSERT_TRUE(Until([&] { return Playing(g); }, 10));
        if (n == 0) {
            qiv::Engine::Instance().RunFor(1.0f);  // the card tray's entry
            shots.Take("1-1_level");
        }
        for (const Move& m : lv.moves) {
            ASSERT_FALSE(g->IsGameComplete()) << "won before its last move";
            switch (m.kind) {
                case Move::Type:
                    TypeOnBoard(g, m.word);
                    break;
                case Move::Card:
                    DropCard(g, m.card);
                    break;
                case Move::Respell:
                    ASSERT_TRUE(Until([&] { return Playing(g); }, 10));
                    ASSERT_TRUE(TapButton(g->gameObject(), "Btn_Respell"));
                    qiv::Engine::Instance().RunFor(1.0f);
                    break;
            }
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(g->IsGameComplete());
        ASSERT_TRUE(Until([&] { return Top(E_UIType::GameComplete); }, 15));
        qiv::GameObject* complete = UI().GetComponentUI(E_UIType::GameComplete)->gameObject();
        ASSERT_TRUE(Until([&] { return Usable(complete, "UBtn_Continue"); }, 10));
        qiv::Engine::Instance().RunFor(1.0f);
        if (n == 0) shots.Take("1-1_level_complete");
        EXPECT_EQ(Qiv_LocalData::GetInstance().m_Int_CurLevel, static_cast<int>(n) + 1);
        if (n + 1 == levels.size()) ListenToMain();
        ASSERT_TRUE(TapButton(complete, "UBtn_Continue"));
    }
    // After 1-5: the main menu as the only screen, opened with [true]. Its map was told that a level was
    // unlocked (it takes the flag as it shows): it plays the unlock to its end, and only then the events
    // lesson of this level opens over the menu.
    ASSERT_TRUE(Until([&] { return Top(E_UIType::GameGuide); }, 20));
    EXPECT_EQ(UI().GetComponentUI(E_UIType::GameGuide)->m_E_PrevUiType, E_UIType::Main);
    EXPECT_EQ(mainOpened, 1);
    EXPECT_EQ(mainArgs, "true");
    EXPECT_EQ(UI().GetComponentUI(E_UIType::Main)->m_E_PrevUiType, E_UIType::None);
    EXPECT_FALSE(Game()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Qiv_LocalData::GetInstance().m_Int_CurLevel, 5);

    // The events lesson holds the menu's events button under its own holder; its tap goes on, the button goes
    // home and the lesson is not shown again.
    qiv::GameObject* guide = UI().GetComponentUI(E_UIType::GameGuide)->gameObject();
    qiv::GameObject* holder = guide->FindChild("Navigation");
    ASSERT_TRUE(Until([&] { return holder->childCount() > 0 && OnTop(holder->GetChild(0)); }, 5));
    qiv::GameObject* events = holder->GetChild(0);
    ASSERT_TRUE(qiv::Input::Tap(events));
    ASSERT_TRUE(Until([&] { return !Shown(guide); }, 5));
    EXPECT_NE(events->parent(), holder);
    EXPECT_TRUE(Shown(events));
    EXPECT_TRUE(Qiv_LocalData::GetInstance().m_Bool_IsGuideMainEvent);
}


// The tutorial as a new player meets it (the switch on, as the shipped scene has it): the lessons of 1-1, 1-2 and
// 1-4 played through their hands, taps and card drags, the hint gift of 1-3 without a lesson.
class Tutorial : public FirstLaunchLoop {
  protected:
    using Lesson = Component_Game_Guide;
    Lesson* Guide() {
        Qiv_Component_UI* ui = UI().GetComponentUI(E_UIType::GameGuide);
        return ui && Shown(ui->gameObject()) ? ui->gameObject()->GetComponent<Lesson>() : nullptr;
    }
    qiv::GameObject* InGuide(const char* path) { return Guide()->gameObject()->Find(path); }
    void RunFor(float s) { qiv::Engine::Instance().RunFor(s); }
    void Press(qiv::GameObject* g) {
        ASSERT_TRUE(g && Shown(g)) << (g ? g->name() : "none");
        ASSERT_TRUE(qiv::Input::Tap(g));
        Frames(3);
    }
    std::string Typed(UI_Game* g) { return g->m_Str_InputWords; }
    bool HandOver(const qiv::GameObject* target) {
        qiv::GameObject* hand = InGuide("GuidHand");
        const qiv::Vec3 a = hand->transform().position(), b = target->transform().position();
        return Shown(hand) && std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
    }
    // The lesson's card dragged onto the typed row while the lesson is up (the level is not on top).
    void DragCardInLesson(UI_Game* g, E_PropType type) {
        Item_Game_PropBtn* card = nullptr;
        for (auto& ref : g->m_List_PropBtn)
            if (ref && ref->GetPropType() == type) card = ref.get();
        ASSERT_NE(card, nullptr);
        ASSERT_NO_FATAL_FAILURE(DragOntoTypedWord(g, card));
        RunFor(2.0f);
    }
    // Waits for the next level and its lesson (or, with `type` Normal, for play without one).
    UI_Game* Reach(const std::string& word) {
        UI_Game* g = nullptr;
        EXPECT_TRUE(Until([&] {
            g = Game();
            return g && Shown(g->gameObject()) && g->m_CurLevelData && g->m_CurLevelData->m_Str_Word == word;
        }, 15));
        return g;
    }
    void Win(UI_Game* g) {
        ASSERT_TRUE(Until([&] { return g->IsGameComplete(); }, 10));
        ASSERT_TRUE(Until([&] { return Top(E_UIType::GameComplete); }, 15));
        qiv::GameObject* complete = UI().GetComponentUI(E_UIType::GameComplete)->gameObject();
        ASSERT_TRUE(Until([&] { return Usable(complete, "UBtn_Continue"); }, 10));
        ASSERT_TRUE(TapButton(complete, "UBtn_Continue"));
    }
};

TEST_F(Tutorial, TheLessonsOfTheFirstFourLevelsPlayedByTaps) {
    using First = Lesson::E_FirstLevelState;
    using Four = Lesson::E_FourLevelState;
    using Second = Lesson::E_SecondLevelState;
    ASSERT_TRUE(Until([&] { return Top(E_UIType::Login); }, 60));
    ASSERT_TRUE(Qiv_FrameManager::GetInstance()->m_Is_Guide);
    ASSERT_TRUE(TapButton(UI().GetComponentUI(E_UIType::Login)->gameObject(), "UBtn_StartGame"));

    // 1-1 TOUR: the welcome lines, the puzzle word in the ring, the hand over I then N, the Antonym card.
    UI_Game* g = Reach("TOUR");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Until([&] { return Guide() && Guide()->m_E_GuideType == Lesson::E_GuideType::FirstLevel; }, 15));
    Lesson* lesson = Guide();
    RunFor(0.7f);
    ASSERT_LT(lesson->m_UTxMP_Des->text().size(), lesson->m_Str_Describe.size()) << "still typing";
    Press(InGuide("UImg_Ok"));
    EXPECT_EQ(lesson->m_UTxMP_Des->text(), lesson->m_Str_Describe);
    EXPECT_EQ(lesson->m_E_FirstLevelState, First::WelcomeA) << "the first tap only completes the line";
    Press(InGuide("UImg_Ok"));
    EXPECT_EQ(lesson->m_E_FirstLevelState, First::WelcomeB);
    RunFor(2.0f);
    Press(InGuide("UImg_Ok"));
    RunFor(1.0f);
    EXPECT_TRUE(Shown(lesson->m_Animator_Quan->gameObject())) << "the ring on the puzzle word";
    RunFor(2.5f);
    Press(InGuide("UImg_Ok"));
    RunFor(2.5f);
    Press(InGuide("UImg_Ok"));
    ASSERT_EQ(lesson->m_E_FirstLevelState, First::TipsInputWordA);
    RunFor(1.2f);
    ASSERT_TRUE(HandOver(g->m_List_WordButton[0]->gameObject()));
    Press(InGuide("GuidHand/Hand"));
    RunFor(0.5f);
    EXPECT_EQ(Typed(g), "I");
    RunFor(1.0f);
    ASSERT_TRUE(HandOver(g->m_List_WordButton[1]->gameObject()));
    Press(InGuide("GuidHand/Hand"));
    RunFor(0.5f);
    EXPECT_EQ(Typed(g), "IN");
    ASSERT_TRUE(Until([&] { return lesson->m_E_FirstLevelState == First::ClickPropCard; }, 3));
    RunFor(1.0f);
    EXPECT_TRUE(Shown(InGuide("ArrowHolder/UImg_Jiantou")));
    ASSERT_LT(lesson->m_UTxMP_Des->text().size(), lesson->m_Str_Describe.size());
    Press(InGuide("ArrowHolder/UBtn_Prop"));
    EXPECT_EQ(lesson->m_E_FirstLevelState, First::MovePropCard) << "a card tap goes on mid-line";
    RunFor(1.2f);
    EXPECT_TRUE(Shown(InGuide("MoveHand")));
    DragCardInLesson(g, E_PropType::Antonym);
    EXPECT_EQ(Typed(g), "OUT");
    ASSERT_TRUE(Until([&] { return !Guide(); }, 3)) << "the lesson closes on OUT";
    TypeOnBoard(g, "R");
    Win(g);

    // 1-2 SCOLD: COOL typed for the player, the hand sends C back, the hand on Respell clears the row.
    g = Reach("SCOLD");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Until([&] { return Guide() && Guide()->m_E_GuideType == Lesson::E_GuideType::FourLevel; }, 15));
    lesson = Guide();
    RunFor(2.5f);
    EXPECT_EQ(Typed(g), "COOL");
    Press(InGuide("GuidHand/Hand"));
    RunFor(0.5f);
    EXPECT_EQ(Typed(g), "OOL");
    EXPECT_EQ(lesson->m_E_FourLevelState, Four::ClickResetInputStr);
    RunFor(1.5f);
    Press(InGuide("GuidHand/Hand"));
    RunFor(0.5f);
    EXPECT_EQ(Typed(g), "");
    EXPECT_EQ(lesson->m_E_FourLevelState, Four::Good);
    RunFor(2.5f);
    Press(InGuide("UImg_Ok"));
    Press(InGuide("UImg_Ok"));
    ASSERT_TRUE(Until([&] { return !Guide(); }, 3));
    TypeOnBoard(g, "COOL");
    DropCard(g, E_PropType::Synonym);
    TypeOnBoard(g, "S");
    Win(g);

    // 1-3 HAPPY: the hint gift, no lesson.
    g = Reach("HAPPY");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Until([&] { return Playing(g); }, 15));
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_TRUE(Qiv_LocalData::GetInstance().m_Bool_GuideUseHint);
    TypeOnBoard(g, "SAD");
    DropCard(g, E_PropType::Antonym);
    Win(g);

    // 1-4 FAINT: the FAT/THIN line, the tip that counts down, hands over F, A, T, Antonym to THIN.
    g = Reach("FAINT");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Until([&] { return Guide() && Guide()->m_E_GuideType == Lesson::E_GuideType::SecondLevel; }, 15));
    lesson = Guide();
    RunFor(1.0f);
    Press(InGuide("UImg_Ok"));
    Press(InGuide("UImg_Ok"));
    ASSERT_EQ(lesson->m_E_SecondLevelState, Second::TipPic);
    RunFor(0.5f);
    Guide_TargetWords* tip = lesson->m_tipTargetWords.get();
    EXPECT_NE(tip->countDownTx->text().find("(3)"), std::string::npos);
    Press(InGuide("TipTargetWords/Panel/UBtn_GotIt"));
    EXPECT_EQ(lesson->m_E_SecondLevelState, Second::TipPic) << "deaf while it counts down";
    RunFor(3.0f);
    EXPECT_EQ(tip->countDownTx->text(), "Got it");
    Press(InGuide("TipTargetWords/Panel/UBtn_GotIt"));
    EXPECT_EQ(lesson->m_E_SecondLevelState, Second::TipsInputWordA);
    for (int button : {1, 0, 2}) {
        RunFor(1.2f);
        ASSERT_TRUE(HandOver(g->m_List_WordButton[static_cast<std::size_t>(button)]->gameObject())) << button;
        Press(InGuide("GuidHand/Hand"));
    }
    RunFor(0.5f);
    EXPECT_EQ(Typed(g), "FAT");
    ASSERT_TRUE(Until([&] { return lesson->m_E_SecondLevelState == Second::MovePropCard; }, 3));
    RunFor(1.2f);
    EXPECT_FALSE(Shown(InGuide("ArrowHolder/UImg_Jiantou"))) << "this prompt has no arrow";
    DragCardInLesson(g, E_PropType::Antonym);
    EXPECT_EQ(Typed(g), "THIN");
    ASSERT_TRUE(Until([&] { return !Guide(); }, 3));
    Win(g);
}

}  // namespace
