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
#include "engine/core/Json.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"
#include "game/Item_Game_Step.h"
#include "game/UI_Game.h"
#include "game/UI_LuckyLetter.h"
#include "sdk/QivInternalCode.h"
#include "support/LevelScreenHarness.h"

using qiv::GameObject;
using qiv::Vec2;
using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::IndexOf;
using State = UI_Game::E_GameState;

namespace {

// Drives the level screen and the letter chooser with taps, drags and stepped engine time, then
// checks the saved data, the card bar, the letter row and the logged sounds and events. Saved data
// is the shared state: letter, card count and seen-card flags are set before a level is opened,
// because the opening reads them to pick the word and to decide on an introduction. The chooser
// pointer has to be filled, by OpenChooser or by the test itself, before the cell and button
// helpers run. The hook log is cleared just before a step whose sounds or events are checked.
class LuckyScreen : public qiv::test::LevelScreenFixture {
  protected:
    // The base set-up has to run first, since the harness h used for mounting comes from it.
    void SetUp() override {
        LevelScreenFixture::SetUp();
        h->Mount(E_UIType::GemChangeLuckyLetter, E_UIType::Pause);
    }
    // Writes the stored count directly and refreshes nothing on screen, so tests call it before
    // Play when the badge matters.
    static void SetLuckyCards(int n) { Data().m_List_ResCount[static_cast<std::size_t>(E_ResType::LuckyCard)] = n; }
    // Marks each card type below End as introduced. With an unseen card on the bar, the opening
    // would select that card and hold back the Normal state.
    static void AllCardsSeen() {
        for (int t = 0; t < static_cast<int>(E_PropType::End); ++t) Data().SetIsGuideNewCard(t, true);
    }
    // Collects the letters of the active board buttons. Sorting makes the result independent of
    // button order, and repeated letters are kept.
    std::string Board() const {
        std::string out;
        for (auto& b : game->m_List_WordButton)
            if (b && b->gameObject()->activeSelf()) out += b->GetLetter();
        std::sort(out.begin(), out.end());
        return out;
    }
    // The lucky card's badge: its count, or "" while hidden.
    std::string Badge(Item_Game_PropBtn* lucky) const {
        // A hidden badge reads as "" whatever text it still holds, so hidden and shown counts
        // can't be confused.
        if (!lucky->m_UGObj_RedPoint->activeSelf()) return "";
        return lucky->m_UTxMP_PropCount->text();
    }

