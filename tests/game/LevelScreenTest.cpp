// The level screen from its shipped template on the real start scene and screen manager: opened on shipped
// levels, driven by pointer taps and the engine clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DeviceClock.h"
#include "engine/template/TemplateCache.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Input.h"
#include "framework/Canvas_Mask.h"
#include "framework/Dot.h"
#include "framework/ChapterBackgroundMusicEffectConfig.h"
#include "framework/ThemeLevelBagBackgroundMusicEffectConfig.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "game/GameRules.h"
#include "game/UI_Game.h"
#include "sdk/QivInternalCode.h"
#include "support/LevelScreenHarness.h"

using qiv::GameObject;
using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::IndexOf;
using State = UI_Game::E_GameState;

namespace {

// Fixture helpers that open a level, play it by taps and read the result back from the screen's
// objects. Tests reopen the screen many times through the same game pointer, so whatever an
// opening fails to reset would carry over into the next case.
class LevelScreen : public qiv::test::LevelScreenFixture {
  protected:
    // Goes through RetryOpenUI, so a loop over cases can open level after level without closing
    // the screen in between. One frame then runs before the caller looks at anything.
    void Open(qiv::ValueList args) {
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, std::move(args));
        h->Frames(1);
    }
    // Through the target tip and the board's entry until play starts.
    void OpenAndPlay(qiv::ValueList args) {
        Open(std::move(args));
        qiv::test::UntilPlay(*h, game, 600);
        // A fatal assertion inside a helper leaves just that helper, so the failure has to be
        // asked for here before going on to Settle. The calling test is not stopped by this return
        // either.
        if (HasFatalFailure()) return;
        h->Settle();
    }
    // Finds a button in play by its letter; skip passes over that many earlier matches, so
    // Button('P', 1) is the second P. The count goes down on matching letters alone, because the
    // comparison before it cuts the condition short. Gives nullptr when there are too few matches.
    Item_Game_WordButton* Button(char letter, int skip = 0) {
        for (auto& b : game->m_List_WordButton)
            if (b && b->GetLetter() == letter && skip-- == 0) return b.get();
        return nullptr;
    }
    // Presses the first button with the letter. Tapping the same letter twice therefore hits the
    // same button twice, and the second tap takes the letter back out of the typed word.
    void Tap(char letter) {
        Item_Game_WordButton* b = Button(letter);
        ASSERT_NE(b, nullptr) << letter;
        ASSERT_TRUE(qiv::Input::Tap(b->gameObject()));
        h->Frames(2);  // the pointer is read at the next frame, the click follows it
    }
    // Which board buttons (1..13) show a letter.
    std::vector<int> ShownBoardButtons() const {
        // A number is taken when the template's child of that name is also the object of a button
        // in m_List_WordButton; existing in the template is not enough. The result is in ascending
        // order, so it can be compared directly with a list.
        std::vector<int> out;
        for (int n = 1; n <= UI_Game::kBoardButtons; ++n)
            if (GameObject* g = game->m_UTrans_WordButtonParent->FindChild("Item_Game_WordButton" + std::to_string(n)))
                if (std::any_of(game->m_List_WordButton.begin(), game->m_List_WordButton.end(),
                                [g](auto& b) { return b && b->gameObject() == g; }))
                    out.push_back(n);
        return out;
    }

    // Letter trails flying now (each lives 1.2 s from its start).
    int Trails() const {
        // Trails are recognised by their clone name among the direct children of the screen, so a
        // trail placed deeper in the tree would not be counted.
        int n = 0;
        GameObject* g = game->gameObject();
        for (std::size_t i = 0; i < g->childCount(); ++i)
            if (g->GetChild(i)->name() == "Game_LetterTrail(Clone)") ++n;
        return n;
    }
    // Runs frames until the typed word is submitted.
    void UntilSubmitted() {
        // Waits at most 60 frames, one second of engine time, and fails if no submission came. If
        // the flag is already set on entry, no frame runs at all.
        for (int i = 0; i < 60 && !game->m_Bool_IsSubmit; ++i) h->Frames(1);
        ASSERT_TRUE(game->m_Bool_IsSubmit);
    }
    bool GameMaskSet() const { return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Canvas_Mask::E_MaskType::Game); }
};

