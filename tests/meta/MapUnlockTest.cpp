// The unlock after a win, started from the real return: the level-complete screen's continue into the main
// menu, with the menu in the chain (opened before the level) and not; run in simulated time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "game/GameCardOperationRecord.h"
#include "game/UI_GameComplete.h"
#include "support/MapHarness.h"

using namespace qiv;
using namespace qiv::test;
using Icon = MapLevelResIconType;
using E_Type = Item_Map_Level::E_Type;
using Spec = MapHarness::Spec;

namespace {

bool InputHeld() {
    return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Canvas_Mask::E_MaskType::Animation);
}

// A win of level `won` as the level screens leave it: the record advanced, then the level-complete screen's
// continue.
struct UnlockRun {
    MapHarness m;
    UI_GameComplete* complete = nullptr;
    double t0 = 0;

    UnlockRun(Qiv_LocalData record, std::vector<int> chapters, const MapHarness::Specs& specs,
              const MapHarness::Sdk& sdk = {})
        : m(record, chapters, specs, &sdk) {
        Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
        Qiv_Component_UI* ui = m.h.Mount(E_UIType::GameComplete);
        complete = ui ? ui->gameObject()->GetComponent<UI_GameComplete>() : nullptr;
    }
    // Plays level `won` from the menu (in the chain) or from a level opened as root, wins it with the record
    // then at `keysAfter`, and continues; the clock of the run starts there.
    void Win(int won, int keysAfter, bool menuInChain, int reserveBonus = 0) {
        Qiv_Manager_UI& ui = m.h.Manager();
        if (menuInChain) {
            m.Open();
            ui.OpenUI(E_UIType::Game, E_UIKinds::UI);
        } else {
            ui.OpenRootUI(E_UIType::Game);
        }
        m.h.Run(0.5f);
        Qiv_LocalData& data = m.h.Data();
        data.m_Int_CurLevel = won + 1;
        data.m_Int_MapLevelKeyCount = keysAfter;
        data.coinsReserveCount += reserveBonus;
        if (reserveBonus > 0) m.map->m_Int_AddCoinsReserve = reserveBonus;
        ui.RetryOpenUI(E_UIType::GameComplete, E_UIKinds::UI,
                       {GameEntrance::Normal, GameModel::Words, won,
                        Value(std::make_shared<std::vector<GameCardOperationRecord>>()), 'E', true});
        m.h.Run(3.0f);
        m.h.TakeLog();
        ASSERT_NE(complete, nullptr);
        complete->OnClick_Continue();
        t0 = Time::timeExact();
    }
    double Now() const { return Time::timeExact() - t0; }
    // Runs until the condition holds (or max seconds); the run's time then.
    double Until(const std::function<bool()>& done, double max = 12) {
        while (!done() && Now() < max) m.h.Frames(1);
        return Now();
    }
    void RunTo(double t) {
        while (Now() < t) m.h.Frames(1);
    }
    Item_Map_Level* Node(int i) { return m.map->GetLevelBaseScript(i); }
};

// The time an effect clip was first heard in the log since the last take, else -1.
struct SoundWatch {
    UnlockRun& run;
    std::string clip;
    double at = -1;
    void Poll() {
        if (at >= 0) return;
        if (run.m.h.TakeLog().find("sound:" + clip) != std::string::npos) at = run.Now();
    }
};

}  // namespace

TEST(MapUnlock, NoKeyNoCardSelectsTheNextLevelAndGivesInputBackAt2_3) {
    for (bool inChain : {true, false}) {
        SCOPED_TRACE(inChain ? "menu in the chain" : "menu opened by the return");
        UnlockRun r(MapHarness::Record(5), {30}, {});
        r.Win(5, 0, inChain);
        SubUI_Main_MapLevel* map = r.m.map;
        ASSERT_TRUE(InputHeld());
        ASSERT_NE(r.Node(6), nullptr);
        EXPECT_EQ(r.Node(5)->GetEType(), E_Type::Unlock);
        EXPECT_EQ(r.Node(6)->GetEType(), E_Type::Lock);
        EXPECT_EQ(map->m_UTxMP_CurLevel->text(), "LEVEL 6");  // the map as before the win
        r.RunTo(0.45);
        EXPECT_EQ(r.Node(6)->GetEType(), E_Type::Lock);
        r.RunTo(0.55);
        EXPECT_EQ(r.Node(6)->GetEType(), E_Type::Select);
        r.RunTo(1.65);
        EXPECT_EQ(map->m_UTxMP_CurLevel->text(), "LEVEL 6");
        r.RunTo(1.75);
        EXPECT_EQ(map->m_UTxMP_CurLevel->text(), "LEVEL 7");
        EXPECT_TRUE(InputHeld());
        EXPECT_NEAR(r.Until([] { return !InputHeld(); }), 2.3, 0.05);
        EXPECT_EQ(map->m_Int_CurLevel, 6);
        EXPECT_EQ(r.Node(5)->GetEType(), E_Type::Unlock);
        EXPECT_EQ(r.Node(6)->GetEType(), E_Type::Select);
        EXPECT_EQ(map->m_UTxMP_KeyCount->text(), "0/3");
        EXPECT_TRUE(map->m_UGObj_SelectLevelEffect->activeSelf());
        // The start button now plays the new level.
        r.m.h.TakeLog();
        Input::Tap(map->m_UGObj_StartBtn.get());
        r.m.h.Frames(2);
        EXPECT_NE(r.m.h.TakeLog().find("Game[enum 0,int 6]"), std::string::npos);
    }
}

