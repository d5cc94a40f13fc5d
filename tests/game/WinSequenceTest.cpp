// The level screen's win from its shipped template on the real start scene and screen manager: the
// celebration's times, the bookkeeping and its one save, the arguments handed to the level-complete screen
// (a recording stand-in here), the retry from the pause pop-up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool_Load.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/UI_Game.h"
#include "sdk/QivInternalCode.h"
#include "support/LevelScreenHarness.h"

using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::IndexOf;
using State = UI_Game::E_GameState;

namespace {

// What a screen of the level-complete type was opened with.
struct Opened {
    // Counts openings, so both a missing and a doubled opening of the level-complete screen show
    // up.
    int count = 0;
    // A copy of the latest arguments, kept for checks made after the opening call has returned.
    qiv::ValueList args;
};

// Fixture for wins on the real level screen. The level-complete stub only records its openings, so
// a test can check when it was opened and with what. Open brings a level into play,
// WinAndExpectOpenAt or Type leads to the win, and Stored shows what reached the saved
// preferences.
class WinSequence : public qiv::test::MenuScreenFixture {
  protected:
    void SetUp() override {
        MenuScreenFixture::SetUp();
        for (E_UIType t : {E_UIType::GameTargetTip, E_UIType::Main, E_UIType::LevelBagDetails}) h->Stub(t);
        Qiv_Component_UI* complete = h->Stub(E_UIType::GameComplete);
        complete->m_ClickedEvent_ReadyInUI.AddListenerUnowned([this](qiv::ValueList& a) {
            ++opened.count;
            opened.args = a;
        });
        MountGame();
    }
    // Runs until the level is in play and then 0.5 s longer, so that what follows the entry has
    // settled before a test acts.
    void Open(qiv::ValueList args) {
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, std::move(args));
        h->Frames(1);
        qiv::test::UntilPlay(*h, game, 600);
        // A failed ASSERT inside UntilPlay leaves only that function, so the failure has to be
        // checked here to stop as well.
        if (HasFatalFailure()) return;
        h->Run(0.5f);
    }
    // Starts the win as the win test does and runs until just before and just after the expected time.
    void WinAndExpectOpenAt(float delay, float at) {
        // Puts the screen in the state a finished word leaves it in, since GameComplete is called
        // here without any typing.
        game->m_E_GameState = State::Animation;
        game->GameComplete(delay);
        // Brackets the expected time by 0.05 s on each side. For 2.55 the screen must still be
        // closed at 2.50 and open, exactly once, at 2.60.
        h->Run(at - 0.05f);
        EXPECT_EQ(opened.count, 0);
        h->Run(0.1f);
        EXPECT_EQ(opened.count, 1);
    }
    // The level-complete screen got pack 0's first level as won for the first time, and the save holds the
    // pack moved on.
    void ExpectFirstPackLevelWon() {
        // Checked before the arguments are indexed. A failure leaves only this helper, so callers
        // with more to do test HasFatalFailure afterwards.
        ASSERT_EQ(opened.args.size(), 6u);
        EXPECT_EQ(opened.args[0].Get<GameEntrance>(), GameEntrance::LevelBag);
        EXPECT_EQ(opened.args[1].Get<GameModel>(), GameModel::Picture);
        EXPECT_EQ(opened.args[2].AsInt(), 0);
        EXPECT_EQ(opened.args[3].AsInt(), 0);
        // The sixth argument tells whether the level was won for the first time.
        EXPECT_TRUE(opened.args[5].AsBool());
        auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->GetLevelBag(0).m_Int_LevelIndex, 1);
    }
    // Parses the saved text instead of looking at the live data object, so a change that was never
    // written out is noticed. The result is empty when nothing readable is stored.
    std::optional<Qiv_LocalData> Stored() {
        return Qiv_LocalData::ReadJson(qiv::Prefs::Instance().GetString(Qiv_LocalData::STR_SAVE_KEY));
    }
    bool GameMaskSet() const { return MaskSet(Canvas_Mask::E_MaskType::Game); }
    bool MaskSet(Canvas_Mask::E_MaskType reason) const {
        return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(reason);
    }
    // Taps the board letters of a word, then runs until it is submitted.
    void Type(const std::string& word) {
        for (char letter : word) {
            // Stays null if no active button carries the letter, and the assertion below then
            // names that letter.
            Item_Game_WordButton* button = nullptr;
            for (auto& b : game->m_List_WordButton)
                if (b && b->GetLetter() == letter && b->gameObject()->activeSelf()) {
                    button = b.get();
                    break;
                }
            ASSERT_NE(button, nullptr) << letter;
            ASSERT_TRUE(qiv::Input::Tap(button->gameObject()));
            h->Frames(2);
        }
        ASSERT_EQ(game->m_Str_InputWords, word);
        // Submission follows some time after the last tap, so up to 60 frames are allowed for it.
        for (int i = 0; i < 60 && !game->m_Bool_IsSubmit; ++i) h->Frames(1);
        ASSERT_TRUE(game->m_Bool_IsSubmit);
    }
    // Finds the live trails by clone name among the screen's direct children. A trail that has
    // finished is no longer there, so the size is the number in flight.
    std::vector<qiv::GameObject*> Trails() const {
        std::vector<qiv::GameObject*> out;
        qiv::GameObject* g = game->gameObject();
        for (std::size_t i = 0; i < g->childCount(); ++i)
            if (g->GetChild(i)->name() == "Game_LetterTrail(Clone)") out.push_back(g->GetChild(i));
        return out;
    }

    Opened opened;
};