TEST_F(LevelScreen, ArgumentsChooseTheLevelItsEventAndItsLook) {
    struct Case {
        qiv::ValueList args;
        int curLevel;
        std::string word;
        std::string levelText;
        std::string lv;
        std::string text2;
    };
    // The saved level is what the first two cases must fall back to, since they pass no level. The
    // third passes index 7, which has to win over the saved one.
    Qiv_LocalData::GetInstance().m_Int_CurLevel = IndexOf(1, 3);
    // For normal levels the shown number is the index plus one: index 7 reads "level 8". Pack
    // levels carry a pack and a level index instead, leave m_Int_CurLevel at -1 and number their
    // levels within the pack, so level 0 reads "level 1".
    const std::vector<Case> cases = {
        {{}, IndexOf(1, 3), "HAPPY", "level 3", "3", "main"},
        {{GameEntrance::Normal}, IndexOf(1, 3), "HAPPY", "level 3", "3", "main"},
        {{GameEntrance::Normal, 7}, 7, "BREAD", "level 8", "8", "main"},
        {{GameEntrance::LevelBag, 0, 0}, -1, Tool_Load::GetLevelBagData(0, 0)->m_Str_Word, "level 1", "1", "winter"},
        {{GameEntrance::LevelBag, 6, 0}, -1, Tool_Load::GetLevelBagData(3, 0)->m_Str_Word, "level 1", "1",
         "humanity"},
    };
    for (const Case& c : cases) {
        // Forgets the calls of the case before, so that an lvStart event found below can come from
        // this opening alone.
        host->ClearCalls();
        Open(c.args);
        EXPECT_EQ(game->m_Int_CurLevel, c.curLevel);
        ASSERT_NE(game->m_CurLevelData, nullptr);
        EXPECT_EQ(game->m_CurLevelData->m_Str_Word, c.word);
        EXPECT_EQ(game->m_UTxMP_Level->text(), c.levelText);
        bool sent = false;
        for (const std::string& t : host->TextsOf(QivInternalCode::GA_EVENT)) {
            // Parsing is asked not to throw: a text that is not valid JSON yields a value that is
            // no object, and the next line passes over it.
            const qiv::Json j = qiv::Json::parse(t, nullptr, false);
            if (!j.is_object() || j.value("event_id", "") != "lvStart") continue;
            sent = true;
            EXPECT_EQ(j.value("lv", ""), c.lv);
            EXPECT_EQ(j.value("text_2", ""), c.text2);
        }
        EXPECT_TRUE(sent);
        // Picture levels: one cell per target and the stage counter; Words levels: one cell per letter.
        const bool picture = game->m_GameModel == GameModel::Picture;
        EXPECT_EQ(game->m_UTxMP_Stage->gameObject()->parent()->activeSelf(), picture);
        if (picture) {
            EXPECT_EQ(game->m_List_Winter.size(), game->m_Array_TargetWords.size());
            EXPECT_EQ(game->m_UTxMP_Stage->text(), "1/" + std::to_string(game->m_Array_TargetWords.size()));
            EXPECT_TRUE(game->m_List_Word.empty());
        } else {
            EXPECT_EQ(game->m_List_Word.size(), c.word.size());
            EXPECT_TRUE(game->m_List_Winter.empty());
        }
        // Opening a level brings up the target tip; it is closed here so that it does not lie over
        // the next case.
        h->Manager().CloseUI(E_UIType::GameTargetTip);
    }
    // Pack 6 reads the theme table's row 3: its background effect is the one of that row.
    ASSERT_NE(game->m_BackgroundEffect.get(), nullptr);
    EXPECT_EQ(game->m_BackgroundEffect->name(), "effect_beij_2(Clone)");
}

