// The level screen's hints on shipped levels, driven by taps and an injected pointer with the engine clock
// advanced (HintReplay), and the screen's bus events and side buttons (LevelEvents).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/Background.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "game/GameRules.h"
#include "game/UI_Game.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivCode.h"
#include "support/LevelScreenHarness.h"

using qiv::GameObject;
using qiv::Vec2;
using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::IndexOf;
using qiv::test::kFrame;
using State = UI_Game::E_GameState;
using Id = Qiv_EventHelper::E_EventId;

namespace {

// Plays shipped levels on the level screen through taps, drags and bus events, and checks typed
// words, collected letters, counters, card parents and timings. Play() opens a level; TapHint()
// then starts a hint, which types a step's word, lifts its card into the hint layer and waits for
// the drag, or goes straight to submission when the step has no card. Time passes just as frames
// are run, so the order of waits matters. Save data, config and the hook log are shared state, and
// tests clear the log before the action they check.
class HintScreen : public qiv::test::LevelScreenFixture {
  protected:
    void SetUp() override {
        LevelScreenFixture::SetUp();
        // Recording stand-ins for the pop-ups the level screen opens.
        h->Mount(E_UIType::BuyMoreHints, E_UIType::Pause);
        h->Mount(E_UIType::GemChangeLuckyLetter, E_UIType::Pause);
        h->Mount(E_UIType::HiddenWords, E_UIType::Pause);
        h->Mount(E_UIType::HowToPlay, E_UIType::Pause);
    }

