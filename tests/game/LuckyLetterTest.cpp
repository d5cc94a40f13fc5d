// The lucky-letter card on the level screen and the introduction of new cards, on shipped levels with an
// injected pointer and the engine clock advanced.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "game/Item_Game_Step.h"
#include "game/UI_Game.h"
#include "support/ScreenHarness.h"

using qiv::GameObject;
using qiv::Vec2;
using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using State = UI_Game::E_GameState;

namespace {

constexpr float kFrame = 1.0f / 60;

int IndexOf(int chapter, int level) {
    const auto& list = Qiv_Config::GetInstance()->m_List_LevelInfo;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].m_Int_ChapterIndex == chapter && list[i].m_Int_LevelIndex == level) return static_cast<int>(i);
    return -1;
}

class LuckyScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        h = std::make_unique<qiv::test::ScreenHarness>();
        host = qiv::ScriptedHost::Install();
        clock = qiv::FakeDeviceClock::Install();
        Qiv_Component_UI* ui = h->Mount(E_UIType::Game);
        ASSERT_NE(ui, nullptr);
        h->Mount(E_UIType::GemChangeLuckyLetter, E_UIType::Pause);
        game = ui->gameObject()->GetComponent<UI_Game>();
        ASSERT_NE(game, nullptr);
        Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
        Qiv_LocalData::GetInstance() = Qiv_LocalData();
    }
    void TearDown() override {
        h.reset();
        qiv::DeviceClock::Reset();
    }
    static Qiv_LocalData& Data() { return Qiv_LocalData::GetInstance(); }
    static void SetLuckyCards(int n) { Data().m_List_ResCount[static_cast<std::size_t>(E_ResType::LuckyCard)] = n; }
    static void AllCardsSeen() {
        for (int t = 0; t < static_cast<int>(E_PropType::End); ++t) Data().SetIsGuideNewCard(t, true);
    }

    void Open(int index) {
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, index});
    }
    void Play(int index) {
        Open(index);
        for (int i = 0; i < 900 && game->m_E_GameState != State::Normal; ++i) h->Frames(1);
        ASSERT_EQ(game->m_E_GameState, State::Normal);
        if (h->Manager().GetTopInUIType() == E_UIType::GameTargetTip) h->Manager().CloseTopInUI();
        h->Settle();
    }
    void Type(const std::string& word) {
        for (char c : word) {
            Item_Game_WordButton* button = nullptr;
            for (auto& b : game->m_List_WordButton)
                if (b && b->GetLetter() == c && b->GetState() == Item_Game_WordButton::E_State::Normal &&
                    b->gameObject()->activeInHierarchy()) {
                    button = b.get();
                    break;
                }
            ASSERT_NE(button, nullptr) << c << " of " << word;
            for (int i = 0; i < 30 && !OnTop(button->gameObject()); ++i) h->Frames(1);
            ASSERT_TRUE(qiv::Input::Tap(button->gameObject()));
            h->Frames(2);
        }
        ASSERT_EQ(game->m_Str_InputWords, word);
        RunFor(0.5f);
    }
    static bool OnTop(GameObject* g) {
        std::vector<qiv::RaycastResult> hits;
        qiv::UISystem::Get().RaycastAll(qiv::Input::CenterOf(g), hits);
        for (GameObject* o = hits.empty() ? nullptr : hits.front().gameObject; o; o = o->parent())
            if (o == g) return true;
        return false;
    }
    void RunFor(float s) { qiv::Engine::Instance().RunFor(s); }
    template <class F>
    float Until(F done, float limit = 6) {
        float t = 0;
        while (!done()) {
            if (t > limit) return -1;
            h->Frames(1);
            t += kFrame;
        }
        return t;
    }
    Item_Game_PropBtn* Card(E_PropType type) {
        for (auto& c : game->m_List_PropBtn)
            if (c && c->GetPropType() == type) return c.get();
        return nullptr;
    }
    std::string Row() const {
        std::string out;
        for (int i = 0; i < game->m_Script_InputWords->Count(); ++i)
            if (Item_Game_WordButton* b = game->m_Script_InputWords->At(i)) out += b->GetLetter();
        return out;
    }
    std::string Board() const {
        std::string out;
        for (auto& b : game->m_List_WordButton)
            if (b && b->gameObject()->activeSelf()) out += b->GetLetter();
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string Collected() const {
        std::string out;
        for (bool c : game->m_Array_IsComplete) out += c ? '1' : '0';
        return out;
    }
    Vec2 RowPoint(float x) const { return game->m_Script_InputWords->transform().LocalToScreen({x, 0}); }
    void DragTo(Item_Game_PropBtn* card, Vec2 to) {
        Vec2 at = qiv::Input::CenterOf(card->m_UImg_PropBtn->gameObject());
        qiv::Input::PointerDown(at);
        h->Frames(2);
        const Vec2 from = at;
        for (int i = 1; i <= 30; ++i) {
            qiv::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / 30));
            h->Frames(1);
        }
        Hover(to);
    }
    void Hover(Vec2 to) {
        for (int i = 0; i < 20; ++i) {
            qiv::Input::PointerMove(to + Vec2{static_cast<float>(i % 2), 0});
            h->Frames(1);
        }
    }
    void Drop(Vec2 at) {
        qiv::Input::PointerUp(at);
        h->Frames(1);
    }
    bool Played(const std::string& clip) const {
        for (const std::string& line : qiv::test::HookLog())
            if (line == "sound:" + clip) return true;
        return false;
    }
    std::string Banner() const {
        qiv::Animator* banner = Qiv_FrameManager::GetInstance()->m_Animator_TopBanner.get();
        if (!banner || !banner->gameObject()->activeSelf()) return "";
        GameObject* tips = banner->gameObject()->Find("Img_gam/Text_tips");
        return tips ? tips->GetComponent<qiv::Text>()->text() : "";
    }
    // The lucky card's badge: its count, or "" while hidden.
    std::string Badge(Item_Game_PropBtn* lucky) const {
        if (!lucky->m_UGObj_RedPoint->activeSelf()) return "";
        return lucky->m_UTxMP_PropCount->text();
    }

    std::shared_ptr<qiv::ScriptedHost> host;
    std::shared_ptr<qiv::FakeDeviceClock> clock;
    std::unique_ptr<qiv::test::ScreenHarness> h;
    UI_Game* game = nullptr;
};