TEST(MapUnlock, ACardOnTheNextLevelFliesIntoTheStartPanel) {
    UnlockRun r(MapHarness::Record(5), {30}, [](int i) { return Spec{0, i == 6 ? Icon::Antonym : Icon::Normal}; });
    r.Win(5, 0, true);
    ASSERT_NE(r.Node(6), nullptr);
    GameObject* card = r.Node(6)->m_UGObj_Res.get();
    ASSERT_NE(card, nullptr);
    WeakRef<GameObject> cardRef(card);
    r.RunTo(2.2);
    EXPECT_EQ(card->parent(), r.m.map->m_Animator_StartGamePanel->gameObject());  // on its way into the panel
    EXPECT_NEAR(r.Until([] { return !InputHeld(); }), 3.6, 0.05);
    EXPECT_EQ(r.Node(6)->m_E_MapLevelResIconType, Icon::Normal);
    EXPECT_EQ(r.Node(6)->m_UGObj_Res.get(), nullptr);
    // The frame manager's timer destroys the card 3 s later, whatever the page does meanwhile.
    r.RunTo(2.9 + 0.1 + 3.1);
    EXPECT_EQ(cardRef.get(), nullptr);
}

TEST(MapUnlock, AKeyFliesToTheLockInTimeByTheScroll) {
    struct Case {
        int won;
        std::vector<int> chapters;
        double flight;  // T, from the map's scroll when the unlock starts
    };
    // Level 7 of a 10-level chapter centres at about 300 units below the top end: T = 0.8 s; level 18 of a
    // 30-level one at about 2970: T = 1.49 s.
    for (const Case& c : {Case{6, {10, 20}, 0.8}, Case{17, {30}, 1.49}}) {
        SCOPED_TRACE(c.won);
        UnlockRun r(MapHarness::Record(c.won, 0), c.chapters,
                    [&](int i) { return Spec{0, i == c.won ? Icon::Key : Icon::Normal}; });
        r.Win(c.won, 1, true);
        SubUI_Main_MapLevel* map = r.m.map;
        const double t = std::max(std::fabs(map->ContentY()) / 2000.0, 0.8);
        EXPECT_NEAR(t, c.flight, 0.01);
        EXPECT_TRUE(map->m_Bool_PlayGetKeyAnimation);
        EXPECT_EQ(map->GetLevelBaseScript(c.won)->m_UGObj_Res.get(), nullptr);  // the key left its node
        SoundWatch keyIn{r, "KeyIn"};
        while (keyIn.at < 0 && r.Now() < 6) {
            r.m.h.Frames(1);
            keyIn.Poll();
        }
        EXPECT_NEAR(keyIn.at, 1.35 + t, 0.05);
        EXPECT_NEAR(map->ContentY(), 0, 1);  // the map is at its top end, the lock in view
        r.RunTo(1.6 + t);
        EXPECT_EQ(map->m_UTxMP_KeyCount->text(), "1/3");
        EXPECT_NEAR(r.Until([] { return !InputHeld(); }), 1.95 + 2 * t + 2.3, 0.1);
        EXPECT_FALSE(map->m_Bool_PlayGetKeyAnimation);
        EXPECT_EQ(map->m_Int_CurLevel, c.won + 1);
        EXPECT_EQ(r.Node(c.won + 1)->GetEType(), E_Type::Select);
    }
}

TEST(MapUnlock, TheChaptersLastKeyOpensTheNextChapter) {
    UnlockRun r(MapHarness::Record(9, 2), {10, 20, 30}, [](int i) { return Spec{0, i % 5 == 4 ? Icon::Key : Icon::Normal}; });
    r.Win(9, 0, true);  // the win reset the count: the chapter opens
    SubUI_Main_MapLevel* map = r.m.map;
    const float h0 = map->ContentHeight();
    ASSERT_EQ(map->m_List_LevelItemPos.size(), 10u);
    double t = std::max(std::fabs(map->ContentY()) / 2000.0, 0.8);
    r.RunTo(1.6 + t);
    EXPECT_EQ(map->m_UTxMP_KeyCount->text(), "3/3");
    r.RunTo(1.95 + t + 1.0 + 1.05);  // the cloud has lifted
    EXPECT_EQ(map->m_UTxMP_KeyCount->text(), "0/3");
    r.RunTo(1.95 + t + 1.8 + 0.02);  // just after the rebuild
    EXPECT_EQ(map->m_List_LevelItemPos.size(), 20u);
    const float h1 = map->ContentHeight();
    EXPECT_GT(h1, h0);
    EXPECT_NEAR(map->ContentY(), h1 - h0, 10);  // the same part of the map, the lock's, in view
    EXPECT_NEAR(r.Until([] { return !InputHeld(); }), 1.95 + t + 1.8 + 2 * t + 2.3, 1.0);
    EXPECT_EQ(map->m_Int_CurLevel, 10);
    EXPECT_EQ(r.Node(9)->GetEType(), E_Type::Unlock);
    EXPECT_EQ(r.Node(10)->GetEType(), E_Type::Select);
    EXPECT_TRUE(r.Node(10)->gameObject()->activeSelf());
    EXPECT_EQ(map->m_UTxMP_CurLevel->text(), "LEVEL 11");
    EXPECT_EQ(map->m_UTxMP_KeyCount->text(), "0/3");
}