    // Opens the level and runs until play starts; the target tip is closed, the opening settled.
    void Play(int chapter, int level) {
        OpenLevel(IndexOf(chapter, level));
        qiv::test::UntilPlay(*h, game);
        // A fatal assertion inside UntilPlay leaves that helper alone, so the failure has to be
        // passed on by hand here.
        if (HasFatalFailure()) return;
        RunFor(3.0f);
    }
    // Taps the word's letters and lets it be submitted.
    void Type(const std::string& word) {
        TapWord(word, false);
        if (HasFatalFailure()) return;
        RunFor(0.5f);
    }
    // The hint button; the press lands on the next frame, the click on the one after.
    void TapHint() { Click(HintButton()); }
    // Writes the stored count directly, not through AddResCount, so a test can start from a chosen
    // number.
    void SetHints(int n) { Qiv_LocalData::GetInstance().m_List_ResCount[static_cast<std::size_t>(E_ResType::Hint)] = n; }
    int Hints() const { return Qiv_LocalData::GetInstance().GetResCount(E_ResType::Hint); }
    std::string HintText() const { return game->m_UTxMP_HintCount->text(); }
    GameObject* HintButton() const { return game->m_Animator_HintTip->gameObject(); }
    GameObject* Layer() const { return game->m_UGObj_HintBlackBg.get(); }
    // The panel that takes a lifted card and its name. The tests tell a lifted card from one on
    // the bar by comparing its parent with this.
    GameObject* LayerPanel() const { return Layer()->FindChild("TmpPropButtonPanel"); }
    // Names are kept apart from the cards, in an array with the same index as the bar, so a card's
    // label is found by its position there.
    qiv::Text* Label(Item_Game_PropBtn* card) const {
        return game->m_Array_PropName[static_cast<std::size_t>(game->GetPropBtnIndex(card))].get();
    }
    // Matches a part of a line, so a caller can leave out the arguments that follow a screen's
    // name.
    bool Logged(const std::string& part) const {
        for (const std::string& line : qiv::test::HookLog())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Seconds from now at which the typed word grows, letter by letter, until it has n letters.
    std::vector<float> TypingTimes(std::size_t n) {
        std::vector<float> at;
        float t = 0;
        std::size_t had = game->m_Str_InputWords.size();
        while (at.size() < n && t < 3) {
            h->Frames(1);
            t += kFrame;
            if (game->m_Str_InputWords.size() > had) at.push_back(t);
            had = game->m_Str_InputWords.size();
        }
        return at;
    }
};

using HintReplay = HintScreen;
using LevelEvents = HintScreen;

// The engine's next-frame waits (the tap, a wait of no time) add a few frames to each time.
constexpr float kTol = 4.5f * kFrame;

}  // namespace

// ---- HintReplay -------------------------------------------------------------------------------------------

TEST_F(HintReplay, TheGiftThenAHintThatLiftsTheCardAndEndsWithTheDrop) {
    // The switch brings the gift: with it off, a fresh save has 0 hints on this same level, here
    // it has 4.
    Qiv_FrameManager::GetInstance()->m_Is_Guide = true;
    Play(1, 3);
    ASSERT_EQ(game->m_CurLevelData->m_Str_Word, "HAPPY");
    EXPECT_EQ(Hints(), 4);
    EXPECT_EQ(HintText(), "4");
    EXPECT_TRUE(Qiv_LocalData::GetInstance().m_Bool_GuideUseHint);
    EXPECT_TRUE(Played("GetHint"));
    EXPECT_TRUE(Played("HintInButton"));
    EXPECT_FALSE(Logged("GameGuide")) << "the gift comes without a lesson";

    // A and P are typed once each, yet the single P collects both P's of HAPPY; H and Y stay open.
    Type("PA");
    EXPECT_EQ(Collected(), "01110");
    qiv::test::HookLog().clear();
    TapHint();
    // The hint is paid for at the tap, before a letter is typed.
    EXPECT_EQ(Hints(), 3);
    EXPECT_EQ(HintText(), "3");
    EXPECT_TRUE(Played("hint"));
    EXPECT_TRUE(game->m_Bool_UseingHint);
    // Respell, then S A D pressed 0.4, 0.5 and 0.6 s after the tap.
    const std::vector<float> typed = TypingTimes(3);
    ASSERT_EQ(typed.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(typed[k], 0.4f + 0.1f * static_cast<float>(k), kTol) << k;
    EXPECT_EQ(game->m_Str_InputWords, "SAD");
    Item_Game_PropBtn* antonym = Card(E_PropType::Antonym);
    ASSERT_NE(antonym, nullptr);
    const float lifted = Until([&] { return game->m_E_GameState == State::UseingHint; });
    // Until() counts from the last letter, so both parts are added to measure from the tap: 0.6 +
    // 0.3.
    EXPECT_NEAR(typed[2] + lifted, 0.9f, kTol);
    EXPECT_TRUE(Layer()->activeSelf());
    EXPECT_EQ(antonym->gameObject()->parent(), LayerPanel());
    EXPECT_EQ(Label(antonym)->gameObject()->parent(), LayerPanel());
    EXPECT_EQ(game->m_Script_SelectPropBtn.get(), antonym);
    GameObject* arrow = game->m_URTrans_HintJiantou.get();
    ASSERT_TRUE(arrow->activeSelf());
    const Vec2 rest = antonym->m_Vec2_DefalutPoint;
    // The arrow stands 310 above the card's place on the bar.
    EXPECT_EQ(arrow->transform().anchoredPosition(), (Vec2{rest.x, rest.y + 310}));
    // Nothing is submitted while the card waits.
    RunFor(1.5f);
    EXPECT_FALSE(game->m_Bool_IsSubmit);
    EXPECT_EQ(Collected(), "01110");

    // The card is dragged but not yet released, so the checks below see it leave the panel before
    // the word changes.
    DragTo(antonym, RowPoint(0));
    EXPECT_EQ(game->m_E_GameState, State::MovePropCard);
    EXPECT_NE(antonym->gameObject()->parent(), LayerPanel());
    EXPECT_FALSE(Layer()->activeSelf()) << "the drag closed the layer with its out clip";
    // Antonym turns SAD into HAPPY.
    Drop(RowPoint(0));
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
    EXPECT_EQ(game->m_Str_InputWords, "HAPPY");
    // The hint flag is cleared a frame after the state returns to Normal, and just then does the
    // 0.2 s before submission begin.
    h->Frames(1);
    EXPECT_FALSE(game->m_Bool_UseingHint);
    EXPECT_FALSE(game->m_Bool_IsSubmit);
    EXPECT_NEAR(Until([&] { return game->m_Bool_IsSubmit; }), 0.2f, kTol);
    EXPECT_EQ(Collected(), "11111");
    EXPECT_TRUE(game->IsGameComplete());
    EXPECT_EQ(game->m_E_GameState, State::Animation) << "the win has started";

    // A second opening gives nothing more.
    Play(1, 3);
    EXPECT_EQ(Hints(), 3);
}

TEST_F(HintReplay, FromAnEmptyRowTheTypingStartsAtOnce) {
    Play(1, 3);
    SetHints(1);
    TapHint();
    const std::vector<float> typed = TypingTimes(3);
    ASSERT_EQ(typed.size(), 3u);
    // Letters come at 0.1, 0.2 and 0.3 s, and the card again 0.3 s after the last one, at 0.6 s.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(typed[k], 0.1f + 0.1f * static_cast<float>(k), kTol) << k;
    const float lifted = Until([&] { return game->m_E_GameState == State::UseingHint; });
    EXPECT_NEAR(typed[2] + lifted, 0.6f, kTol);
    EXPECT_EQ(Hints(), 0);
}

TEST_F(HintReplay, AStepWithoutCardsIsTypedAndSubmittedAndAMatchingWordIsNotRetyped) {
    Play(1, 3);
    Type("SAD");  // collects A: the next uncollected letter is H, whose step is SAD with Antonym
    SetHints(2);
    qiv::test::HookLog().clear();
    TapHint();
    // No waiting between the tap and this check: with SAD already in the row the typing phase is
    // skipped.
    EXPECT_EQ(game->m_E_GameState, State::UseingHint) << "the typed word is the step's: the card at once";
    EXPECT_EQ(game->m_Str_InputWords, "SAD");
    // No key sound means that the row was not cleared and spelled again.
    EXPECT_FALSE(Played("KeyBtn"));
    // Ends the waiting hint, so the second half starts without a lifted card.
    game->OnClick_SkipHint();
    RunFor(1.0f);

    // HAPPY's second letter: the step SAD has no card.
    Play(1, 3);
    // Marks H as collected, which makes the first A the next open letter and picks the step at
    // index 1.
    game->m_Array_IsComplete[0] = true;
    const GetWordStep& step = game->m_CurLevelData->m_Array_GetWordStep[1];
    // Guards the premise: a step counts as having no card when its list is empty or starts with
    // LuckyLetter.
    ASSERT_TRUE(step.m_Array_PropType.empty() || step.m_Array_PropType[0] == E_PropType::LuckyLetter);
    TapHint();
    const float ended = Until([&] { return !game->m_Bool_UseingHint; });
    // From an empty row the last letter lands at 0.1 s times the length, and the hint ends 0.3 s
    // later; three letters give 0.6 s.
    EXPECT_NEAR(ended, 0.3f + 0.1f * static_cast<float>(step.m_Str_Words.size()), kTol);
    EXPECT_EQ(game->m_Str_InputWords, step.m_Str_Words);
    EXPECT_NEAR(Until([&] { return game->m_Bool_IsSubmit; }), 0.2f, kTol);
    EXPECT_FALSE(Layer()->activeSelf());
}

TEST_F(HintReplay, WithoutHintsTheButtonOffersThemAndTheCounterFollowsTheArrival) {
    Play(1, 3);
    // Unlike the gift test, no hints are given here, so the tap finds nothing to spend.
    ASSERT_EQ(Hints(), 0);
    ASSERT_EQ(HintText(), "0");
    TapHint();
    h->Frames(2);
    EXPECT_TRUE(h->Shown(E_UIType::BuyMoreHints));
    // The offer replaces the hint altogether: no flag is set, nothing is typed and the count does
    // not drop below 0.
    EXPECT_FALSE(game->m_Bool_UseingHint);
    EXPECT_EQ(game->m_Str_InputWords, "");
    EXPECT_EQ(Hints(), 0);

    // Bought while the pop-up shows: the counter waits for the arrival; from 0 it shows the count at once.
    Qiv_LocalData::GetInstance().AddResCount(E_ResType::Hint, 3, QivCResGetFrom::coin);
    // The save already holds 3; the text follows the arrival event and not the stored count.
    EXPECT_EQ(HintText(), "0");
    h->Manager().CloseTopInUI();
    RunFor(1.0f);
    qiv::test::HookLog().clear();
    Qiv_Manager_Event::GetInstance().Fire(Id::FlyHint);
    EXPECT_EQ(HintText(), "3");
    EXPECT_TRUE(Masked(Canvas_Mask::E_MaskType::LayerAnimation));
    EXPECT_TRUE(Played("GetHint"));
    // Input stays masked for 1.8 s after the event, although the number is already right.
    EXPECT_NEAR(Until([&] { return !Masked(Canvas_Mask::E_MaskType::LayerAnimation); }), 2.6f - 0.8f, kTol);
    // With hints in stock the red badge replaces the add sign.
    EXPECT_TRUE(game->m_UGObj_HintRedPoint->activeSelf());
    EXPECT_FALSE(game->m_UGObj_HintAdd->activeSelf());
    // Lets the first arrival run out, so the second one is timed from a quiet screen.
    RunFor(1.5f);

    // From any other count the new one shows 2.15 s later.
    Qiv_LocalData::GetInstance().AddResCount(E_ResType::Hint, 3, QivCResGetFrom::coin);
    Qiv_Manager_Event::GetInstance().Fire(Id::FlyHint);
    EXPECT_EQ(HintText(), "3");
    EXPECT_NEAR(Until([&] { return HintText() == "6"; }), 2.15f, kTol);
    GameObject* effect = HintButton()->FindChild("effect_tiliang 2");
    // Until() returns a negative value when time runs out, so this asks that the effect does
    // switch off.
    EXPECT_FALSE(Until([&] { return !effect->activeSelf(); }) < 0);
}

TEST_F(HintReplay, MirrorStepKeepsItsCardUntilTheRightLetterThenTheHardCard) {
    Play(3, 8);
    ASSERT_EQ(game->m_CurLevelData->m_Str_Word, "FATHER");
    SetHints(2);
    TapHint();
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::UseingHint; }), 0);
    RunFor(0.5f);
    // The first step of FATHER spells BAD, and its card has to hit the B.
    EXPECT_EQ(game->m_Str_InputWords, "BAD");
    Item_Game_PropBtn* mirror = Card(E_PropType::Mirror);
    ASSERT_EQ(mirror->gameObject()->parent(), LayerPanel());
    // Dragged, the letter arrow stands over B; dropped on D, the step stays and Mirror comes again.
    DragTo(mirror, RowPoint(60));
    GameObject* letterArrow = game->m_UGObj_HintJianTou.get();
    ASSERT_TRUE(letterArrow->activeInHierarchy());
    // The arrow marks the letter the step wants, index 0, whatever letter the card hovers over,
    // here index 2.
    EXPECT_EQ(letterArrow->parent(), game->m_Script_InputWords->At(0)->gameObject());
    EXPECT_EQ(game->m_Int_CurScopeIndex, 2);
    Drop(RowPoint(60));
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::UseingHint; }), 0);
    RunFor(0.5f);
    EXPECT_EQ(game->m_Str_InputWords, "BAB");
    // The step number did not advance, so the same card is lifted again.
    EXPECT_EQ(game->m_Int_HintStep, 0);
    EXPECT_EQ(mirror->gameObject()->parent(), LayerPanel());
    EXPECT_TRUE(Layer()->activeSelf());

    // Skip: the card and its name go back after the layer's clip; the word waits 0.2 s of play.
    Click(Layer()->FindChild("Btn_SkipHint"));
    EXPECT_EQ(game->m_E_GameState, State::Normal);
    EXPECT_FALSE(game->m_Bool_UseingHint);
    EXPECT_TRUE(Masked(Canvas_Mask::E_MaskType::Animation));
    EXPECT_EQ(mirror->gameObject()->parent(), LayerPanel());
    // Skipping frees the typed word, so BAB is submitted like one typed by hand.
    EXPECT_NEAR(Until([&] { return game->m_Bool_IsSubmit; }), 0.2f, kTol);
    ASSERT_GE(Until([&] { return !Layer()->activeSelf(); }), 0);
    EXPECT_EQ(mirror->gameObject()->parent(), game->m_UObj_GamePropButtonPanel.get());
    EXPECT_EQ(Label(mirror)->gameObject()->parent(), game->m_UObj_GamePropButtonPanel.get());
    EXPECT_FALSE(Masked(Canvas_Mask::E_MaskType::Animation));

    // A fresh opening: B mirrored gives DAD, then the hard card is lifted and makes FATHER.
    Play(3, 8);
    SetHints(1);
    TapHint();
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::UseingHint; }), 0);
    RunFor(0.5f);
    mirror = Card(E_PropType::Mirror);
    // Offset -50 lies over the first letter, the B this step asks for.
    DragTo(mirror, RowPoint(-50));
    Drop(RowPoint(-50));
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::UseingHint; }), 0);
    RunFor(0.5f);
    EXPECT_EQ(game->m_Str_InputWords, "DAD");
    // The right letter moves the hint on to its second card without another tap.
    EXPECT_EQ(game->m_Int_HintStep, 1);
    Item_Game_PropBtn* hard = Card(E_PropType::StrongSynonym);
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->gameObject()->parent(), LayerPanel());
    DragTo(hard, RowPoint(0));
    Drop(RowPoint(0));
    // Normal, not UseingHint, shows that no further card follows.
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
    EXPECT_EQ(game->m_Str_InputWords, "FATHER");
    h->Frames(1);
    EXPECT_FALSE(game->m_Bool_UseingHint);
    RunFor(1.0f);
    EXPECT_EQ(Collected(), "111111");
}