TEST_F(LevelScreen, BoardsUseTheirButtonsIntroAndStrips) {
    struct Case {
        int chapter, level;
        std::vector<int> buttons;
        std::string clip, mask;
        std::vector<bool> strips;
    };
    // Two layouts are covered. The three-letter board takes buttons from 11 on, with the first
    // clip and the single mask; the boards of four and seven letters take buttons from 1 to 10,
    // with the second clip and the double mask. The strips are the mask's children 1roll to 5roll,
    // in order.
    const std::vector<Case> cases = {
        {1, 1, {11, 12, 13}, "WordBoxRollWordShow1", "1mask", {false, true, true, true, false}},
        {1, 3, {2, 4, 7, 9}, "WordBoxRollWordShow2", "1maskDouble", {false, true, false, true, false}},
        {1, 5, {1, 2, 3, 4, 5, 7, 9}, "WordBoxRollWordShow2", "1maskDouble", {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level));
        Open({GameEntrance::Normal, IndexOf(c.chapter, c.level)});
        EXPECT_EQ(ShownBoardButtons(), c.buttons);
        qiv::Engine::Instance().RunFor(3.05f);  // the target tip's time
        // This has to be checked while the entry is running, so the test advances by a fixed time
        // and does not settle the screen first.
        ASSERT_TRUE(game->m_Animator_WordBox->IsCurrentState(c.clip));
        GameObject* mask = c.mask == "1mask" ? game->m_UGObj_Mask.get() : game->m_UGObj_MaskDouble.get();
        EXPECT_TRUE(mask->activeSelf());
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(mask->FindChild(std::to_string(k + 1) + "roll")->activeSelf(), c.strips[k]) << k + 1;
        // Opening-board buttons of the used range show exactly the board's letters.
        const int first = c.mask == "1mask" ? 11 : 1, last = c.mask == "1mask" ? 15 : 10;
        for (int n = first; n <= last; ++n)
            EXPECT_EQ(game->m_List_WordBoxButton[n - 1]->activeSelf(),
                      std::count(c.buttons.begin(), c.buttons.end(), n) == 1)
                << n;
        h->Manager().CloseUI(E_UIType::GameTargetTip);
    }
}
}  // namespace

TEST_F(LevelScreen, TypedLettersCollectEveryMissingCopyAndFlyOneAfterAnother) {
    // HAPPY needs A at position 1 and P at positions 2 and 3, so typing PA with one P on the board
    // must still fill three cells. H and Y are not on the board and stay open.
    OpenAndPlay({GameEntrance::Normal, IndexOf(1, 3)});  // HAPPY, board PASD
    for (auto& card : game->m_List_PropBtn) EXPECT_FALSE(card->m_Bool_IsFirst);  // no card introduced
    EXPECT_TRUE(game->m_Bool_IsStartGame);
    EXPECT_FALSE(GameMaskSet());
    Tap('P');
    Tap('A');
    EXPECT_EQ(game->m_Str_InputWords, "PA");
    EXPECT_EQ(game->m_Script_InputWords->Count(), 2);
    UntilSubmitted();
    EXPECT_EQ(Collected(), "01110");  // flags set when the flights are scheduled
    EXPECT_EQ(Trails(), 1);
    struct Step {
        float advance;
        int trails;
    };
    // Checked half-way between the starts (the clock runs in frames of 1/60 s).
    for (const Step& st : std::vector<Step>{{0.1f, 1}, {0.1f, 2}, {0.15f, 3}}) {
        qiv::Engine::Instance().RunFor(st.advance);
        EXPECT_EQ(Trails(), st.trails);
    }
    h->Settle();
    // The yellow mask marks a letter that has arrived, unlike the collected flags, which were
    // already set before the flights. It can be checked only once everything has settled.
    for (int j : {1, 2, 3}) EXPECT_TRUE(game->m_List_Word[j]->m_UImg_YellowMask->gameObject()->activeSelf()) << j;
    EXPECT_FALSE(game->m_List_Word[0]->m_UImg_YellowMask->gameObject()->activeSelf());
    EXPECT_EQ(game->m_E_GameState, State::Normal);  // H and Y missing: no win
    EXPECT_FALSE(game->IsGameComplete());
    EXPECT_EQ(game->m_Str_InputWords, "PA");  // the typed word stays and is not evaluated again
}

TEST_F(LevelScreen, ALetterTakenBackInTimeIsNeverSubmitted) {
    OpenAndPlay({GameEntrance::Normal, IndexOf(1, 3)});
    Tap('P');
    qiv::Engine::Instance().RunFor(0.1f);
    Tap('P');  // in the typed word now: back to the board
    EXPECT_EQ(game->m_Str_InputWords, "");
    EXPECT_EQ(game->m_Script_InputWords->Count(), 0);
    // Counting the two frames that a tap runs, about 0.18 s have passed since the second tap when
    // nothing is submitted yet, and about 0.28 s when the submission has happened.
    qiv::Engine::Instance().RunFor(0.15f);
    EXPECT_FALSE(game->m_Bool_IsSubmit);
    qiv::Engine::Instance().RunFor(0.1f);
    EXPECT_TRUE(game->m_Bool_IsSubmit);  // the empty word, collecting nothing
    EXPECT_EQ(Collected(), "00000");
    h->Settle();
    EXPECT_EQ(Button('P')->GetState(), Item_Game_WordButton::E_State::Normal);
}