TEST(MapUnlock, SuperHardToNormalChangesTheStartPanel) {
    UnlockRun r(MapHarness::Record(5), {30}, [](int i) { return Spec{i == 5 ? 2 : 0}; });
    r.Win(5, 0, true);
    EXPECT_TRUE(r.m.map->m_UGObj_HardStartBtn->activeSelf());
    r.RunTo(1.6);
    EXPECT_TRUE(r.m.map->m_Animator_StartGamePanel->IsCurrentState("StartGamePanelHardToNormal"));
    r.Until([] { return !InputHeld(); });
    EXPECT_TRUE(r.m.map->m_UGObj_StartBtn->activeSelf());
    EXPECT_FALSE(r.m.map->m_UGObj_HardStartBtn->activeSelf());
}

TEST(MapUnlock, AtTheEndThePrizeTheOfferAndTheLessonQueue) {
    struct Case {
        int won;
        std::string opened, queued;
    };
    // On a new day at level index 9 the daily prize opens and the map offer waits; at index 5 the map offer
    // opens and the events-page lesson waits (the queue lists the open one first).
    const Case cases[] = {{8, "DailyReward", "DailyReward StarterBundle"}, {4, "StarterBundle", "StarterBundle GameGuide"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        UnlockRun r(MapHarness::Record(c.won), {30}, {}, MapHarness::Sdk{{{"pop_map", "{pro_starter=1}"}}});
        r.Win(c.won, 0, false);
        r.RunTo(2.2);
        EXPECT_EQ(r.m.h.TakeLog().find(c.opened + "["), std::string::npos);
        r.Until([] { return !InputHeld(); });
        r.m.h.Frames(2);
        EXPECT_NE(r.m.h.TakeLog().find(c.opened + "["), std::string::npos);
        std::string queue;
        for (auto& q : r.m.h.Manager().m_List_CachePopup) queue += (queue.empty() ? "" : " ") + Qiv_UIHelper::GetName(q.e_UIType);
        EXPECT_EQ(queue, c.queued);
    }
}

TEST(MapUnlock, ANextLevelWithoutANodeEndsAtOnce) {
    // The chapter's last level carries no key: the map still ends there, the next level has no node.
    UnlockRun r(MapHarness::Record(9, 1), {10, 20}, {});
    r.Win(9, 1, true);
    SubUI_Main_MapLevel* map = r.m.map;
    EXPECT_EQ(map->GetLevelBaseScript(10), nullptr);
    r.m.h.Frames(2);
    EXPECT_FALSE(InputHeld());
    EXPECT_EQ(map->m_Int_CurLevel, 10);
    EXPECT_FALSE(map->m_Bool_PlayGetKeyAnimation);
    EXPECT_EQ(map->m_UTxMP_CurLevel->text(), "LEVEL 11");
    r.m.h.TakeLog();
    Input::Tap(map->m_UGObj_StartBtn.get());
    r.m.h.Frames(2);
    EXPECT_NE(r.m.h.TakeLog().find("Game[enum 0,int 10]"), std::string::npos);
}

TEST(MapUnlock, CoinsForTheReserveFlyBeforeTheUnlock) {
    struct Case {
        const char* name;
        int bonus;
        bool flight;
    };
    for (const Case& c : {Case{"coins added", 30, true}, Case{"none added", 0, false}}) {
        SCOPED_TRACE(c.name);
        UnlockRun r(MapHarness::Record(7), {30}, {}, MapHarness::Sdk{{{"ps_piggy", "{piggy_bank=1}"}}});
        r.Win(7, 0, true, c.bonus);
        ASSERT_TRUE(r.m.map->uBtn_CoinsReserve->gameObject()->activeSelf());
        EXPECT_EQ(r.m.map->m_Int_AddCoinsReserve, 0);
        SoundWatch unlock{r, "LevelUnlock"};
        while (unlock.at < 0 && r.Now() < 6) {
            r.m.h.Frames(1);
            unlock.Poll();
        }
        if (c.flight) {
            EXPECT_GT(unlock.at, 0.3);
        } else {
            EXPECT_LT(unlock.at, 0.1);
        }
        r.Until([] { return !InputHeld(); });
        EXPECT_FALSE(InputHeld());
        EXPECT_EQ(r.m.map->m_Int_CurLevel, 8);
    }
}