    // The chooser, mounted from its shipped template and opened with an entry.
    UI_LuckyLetter* OpenChooser(UI_LuckyLetter::E_Entry entry) {
        // Mounted on first use and kept, so a later call reopens the same chooser, possibly with
        // another entry. That lets a test check what carries over between openings.
        if (!chooser) {
            Qiv_Component_UI* ui = h->Mount(E_UIType::LuckyLetter);
            chooser = ui ? ui->gameObject()->GetComponent<UI_LuckyLetter>() : nullptr;
        }
        if (!chooser) return nullptr;
        // The entry travels as a plain int in the argument list.
        h->Manager().OpenUI(E_UIType::LuckyLetter, E_UIKinds::UI, {static_cast<int>(entry)});
        h->Settle();
        return chooser;
    }
    // Finds the cell by its one-letter child name. A missing cell gives "", which matches none of
    // the expected sprite names, so the comparison fails instead of dereferencing null.
    std::string CellLook(char letter) const {
        GameObject* cell = chooser->m_URTrans_WordsLayout->FindChild(std::string(1, letter));
        return cell ? cell->GetComponent<qiv::Image>()->sprite() : "";
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    void TapCell(char letter) {
        ASSERT_TRUE(qiv::Input::Tap(chooser->m_URTrans_WordsLayout->FindChild(std::string(1, letter))));
        h->Frames(2);
    }
    // Taps the parent of the confirm text rather than the text itself, so the tap also works while
    // the text is hidden and the price is shown in its place.
    void TapStart() {
        ASSERT_TRUE(qiv::Input::Tap(chooser->m_UGObj_OkTextByStartBtn->parent()));
        h->Frames(2);
    }
    // Gives "" while the statistics line is hidden, even if it still holds an earlier text.
    std::string Rate() const {
        qiv::Text* t = chooser->m_UTxMP_WelcomeRate.get();
        return t->gameObject()->activeSelf() ? t->text() : "";
    }
    // Coins are kept under the Gem resource. Like SetLuckyCards, this writes the stored count
    // only.
    static void SetCoins(int n) { Data().m_List_ResCount[static_cast<std::size_t>(E_ResType::Gem)] = n; }

    // Null until a test mounts the chooser. CellLook, TapCell, TapStart and Rate dereference it
    // without a check.
    UI_LuckyLetter* chooser = nullptr;
};

using LuckyLetter = LuckyScreen;

}  // namespace

TEST_F(LuckyLetter, TheDroppedCardAppendsTheStoredLetterAndTheWordIsPlayedOn) {
    AllCardsSeen();
    // Set before Play, because the stored letter decides which word the level gets: E gives CLEAN
    // here.
    Data().m_Char_LuckyLetter = u'E';
    SetLuckyCards(3);
    Play(6);
    ASSERT_EQ(game->m_CurLevelData->m_Str_Word, "CLEAN");
    // The board has no E, so the E that later completes TINE can only come from the card.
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
    // Index 3 is the fourth place, right after the three typed letters.
    Item_Game_WordButton* shown = game->m_Script_InputWords->At(3);
    ASSERT_NE(shown, nullptr);
    // While the card hovers, its letter is held as the temporary button and m_Str_InputWords stays
    // "TIN". Only the finished drop changes the string.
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
    // The count goes from 3 to 2 at the drop itself, before the grass animation starts.
    EXPECT_EQ(Data().GetResCount(E_ResType::LuckyCard), 2);
    EXPECT_EQ(game->m_E_GameState, State::Animation);
    // Until gives the time it waited, so requiring 0 or more is what catches a condition that
    // never came true.
    ASSERT_GE(Until([&] { return game->m_USkeGra_LucyLetter->gameObject()->activeSelf(); }), 0);
    // The track entry is fetched while the animation runs, because its end time is the expected
    // wait further down.
    auto entry = game->m_USkeGra_LucyLetter->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "grassGrow");
    EXPECT_TRUE(Played("LuckyCardUse"));
    EXPECT_EQ(Row(), "TINE") << "the shown letter stays through the dispatch";
    // Measured from the moment the grass became visible. The input string changes only when
    // grassGrow ends, so the wait should equal the animation's length.
    const float grown = Until([&] { return game->m_Str_InputWords != "TIN"; });
    EXPECT_NEAR(grown, entry->animationEnd(), 0.05f);
    EXPECT_EQ(game->m_Str_InputWords, "TINE");
    EXPECT_FALSE(game->m_USkeGra_LucyLetter->gameObject()->activeSelf());
    // The temporary slot has to be empty by now, or the letter would still count as a preview.
    EXPECT_EQ(game->m_Script_InputWords->m_Script_TmpWordButton.get(), nullptr);
    // The row's last letter now (the shown one may have been replaced by it) is a card-made letter.
    Item_Game_WordButton* last = game->m_Script_InputWords->At(3);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->m_Bool_IsResident) << "a card-made letter";
    ASSERT_FALSE(game->m_List_OperationRecord.empty());
    const GameCardOperationRecord& r = game->m_List_OperationRecord.back();
    // A card step has no typed text. It is told apart by its card type and by the gained letter.
    EXPECT_EQ(r.m_Str_InputText, "");
    EXPECT_EQ(r.m_E_ProType, E_PropType::LuckyLetter);
    EXPECT_EQ(r.m_Str_GainText, "E");
    GameObject* row = game->m_Script_RecordBox->m_List_Step.back().get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetComponent<Item_Game_Step>()->m_UGObj_Lucky->activeSelf()) << "the step shows the lucky mark";
    EXPECT_EQ(game->m_E_GameState, State::Animation);
    // The word is already TINE, but the screen stays in Animation for about 0.4 s more before
    // input is accepted again.
    EXPECT_NEAR(Until([&] { return game->m_E_GameState == State::Normal; }), 0.4f, 0.03f);
    EXPECT_EQ(Card(E_PropType::Antonym)->GetState(), Item_Game_PropBtn::E_State::NoClick);
    // Submitted 0.2 s into play: E is collected.
    EXPECT_NEAR(Until([&] { return game->m_Array_IsComplete[2]; }), 0.2f, 0.04f);
    // E is the third letter of CLEAN and joins the N collected earlier, which turns 00001 into
    // 00101.
    EXPECT_EQ(Collected(), "00101");
    RunFor(2.5f);
    EXPECT_TRUE(lucky->m_UImg_PropBtn->gameObject()->activeSelf()) << "the card is back";
    EXPECT_EQ(Row(), "TINE");
}