using LuckyLetter = LuckyScreen;

}  // namespace

TEST_F(LuckyLetter, TheDroppedCardAppendsTheStoredLetterAndTheWordIsPlayedOn) {
    AllCardsSeen();
    Data().m_Char_LuckyLetter = u'E';
    SetLuckyCards(3);
    Play(6);
    ASSERT_EQ(game->m_CurLevelData->m_Str_Word, "CLEAN");
    EXPECT_EQ(Board(), "ADINRTY");
    Item_Game_PropBtn* lucky = Card(E_PropType::LuckyLetter);
    ASSERT_NE(lucky, nullptr);
    ASSERT_EQ(lucky, game->m_List_PropBtn.front().get());
    EXPECT_EQ(lucky->m_UImg_Icon->sprite(), "LuckyLetterIcon/Lucky-Letter_E");
    EXPECT_EQ(Badge(lucky), "3");
    Type("TIN");
    EXPECT_EQ(Collected(), "00001");

    // Over the row the stored letter shows at its end, highlighted; leaving the range takes it away.
    DragTo(lucky, RowPoint(0));
    ASSERT_TRUE(game->IsOverUseRange());
    EXPECT_EQ(Row(), "TINE");
    Item_Game_WordButton* shown = game->m_Script_InputWords->At(3);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(game->m_Script_InputWords->m_Script_TmpWordButton.get(), shown);
    const Vec2 outside = qiv::Input::CenterOf(game->m_UObj_GamePropButtonPanel.get()) + Vec2{0, 120};
    Hover(outside);
    EXPECT_FALSE(game->IsOverUseRange());
    EXPECT_EQ(Row(), "TIN");
    Hover(RowPoint(0));
    ASSERT_TRUE(game->IsOverUseRange());
    EXPECT_EQ(Row(), "TINE");

    // The drop spends one card at once; the grass grows, then the letter belongs to the word.
    qiv::test::HookLog().clear();
    Drop(RowPoint(0));
    EXPECT_EQ(Data().GetResCount(E_ResType::LuckyCard), 2);
    EXPECT_EQ(game->m_E_GameState, State::Animation);
    ASSERT_GE(Until([&] { return game->m_USkeGra_LucyLetter->gameObject()->activeSelf(); }), 0);
    auto entry = game->m_USkeGra_LucyLetter->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "grassGrow");
    EXPECT_TRUE(Played("LuckyCardUse"));
    EXPECT_EQ(Row(), "TINE") << "the shown letter stays through the dispatch";
    const float grown = Until([&] { return game->m_Str_InputWords != "TIN"; });
    EXPECT_NEAR(grown, entry->animationEnd(), 0.05f);
    EXPECT_EQ(game->m_Str_InputWords, "TINE");
    EXPECT_FALSE(game->m_USkeGra_LucyLetter->gameObject()->activeSelf());
    EXPECT_EQ(game->m_Script_InputWords->m_Script_TmpWordButton.get(), nullptr);
    EXPECT_FALSE(shown->m_Bool_IsResident) << "a card-made letter";
    ASSERT_FALSE(game->m_List_OperationRecord.empty());
    const GameCardOperationRecord& r = game->m_List_OperationRecord.back();
    EXPECT_EQ(r.m_Str_InputText, "");
    EXPECT_EQ(r.m_E_ProType, E_PropType::LuckyLetter);
    EXPECT_EQ(r.m_Str_GainText, "E");
    GameObject* row = game->m_Script_RecordBox->m_List_Step.back().get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetComponent<Item_Game_Step>()->m_UGObj_Lucky->activeSelf()) << "the step shows the lucky mark";
    EXPECT_EQ(game->m_E_GameState, State::Animation);
    EXPECT_NEAR(Until([&] { return game->m_E_GameState == State::Normal; }), 0.4f, 0.03f);
    EXPECT_EQ(Card(E_PropType::Antonym)->GetState(), Item_Game_PropBtn::E_State::NoClick);
    // Submitted 0.2 s into play: E is collected.
    EXPECT_NEAR(Until([&] { return game->m_Array_IsComplete[2]; }), 0.2f, 0.04f);
    EXPECT_EQ(Collected(), "00101");
    RunFor(2.5f);
    EXPECT_TRUE(lucky->m_UImg_PropBtn->gameObject()->activeSelf()) << "the card is back";
    EXPECT_EQ(Row(), "TINE");
}

