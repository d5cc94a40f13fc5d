// The level-complete screen from its shipped template, opened with the win's arguments over recording
// stand-ins of the screens it leads to and a recording map page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Text.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "game/Item_GameComplete_Step.h"
#include "game/Item_GameComplete_Step1.h"
#include "game/UI_GameComplete.h"
#include "sdk/QivCode.h"
#include "sdk/QivInternalCode.h"
#include "support/LevelScreenHarness.h"

using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using Records = std::vector<GameCardOperationRecord>;

namespace {

// The map page and the menu as the level-complete screen sees them, recording the calls.
struct FakeMap : SubUI_Main_MapLevel_Seam {
    // Each call adds its name and a space, so one string compare checks both which calls were made
    // and their order, as in "UpdateCurLevel UpdateUI ".
    std::string calls;
    void UpdateCurLevel() override { calls += "UpdateCurLevel "; }
    void UpdateUI() override { calls += "UpdateUI "; }
    void OnClick_LuckyLetter() override {}
    void OnClick_StartGame() override {}
};
// Reports the map as its current page and hands out a pointer to its own member, so the map page
// lives exactly as long as this menu does.
struct FakeMenu : UI_Main_Seam {
    FakeMap map;
    UI_Main_E_SubUIType GetSubUIType() const override { return UI_Main_E_SubUIType::MapLevel; }
    void OnClick_Menu(UI_Main_E_SubUIType) override {}
    SubUI_Main_MapLevel_Seam* GetMapLevel() override { return &map; }
};

// The result word fills two neighbouring fields, so the lines under test show plain words with no
// colour tags. The closing false marks a card step; Hidden passes true there.
GameCardOperationRecord Card(std::string in, E_PropType type, std::string out) {
    return {in, type, out, out, false};
}
// A hidden word has no input and no card behind it, hence the empty first field and the type End.
GameCardOperationRecord Hidden(std::string word) {
    return {"", E_PropType::End, word, word, true};
}

class GameComplete : public qiv::test::MenuScreenFixture {
  protected:
    void SetUp() override {
        MenuScreenFixture::SetUp();
        for (E_UIType t : {E_UIType::Main, E_UIType::Game, E_UIType::LevelBagDetails, E_UIType::LevelList})
            h->Stub(t);
        ui = h->Mount(E_UIType::GameComplete);
        ASSERT_NE(ui, nullptr);
        screen = ui->gameObject()->GetComponent<UI_GameComplete>();
        ASSERT_NE(screen, nullptr);
        // The counter only grows. UntilShown compares it with the value it had on entry, which is
        // how one mounted screen can be opened many times in a test.
        ui->m_ClickedEvent_SuccessInUI.AddListenerUnowned([this] { ++shownHooks; });
        owner = qiv::GameObject::Create("FakeMenu");
        UI_Main_Seam::Register(owner, &menu);
    }
    // The screen takes its arguments by position: entrance, model, level index, records, a letter
    // and the new-win flag. The pack form below passes pack and index instead of the level and has
    // no letter, so the two lists can't be swapped.
    void OpenNormal(int level, Records records, bool isNew) {
        h->Manager().RetryOpenUI(E_UIType::GameComplete, E_UIKinds::UI,
                            {GameEntrance::Normal, GameModel::Words, level,
                             qiv::Value(std::make_shared<Records>(std::move(records))), 'E', isNew});
        h->Frames(1);
    }
    void OpenPack(int bag, int index, Records records, bool isNew) {
        h->Manager().RetryOpenUI(E_UIType::GameComplete, E_UIKinds::UI,
                            {GameEntrance::LevelBag, GameModel::Picture, bag, index,
                             qiv::Value(std::make_shared<Records>(std::move(records))), isNew});
        h->Frames(1);
    }
    // Runs until the screen's in-animation has ended and its shown hook ran.
    void UntilShown() {
        // Taking the count on entry makes the wait apply to the latest opening and not to an
        // earlier one. The openers run just one frame, so the hook is still ahead here. The limit
        // of 200 frames turns a screen that never shows into a failure instead of a hang.
        const int before = shownHooks;
        for (int i = 0; i < 200 && shownHooks == before; ++i) h->Frames(1);
        ASSERT_GT(shownHooks, before);
        // The shown hook comes before the buttons are usable, so the animation mask must still be
        // set at this point.
        ASSERT_TRUE(AnimationMask());
    }
    bool AnimationMask() const {
        return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Canvas_Mask::E_MaskType::Animation);
    }
    // Collects the visible text in child order, which is the order of the lines on screen. The
    // tally is a Step1 item and the records are Step items; a Step item showing its third
    // hidden-word text is read from there, otherwise from its second word.
    std::vector<std::string> LineTexts() {
        std::vector<std::string> out;
        qiv::GameObject* column = screen->m_UTrans_StepConetent.get();
        for (std::size_t i = 0; i < column->childCount(); ++i) {
            qiv::GameObject* g = column->GetChild(i);
            // Inactive children are left out, which lets the reveal test count how many lines are
            // showing at a given moment.
            if (!g->activeSelf()) continue;
            if (auto* s1 = g->GetComponent<Item_GameComplete_Step1>()) out.push_back(s1->m_UTxMP_Des->text());
            if (auto* s = g->GetComponent<Item_GameComplete_Step>())
                out.push_back(s->m_UTxMP_HiddenWord3->gameObject()->activeSelf() ? s->m_UTxMP_HiddenWord3->text()
                                                                                   : s->m_UTxMP_Word2->text());
        }
        return out;
    }
    // A main-line level with the given number of hidden words, or -1.
    static int LevelWithHiddenWords(int n) {
        const int count = Qiv_Config::GetInstance()->m_Int_LevelCount;
        for (int i = 0; i < count; ++i) {
            auto level = Tool_Load::GetLevelData(i, E_UIType::Game);
            if (!level) continue;
            int total = 0;
            // Only words flagged as hidden count, and the total must equal n exactly. Asking for 0
            // therefore finds a level with no hidden words at all, and the lowest matching index
            // wins.
            for (const auto& [w, info] : level->m_Dict_WordsInfo) total += info.m_Bool_IsHideWords ? 1 : 0;
            if (total == n) return i;
        }
        return -1;
    }