TEST_F(WinSequence, MainLineWinsBookKeysLevelAndOneSave) {
    struct Case {
        std::string name;
        int saved, played, keysBefore;
        int keysAfter, curAfter;
        bool isNew;
    };
    const int l14 = IndexOf(1, 4), l110 = IndexOf(1, 10), l13 = IndexOf(1, 3);
    // Confirms that 1-4 is a key level, which the expected step from 0 to 1 key relies on.
    ASSERT_EQ(Tool_Load::GetLevelData(l14, E_UIType::Game)->m_Int_ResIndex, MapLevelResIconType::Key);
    // The current level moves on only when it is the one won. The replay plays 1-3 while 1-10 is
    // current, so the level, the 2 keys and the first-win flag all show no progress. Winning 1-10
    // takes the keys from 2 back to 0.
    const Case cases[] = {
        {"first win of 1-4, a key level", l14, l14, 0, 1, l14 + 1, true},
        {"first win of 1-10, before chapter 2", l110, l110, 2, 0, l110 + 1, true},
        {"a replay", l110, l13, 2, 2, l110, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the save of the previous case, which could otherwise pass for this one's. The
        // live data object survives, so its fields are set again below.
        qiv::Prefs::Instance().DeleteAll();
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        data.m_Int_CurLevel = c.saved;
        data.m_Int_MapLevelKeyCount = c.keysBefore;
        Open({GameEntrance::Normal, c.played});
        // Cleared after the opening, so the calls and openings counted below belong to the win
        // alone.
        host->ClearCalls();
        opened = {};
        // The given delay comes first, then 1 s, 1.55 s and 1 s: 0.6 + 3.55 = 4.15 s until the
        // level-complete screen opens.
        WinAndExpectOpenAt(0.6f, 0.6f + 1 + 1.55f + 1);
        auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->m_Int_MapLevelKeyCount, c.keysAfter);
        EXPECT_EQ(stored->m_Int_CurLevel, c.curAfter);
        ASSERT_EQ(opened.args.size(), 6u);
        EXPECT_EQ(opened.args[0].Get<GameEntrance>(), GameEntrance::Normal);
        EXPECT_EQ(opened.args[1].Get<GameModel>(), GameModel::Words);
        EXPECT_EQ(opened.args[2].AsInt(), c.played);
        EXPECT_EQ(opened.args[5].AsBool(), c.isNew);
        auto complete = Events("lvComplete");
        ASSERT_EQ(complete.size(), 1u);
        // The event carries the level number counted from 1, while the index played counts from 0.
        EXPECT_EQ(complete[0].value("lv", ""), std::to_string(c.played + 1));
        EXPECT_EQ(complete[0].value("text_2", ""), "main");
        EXPECT_FALSE(GameMaskSet());
    }
}