// One level index yields three different target words, depending only on the letter stored before
// the opening.
TEST_F(LuckyLetter, TheStoredLetterChoosesTheLevelsVariant) {
    struct Case {
        char16_t letter;
        std::string word;
    };
    for (const Case& c : std::vector<Case>{{u'E', "CLEAN"}, {u'O', "LOUD"}, {u'B', "LIGHT"}}) {
        SCOPED_TRACE(c.word);
        // Replaces the whole record, which also drops the seen-card flags. They and the letter
        // must therefore be set again before Play.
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
    // A single card, so the first drop takes the count to 0 and the second one meets an empty
    // stock.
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
    // Refreshes the badge from the stored count. At 0 it is hidden rather than showing "0".
    game->UpdateLuckyLetterCount();
    EXPECT_EQ(Badge(lucky), "") << "the last card spent hides the badge";
    RunFor(0.5f);
    // Respell clears the row, so the second drag starts from an empty row as the first one did.
    ASSERT_TRUE(qiv::Input::Tap(game->m_Animator_Respell->gameObject()));
    RunFor(3.0f);
    ASSERT_EQ(game->m_Str_InputWords, "");

    // None left: refused, the exchange opens, and on an empty row the banner says why.
    DragTo(lucky, RowPoint(0));
    Drop(RowPoint(0));
    h->Frames(2);
    EXPECT_TRUE(h->Shown(E_UIType::GemChangeLuckyLetter));
    EXPECT_EQ(Banner(), "No letters here, there should be at least one letter.");
    // The refused drop must neither push the count below 0 nor leave the previewed letter in the
    // row.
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
    // Sets the letter on the screen itself, not in the saved data. UpdateLuckyLetterUI builds the
    // icon name from this field, so Q gives Lucky-Letter_Q.
    game->m_Char_LuckyLetter = 'Q';
    game->UpdateLuckyLetterUI();
    EXPECT_EQ(lucky->m_UImg_Icon->sprite(), "LuckyLetterIcon/Lucky-Letter_Q");
    Play(IndexOf(1, 2));
    // The bar of 1-2 has no lucky card, which is what the rest of this test depends on.
    ASSERT_EQ(Card(E_PropType::LuckyLetter), nullptr);
    // On level 6 the lucky card is the first on the bar. An update that simply took the first card
    // would overwrite another card's icon here, hence the comparison before and after.
    Item_Game_PropBtn* first = game->m_List_PropBtn.front().get();
    const std::string icon = first->m_UImg_Icon->sprite();
    game->UpdateLuckyLetterUI();
    EXPECT_EQ(first->m_UImg_Icon->sprite(), icon);
}

TEST_F(LuckyLetter, EachOpeningIntroducesTheFirstUnseenCardOfTheBar) {
    // 1-2 SCOLD on a new record: Synonym is tapped for the player, its tip carries the new-card mark.
    qiv::test::HookLog().clear();
    // OpenLevel is used instead of Play because the introduction runs before the Normal state, and
    // its steps have to be watched as they happen.
    OpenLevel(IndexOf(1, 2));
    Item_Game_PropBtn* synonym = nullptr;
    // The card is looked up again on each poll, since the bar may not have been filled yet when
    // waiting starts.
    ASSERT_GE(Until([&] {
        synonym = Card(E_PropType::Synonym);
        return synonym && synonym->GetSubState() == Item_Game_PropBtn::E_SubState::Select;
    }, 12), 0);
    EXPECT_EQ(game->m_Script_SelectPropBtn.get(), synonym);
    EXPECT_TRUE(Played("CardUse_01"));
    // The seen flag is already set when the card is selected, before its tip opens.
    EXPECT_TRUE(Data().GetIsGuideNewCard(static_cast<int>(E_PropType::Synonym)));
    const float tapped = Until([&] { return synonym->m_UGObj_PropTip->activeSelf(); });
    EXPECT_NEAR(tapped, Item_Game_PropBtn::kMoveTime, 0.05f) << "the tip opens once the card has risen";
    EXPECT_TRUE(synonym->m_UGObj_NewCard->activeSelf());
    EXPECT_NE(game->m_E_GameState, State::Normal);
    // Both waits are added, so the 1.0 s counts from the selection and not from the opening of the
    // tip.
    EXPECT_NEAR(tapped + Until([&] { return game->m_E_GameState == State::Normal; }), 1.0f, 0.05f);
    EXPECT_TRUE(game->m_Bool_IsStartGame);

    // The second opening introduces nothing: play starts with the entry.
    Play(IndexOf(1, 2));
    EXPECT_EQ(game->m_Script_SelectPropBtn.get(), nullptr);

    // 3-1 MOUSE: Synonym was seen, so Combine (its first unseen card) comes at the first opening.
    Data() = Qiv_LocalData();
    // The reset above makes Synonym unseen again. Three openings of 3-1 then introduce Synonym,
    // Combine and nothing, one card per opening.
    Play(IndexOf(3, 1));
    ASSERT_NE(game->m_Script_SelectPropBtn.get(), nullptr);
    EXPECT_EQ(game->m_Script_SelectPropBtn->GetPropType(), E_PropType::Synonym);
    Play(IndexOf(3, 1));
    ASSERT_NE(game->m_Script_SelectPropBtn.get(), nullptr);
    EXPECT_EQ(game->m_Script_SelectPropBtn->GetPropType(), E_PropType::Combine);
    Play(IndexOf(3, 1));
    EXPECT_EQ(game->m_Script_SelectPropBtn.get(), nullptr);
}

TEST_F(LuckyLetter, ChooserFromTheLevelScreenChargesAChangeAndSendsTheLetterBack) {
    AllCardsSeen();
    SetLuckyCards(3);
    Play(6);
    Item_Game_PropBtn* lucky = Card(E_PropType::LuckyLetter);
    ASSERT_NE(lucky, nullptr);
    // Mounted without being opened, because the tap on the card has to do the opening. The pointer
    // is stored by hand since OpenChooser is bypassed.
    ASSERT_NE(h->Mount(E_UIType::LuckyLetter), nullptr);
    chooser = h->Screen(E_UIType::LuckyLetter)->gameObject()->GetComponent<UI_LuckyLetter>();
    // The card's change area opens the chooser with the Game entry.
    ASSERT_TRUE(qiv::Input::Tap(lucky->m_URTrans_ChangeLuckyLetter.get()));
    h->Settle();
    ASSERT_TRUE(h->Shown(E_UIType::LuckyLetter));
    EXPECT_EQ(chooser->m_E_Entry, UI_LuckyLetter::E_Entry::Game);
    // No letter was stored in this test, so the chooser starts on A, the letter the data begins
    // with.
    EXPECT_EQ(chooser->m_Char_Word, u'A');
    EXPECT_EQ(CellLook('A'), "LuckyLetter/cell_selected");
    EXPECT_EQ(Rate(), "7.9% of players choose A as their lucky letter.");
    // Keeping the stored letter costs nothing, so the button shows its confirm text instead of a
    // price.
    EXPECT_TRUE(chooser->m_UGObj_OkTextByStartBtn->activeSelf());

    // B: the card turns and shows B 0.4 s later, with the price; then C gives B its plain look back.
    qiv::test::HookLog().clear();
    TapCell('B');
    EXPECT_TRUE(Played("CardSwitch"));
    EXPECT_EQ(chooser->m_Animator_LuckyLetter->GetCurrentStateInfo().name, UI_LuckyLetter::kFlipClip);
    EXPECT_EQ(Rate(), "");
    // Selected and stored are separate marks: A loses the selection but stays marked as the stored
    // letter until a change is paid for.
    EXPECT_EQ(CellLook('A'), "LuckyLetter/cell_stored");
    // The turn has begun, but the face still shows A. It is swapped only after kFaceDelay.
    EXPECT_EQ(chooser->m_UImg_LuckyLetter->sprite(), "LuckyLetterIcon/Lucky-Letter_A");
    EXPECT_NEAR(Until([&] { return chooser->m_UImg_LuckyLetter->sprite() == "LuckyLetterIcon/Lucky-Letter_B"; }),
                UI_LuckyLetter::kFaceDelay, 0.03f);
    EXPECT_TRUE(chooser->m_UGObj_GemPanelByStartBtn->activeSelf());
    EXPECT_FALSE(chooser->m_UGObj_OkTextByStartBtn->activeSelf());
    TapCell('C');
    EXPECT_EQ(CellLook('B'), "LuckyLetter/cell_plain");
    EXPECT_EQ(CellLook('C'), "LuckyLetter/cell_selected");
    // Lets the turn to C pass its 0.4 s face change before the button is used.
    RunFor(0.5f);

    // 99 coins: the shop, the selection kept, nothing spent or stored.
    SetCoins(99);
    qiv::test::HookLog().clear();
    TapStart();
    h->Settle();
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Shop);
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 99);
    EXPECT_EQ(Data().m_Char_LuckyLetter, u'A');
    EXPECT_TRUE(Events("chooseLuckyLetter").empty());
    h->Manager().CloseTopInUI();
    h->Settle();
    ASSERT_EQ(h->Manager().GetTopInUIType(), E_UIType::LuckyLetter);
    EXPECT_EQ(chooser->m_Char_Word, u'C');

    // 100 coins: spent, stored, "LuckyConfirm", then the exit and the letter sent with the card's point.
    SetCoins(100);
    std::vector<qiv::ValueList> sent;
    qiv::Vec3 holder{};
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::Game_LuckyLetter, h->Manager().m_Canvas_UIs.get(),
                                              [&](const qiv::ValueList& a) {
                                                  sent.push_back(a);
                                                  // The holder's position is read inside the handler,
                                                  // so it is compared at the moment of sending and not
                                                  // after the chooser has moved on.
                                                  holder = chooser->m_UImg_LuckyLetter->gameObject()->parent()->transform().position();
                                              });
    qiv::test::HookLog().clear();
    TapStart();
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 0);
    EXPECT_EQ(Data().m_Char_LuckyLetter, u'C');
    // A has lost the stored mark along with the selection, so it falls back to the plain look.
    EXPECT_EQ(CellLook('A'), "LuckyLetter/cell_plain");
    EXPECT_TRUE(Played("LuckyConfirm"));
    EXPECT_TRUE(chooser->m_UGObj_GetLuckyLetterEffect->activeSelf());
    ASSERT_EQ(Events("chooseLuckyLetter").size(), 1u);
    // The quotes are part of the search, so a C inside a longer word in the event does not count
    // as a match.
    EXPECT_NE(Events("chooseLuckyLetter")[0].dump().find("\"C\""), std::string::npos);
    EXPECT_TRUE(Tool::MaskIsVisible());
    // The 0.02 s carries the clock just past the confirm time, when the effect is off and the exit
    // clip has begun.
    RunFor(UI_LuckyLetter::kConfirmTime + 0.02f);
    EXPECT_FALSE(chooser->m_UGObj_GetLuckyLetterEffect->activeSelf());
    EXPECT_EQ(chooser->m_Animator_My->GetCurrentStateInfo().name, UI_LuckyLetter::kOutClip);
    EXPECT_TRUE(sent.empty()) << "the letter goes when the exit has played";
    ASSERT_GE(Until([&] { return !sent.empty(); }), 0);
    ASSERT_EQ(sent[0].size(), 2u);
    EXPECT_EQ(sent[0][0].AsChar(), 'C');
    EXPECT_EQ(sent[0][1].AsVec3(), holder) << "from the large card's holder";
    h->Settle();
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
    EXPECT_FALSE(Tool::MaskIsVisible());
}