TEST_F(HintReplay, AStepWhoseTargetLetterIsGoneStillShowsTheCardButEnds) {
    Play(3, 8);
    // Sets up a running hint by hand at its first step, because a tap would spell the step's own
    // word and put a B in the row.
    game->m_GetWordStep = game->m_CurLevelData->m_Array_GetWordStep[0];
    game->m_Bool_UseingHint = true;
    game->m_Int_HintStep = 0;
    Type("SAD");  // no B in the row
    // Starting from another state makes the Normal expected below a result of the call.
    game->m_E_GameState = State::Animation;
    game->ExecuteHintStep();
    EXPECT_FALSE(game->m_Bool_UseingHint);
    EXPECT_EQ(game->m_E_GameState, State::Normal);
    EXPECT_TRUE(Layer()->activeSelf());
    EXPECT_EQ(Card(E_PropType::Mirror)->gameObject()->parent(), LayerPanel());
    // The hint flag is already off, yet skipping still has to close the layer and return the card.
    game->OnClick_SkipHint();
    RunFor(0.5f);
    EXPECT_EQ(Card(E_PropType::Mirror)->gameObject()->parent(), game->m_UObj_GamePropButtonPanel.get());
    EXPECT_FALSE(Layer()->activeSelf());
}

// Checks the shipped data itself: a step that names a card missing from its level's bar would
// leave a hint with nothing to lift.
TEST_F(HintReplay, EveryStepCardOfEveryShippedLevelIsOnItsBar) {
    const int count = static_cast<int>(Qiv_Config::GetInstance()->m_List_LevelInfo.size());
    int steps = 0;
    for (int i = 0; i < count; ++i) {
        auto level = Tool_Load::GetLevelData(i, E_UIType::Game);
        ASSERT_NE(level, nullptr) << i;
        const std::vector<E_PropType> bar = GameRules::GetCardBar(*level);
        // A Picture level is collected by whole words, the others by letters, so the number of
        // steps needed is counted to match.
        const std::size_t letters = level->m_GameModel == GameModel::Picture
                                        ? GameRules::SplitTargetWords(level->m_Str_Word).size()
                                        : level->m_Str_Word.size();
        EXPECT_GE(level->m_Array_GetWordStep.size(), letters) << level->m_Str_Word;
        for (const GetWordStep& step : level->m_Array_GetWordStep)
            for (E_PropType type : step.m_Array_PropType) {
                ++steps;
                // LuckyLetter is counted as a step card but not looked up on the bar.
                if (type == E_PropType::LuckyLetter) continue;
                EXPECT_NE(std::find(bar.begin(), bar.end(), type), bar.end())
                    << level->m_Str_Word << " step " << step.m_Str_Words << " card " << static_cast<int>(type);
            }
    }
    // Without this the test would pass on levels that list no cards at all.
    EXPECT_GT(steps, 0);
}