TEST_F(LevelScreen, SimulatedTypingPressesEachLetterOnceAfterItsMark) {
    OpenAndPlay({GameEntrance::Normal, IndexOf(1, 3)});
    // Pressing the button of the first P again would take that P out of the typed word, so the
    // skip is what keeps "PA" standing.
    game->InputWords("PAP");  // one P on the board: the second P is skipped
    struct Step {
        float advance;
        std::string typed;
    };
    // The moments checked are 0.05, 0.15, 0.25 and 0.55 s after the call. The last one leaves
    // ample time for a wrong third press to show.
    for (const Step& st : std::vector<Step>{{0.05f, ""}, {0.1f, "P"}, {0.1f, "PA"}, {0.3f, "PA"}}) {
        qiv::Engine::Instance().RunFor(st.advance);
        EXPECT_EQ(game->m_Str_InputWords, st.typed);
    }
}

TEST_F(LevelScreen, TheLastLetterStartsTheWin) {
    // No shipped level can be won by typing alone: a one-record list.
    const std::string steps = "BNA|0*|0*|0*|0*";
    std::string record = "BANANA,BNA,,0|0|0|0|0|0|0|0|0|0|0|0|0,0|BANANA||||||";
    record += "," + steps;
    // Starts at 1 because one copy of the steps is already in the record; with the five added here
    // there are six, joined by '&'.
    for (int i = 1; i < 6; ++i) record += "&" + steps;
    record += ",0,0,0";
    // Parses the handmade record on its own first, so that a mistake in its format fails here and
    // not later as a level that does not open.
    ASSERT_TRUE(Tool_Data::ParsingLevelDataStr(record).has_value());
    Qiv_Config* config = Qiv_Config::GetInstance();
    // Copies a shipped entry before the list is replaced, so the fields other than the record text
    // keep real values. The list then holds this one level, which is why it is opened as index 0.
    LevelInfo info = config->m_List_LevelInfo.front();
    info.m_Str_LevelConfig = record;
    config->m_List_LevelInfo = {info};
    OpenAndPlay({GameEntrance::Normal, 0});
    Tap('A');
    Tap('N');
    UntilSubmitted();
    // A and N fill five of the six letters of BANANA. The state must still be Normal, so that the
    // win below can be put down to the B.
    EXPECT_EQ(Collected(), "011111");
    EXPECT_EQ(game->m_E_GameState, State::Normal);
    // Capturing begins just before the last letter, so the line about the win's start cannot stem
    // from the opening or the first word.
    qiv::LogCapture log;
    Tap('B');
    UntilSubmitted();
    EXPECT_EQ(game->m_E_GameState, State::Animation);
    EXPECT_TRUE(game->IsGameComplete());
    bool started = false;
    for (auto& [level, line] : log.lines()) started |= line.find("the win starts in 0.00 s") != std::string::npos;
    EXPECT_TRUE(started);
    // The win sets the state at once, but the input mask is looked at a frame later.
    h->Frames(1);
    EXPECT_TRUE(GameMaskSet());  // play input is blocked from the win on
}

TEST_F(LevelScreen, TheAimerCollectsFromTheBoardAtEverySubmission) {
    OpenAndPlay({GameEntrance::Normal, IndexOf(1, 3)});
    // Puts the aimer's end 600 beyond the present clock value, so that it is active for the
    // submission that follows.
    Qiv_LocalData::GetInstance().m_Int_AimerEndTime = Dot::ConvertDateTimeToLong() + 600;
    // S is on the board PASD but not in HAPPY. Whatever gets collected is thus the aimer's doing.
    Tap('S');  // collects nothing itself
    UntilSubmitted();
    EXPECT_EQ(Collected(), "01110");
    EXPECT_EQ(Trails(), 0);
    struct Step {
        float advance;
        int trails;
        std::string done;  // puzzle letters arrived
    };
    // Checked 0.1, 0.2, 0.35, 0.55 and 0.95 s after the submission. The first trail appears later
    // than it does for typed letters, where one flies at once. The P at position 2 arrives first.
    // The last row still counts three trails although all letters have arrived, because a trail
    // outlives its landing.
    for (const Step& st : std::vector<Step>{{0.1f, 0, "00000"}, {0.1f, 1, "00000"}, {0.15f, 2, "00000"},
                                            {0.2f, 3, "00100"}, {0.4f, 3, "01110"}}) {
        qiv::Engine::Instance().RunFor(st.advance);
        EXPECT_EQ(Trails(), st.trails);
        std::string done;
        for (auto& w : game->m_List_Word) done += w->m_UImg_YellowMask->gameObject()->activeSelf() ? '1' : '0';
        EXPECT_EQ(done, st.done);
    }
    // The first P of the board took both P's; its sight shows on it.
    EXPECT_NE(Button('P')->gameObject()->FindChild("AimerIcon(Clone)"), nullptr);
}