TEST_F(LuckyLetter, ChooserConfirmsTheStoredLetterForNothingAndTheMapGetsItsEvent) {
    // More than enough coins, so a wrongly charged confirmation would show up as 400 instead of
    // 500.
    SetCoins(500);
    OpenChooser(UI_LuckyLetter::E_Entry::Main);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(h->Shown(E_UIType::LuckyLetter));
    // The stored letter: closed at once, no charge, no analytics.
    TapStart();
    h->Settle();
    EXPECT_FALSE(h->Shown(E_UIType::LuckyLetter));
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 500);
    EXPECT_TRUE(Events("chooseLuckyLetter").empty());

    // Another letter from the map: charged, then Main_LuckyLetter and the chooser closes.
    int fired = 0;
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::Main_LuckyLetter, h->Manager().m_Canvas_UIs.get(),
                                              [&](const qiv::ValueList&) { ++fired; });
    h->Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h->Settle();
    OpenChooser(UI_LuckyLetter::E_Entry::Main);
    EXPECT_EQ(CellLook('A'), "LuckyLetter/cell_selected") << "the last selection gave way to the stored letter";
    TapCell('K');
    RunFor(0.5f);
    qiv::test::HookLog().clear();
    TapStart();
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 400);
    // The Main entry confirms with another sound than the Game entry, which plays LuckyConfirm.
    EXPECT_TRUE(Played("MapLuckyConfirm"));
    // Coins are taken at the tap, but the map hears of the new letter only after the confirm time.
    EXPECT_EQ(fired, 0);
    RunFor(UI_LuckyLetter::kConfirmTime + 0.02f);
    EXPECT_EQ(fired, 1);
    h->Settle();
    EXPECT_FALSE(h->Shown(E_UIType::LuckyLetter));
    EXPECT_EQ(Data().m_Char_LuckyLetter, u'K');
    EXPECT_FALSE(Tool::MaskIsVisible());
}