TEST_F(HintReplay, ARetryDuringAHintPutsTheCardBackWholeAndEndsTheHint) {
    Play(3, 8);
    SetHints(2);
    TapHint();
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::UseingHint; }), 0);
    RunFor(0.5f);
    Item_Game_PropBtn* mirror = Card(E_PropType::Mirror);
    // Used once (BAD -> BAB), the card is lifted again while it is still away; then the level restarts.
    DragTo(mirror, RowPoint(60));
    Drop(RowPoint(60));
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::UseingHint; }), 0);
    // The premise of the test: the retry has to bring back the picture as well as the card's
    // parent.
    ASSERT_FALSE(mirror->m_UImg_PropBtn->gameObject()->activeSelf());
    game->OnGameRetry();
    RunFor(6.0f);
    // The restart can show the target tip again. It is closed just when it lies on top, so the
    // level screen itself stays open.
    if (h->Manager().GetTopInUIType() == E_UIType::GameTargetTip) h->Manager().CloseTopInUI();
    RunFor(1.0f);
    EXPECT_FALSE(game->m_Bool_UseingHint);
    EXPECT_EQ(game->m_E_GameState, State::Normal);
    EXPECT_FALSE(Layer()->activeSelf());
    // Looked up afresh, so the checks hold for whichever card stands on the bar after the restart.
    mirror = Card(E_PropType::Mirror);
    EXPECT_EQ(mirror->gameObject()->parent(), game->m_UObj_GamePropButtonPanel.get());
    EXPECT_EQ(Label(mirror)->gameObject()->parent(), game->m_UObj_GamePropButtonPanel.get());
    EXPECT_TRUE(mirror->m_UImg_PropBtn->gameObject()->activeInHierarchy());
    EXPECT_EQ(game->m_Str_InputWords, "");
}