TEST_F(WinSequence, CelebrationShowsItsPiecesInOrder) {
    Open({GameEntrance::Normal, IndexOf(1, 3)});
    game->m_E_GameState = State::Animation;
    // With a delay of 0.45 s the phases change at 0.45, 1.45, 3.0 and 4.0 s. The runs below stop
    // 0.05 s after each of them.
    game->GameComplete(0.45f);
    qiv::GameObject* fx = game->gameObject()->FindChild("Game_WinCelebration");
    ASSERT_NE(fx, nullptr);
    auto shown = [fx](const char* n) { return fx->FindChild(n)->activeSelf(); };
    h->Run(0.5f);
    EXPECT_TRUE(shown("ResultEffect"));
    EXPECT_FALSE(shown("EndTitle"));
    // Drops what was logged so far, so the sounds compared below are those of the title phase
    // only, in their exact order.
    h->TakeLog();
    h->Run(1.0f);
    EXPECT_TRUE(shown("EndTitle"));
    EXPECT_TRUE(shown("Clap"));
    EXPECT_TRUE(shown("effect_ziti_yanhua(Clone)"));
    EXPECT_TRUE(shown("effect_ziti_diguang(Clone)"));
    EXPECT_EQ(h->TakeLog(), "sound:Completed sound:Fireworks sound:Clap");
    h->Run(1.55f);
    EXPECT_FALSE(shown("EndTitle"));
    EXPECT_FALSE(shown("ResultEffect"));
    // The clapping outlasts the title by one phase and goes only when the level-complete screen
    // opens.
    EXPECT_TRUE(shown("Clap"));
    h->Run(1.0f);
    EXPECT_FALSE(shown("Clap"));
    EXPECT_FALSE(shown("effect_ziti_yanhua(Clone)"));
    EXPECT_EQ(opened.count, 1);  // 0.45 + 3.55 s
}