TEST_F(LevelScreen, IdlePromptAndMaskFollowTheScreenOnTop) {
    OpenAndPlay({GameEntrance::Normal, IndexOf(1, 3)});
    qiv::Animator* icon = game->m_Animator_HintIcon.get();
    // The prompt must be off after 88 s of idling and on after 90.5 s, so its start is pinned to a
    // window of 2.5 s.
    qiv::Engine::Instance().RunFor(88.0f);
    EXPECT_FALSE(icon->enabled());
    qiv::Engine::Instance().RunFor(2.5f);
    EXPECT_TRUE(icon->enabled());
    EXPECT_TRUE(icon->IsCurrentState("HintsAn"));
    Tap('P');  // collects: the prompt goes off
    UntilSubmitted();
    h->Frames(2);
    EXPECT_FALSE(icon->enabled());

    // The state is set by hand to get the mask without playing a win. It stays at Animation when
    // the pause pop-up opens, so the mask goes off because of the screen on top and not through a
    // change of state.
    game->m_E_GameState = State::Animation;
    h->Frames(1);
    EXPECT_TRUE(GameMaskSet());
    h->Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    h->Frames(1);
    EXPECT_FALSE(GameMaskSet());
}

TEST_F(LevelScreen, CardBarAndButtonsByLevel) {
    // This level has two cards. The other eleven of the thirteen slots must have their label
    // switched off, noted as "-", and their button in the Back state; the loop below therefore
    // starts at slot 2.
    Open({GameEntrance::Normal, IndexOf(2, 9)});  // PUSH
    std::vector<std::string> labels;
    for (auto& l : game->m_Array_PropName)
        labels.push_back(l->gameObject()->activeSelf() ? l->text() : "-");
    EXPECT_EQ(labels, (std::vector<std::string>{"HARD OPPOSITE", "ROTATE", "-", "-", "-", "-", "-", "-", "-", "-",
                                                "-", "-", "-"}));
    for (std::size_t i = 2; i < game->m_Array_PropBtn.size(); ++i)
        EXPECT_EQ(game->m_Array_PropBtn[i]->GetState(), Item_Game_PropBtn::E_State::Back) << i;

    struct Case {
        qiv::ValueList args;
        bool hint, hidden;
    };
    // The cases sit on both sides of each step: the hint is off at index 1 and on at 2, the hidden
    // word off at 4 and on at 5. A pack level shows the hint from its first level but no hidden
    // word.
    const std::vector<Case> cases = {
        {{GameEntrance::Normal, 0}, false, false}, {{GameEntrance::Normal, 1}, false, false},
        {{GameEntrance::Normal, 2}, true, false},  {{GameEntrance::Normal, 4}, true, false},
        {{GameEntrance::Normal, 5}, true, true},   {{GameEntrance::LevelBag, 0, 0}, true, false},
    };
    for (const Case& c : cases) {
        Open(c.args);
        EXPECT_EQ(game->m_UGObj_HintAdd->parent()->activeSelf(), c.hint) << game->m_UTxMP_Level->text();
        EXPECT_EQ(game->m_UGObj_HiddenWord->activeSelf(), c.hidden) << game->m_UTxMP_Level->text();
    }
}

TEST_F(LevelScreen, ARefusedLevelClosesTheScreenOnTheNextFrame) {
    struct Case {
        bool mainBelow;
        qiv::ValueList args;
    };
    // Covers an index past the list, a negative one and an unknown pack. In the second case
    // nothing lies below the level screen, yet Main is expected in the end, so closing has to
    // bring the menu up and not merely uncover it.
    for (const Case& c : std::vector<Case>{{true, {GameEntrance::Normal, 999}}, {false, {GameEntrance::Normal, -3}},
                                           {true, {GameEntrance::LevelBag, 42, 0}}}) {
        h->Manager().Clear();
        if (c.mainBelow) h->Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        qiv::LogCapture log;
        // Calls the manager directly because Open would run a frame. The missing level data and
        // the log line must be there before the screen gets to close itself.
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, c.args);
        EXPECT_EQ(game->m_CurLevelData, nullptr);
        EXPECT_FALSE(log.lines().empty());
        h->Frames(2);
        EXPECT_EQ(h->Chain(), "Main");
        EXPECT_FALSE(h->Shown(E_UIType::Game));
        EXPECT_FALSE(GameMaskSet());  // the menu takes input again
    }
}