// ---- LevelEvents ------------------------------------------------------------------------------------------

TEST_F(LevelEvents, FifteenHandlersInTheirOrderOwnedByTheScreen) {
    const std::vector<Id> order = {Id::UseAimer,         Id::FlyHint,           Id::FlyLuckyLetter,
                                   Id::ReceiveWordLevel, Id::LuckyLetterChange, Id::GemChange,
                                   Id::FlyCoin,          Id::Game_ShowTopBanner, Id::Game_InputWord,
                                   Id::Game_CancelInputWord, Id::Game_LuckyLetter, Id::Game_CanelSelectProp,
                                   Id::Game_Retry,       Id::Game_SelectProp,   Id::Game_MoveSelectProp};
    // The order is compared as well as the content, so moving an entry in kEvents fails here.
    EXPECT_EQ(std::vector<Id>(UI_Game::kEvents.begin(), UI_Game::kEvents.end()), order);
    Play(1, 3);  // the screen object wakes at its first opening
    auto& bus = Qiv_Manager_Event::GetInstance();
    std::vector<std::size_t> before;
    for (Id id : order) before.push_back(bus.HandlerCount(id));
    // Removal goes by owner: one call takes away the screen's handlers for the whole list and
    // leaves those of others.
    bus.Unregister(game->gameObject());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(bus.HandlerCount(order[i]) + 1, before[i]) << static_cast<int>(order[i]);
}