TEST_F(LuckyLetter, ChooserInTheTutorialIsFreeAndStartsTheLevel) {
    AllCardsSeen();
    // With no coins a change could not be paid for, so success below shows that the Guide entry
    // charges nothing.
    SetCoins(0);
    Data().m_Int_CurLevel = 6;
    OpenChooser(UI_LuckyLetter::E_Entry::Guide);
    ASSERT_NE(chooser, nullptr);
    EXPECT_NE(h->TakeLog().find("GameGuide.ReadyInUI[6]"), std::string::npos) << "the lucky-card lesson";
    // Closes the lesson lying on top, since the chooser must be the top screen before it is
    // tapped.
    h->Manager().CloseTopInUI();
    h->Settle();
    ASSERT_EQ(h->Manager().GetTopInUIType(), E_UIType::LuckyLetter);
    EXPECT_EQ(Rate(), "") << "no statistics in the tutorial";
    EXPECT_TRUE(chooser->m_UGObj_OkTextByStartBtn->activeSelf());
    TapCell('E');
    RunFor(0.5f);
    EXPECT_EQ(Rate(), "");
    EXPECT_TRUE(chooser->m_UGObj_OkTextByStartBtn->activeSelf()) << "free: the confirm face";
    qiv::test::HookLog().clear();
    TapStart();
    EXPECT_TRUE(Played("MapLuckyConfirm"));
    EXPECT_EQ(Data().m_Char_LuckyLetter, u'E');
    RunFor(UI_LuckyLetter::kConfirmTime + 0.02f);
    EXPECT_TRUE(Data().m_Bool_IsGetLuckyCard);
    // Waits at most 900 frames. Running out does not fail by itself; the checks that follow do.
    for (int i = 0; i < 900 && game->m_E_GameState != State::Normal; ++i) h->Frames(1);
    EXPECT_TRUE(h->Shown(E_UIType::Game));
    EXPECT_EQ(game->GetCurLevel(), 6);
    EXPECT_EQ(game->m_CurLevelData->m_Str_Word, "CLEAN") << "the level plays the new letter";
    EXPECT_FALSE(h->Shown(E_UIType::LuckyLetter));
    EXPECT_EQ(Data().GetResCount(E_ResType::Gem), 0);
}