TEST_F(LevelScreen, RespellPromptIsDueOnlyWhileLettersAreMissing) {
    struct Case {
        int saved;
        bool complete, idle, arrow;
    };
    // The level opened is the same in each case and only the saved progress differs. The arrow
    // shows for saved levels 8 and 11 but not for 12, where the idle animation still plays. With
    // all letters complete neither appears.
    for (const Case& c : std::vector<Case>{{8, false, true, true}, {11, false, true, true}, {12, false, true, false},
                                           {9, true, false, false}}) {
        Qiv_LocalData::GetInstance().m_Int_CurLevel = c.saved;
        Open({GameEntrance::Normal, IndexOf(1, 3)});
        if (c.complete) game->m_Array_IsComplete.assign(game->m_Array_IsComplete.size(), true);
        game->SetRespellAnimation(true, true);
        // The prompt comes with a delay: nothing shows after 0.25 s, and the outcome is read at
        // 0.35 s.
        qiv::Engine::Instance().RunFor(0.25f);
        EXPECT_FALSE(game->m_UGObj_RespellArrow->activeSelf());
        qiv::Engine::Instance().RunFor(0.1f);
        EXPECT_EQ(game->m_Animator_Respell->IsCurrentState("RespellIcon_Idle"), c.idle) << c.saved;
        EXPECT_EQ(game->m_UGObj_RespellArrow->activeSelf(), c.arrow) << c.saved;
        game->SetRespellAnimation(false, false);
        EXPECT_FALSE(game->m_UGObj_RespellArrow->activeSelf());
        h->Manager().CloseUI(E_UIType::GameTargetTip);
    }
}