TEST_F(LevelEvents, CountersFollowTheirEventsAndTheLuckyPurchaseWaitsForItsPopUp) {
    Play(1, 7);
    Item_Game_PropBtn* lucky = game->m_List_PropBtn.front().get();
    ASSERT_EQ(lucky->GetPropType(), E_PropType::LuckyLetter);
    auto& data = Qiv_LocalData::GetInstance();
    // Gems have no pop-up holding them back, so the text changes within the call.
    data.AddResCount(E_ResType::Gem, 120, QivCResGetFrom::coin);
    EXPECT_EQ(game->m_UTxMP_GemCount->text(), "120");
    const std::string before = lucky->m_UTxMP_PropCount->text();
    h->Manager().OpenUI(E_UIType::GemChangeLuckyLetter, E_UIKinds::PopUi);
    h->Frames(2);
    // Bought while its pop-up is open: the save grows now, but the card keeps its old number until
    // FlyLuckyLetter is fired.
    data.AddResCount(E_ResType::LuckyCard, 3, QivCResGetFrom::coin);
    EXPECT_EQ(lucky->m_UTxMP_PropCount->text(), before);
    h->Manager().CloseTopInUI();
    RunFor(1.0f);
    Qiv_Manager_Event::GetInstance().Fire(Id::FlyLuckyLetter);
    EXPECT_EQ(lucky->m_UTxMP_PropCount->text(), std::to_string(data.GetResCount(E_ResType::LuckyCard)));
    // Outside the pop-up a change shows at once.
    data.AddResCount(E_ResType::LuckyCard, -1, QivCResGetFrom::coin);
    EXPECT_EQ(lucky->m_UTxMP_PropCount->text(), std::to_string(data.GetResCount(E_ResType::LuckyCard)));
}