TEST_F(WinSequence, PackWinAdvancesThePackAndSavesIt) {
    Qiv_LocalData::GetInstance().GetLevelBag(0).m_Int_LevelIndex = 0;
    Open({GameEntrance::LevelBag, 0, 0});
    ASSERT_EQ(game->m_GameModel, GameModel::Picture);
    host->ClearCalls();
    // No delay of its own, then 1 + 1.55 s. A pack win does not have the last 1 s that a main-line
    // win adds.
    WinAndExpectOpenAt(0, 2.55f);
    ExpectFirstPackLevelWon();
    if (HasFatalFailure()) return;
    auto complete = Events("lvComplete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].value("text_2", ""), "winter");
}

TEST_F(WinSequence, HidingTheScreenMidCelebrationStillBooksTheWin) {
    Qiv_LocalData::GetInstance().GetLevelBag(0).m_Int_LevelIndex = 0;
    Open({GameEntrance::LevelBag, 0, 0});
    game->m_E_GameState = State::Animation;
    game->GameComplete(0);
    // Stops at 1.0 s, well before the 2.55 s at which the level-complete screen would open.
    h->Run(1.0f);
    h->Manager().OpenRootUI(E_UIType::Main);
    h->Run(3.0f);
    EXPECT_FALSE(game->gameObject()->activeInHierarchy());
    EXPECT_EQ(opened.count, 0);
    auto stored = Stored();
    ASSERT_TRUE(stored);
    // The pack index went from 0 to 1 although the celebration was cut short, so the booking does
    // not depend on its end.
    EXPECT_EQ(stored->GetLevelBag(0).m_Int_LevelIndex, 1);
    EXPECT_FALSE(GameMaskSet());
}

TEST_F(WinSequence, NewHiddenWordFillsTheChestAndOpensItsLessonOnce) {
    const int level = IndexOf(1, 6);  // LARGE on SGARBIT, STAR hidden
    // The lesson is tied to one level, so the test first confirms that 1-6 is that level.
    ASSERT_EQ(level, UI_Game::kHiddenWordLessonLevel);
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    data.m_Int_CurLevel = level;
    data.m_Bool_GuideHiddenWords = false;
    // Later checks are relative to this count, so the chest need not start at zero.
    const int chest = data.m_Int_WordsChestCount;
    Open({GameEntrance::Normal, level});
    const std::string counterBefore = game->m_UTxMP_HideWordsProgress->text();
    h->TakeLog();
    host->ClearCalls();
    Type("STAR");
    // Taken right after the submission, and the zero point for the trail times below.
    const double t0 = qiv::Time::time();
    // Recorded, counted, its step added; A and R are collected by the same submission.
    EXPECT_EQ(data.GetLevelHideWords(level), std::vector<std::string>{"STAR"});
    EXPECT_EQ(data.m_Int_WordsChestCount, chest + 1);
    ASSERT_EQ(game->m_List_OperationRecord.size(), 1u);
    const GameCardOperationRecord& r = game->m_List_OperationRecord[0];
    EXPECT_EQ(r.m_Str_InputText, "");
    EXPECT_EQ(r.m_E_ProType, E_PropType::End);
    EXPECT_EQ(r.m_Str_GainText, "STAR");
    EXPECT_TRUE(r.m_Bool_HiddenWord);
    // One digit per letter of LARGE. STAR supplies A and R, the second and third.
    EXPECT_EQ(Collected(), "01100");
    EXPECT_TRUE(MaskSet(Canvas_Mask::E_MaskType::Guide));
    // The hidden trails leave from the last letter typed first: none from S yet.
    auto nearest = [this](qiv::GameObject* trail) {
        // Gives the index of the row letter closest to a trail. For STAR, S is 0 and R is 3, so a
        // trail that just left the last letter gives 3.
        int best = -1;
        float bestD = 1e9f;
        for (int i = 0; i < game->m_Script_InputWords->Count(); ++i) {
            const qiv::Vec3 p = game->m_Script_InputWords->At(i)->transform().position();
            const qiv::Vec3 q = trail->transform().position();
            const float d = std::hypot(p.x - q.x, p.y - q.y);
            if (d < bestD) bestD = d, best = i;
        }
        return best;
    };
    // Trails alive: hidden ones start at 0, 0.1, 0.2, 0.3 s and land after 0.8 s; the two collecting
    // ones start at 0 and 0.15 s and live 1.2 s.
    struct Step {
        double at;
        std::size_t trails;
    };
    // Counts follow from the start and end times. At 0.35 s all four hidden and both collecting
    // trails fly: 6. At 0.85 s the first hidden one has landed: 5. At 1.15 s the last hidden one
    // is gone too, leaving 2, which end at 1.2 and 1.35 s.
    for (const Step st : {Step{0.05, 2}, Step{0.12, 3}, Step{0.17, 4}, Step{0.25, 5}, Step{0.35, 6}, Step{0.85, 5},
                          Step{1.15, 2}, Step{1.4, 0}}) {
        while (qiv::Time::time() - t0 < st.at) h->Frames(1);
        SCOPED_TRACE(st.at);
        EXPECT_EQ(Trails().size(), st.trails);
        if (st.at == 0.05) {
            // Index 0 is S, whose hidden trail leaves last, at 0.3 s. A trail near it this early
            // would mean the order is reversed.
            for (qiv::GameObject* t : Trails()) EXPECT_NE(nearest(t), 0);
        }
        if (st.at == 0.35) {
            EXPECT_EQ(game->m_UTxMP_HideWordsProgress->text(), counterBefore);  // refreshed at 0.8 s only
            EXPECT_EQ(game->m_UTxMP_HideWordsProgress->gameObject()->FindChild("Game_HiddenWordGlow(Clone)"),
                      nullptr);
        }
        if (st.at == 0.85) {
            EXPECT_NE(game->m_UTxMP_HideWordsProgress->text(), counterBefore);
            EXPECT_NE(game->m_UTxMP_HideWordsProgress->gameObject()->FindChild("Game_HiddenWordGlow(Clone)"),
                      nullptr);
            // Still the level screen at 0.85 s: the lesson waits until 0.9 s, just after the first
            // trail lands and the counter changes.
            EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
        }
    }
    // The lesson opened at 0.9 s and took the mask over.
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::GameGuide);
    // The flag is set by the opening of the lesson, so the lesson does not come a second time.
    EXPECT_TRUE(data.m_Bool_GuideHiddenWords);
    EXPECT_FALSE(MaskSet(Canvas_Mask::E_MaskType::Guide));
    h->Run(1.0f);
    EXPECT_EQ(game->m_UTxMP_HideWordsProgress->gameObject()->FindChild("Game_HiddenWordGlow(Clone)"), nullptr);
    // The same word again: nothing.
    h->Manager().CloseTopInUI();
    h->Run(1.0f);
    // STAR is already recorded, so the check refuses it, and the chest and the step list stay as
    // they were.
    EXPECT_FALSE(game->CheckHiddenWord());
    EXPECT_EQ(data.m_Int_WordsChestCount, chest + 1);
    EXPECT_EQ(game->m_List_OperationRecord.size(), 1u);
    // Runs well past the 0.9 s after which a lesson would have opened.
    h->Run(1.5f);
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
}