// The template against the shipped levels and tables: every board and puzzle word fits, every named object,
// clip and template is there. (The pictures and clips it names are resolved by the art kit's test.)
TEST_F(LevelScreen, TemplateFitsEveryShippedLevel) {
    // Capturing has to begin before the template is built, since errors from building it would
    // otherwise be missed.
    qiv::LogCapture log;
    GameObject* screen = qiv::TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Game");
    ASSERT_NE(screen, nullptr);
    for (auto& [level, line] : log.lines()) EXPECT_NE(level, qiv::LogLevel::Error) << line;
    // This local game hides the fixture's member of the same name. It belongs to a bare copy of
    // the template that was never opened through the manager, so the checks below see the objects
    // as the template wires them.
    auto* game = screen->GetComponent<UI_Game>();
    ASSERT_NE(game, nullptr);

    std::size_t longest = 0, widest = 0;
    // Parses one record and keeps the largest sizes met. Picture levels do not count towards the
    // longest word because they have no letter cells, but their boards do count towards the
    // widest. An assertion that fails in here ends this call, not the test.
    auto measure = [&](const std::string& text, const std::string& name) {
        std::string error;
        auto level = Tool_Data::ParsingLevelDataStr(text, &error);
        ASSERT_TRUE(level.has_value()) << name << ": " << error;
        if (level->m_GameModel == GameModel::Words) longest = std::max(longest, level->m_Str_Word.size());
        widest = std::max(widest, level->m_Str_CharsPan.size());
    };
    for (const LevelInfo& info : Qiv_Config::GetInstance()->m_List_LevelInfoTemplate)
        measure(info.m_Str_LevelConfig, info.m_Str_AssetName);
    for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(qiv::Assets::Root()) / "PacksConfig"))
        if (f.path().extension() == ".csv") {
            std::ifstream in(f.path());
            // The whole pack file is one record, so line ends at its close are cut off before
            // parsing.
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            measure(text, f.path().filename().string());
        }
    // Guards against an empty run: had no Words level been read, longest would be 0 and the
    // comparison below would hold for any template.
    EXPECT_GT(longest, 0u);
    EXPECT_GE(game->m_Array_Word.size(), longest);
    EXPECT_LE(widest, Tool_Data::kMaxBoardLetters);
    for (auto& w : game->m_Array_Word) EXPECT_NE(w.get(), nullptr);

    for (int n = 1; n <= UI_Game::kBoardButtons; ++n) {
        GameObject* b = game->m_UTrans_WordButtonParent->FindChild("Item_Game_WordButton" + std::to_string(n));
        ASSERT_NE(b, nullptr) << n;
        EXPECT_NE(b->GetComponent<Item_Game_WordButton>(), nullptr) << n;
    }
    ASSERT_EQ(game->m_List_WordBoxButton.size(), static_cast<std::size_t>(UI_Game::kOpeningButtons));
    for (auto& b : game->m_List_WordBoxButton) {
        ASSERT_NE(b.get(), nullptr);
        EXPECT_NE(b->FindChild("UTxMP_Word"), nullptr) << b->name();
    }
    for (GameObject* mask : {game->m_UGObj_Mask.get(), game->m_UGObj_MaskDouble.get()}) {
        ASSERT_NE(mask, nullptr);
        for (int k = 1; k <= 5; ++k) EXPECT_NE(mask->FindChild(std::to_string(k) + "roll"), nullptr) << k;
    }
    // A reference wired to the wrong object would pass a null check, so the names are compared as
    // well. The two masks in particular are built alike and easily swapped.
    EXPECT_EQ(game->m_UGObj_Mask->name(), "1mask");
    EXPECT_EQ(game->m_UGObj_MaskDouble->name(), "1maskDouble");
    EXPECT_EQ(game->m_UGObj_HiddenWord->name(), "UBtn_HiddenWord");
    EXPECT_EQ(game->m_UGObj_HiddenWord->parent()->name(), "Content");
    EXPECT_EQ(game->m_UGObj_WordPanel->name(), "GameWordPanel");
    ASSERT_EQ(game->m_Array_PropBtn.size(), static_cast<std::size_t>(UI_Game::kCardSlots));
    ASSERT_EQ(game->m_Array_PropName.size(), static_cast<std::size_t>(UI_Game::kCardSlots));
    for (std::size_t i = 0; i < game->m_Array_PropBtn.size(); ++i) {
        EXPECT_NE(game->m_Array_PropBtn[i].get(), nullptr) << i;
        EXPECT_NE(game->m_Array_PropName[i].get(), nullptr) << i;
    }
    for (qiv::Text* t : {game->m_UTxMP_GemCount.get(), game->m_UTxMP_Level.get(), game->m_UTxMP_HintCount.get(),
                         game->m_UTxMP_HideWordsProgress.get(), game->m_UTxMP_Stage.get()})
        EXPECT_NE(t, nullptr);
    EXPECT_NE(game->m_Script_InputWords.get(), nullptr);
    EXPECT_NE(game->m_Script_RecordBox.get(), nullptr);
    EXPECT_NE(game->m_Script_KeyboardSpin.get(), nullptr);
    EXPECT_NE(game->m_Animator_HintIcon->gameObject()->FindChild("Light_Bulb2"), nullptr);
    EXPECT_EQ(game->m_Animator_HintIcon->transform().localPosition(), (qiv::Vec3{-83, -53, 0}));

    struct Clip {
        qiv::Animator* animator;
        std::vector<std::string> clips;
    };
    // Pairs each animator with the clips it must have. The aimer's animator is taken from its
    // prefab, since no icon exists on a board that was never played.
    for (const Clip& c : std::vector<Clip>{
             {game->m_Animator_My.get(), {"Game_In"}},
             {game->m_Animator_WordBox.get(), {"WordBoxRollWordShow1", "WordBoxRollWordShow2"}},
             {game->m_Animator_HintIcon.get(), {"HintsAn"}},
             {game->m_Animator_Respell.get(), {"RespellIcon_Idle", "RespellIcon_Normal"}},
             {game->m_Animator_HiddenWord.get(), {"UBtn_HiddenWord_Normal", "UBtn_HiddenWord_Chest"}},
             {game->m_Prefab_AimerIcon->GetComponent<qiv::Animator>(), {"iconAn"}}}) {
        ASSERT_NE(c.animator, nullptr);
        for (const std::string& name : c.clips) EXPECT_GT(c.animator->ClipLength(name), 0.0f) << name;
    }
    // Each stop of the spin is a sound event of both entry clips.
    for (const char* name : {"WordBoxRollWordShow1", "WordBoxRollWordShow2"}) {
        const qiv::AnimationClip* clip = game->m_Animator_WordBox->controller()->FindClip(name);
        ASSERT_NE(clip, nullptr);
        std::set<std::string> events;
        for (auto& ev : clip->events) events.insert(ev.function);
        for (const char* f : {"PlayAudioEffect_Loop", "PlayAudioEffect_Stop1", "PlayAudioEffect_Stop5",
                              "PlayAudioEffect_LoopEnd"})
            EXPECT_TRUE(events.count(f)) << name << " " << f;
    }
    for (auto* prefab : {game->m_Prefab_AimerIcon.get(), game->m_Prefab_WinterFun.get(), game->m_Prefab_Trail.get(),
                         game->m_Prefab_ClickCircle.get()})
        EXPECT_NE(prefab, nullptr);

    // A background effect for every background the two tables name.
    std::set<int> backgrounds;
    for (auto& row : ChapterBackgroundMusicEffectConfig::Instance()->dataArray) backgrounds.insert(row.Background);
    for (auto& row : ThemeLevelBagBackgroundMusicEffectConfig::Instance()->dataArray)
        backgrounds.insert(row.Background);
    for (int id : backgrounds)
        EXPECT_NE(qiv::TemplateCache::Get().Instantiate("gameBg/effect_beij_" + std::to_string(id)), nullptr) << id;
}