TEST_F(LevelEvents, ALuckyLetterChosenHereFliesTheCardBackWithItsNewIcon) {
    Play(1, 7);
    Item_Game_PropBtn* lucky = game->m_List_PropBtn.front().get();
    ASSERT_EQ(lucky->GetPropType(), E_PropType::LuckyLetter);
    // Taken before the event, as the event moves the card at once.
    const qiv::Vec3 at = lucky->transform().position();
    // The bar's scale, from the template (the card may be selected now).
    qiv::GameObject* placed = qiv::TemplateCache::Get().Load("Canvas_UI/Canvas_Game")->Find(
        "Content/Cards/" + lucky->gameObject()->name());
    ASSERT_NE(placed, nullptr);
    const float rest = placed->transform().localScale().x;
    // A start point well away from the bar, so a card that did not jump there cannot pass by
    // chance.
    const qiv::Vec3 from{at.x - 300, at.y + 500, at.z};
    // The event carries the chosen letter and the point from which the card flies back.
    Qiv_Manager_Event::GetInstance().Fire(Id::Game_LuckyLetter, {'R', from});
    EXPECT_EQ(game->m_Char_LuckyLetter, 'R');
    EXPECT_EQ(lucky->m_UImg_Icon->sprite(), Tool_Load::LoadLuckyLetterPropIcon(u'R'));
    // No frame has run yet: position, the enlarged scale of 1.3 and the hidden name are set inside
    // the handler.
    EXPECT_EQ(lucky->transform().position(), from);
    EXPECT_FLOAT_EQ(lucky->transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(game->m_Array_PropName.front()->color().a, 0);
    // Enough time for the flight to end; the name is still to fade in and gets its own 0.3 s
    // below.
    RunFor(0.1f + 0.7f + 0.1f);
    // Back at its rest on the bar, selected or not before.
    EXPECT_NEAR(lucky->transform().anchoredPosition().x, lucky->m_Vec2_DefalutPoint.x, 0.5f);
    EXPECT_NEAR(lucky->transform().anchoredPosition().y, lucky->m_Vec2_DefalutPoint.y, 0.5f);
    EXPECT_FLOAT_EQ(lucky->transform().localScale().x, rest);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(game->m_Array_PropName.front()->color().a, 1);
}

TEST_F(LevelEvents, CoinFlightLandsInTheCoinCounter) {
    Play(1, 3);
    auto& data = Qiv_LocalData::GetInstance();
    // Written past AddResCount, and the text is then forced to "0", so that the 50 at the end can
    // come just from the coin flight.
    data.m_List_ResCount[static_cast<std::size_t>(E_ResType::Gem)] = 50;
    game->m_UTxMP_GemCount->SetText("0");
    Qiv_Manager_Event::GetInstance().Fire(Id::FlyCoin, {50});
    h->Frames(2);
    // Two frames in, the handler has run but the counter must not have jumped ahead of the coins.
    EXPECT_EQ(game->m_UTxMP_GemCount->text(), "0") << "the coins are still flying";
    RunFor(3.0f);
    EXPECT_EQ(game->m_UTxMP_GemCount->text(), "50");
}

TEST_F(LevelEvents, LessonsOpenAtLevelsOneTwoFourOnlyWithTheTutorialSwitch) {
    struct Case {
        int chapter, level;
        bool guide;
        std::string lesson;  // "" none
        int hints;
    };
    // The number in brackets is the argument the lesson screen was opened with: 1-1 gives 1, 1-2
    // gives 4 and 1-4 gives 2. Level 1-5 has no lesson even with the switch on.
    const std::vector<Case> cases = {
        {1, 1, true, "GameGuide.ReadyInUI[1]", 0}, {1, 2, true, "GameGuide.ReadyInUI[4]", 0},
        {1, 4, true, "GameGuide.ReadyInUI[2]", 0}, {1, 5, true, "", 0},
        {1, 1, false, "", 0},                      {1, 3, false, "", 0},
        {1, 4, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level) + (c.guide ? " on" : " off"));
        Qiv_FrameManager::GetInstance()->m_Is_Guide = c.guide;
        // A fresh save for each case, so a lesson shown in one cannot suppress the next.
        Qiv_LocalData::GetInstance() = Qiv_LocalData();
        qiv::test::HookLog().clear();
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, IndexOf(c.chapter, c.level)});
        RunFor(6.0f);
        bool opened = false;
        // Searching at position 0 makes this a prefix test, so a lesson with any argument counts
        // as opened.
        for (const std::string& line : qiv::test::HookLog()) opened |= line.rfind("GameGuide.ReadyInUI", 0) == 0;
        if (c.lesson.empty())
            EXPECT_FALSE(opened);
        else
            EXPECT_TRUE(Logged(c.lesson));
        EXPECT_EQ(Hints(), c.hints);
        // Closes lesson and tips down to the level screen for the next case; the None check ends
        // the loop should no screen be left.
        while (h->Manager().GetTopInUIType() != E_UIType::Game && h->Manager().GetTopInUIType() != E_UIType::None) {
            h->Manager().CloseTopInUI();
            h->Frames(2);
        }
    }
}