TEST_F(WinSequence, HiddenWordsOfAPackLevelGoUnderItsPackKey) {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    data.m_Bool_GuideHiddenWords = false;
    const int chest = data.m_Int_WordsChestCount;
    Open({GameEntrance::LevelBag, 0, 1});  // COLD|SLED, OLD hidden
    h->TakeLog();
    Type("OLD");
    EXPECT_EQ(data.GetLevelHideWords(Qiv_LocalData::GetLevelBagHideWordsLevel(0, 1)),
              std::vector<std::string>{"OLD"});
    // A pack level has -1 as its current level. Nothing may be filed under that number, or words
    // of different pack levels would mix.
    EXPECT_TRUE(data.GetLevelHideWords(-1).empty());
    EXPECT_EQ(data.m_Int_WordsChestCount, chest + 1);
    // The lesson flag is still false, yet no mask is set, because a pack level does not start the
    // lesson.
    EXPECT_FALSE(MaskSet(Canvas_Mask::E_MaskType::Guide));
    h->Run(1.5f);
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
}

TEST_F(WinSequence, LeavingBeforeTheLessonOpensLeavesNoMask) {
    const int level = IndexOf(1, 6);
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    data.m_Int_CurLevel = level;
    data.m_Bool_GuideHiddenWords = false;
    Open({GameEntrance::Normal, level});
    Type("STAR");
    // The guide mask is set as soon as the word is submitted and blocks input until the lesson
    // opens, so leaving in between has to release it.
    ASSERT_TRUE(MaskSet(Canvas_Mask::E_MaskType::Guide));
    h->Manager().OpenRootUI(E_UIType::Main);
    h->Run(2.0f);
    EXPECT_FALSE(MaskSet(Canvas_Mask::E_MaskType::Guide));
    EXPECT_FALSE(data.m_Bool_GuideHiddenWords);  // the lesson is still to come
}