    Qiv_Component_UI* ui = nullptr;
    UI_GameComplete* screen = nullptr;
    qiv::GameObject* owner = nullptr;
    FakeMenu menu;
    int shownHooks = 0;
};

TEST_F(GameComplete, LinesListHiddenWordsFirstNewestOnTopAfterTheTally) {
    // The levels are searched for by their hidden-word count, so the test keeps working when the
    // shipped levels are reordered, as long as one with 0 and one with 3 remain.
    const int none = LevelWithHiddenWords(0), three = LevelWithHiddenWords(3);
    ASSERT_GE(none, 0);
    ASSERT_GE(three, 0);
    struct Case {
        int level, found;
        std::string tally;
    };
    // The tally has three looks: no colour when the level has nothing to find, one colour while
    // words are missing and another once the count is full.
    const Case cases[] = {
        {none, 0, "Hidden words found: 0/0"},
        {three, 1, "Hidden words found: <color=#D02A1C>1/3"},
        {three, 3, "Hidden words found: <color=#1c9812>3/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tally);
        // The reference leads into the saved data, so assign replaces the level's found list in
        // place. Repeating "W" is enough because the tally needs just the length: one entry
        // against three hidden words gives 1/3.
        auto& found = Qiv_LocalData::GetInstance().GetLevelHideWords(c.level);
        found.assign(static_cast<std::size_t>(c.found), "W");
        // The records go in as played: card, OLD, card, LOD. The expected lines put the hidden
        // words first with the later LOD above OLD, then the card steps in their played order,
        // COLD before COOL.
        OpenNormal(c.level, {Card("HOT", E_PropType::Antonym, "COLD"), Hidden("OLD"),
                             Card("COLD", E_PropType::Synonym, "COOL"), Hidden("LOD")},
                   false);
        UntilShown();
        h->Run(1.0f);
        EXPECT_EQ(LineTexts(), (std::vector<std::string>{c.tally, "Hidden Word:  <color=#47719B>LOD</color>",
                                                         "Hidden Word:  <color=#47719B>OLD</color>", "COLD",
                                                         "COOL"}));
        // Level indexes start at 0 while the label counts from 1, so index 0 reads "level 1".
        EXPECT_EQ(screen->m_UTxMP_LevelIndex->text(), "level " + std::to_string(c.level + 1));
        h->Manager().OpenRootUI(E_UIType::Main);
        h->Run(1.0f);
    }
}

TEST_F(GameComplete, ButtonsWaitForTheRevealAndTheClip) {
    // The clip length comes from the shipped animator, so the timings below follow the asset. A
    // length of 0 would mean the clip was not found and would make the mask checks meaningless.
    const float clip = Tool::GetLengthByName(screen->m_Animator_My.get(), "GameComplete_In2");
    ASSERT_GT(clip, 0);
    struct Case {
        int records;
        bool pack;
        float usable;      // seconds after the shown hook
        float ninthLine;   // when the ninth record's line shows, or 0
    };
    // The buttons free up at the same time for 4 and 9 records, so the ninth line may still be
    // waiting when the closing clip starts. On the map that line comes 0.2 s later than in a pack,
    // because the tally takes a place ahead of it.
    const Case cases[] = {{0, false, 0.5f, 0}, {4, false, 1.3f, 0}, {9, false, 1.3f, 1.8f}, {9, true, 1.3f, 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + (c.pack ? " pack" : " map"));
        Records records;
        for (int i = 0; i < c.records; ++i) records.push_back(Card("A", E_PropType::Synonym, "B" + std::to_string(i)));
        if (c.pack)
            OpenPack(0, 0, records, false);
        else
            OpenNormal(0, records, false);
        UntilShown();
        // The map form has the tally on top of the records and a pack has none: nine records give
        // 10 lines on the map and 9 in a pack.
        const int lines = c.records + (c.pack ? 0 : 1);
        if (c.ninthLine > 0) {
            // The three runs stop 0.05 s before the ninth line, 0.05 s after it and 0.05 s before
            // the mask lifts. For the map case the last span is 1.3 + clip - 1.8 - 0.1, so the
            // clip has to be longer than 0.6 s.
            h->Run(c.ninthLine - 0.05f);
            EXPECT_EQ(static_cast<int>(LineTexts().size()), lines - 1);
            h->Run(0.1f);
            EXPECT_EQ(static_cast<int>(LineTexts().size()), lines);
            h->Run(c.usable + clip - c.ninthLine - 0.1f);
        } else {
            h->Run(c.usable + clip - 0.05f);
        }
        // The mask is checked 0.05 s before the expected end and 0.1 s after it, which pins the
        // moment without depending on an exact frame.
        EXPECT_TRUE(AnimationMask());
        h->Run(0.15f);
        EXPECT_FALSE(AnimationMask());
        h->Manager().OpenRootUI(E_UIType::Main);
        h->Run(1.0f);
    }
}

TEST_F(GameComplete, RatingInterstitialAndResourceReport) {
    struct Case {
        std::string name;
        int level, saved;
        bool isNew, pack;
        bool rate, report;
    };
    // The saved level is already the one after the win: winning index 6 for the first time leaves
    // 7. The replay rows keep the level and drop the new flag, and the pack row repeats the
    // numbers of index 9 to show that they do not count there.
    const Case cases[] = {
        {"first win of index 6", 6, 7, true, false, true, false},
        {"replay of index 6", 6, 7, false, false, false, false},
        {"first win of index 9", 9, 10, true, false, false, true},
        {"replay of index 9", 9, 12, false, false, false, false},
        {"pack level", 9, 10, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qiv_LocalData::GetInstance().m_Int_CurLevel = c.saved;
        // The host calls are cleared and the log capture starts before the screen opens, so calls
        // and messages from earlier cases can't satisfy the checks.
        host->ClearCalls();
        qiv::LogCapture log;
        if (c.pack)
            OpenPack(0, c.level, {}, c.isNew);
        else
            OpenNormal(c.level, {}, c.isNew);
        UntilShown();
        h->Run(2.5f);
        EXPECT_EQ(host->Called(QivCode::OP_RATE_IN_GAME), c.rate);
        // In these cases the interstitial placement is logged exactly when the rating request is
        // not made, so one win never brings both.
        EXPECT_EQ(log.Contains("placement on_lvCompleted:"), !c.rate);
        auto reports = Events("resReport");
        EXPECT_EQ(!reports.empty(), c.report);
        h->Manager().OpenRootUI(E_UIType::Main);
        h->Run(1.0f);
    }
}

TEST_F(GameComplete, ContinueLeadsOnByLevelAndWayIn) {
    struct Case {
        std::string name;
        std::vector<E_UIType> below;  // opened before the level screen, bottom first
        int saved;
        bool isNew, pack, unlockWaiting;
        // The chain reads from the top screen down, the reverse of the list of screens opened:
        // "Game<Main" means Game above Main.
        std::string chain, log, mapCalls;
        bool unlockAfter, menuMusic;
    };
    // The map cases win the level at saved - 1. Saved 4 goes straight on to the next game after
    // refreshing the map, while saved 5 returns to the menu with the unlock flag raised. A replay
    // goes back to the level list unless an unlock is waiting, and a pack win goes back to the
    // pack's page.
    const Case cases[] = {
        {"early level from the menu", {E_UIType::Main}, 4, true, false, false, "Game<Main", "Game[enum 0]",
         "UpdateCurLevel UpdateUI ", false, false},
        {"first win of index 4", {E_UIType::Main}, 5, true, false, false, "Main", "", "", true, true},
        {"replay from the level list", {E_UIType::Main, E_UIType::LevelList}, 9, false, false, false,
         "LevelList<Main", "", "", false, true},
        {"replay with an unlock waiting", {E_UIType::Main, E_UIType::LevelList}, 9, false, false, true, "Main", "",
         "", true, true},
        {"pack level", {E_UIType::Main, E_UIType::LevelBagDetails}, 9, true, true, false, "LevelBagDetails<Main",
         "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qiv_LocalData::GetInstance().m_Int_CurLevel = c.saved;
        // The fake outlives the loop, so its recorded calls and its unlock flag are reset before
        // the case sets its own flag.
        menu.map = {};
        menu.map.m_Bool_IsUnlockNewLevel = c.unlockWaiting;
        Qiv_Manager_Sound::GetInstance()->PlayBGaudio("BGM_Play");  // the level's music
        h->Manager().OpenRootUI(c.below.front());
        for (std::size_t i = 1; i < c.below.size(); ++i) h->Manager().OpenUI(c.below[i], E_UIKinds::UI);
        h->Manager().OpenUI(E_UIType::Game, E_UIKinds::UI);
        if (c.pack)
            OpenPack(0, 2, {}, c.isNew);
        else
            OpenNormal(c.saved - 1, {}, c.isNew);
        h->Run(3.0f);
        // Drops what opening the screens has logged, so the text read after Continue holds only
        // what Continue caused.
        h->TakeLog();
        qiv::LogCapture log;
        screen->OnClick_Continue();
        h->Run(1.0f);
        EXPECT_EQ(h->Chain(), c.chain);
        const std::string readied = h->TakeLog();
        if (c.log.empty()) {
            EXPECT_EQ(readied.find("Game["), std::string::npos) << readied;
        } else {
            EXPECT_NE(readied.find(c.log), std::string::npos) << readied;
        }
        EXPECT_EQ(menu.map.calls, c.mapCalls);
        EXPECT_EQ(menu.map.m_Bool_IsUnlockNewLevel, c.unlockAfter);
        EXPECT_EQ(readied.find("sound:BGM_Menu") != std::string::npos, c.menuMusic) << readied;
        EXPECT_TRUE(log.Contains("placement on_lvCompletedOff:"));
        h->Manager().Clear();
        h->Run(1.0f);
    }
}

TEST_F(GameComplete, LikeUnlikeAndTheirReport) {
    struct Case {
        std::vector<std::string> taps;
        int state;
        std::string node;  // sent when the screen closes, or empty
    };
    // A second tap on the same button takes the choice back to -1, while a tap on the other one
    // switches directly. The node sent is the final state as text, and -1 sends nothing.
    const Case cases[] = {
        {{"like"}, 1, "1"},
        {{"like", "like"}, -1, ""},
        {{"unlike"}, 0, "0"},
        {{"unlike", "unlike"}, -1, ""},
        {{"like", "unlike"}, 0, "0"},
        {{"unlike", "like"}, 1, "1"},
    };
    for (const Case& c : cases) {
        std::string name;
        for (auto& t : c.taps) name += t + " ";
        SCOPED_TRACE(name);
        OpenNormal(2, {}, false);
        UntilShown();
        // The buttons stay blocked until the reveal and its clip are over, so taps sent earlier
        // would not get through.
        h->Run(2.0f);
        host->ClearCalls();
        for (const std::string& t : c.taps) {
            ASSERT_TRUE(h->Tap("Canvas_GameComplete(Clone)/Content/Like/" +
                               std::string(t == "like" ? "UBtn_Like" : "UBtn_UnLike")));
            h->Frames(2);
            h->Run(1.0f);  // the like animation ends
        }
        EXPECT_EQ(screen->m_Int_LikeState, c.state);
        EXPECT_EQ(screen->m_UGObj_SelectLike->activeSelf(), c.state == 1);
        EXPECT_EQ(screen->m_UGObj_Unlike->activeSelf(), c.state == 0);
        h->Manager().OpenRootUI(E_UIType::Main);
        h->Run(1.0f);
        // The report goes out on closing, so it is read after the return to Main. Like followed by
        // unlike gives a single event with "0", not one for each tap.
        auto likes = Events("likeLevel");
        ASSERT_EQ(likes.size(), c.node.empty() ? 0u : 1u);
        if (!c.node.empty()) {
            EXPECT_EQ(likes[0].value("node", ""), c.node);
        }
    }
}

TEST_F(GameComplete, MailTitleNamesTheLevel) {
    struct Case {
        bool pack;
        std::string title;
    };
    // Both titles count from 1: level index 6 becomes "Level7", and index 2 within the pack ends
    // in "x3".
    for (const Case& c : {Case{false, "Level7"}, Case{true, "winter-levelx3"}}) {
        SCOPED_TRACE(c.title);
        if (c.pack)
            OpenPack(4, 2, {}, false);
        else
            OpenNormal(6, {}, false);
        host->ClearCalls();
        screen->OnClick_Email();
        auto texts = host->TextsOf(QivCode::OP_MAIL);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(qiv::Json::parse(texts[0]).value("title", ""), c.title);
        h->Manager().OpenRootUI(E_UIType::Main);
        h->Run(1.0f);
    }
}

}  // namespace