TEST_F(LevelScreen, ARetryDuringFlightsLeavesTheNextLevelUntouched) {
    OpenAndPlay({GameEntrance::Normal, IndexOf(1, 3)});
    Tap('P');
    Tap('A');
    UntilSubmitted();
    h->Frames(2);  // the first letter is on its way, two more are to start
    // Opens the same level again while flights are pending. A late flight would thus find a cell
    // with the same position and letter to fill, which makes any leftover visible.
    Open({GameEntrance::Normal, IndexOf(1, 3)});
    EXPECT_EQ(Collected(), "00000");
    EXPECT_EQ(Trails(), 0);
    // Gives leftover flights the time to start and land. Without it the checks below would pass
    // simply because nothing had arrived yet.
    h->Settle();
    for (auto& w : game->m_List_Word) EXPECT_FALSE(w->m_UImg_YellowMask->gameObject()->activeSelf());
    EXPECT_EQ(Trails(), 0);
}

TEST_F(LevelScreen, ANewCardIsIntroducedOnceAndPlayWaitsForIt) {
    // BRAVE carries Synonym, which a new record has not introduced yet.
    const int level = IndexOf(1, 2);
    ASSERT_FALSE(Qiv_LocalData::GetInstance().GetIsGuideNewCard(static_cast<int>(E_PropType::Synonym)));
    // Measures the time from an opening to play by counting frames of 1/60 s. It gives up after
    // 900 frames and then returns 15 s instead of failing. The frame run by Open is not counted,
    // but it is missing from both measurements and drops out of their difference.
    auto secondsToPlay = [&] {
        Open({GameEntrance::Normal, level});
        int frames = 0;
        for (; frames < 900 && game->m_E_GameState != State::Normal; ++frames) h->Frames(1);
        h->Manager().CloseUI(E_UIType::GameTargetTip);
        return static_cast<float>(frames) / 60.0f;
    };
    // This call must come first: it introduces the card and records that, which is what makes the
    // second opening shorter.
    const float first = secondsToPlay();
    Item_Game_PropBtn* synonym = nullptr;
    for (auto& c : game->m_List_PropBtn)
        if (c->GetPropType() == E_PropType::Synonym) synonym = c.get();
    ASSERT_NE(synonym, nullptr);
    // Introduced: the card is selected and its tip shows the new-card mark.
    EXPECT_EQ(synonym->GetSubState(), Item_Game_PropBtn::E_SubState::Select);
    EXPECT_TRUE(synonym->m_UGObj_NewCard->activeSelf());
    EXPECT_TRUE(Qiv_LocalData::GetInstance().GetIsGuideNewCard(static_cast<int>(E_PropType::Synonym)));
    // Cleared by hand so that a true value after the second opening could come only from a new
    // introduction.
    synonym->m_Bool_IsFirst = false;
    const float again = secondsToPlay();
    EXPECT_FALSE(synonym->m_Bool_IsFirst);  // not introduced again
    const float gameIn = game->m_Animator_My->ClipLength("Game_In");
    // The introduction costs the length of the Game_In clip plus one second. The tolerance of 0.05
    // s is three frames, enough for the rounding of both counts.
    EXPECT_NEAR(first - again, gameIn + 1.0f, 0.05f);
}