TEST_F(LuckyLetter, TheStoredLetterChoosesTheLevelsVariant) {
    struct Case {
        char16_t letter;
        std::string word;
    };
    for (const Case& c : std::vector<Case>{{u'E', "CLEAN"}, {u'O', "LOUD"}, {u'B', "LIGHT"}}) {
        SCOPED_TRACE(c.word);
        Data() = Qiv_LocalData();
        AllCardsSeen();
        Data().m_Char_LuckyLetter = c.letter;
        Play(6);
        EXPECT_EQ(game->m_CurLevelData->m_Str_Word, c.word);
    }
}

TEST_F(LuckyLetter, AnEmptyRowTakesTheLetterAloneAndNoCardLeftOpensTheExchange) {
    AllCardsSeen();
    Data().m_Char_LuckyLetter = u'E';
    SetLuckyCards(1);
    Play(6);
    Item_Game_PropBtn* lucky = Card(E_PropType::LuckyLetter);
    ASSERT_NE(lucky, nullptr);
    EXPECT_EQ(Badge(lucky), "1");
    DragTo(lucky, RowPoint(0));
    EXPECT_EQ(Row(), "E");
    Drop(RowPoint(0));
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
    EXPECT_EQ(game->m_Str_InputWords, "E");
    EXPECT_EQ(Data().GetResCount(E_ResType::LuckyCard), 0);
    game->UpdateLuckyLetterCount();
    EXPECT_EQ(Badge(lucky), "") << "the last card spent hides the badge";
    RunFor(0.5f);
    ASSERT_TRUE(qiv::Input::Tap(game->m_Animator_Respell->gameObject()));
    RunFor(3.0f);
    ASSERT_EQ(game->m_Str_InputWords, "");

    // None left: refused, the exchange opens, and on an empty row the banner says why.
    DragTo(lucky, RowPoint(0));
    Drop(RowPoint(0));
    h->Frames(2);
    EXPECT_TRUE(h->Shown(E_UIType::GemChangeLuckyLetter));
    EXPECT_EQ(Banner(), "No letters here, there should be at least one letter.");
    EXPECT_EQ(Data().GetResCount(E_ResType::LuckyCard), 0);
    EXPECT_EQ(game->m_Str_InputWords, "");
    EXPECT_EQ(Row(), "");
    EXPECT_NEAR(Until([&] { return game->m_E_GameState == State::Normal; }), 0.2f, 0.05f);
}