TEST_F(WinSequence, PictureStagesAreMatchedInOrderAndTheLastOneWins) {
    Qiv_LocalData::GetInstance().GetLevelBag(0).m_Int_LevelIndex = 0;
    Open({GameEntrance::LevelBag, 0, 0});  // SNOW|ICE on WISEONC
    ASSERT_EQ(game->m_Array_TargetWords, (std::vector<std::string>{"SNOW", "ICE"}));
    // The second target first: nothing.
    Type("ICE");
    h->Run(1.0f);
    // In picture mode there is one digit per target word, not per letter.
    EXPECT_EQ(Collected(), "00");
    EXPECT_EQ(game->m_LevelBag_stage, 0);
    EXPECT_EQ(game->m_E_GameState, State::Normal);
    // The refused word stays in the row, so it is cleared before the next one is typed.
    game->OnClick_ResetInputStr();
    h->Run(1.0f);
    h->TakeLog();
    Type("SNOW");
    EXPECT_EQ(game->m_E_GameState, State::Animation);
    EXPECT_EQ(Collected(), "10");
    EXPECT_EQ(Trails().size(), 1u);  // one per letter, 0.1 s apart
    // The stage index moves on while the screen is still animating, before input is accepted
    // again.
    h->Run(0.45f);
    EXPECT_EQ(game->m_LevelBag_stage, 1);
    for (int i = 0; i < 600 && game->m_E_GameState != State::Normal; ++i) h->Frames(1);
    ASSERT_EQ(game->m_E_GameState, State::Normal);
    const std::string log = h->TakeLog();
    EXPECT_NE(log.find("sound:GetWords"), std::string::npos);
    EXPECT_NE(log.find("sound:correct"), std::string::npos);
    // The label counts from 1, so stage index 1 of two targets reads 2/2.
    EXPECT_EQ(game->m_UTxMP_Stage->text(), "2/2");
    EXPECT_FALSE(game->m_List_Winter[0]->gameObject()->activeSelf());
    EXPECT_TRUE(game->m_List_Winter[1]->gameObject()->activeSelf());
    EXPECT_EQ(opened.count, 0);
    // The last target: its stage, its Ok, then the win with no wait of its own.
    game->OnClick_ResetInputStr();
    h->Run(1.0f);
    Type("ICE");
    EXPECT_EQ(Collected(), "11");
    // The 2.55 s of the celebration start only after the stage's own animation, so that long after
    // typing the screen is not open yet.
    h->Run(2.55f);
    EXPECT_EQ(opened.count, 0);
    for (int i = 0; i < 600 && opened.count == 0; ++i) h->Frames(1);
    ASSERT_EQ(opened.count, 1);
    ExpectFirstPackLevelWon();
    if (HasFatalFailure()) return;
    // Past the last stage a typed word does nothing.
    game->m_Str_InputWords = "ICE";
    // Stage 2 equals the number of targets, so no target is left to compare with and the index
    // must not grow further.
    game->OnClick_Ok();
    EXPECT_EQ(game->m_LevelBag_stage, 2);
}

TEST_F(WinSequence, RetryReopensTheLevelPlayed) {
    struct Case {
        qiv::ValueList args;
        std::string lv, text2;
        int bagIndex, curLevel;
    };
    // The event's level counts from 1: index 3 gives "4" and index 7 gives "8". A pack level has
    // -1 as its current level and is identified by its pack index.
    const Case cases[] = {
        {{GameEntrance::LevelBag, 0, 3}, "4", "pack1", 3, -1},
        {{GameEntrance::Normal, 7}, "8", "main", 0, 7},
    };
    for (const Case& c : cases) {
        Open(c.args);
        host->ClearCalls();
        // Fires the retry event directly, without opening the pause pop-up.
        Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::Game_Retry);
        h->Frames(2);
        auto restart = Events("lvRestart");
        ASSERT_EQ(restart.size(), 1u);
        EXPECT_EQ(restart[0].value("lv", ""), c.lv);
        EXPECT_EQ(restart[0].value("text_2", ""), c.text2);
        EXPECT_EQ(game->m_Int_CurLevel, c.curLevel);
        // The pack index matters only when a pack level is played, so the main-line case skips
        // this check.
        if (c.curLevel < 0) {
            EXPECT_EQ(game->m_Int_LevelBagIndex, c.bagIndex);
        }
        EXPECT_EQ(Events("lvStart").size(), 1u);  // the set-up ran again
    }
}

}  // namespace