TEST_F(LevelEvents, ButtonsOpenTheirScreens) {
    Qiv_LocalData::GetInstance().m_Int_CurLevel = 12;
    Play(2, 2);  // index above 4: the hidden-words button shows
    struct Case {
        const char* path;
        E_UIType opens;
        std::string args;
    };
    // The brackets hold the arguments passed on opening. HiddenWords gets the level's index, the
    // other three get none.
    const std::vector<Case> cases = {
        {"Content/TopBar/Btn_Pause", E_UIType::Pause, "Pause.ReadyInUI[]"},
        {"Content/UBtn_HiddenWord", E_UIType::HiddenWords, "HiddenWords.ReadyInUI[" + std::to_string(game->m_Int_CurLevel) + "]"},
        {"Content/Btn_HowToPlay", E_UIType::HowToPlay, "HowToPlay.ReadyInUI[]"},
        {"Content/TopBar/Coins", E_UIType::Shop, "Shop.ReadyInUI[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared per case, so an earlier screen's line cannot satisfy this one.
        qiv::test::HookLog().clear();
        ASSERT_TRUE(qiv::Input::Tap(game->gameObject()->Find(c.path)));
        h->Frames(2);
        EXPECT_EQ(h->Manager().GetTopInUIType(), c.opens);
        EXPECT_TRUE(Logged(c.args));
        h->Manager().CloseTopInUI();
        RunFor(1.0f);
        // Fatal, because the next button can be tapped just while the level screen is on top.
        ASSERT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
    }
    qiv::test::HookLog().clear();
    // Called directly, without the card animation, to check the sound alone.
    game->EventFunc_PlayCardInAudioEffect();
    EXPECT_TRUE(Played("CardIn"));
}

TEST_F(LevelEvents, VideoModelStepsTheBackgroundsAndEvaluatesWithTheHowToPlayButton) {
    Qiv_Config* config = Qiv_Config::GetInstance();
    // The config is a singleton, so the old model is kept and put back at the end for the tests
    // that follow.
    const auto model = config->m_E_GameModel;
    config->m_E_GameModel = Qiv_Config::E_GameModel::Video;
    Qiv_LocalData::GetInstance().m_Int_CurLevel = 5;
    Play(1, 3);
    SetHints(5);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        TapHint();
        h->Frames(2);
        seen.push_back(game->m_Int_BackgroundId);
        EXPECT_EQ(Background::GetInstance()->m_BackgroundId, game->m_Int_BackgroundId);
        EXPECT_EQ(game->m_BackgroundEffect->name().rfind("effect_beij_" + std::to_string(game->m_Int_BackgroundId), 0), 0u);
    }
    // The first tap goes from background 1 to 2; after 6 the count wraps to 1 and not to 0.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(Hints(), 5) << "no hint is spent";
    EXPECT_FALSE(game->m_Bool_UseingHint);
    // The same word collects 01110 in the hint test, where it is submitted by itself.
    Type("PA");
    EXPECT_EQ(Collected(), "00000") << "no automatic submission in the Video model";
    // In this model the how-to-play button submits the typed word instead of opening its screen.
    Click(game->m_UGObj_HowToPlay.get());
    EXPECT_EQ(Collected(), "01110");
    config->m_E_GameModel = model;
}

TEST_F(LevelEvents, ShareHoldsInputUntilTheBannerHasLeftAndSendsEscapedJson) {
    Play(1, 3);
    const std::string saved = qiv::Platform::DataPath();
    // The second path holds a quote and a backslash, which would break the JSON if they were put
    // in unescaped.
    for (const std::string& data : {saved, saved + "/qu\"ote\\slash"}) {
        SCOPED_TRACE(data);
        qiv::Platform::SetDataPath(data);
        // Forgets the calls of the previous round, so Last() cannot return its share.
        host->ClearCalls();
        Click(game->gameObject()->Find("Content/TopBar/Btn_Camera"));
        GameObject* banner = game->m_Animator_ShareBanner->gameObject();
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_TRUE(Masked(Canvas_Mask::E_MaskType::Animation));
        const float gone = Until([&] { return !banner->activeSelf(); });
        // Above 0 rules out both a timeout, which is negative, and a banner that was already gone.
        ASSERT_GT(gone, 0);
        EXPECT_FALSE(Masked(Canvas_Mask::E_MaskType::Animation));
        const auto* call = host->Last(QivCode::OP_SHARE);
        ASSERT_NE(call, nullptr);
        const qiv::Json json = qiv::Json::parse(call->text);
        EXPECT_EQ(json["text"].get<std::string>(), UI_Game::kShareText);
        // Reading the path back after parsing shows that escaping neither lost nor doubled a
        // character.
        EXPECT_EQ(json["img"].get<std::string>(), data + "/Screenshot.png");
    }
    // The share text has to end with a space.
    EXPECT_EQ(std::string(UI_Game::kShareText).back(), ' ');
    // The data path is global to the platform layer, so the saved one is restored.
    qiv::Platform::SetDataPath(saved);
}