TEST_F(LuckyLetter, TheIconFollowsTheLetterReceivedOnlyOnABarWithTheLuckyCard) {
    AllCardsSeen();
    Play(6);
    Item_Game_PropBtn* lucky = Card(E_PropType::LuckyLetter);
    ASSERT_NE(lucky, nullptr);
    game->m_Char_LuckyLetter = 'Q';
    game->UpdateLuckyLetterUI();
    EXPECT_EQ(lucky->m_UImg_Icon->sprite(), "LuckyLetterIcon/Lucky-Letter_Q");
    Play(IndexOf(1, 2));
    ASSERT_EQ(Card(E_PropType::LuckyLetter), nullptr);
    Item_Game_PropBtn* first = game->m_List_PropBtn.front().get();
    const std::string icon = first->m_UImg_Icon->sprite();
    game->UpdateLuckyLetterUI();
    EXPECT_EQ(first->m_UImg_Icon->sprite(), icon);
}

TEST_F(LuckyLetter, EachOpeningIntroducesTheFirstUnseenCardOfTheBar) {
    // 1-2 SCOLD on a new record: Synonym is tapped for the player, its tip carries the new-card mark.
    qiv::test::HookLog().clear();
    Open(IndexOf(1, 2));
    Item_Game_PropBtn* synonym = nullptr;
    ASSERT_GE(Until([&] {
        synonym = Card(E_PropType::Synonym);
        return synonym && synonym->GetSubState() == Item_Game_PropBtn::E_SubState::Select;
    }, 12), 0);
    EXPECT_EQ(game->m_Script_SelectPropBtn.get(), synonym);
    EXPECT_TRUE(Played("CardUse_01"));
    EXPECT_TRUE(Data().GetIsGuideNewCard(static_cast<int>(E_PropType::Synonym)));
    const float tapped = Until([&] { return synonym->m_UGObj_PropTip->activeSelf(); });
    EXPECT_NEAR(tapped, Item_Game_PropBtn::kMoveTime, 0.05f) << "the tip opens once the card has risen";
    EXPECT_TRUE(synonym->m_UGObj_NewCard->activeSelf());
    EXPECT_NE(game->m_E_GameState, State::Normal);
    EXPECT_NEAR(tapped + Until([&] { return game->m_E_GameState == State::Normal; }), 1.0f, 0.05f);
    EXPECT_TRUE(game->m_Bool_IsStartGame);

    // The second opening introduces nothing: play starts with the entry.
    Play(IndexOf(1, 2));
    EXPECT_EQ(game->m_Script_SelectPropBtn.get(), nullptr);

    // 3-1 MOUSE: Synonym was seen, so Combine (its first unseen card) comes at the first opening.
    Data() = Qiv_LocalData();
    Play(IndexOf(3, 1));
    ASSERT_NE(game->m_Script_SelectPropBtn.get(), nullptr);
    EXPECT_EQ(game->m_Script_SelectPropBtn->GetPropType(), E_PropType::Synonym);
    Play(IndexOf(3, 1));
    ASSERT_NE(game->m_Script_SelectPropBtn.get(), nullptr);
    EXPECT_EQ(game->m_Script_SelectPropBtn->GetPropType(), E_PropType::Combine);
    Play(IndexOf(3, 1));
    EXPECT_EQ(game->m_Script_SelectPropBtn.get(), nullptr);
}
