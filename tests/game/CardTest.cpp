// The level screen's magic cards on shipped levels: what each card makes of the typed word (CardTable), and
// cards dragged by an injected pointer with the engine clock advanced (CardDrag).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "game/GameRules.h"
#include "game/UI_Game.h"
#include "support/LevelScreenHarness.h"

using qiv::GameObject;
using qiv::Vec2;
using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::IndexOf;
using State = UI_Game::E_GameState;
using CardState = Item_Game_PropBtn::E_State;

namespace {

// Adds the exchange and pause screens to the level fixture, since a card can open the former.
// CardTable and CardDrag are aliases of this one class, so both groups of tests start from the
// same set-up.
class CardScreen : public qiv::test::LevelScreenFixture {
  protected:
    void SetUp() override {
        LevelScreenFixture::SetUp();
        h->Mount(E_UIType::GemChangeLuckyLetter, E_UIType::Pause);
    }
    // Card-made letters under the row that the row no longer holds (hidden leftovers).
    int StrayLetters() const {
        // Compares button pointers, not letters: a leftover L counts even when the row holds
        // another L. Resident buttons belong to the row for good and are passed over, as are
        // children without a word button.
        int n = 0;
        GameObject* row = game->m_Script_InputWords->gameObject();
        for (std::size_t i = 0; i < row->childCount(); ++i) {
            auto* b = row->GetChild(i)->GetComponent<Item_Game_WordButton>();
            if (!b || b->m_Bool_IsResident) continue;
            bool held = false;
            for (int k = 0; k < game->m_Script_InputWords->Count(); ++k) held |= game->m_Script_InputWords->At(k) == b;
            if (!held) ++n;
        }
        return n;
    }
};

using CardTable = CardScreen;
using CardDrag = CardScreen;

// The effect a card is playing right after its dispatch: "clip:<state>" or "figure:<animation>".
std::string EffectOf(UI_Game* game) {
    // The clips are looked at before the figures and the first active object wins, so an effect
    // left on by an earlier card would be reported in place of the new one. An empty result means
    // that nothing is playing, which the table test also uses to see that the effect was put away.
    for (qiv::Animator* a :
         {game->m_Animator_AnOrHoOrSyProp.get(), game->m_Animator_MirrorProp.get(), game->m_Animator_RotateProp.get()})
        if (a && a->gameObject()->activeSelf()) return "clip:" + a->GetCurrentStateInfo().name;
    for (qiv::SkeletonAnimation* s : {game->m_USkeGra_Mirror.get(), game->m_USkeGra_Separate.get(),
                                      game->m_USkeGra_Combine.get(), game->m_USkeGra_Love.get(),
                                      game->m_USkeGra_Hate.get()})
        if (s && s->gameObject()->activeSelf())
            if (auto e = s->GetCurrent(0)) return "figure:" + e->animationName();
    return "";
}

}  // namespace

// Calls UsePropCard directly, without a drag, so each case has to set up by hand what a drop would
// have left. Time is then measured in two parts: from the dispatch to the changed word, and from
// there to the return to play.
TEST_F(CardTable, EachCardChangesTheTypedWordOnShippedLevels) {
    struct Case {
        int chapter, level;
        std::string typed;
        E_PropType card;
        char target;  // the letter a letter card acts on ('\0': none)
        std::string word;
        // The card type written to the operation record. It differs from the card used for the
        // hard cards: StrongSynonym is recorded as Synonym and StrongAntonym as Antonym.
        E_PropType recorded;
        std::string effect;
        float effectTime;  // dispatch to the changed word
        float settle;      // changed word to play
        std::string sound;
        E_PropType first = E_PropType::End;  // a letter card that makes the typed word first
        char firstOn = 0;
    };
    using P = E_PropType;
    const std::vector<Case> cases = {
        {1, 2, "COOL", P::Synonym, 0, "COLD", P::Synonym, "clip:Props_Synonym", 1.2f, 0.4f, "GeneralCardUse"},
        {1, 1, "IN", P::Antonym, 0, "OUT", P::Antonym, "clip:Props_Antonym", 1.2f, 0.4f, "GeneralCardUse"},
        {1, 5, "SUN", P::Homonym, 0, "SON", P::Homonym, "clip:Props_Homonym", 1.2f, 0.4f, "GeneralCardUse"},
        {1, 8, "BEAR", P::Mirror, 'B', "DEAR", P::Mirror, "clip:Props_Mirror_BtoD", 1.0f, 0.1f, "MirrorCardUse"},
        {1, 9, "LOUD", P::Rotate, 'U', "LOCD", P::Rotate, "clip:Props_Rotate_UtoC", 1.0f, 0.1f, "RotateCardUse"},
        {2, 1, "WIDE", P::Separate, 'W', "VVIDE", P::Separate, "figure:CutVerticalW", 1.1f, 0.3f, "SeparateCardUse"},
        {2, 7, "RISE", P::Separate, 'E', "RISCC", P::Separate, "figure:CutHorizontalE", 1.1f, 0.3f,
         "SeparateCardUse"},
        {2, 2, "NAIL", P::Combine, 0, "MAL", P::Combine, "figure:hechengN+I", 1.1f, 0.2f, "CombineCardUse"},
        {2, 3, "BEE", P::Love, 0, "HONEY", P::Love, "figure:Lovecard", 1.6f, 0.4f, "love"},
        {2, 5, "CAT", P::Hate, 0, "WATER", P::Hate, "figure:animation", 1.6f, 0.4f, "hate"},
        {2, 8, "FAST", P::StrongSynonym, 0, "QUICK", P::Synonym, "clip:Props_Synonym_Hard", 1.2f, 0.4f,
         "GeneralCardUse"},
        {3, 8, "BAD", P::StrongSynonym, 0, "FATHER", P::Synonym, "clip:Props_Synonym_Hard", 1.2f, 0.4f,
         "GeneralCardUse", P::Mirror, 'B'},
        {3, 9, "DOOR", P::StrongAntonym, 0, "RICH", P::Antonym, "clip:Props_Antonym_Hard", 1.2f, 0.4f,
         "GeneralCardUse", P::Rotate, 'D'},
        {2, 6, "BIRD", P::Need, 0, "NEST", P::Need, "clip:Props_Need", 1.2f, 0.4f, "GeneralCardUse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level) + " " + c.typed);
        Play(c.chapter, c.level);
        Type(c.typed);
        if (c.firstOn) {
            // Set by hand as a drop would. Without it the state would still be Normal and the wait
            // below would end before the first card had done its work.
            game->m_E_GameState = State::Animation;
            game->UsePropCard(c.first, static_cast<int>(c.typed.find(c.firstOn)), {});
            ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
        }
        // Read after the optional first card, because the record must name the word this card was
        // used on: for BAD with a mirrored B that is DAD.
        const std::string typed = game->m_Str_InputWords;
        ASSERT_NE(Card(c.card), nullptr);
        ASSERT_TRUE(game->CanUseProp(c.card));
        // What the drop leaves for the dispatch: the targeted letter or, for Combine, the open pair panel.
        int target = -1;
        Vec2 touch{};
        // The first match is the target, so B in BEAR gives 0 and E in RISE gives 3. Cards without
        // a target letter keep -1.
        if (c.target) target = static_cast<int>(game->m_Str_InputWords.find(c.target));
        if (c.card == P::Combine) {
            // The result is dereferenced unchecked, so a Combine case must type a word that
            // contains a pair. The pair is chosen by the touch point, here the middle of the first
            // panel entry, and not by target.
            game->m_List_ScopeIndex = *game->GetCombineIndex();
            auto* panel = game->m_Script_CombineWordsInfo->GetComponent<Component_Game_CombineWordsInfo>();
            panel->Open(game->m_Str_InputWords, game->m_List_ScopeIndex, "");
            touch = qiv::Input::CenterOf(panel->m_List_WordButtonPanel[0].get());
        }
        game->m_E_GameState = State::Animation;
        // Emptied right before the dispatch, so that whatever is logged afterwards comes from this
        // card and not from the typing or the first card.
        qiv::test::HookLog().clear();
        game->UsePropCard(c.card, target, touch);
        // No frame has run yet: the effect has to start inside UsePropCard itself.
        EXPECT_EQ(EffectOf(game), c.effect);
        EXPECT_TRUE(Played(c.sound));
        const std::string old = game->m_Str_InputWords;
        // Two waits in a row: Combine changes the word after 1.1 s and play resumes 0.2 s later,
        // 1.3 s in all. In between the state must still be Animation, or the player could act on a
        // word that is half changed.
        const float took = Until([&] { return game->m_Str_InputWords != old; });
        EXPECT_NEAR(took, c.effectTime, 0.06f);
        EXPECT_EQ(game->m_Str_InputWords, c.word);
        EXPECT_EQ(game->m_E_GameState, State::Animation);
        EXPECT_NEAR(Until([&] { return game->m_E_GameState == State::Normal; }), c.settle, 0.03f);
        ASSERT_FALSE(game->m_List_OperationRecord.empty());
        const GameCardOperationRecord& r = game->m_List_OperationRecord.back();
        EXPECT_EQ(r.m_Str_InputText, typed);
        EXPECT_EQ(r.m_Str_GainText, c.word);
        EXPECT_EQ(r.m_E_ProType, c.recorded);
        // Leftover letters and the effect object may outlive the return to play, so they are
        // checked a second later.
        RunFor(1.0f);
        EXPECT_EQ(Row(), c.word);
        EXPECT_EQ(StrayLetters(), 0);
        EXPECT_FALSE(EffectOf(game).size()) << "the effect object is put away";
        EXPECT_TRUE(game->m_Bool_UseChangingWordsCard);
    }
}

// CanUseProp is more than a question for this card: a yes takes one from the stock, here 3 to 2,
// so asking twice for one drop would charge twice. With none left it answers no, opens the
// exchange and leaves the count at 0, not at -1.
TEST_F(CardTable, TheLuckyCardSpendsOneAtTheDropOrOpensTheExchange) {
    Play(1, 2);
    auto& data = Qiv_LocalData::GetInstance();
    data.m_List_ResCount[static_cast<std::size_t>(E_ResType::LuckyCard)] = 3;
    EXPECT_TRUE(game->CanUseProp(E_PropType::LuckyLetter));
    EXPECT_EQ(data.GetResCount(E_ResType::LuckyCard), 2);
    data.m_List_ResCount[static_cast<std::size_t>(E_ResType::LuckyCard)] = 0;
    EXPECT_FALSE(game->CanUseProp(E_PropType::LuckyLetter));
    h->Frames(2);
    EXPECT_TRUE(h->Shown(E_UIType::GemChangeLuckyLetter));
    EXPECT_EQ(data.GetResCount(E_ResType::LuckyCard), 0);
}

TEST_F(CardTable, RefusedDropsLeaveTheWordAndSayWhyOnlyWhenItHelps) {
    struct Case {
        int chapter, level;
        std::string typed;
        E_PropType card;
        std::string banner;
    };
    const std::string empty = "No letters here, there should be at least one letter.";
    // An empty banner means a silent refusal. SAD is told about the length of four, while BADS has
    // four letters and is refused without a word. The length alone does not decide: DAD also has
    // three letters, yet the table above turns it into FATHER.
    const std::vector<Case> cases = {
        {1, 1, "IN", E_PropType::Synonym, ""},
        {1, 2, "SOLO", E_PropType::Synonym, ""},
        {1, 2, "", E_PropType::Synonym, empty},
        {3, 8, "", E_PropType::Mirror, empty},
        {3, 8, "SAD", E_PropType::StrongSynonym,
         "The hard Similar card can only be used when the length of words is greater or equal to 4."},
        {3, 8, "BADS", E_PropType::StrongSynonym, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level) + " '" + c.typed + "'");
        Play(c.chapter, c.level);
        if (!c.typed.empty()) Type(c.typed);
        Item_Game_PropBtn* card = Card(c.card);
        // A level without this card has nothing to drag, so the question alone must be answered
        // with no.
        if (!card) {
            EXPECT_FALSE(game->CanUseProp(c.card));
            continue;
        }
        const auto records = game->m_List_OperationRecord.size();
        DragTo(card, RowPoint(0));
        ASSERT_TRUE(game->IsOverUseRange());
        Drop(RowPoint(0));
        EXPECT_EQ(Banner(), c.banner);
        // A refused drop stays in MovePropCard until play resumes 0.2 s later; it never passes
        // through Animation as a drop that acts does.
        EXPECT_EQ(game->m_E_GameState, State::MovePropCard);
        EXPECT_NEAR(Until([&] { return game->m_E_GameState == State::Normal; }), 0.2f, 0.03f);
        EXPECT_EQ(game->m_Str_InputWords, c.typed);
        // Refusals must not add to the operation record, which holds uses that changed the word.
        EXPECT_EQ(game->m_List_OperationRecord.size(), records);
        RunFor(0.5f);
        EXPECT_EQ(card->transform().anchoredPosition(), card->m_Vec2_DefalutPoint) << "back in the bar";
        // The anchored position is relative to the parent, so the check above proves the card is
        // home only together with this one.
        EXPECT_EQ(card->gameObject()->parent(), game->m_UObj_GamePropButtonPanel.get());
        RunFor(3.0f);  // the banner goes
    }
}

// Plays no level: it takes the names GameRules builds from the configuration tables and looks each
// one up in a fresh screen. A letter pair added to a table without its animation fails here, and
// not when a player uses the card.
TEST_F(CardTable, EveryEffectTheShippedTablesCanAskForExists) {
    // Every clip and figure animation a letter of the shipped maps or a card of the table can produce.
    Qiv_Config* config = Qiv_Config::GetInstance();
    ASSERT_NE(config, nullptr);
    auto* screen = qiv::TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Game", nullptr);
    ASSERT_NE(screen, nullptr);
    auto* g = screen->GetComponent<UI_Game>();
    // Names are collected instead of failing at the first one, so a single run lists everything
    // that is absent.
    std::vector<std::string> missing;
    auto clip = [&](qiv::Animator* a, const std::string& name) {
        // A length of zero or less counts as absent, and so does a missing animator.
        if (!a || Tool::GetLengthByName(a, name) <= 0) missing.push_back("clip " + name);
    };
    auto figure = [&](qiv::SkeletonAnimation* s, const std::string& name) {
        if (!s || !s->skeletonData() || !s->skeletonData()->Find(name)) missing.push_back("figure " + name);
    };
    for (E_PropType t : {E_PropType::Synonym, E_PropType::Antonym, E_PropType::Homonym, E_PropType::Need,
                         E_PropType::StrongSynonym, E_PropType::StrongAntonym})
        clip(g->m_Animator_AnOrHoOrSyProp.get(), GameRules::WordCardClipName(t));
    figure(g->m_USkeGra_Love.get(), "Lovecard");
    figure(g->m_USkeGra_Hate.get(), "animation");
    // Mirror has two kinds of effect, and the letter it turns into decides which object must hold
    // the animation.
    for (auto [from, to] : config->m_Dict_MirrorWords) {
        if (GameRules::MirrorUsesFigure(to))
            figure(g->m_USkeGra_Mirror.get(), GameRules::MirrorFigureName(from, to));
        else
            clip(g->m_Animator_MirrorProp.get(), GameRules::MirrorClipName(from, to));
    }
    for (auto [from, to] : config->m_Dict_RotateWords) clip(g->m_Animator_RotateProp.get(), GameRules::RotateClipName(from, to));
    // The name depends on the letter that is cut and not on its parts.
    for (auto& [letter, parts] : config->m_Dict_SeparateWords)
        figure(g->m_USkeGra_Separate.get(), GameRules::SeparateAnimationName(letter));
    // Likewise the name comes from the letter in the table's value, so pairs that map to the same
    // letter share one figure.
    for (auto& [key, letter] : config->m_Dict_CombineWords)
        figure(g->m_USkeGra_Combine.get(), GameRules::CombineAnimationName(letter));
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    // The screen was created without a parent, outside the fixture's own game, so the test removes
    // it itself.
    GameObject::Destroy(screen);
}

TEST_F(CardDrag, CombineThenRespellThenTheLastLetterWins) {
    Play(3, 1);
    ASSERT_EQ(game->m_CurLevelData->m_Str_Word, "MOUSE");
    Type("NOISE");
    // One digit per letter of MOUSE: NOISE supplies O, S and E, so places 1, 3 and 4 are set.
    EXPECT_EQ(Collected(), "01011");
    Item_Game_PropBtn* combine = Card(E_PropType::Combine);
    ASSERT_NE(combine, nullptr);
    DragTo(combine, RowPoint(0));
    ASSERT_EQ(game->m_E_GameState, State::MovePropCard);
    ASSERT_TRUE(game->IsOverUseRange());
    auto* panel = game->m_Script_CombineWordsInfo->GetComponent<Component_Game_CombineWordsInfo>();
    ASSERT_TRUE(panel->m_Bool_IsOpen);
    EXPECT_EQ(panel->m_WordButtonPanelCount, 1);
    EXPECT_EQ(panel->SlotButton(0, false)->GetLetter(), 'I');
    EXPECT_EQ(panel->SlotButton(0, true)->GetLetter(), 'N');
    Drop(RowPoint(0));
    // A drop that acts goes to Animation at once, and the blocking background is up for as long as
    // the card works.
    EXPECT_EQ(game->m_E_GameState, State::Animation);
    EXPECT_TRUE(game->m_UImg_PropBlockBg->gameObject()->activeSelf());
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
    EXPECT_EQ(game->m_Str_InputWords, "MOSE");
    // The new M is not counted yet when play resumes; its place fills about 0.2 s later, which is
    // what the next wait measures.
    EXPECT_EQ(Collected(), "01011");
    const float collected = Until([&] { return game->m_Array_IsComplete[0]; });
    EXPECT_NEAR(collected, 0.2f, 0.04f);
    EXPECT_FALSE(panel->m_Bool_IsOpen);

    // The word cards are grey until the word is respelled.
    Item_Game_PropBtn* synonym = Card(E_PropType::Synonym);
    ASSERT_NE(synonym, nullptr);
    // A card that changes the word locks the plain word cards, while Combine itself stays usable.
    // Emptying the row through Respell unlocks them.
    EXPECT_EQ(synonym->GetState(), CardState::NoClick);
    EXPECT_EQ(combine->GetState(), CardState::Nomal);
    const int letters = game->m_Script_InputWords->Count();
    ASSERT_EQ(letters, 4);
    ASSERT_TRUE(qiv::Input::Tap(game->m_Animator_Respell->gameObject()));
    // The tap needs a frame to take effect before the row is watched.
    h->Frames(1);
    // The row empties itself one letter every 0.02 s.
    EXPECT_NEAR(Until([&] { return game->m_Script_InputWords->Count() == 0; }), letters * 0.02f, 0.04f);
    EXPECT_EQ(synonym->GetState(), CardState::Nomal);
    EXPECT_EQ(game->m_Str_InputWords, "");
    RunFor(0.5f);
    // Looked at again after half a second, in case a letter still in motion lands back in the row.
    // The letter buttons below must all be visible and ready, since the next word needs them.
    EXPECT_EQ(game->m_Script_InputWords->Count(), 0);
    EXPECT_EQ(StrayLetters(), 0);
    for (auto& b : game->m_List_WordButton) {
        ASSERT_TRUE(b->gameObject()->activeSelf()) << b->GetLetter();
        EXPECT_EQ(b->GetState(), Item_Game_WordButton::E_State::Normal) << b->GetLetter();
    }
    Type("USE");
    // Collected letters survive the respelling: M, O, S and E were already there and USE adds the
    // missing U. It stands first in USE but third in MOUSE, so a letter counts wherever it is
    // typed.
    EXPECT_EQ(Collected(), "11111");
    EXPECT_TRUE(game->IsGameComplete());
}

TEST_F(CardDrag, MirrorTargetsByTheFingerAndTheHardCardActsOnTheChangedWord) {
    Play(3, 8);
    ASSERT_EQ(game->m_CurLevelData->m_Str_Word, "FATHER");
    Type("BAD");
    Item_Game_PropBtn* mirror = Card(E_PropType::Mirror);
    Item_Game_PropBtn* hard = Card(E_PropType::StrongSynonym);
    ASSERT_NE(mirror, nullptr);
    ASSERT_NE(hard, nullptr);
    DragTo(mirror, RowPoint(60));
    ASSERT_TRUE(game->IsOverUseRange());
    // The value is 2 while the card is held over the row with letters to act on; held outside the
    // range it is 1, as the next test shows.
    EXPECT_EQ(game->m_Int_HighlightState, 2);
    // B and D can be mirrored and A cannot, so the candidates are indices 0 and 2. The finger
    // chooses between them, and it may change its mind until the release.
    EXPECT_EQ(game->m_List_ScopeIndex, (std::vector<int>{0, 2}));
    EXPECT_EQ(game->m_Int_CurScopeIndex, 2) << "x 60 targets D";
    Hover(RowPoint(-50));
    EXPECT_EQ(game->m_Int_CurScopeIndex, 0) << "x -50 targets B";
    EXPECT_TRUE(game->m_Script_InputWords->At(0)->m_UGObj_EffectButtonFaguang1->activeSelf());
    Drop(RowPoint(-50));
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
    EXPECT_EQ(game->m_Str_InputWords, "DAD");
    RunFor(0.5f);
    // The hard card stays usable on a changed word.
    EXPECT_EQ(hard->GetState(), CardState::Nomal);
    DragTo(hard, RowPoint(0));
    Drop(RowPoint(0));
    ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
    EXPECT_EQ(game->m_Str_InputWords, "FATHER");
    RunFor(1.0f);
    // Read a second after play resumes, because letters are collected with a delay. FATHER has six
    // letters, hence six digits.
    EXPECT_EQ(Collected(), "111111");
    ASSERT_GE(game->m_List_OperationRecord.size(), 2u);
    const auto& records = game->m_List_OperationRecord;
    // The last two entries, oldest first. The second must start from DAD, the word the first one
    // made, so that the records form a chain.
    const GameCardOperationRecord& a = records[records.size() - 2];
    const GameCardOperationRecord& b = records.back();
    EXPECT_EQ(a.m_Str_InputText + ">" + a.m_Str_GainText, "BAD>DAD");
    EXPECT_EQ(a.m_E_ProType, E_PropType::Mirror);
    EXPECT_EQ(b.m_Str_InputText + ">" + b.m_Str_GainText, "DAD>FATHER");
    EXPECT_EQ(b.m_E_ProType, E_PropType::Synonym);
    // The display text carries colour markup, while m_Str_GainText stays plain and can be compared
    // as a word.
    for (const auto* r : {&a, &b}) EXPECT_NE(r->m_Str_ShowGainText.find("<color="), std::string::npos);
    EXPECT_EQ(StrayLetters(), 0);
}

TEST_F(CardDrag, DropsThatDoNotActLeaveTheWordAndComeBackToPlay) {
    Play(3, 8);
    Type("BAD");
    Item_Game_PropBtn* mirror = Card(E_PropType::Mirror);
    ASSERT_NE(mirror, nullptr);
    // Card names sit in an array parallel to the cards, so the card's index also finds its label.
    GameObject* label = game->m_Array_PropName[static_cast<std::size_t>(game->GetPropBtnIndex(mirror))]->gameObject();
    auto alpha = [&] { return label->GetComponent<qiv::Text>()->color().a; };

    // Dropped outside the range: back at once, its name after 0.35 s, play 0.2 s after the release.
    const Vec2 outside = qiv::Input::CenterOf(game->m_UObj_GamePropButtonPanel.get()) + Vec2{0, 120};
    DragTo(mirror, outside);
    // The label is faded out while its card is being dragged.
    EXPECT_NEAR(alpha(), 0, 0.01f);
    EXPECT_FALSE(game->IsOverUseRange());
    EXPECT_EQ(game->m_Int_HighlightState, 1);
    Drop(outside);
    EXPECT_NEAR(Until([&] { return game->m_E_GameState == State::Normal; }), 0.2f, 0.03f);
    // This wait starts where the previous one ended: 0.2 s plus 0.15 s gives the 0.35 s after the
    // release.
    EXPECT_NEAR(Until([&] { return alpha() > 0.05f; }), 0.15f, 0.04f);
    RunFor(0.5f);
    EXPECT_EQ(mirror->transform().anchoredPosition(), mirror->m_Vec2_DefalutPoint);
    // What the drag put in place must be undone as well: the mask's parent is off and m_UObj_All
    // is back under the content object, or the next drag would start from the wrong layout.
    EXPECT_FALSE(game->m_UImg_Mask->gameObject()->parent()->activeSelf());
    EXPECT_EQ(game->m_UObj_All->parent(), game->m_UObj_Content.get());

    // The touch taken away mid-drag: no drop, play at once.
    DragTo(mirror, RowPoint(0));
    ASSERT_EQ(game->m_E_GameState, State::MovePropCard);
    qiv::Input::PointerCancel();
    h->Frames(1);
    // A cancelled touch returns to Normal within one frame, without the 0.2 s that follows a
    // release.
    EXPECT_EQ(game->m_E_GameState, State::Normal);
    EXPECT_FALSE(game->m_Bool_CanMovePropBtn);
    EXPECT_EQ(game->m_Str_InputWords, "BAD");
    RunFor(0.5f);
    EXPECT_EQ(mirror->transform().anchoredPosition(), mirror->m_Vec2_DefalutPoint);

    // A dispatch that finds nothing to act on still ends in play and brings the card back.
    game->m_E_GameState = State::Animation;
    game->SetPropBlockBackgroundVisible(true);
    mirror->PlayHideAnimation();
    game->UsePropCard(E_PropType::Mirror, -1, {});
    EXPECT_NEAR(Until([&] { return game->m_E_GameState == State::Normal; }), 0.2f, 0.03f);
    EXPECT_EQ(game->m_Str_InputWords, "BAD");
    RunFor(0.3f);
    EXPECT_FALSE(game->m_UImg_PropBlockBg->gameObject()->activeSelf());
    RunFor(2.0f);
    EXPECT_TRUE(mirror->m_UImg_PropBtn->gameObject()->activeSelf());
}

TEST_F(CardDrag, ACardUsedTwiceComesBackTwice) {
    Play(3, 8);
    Type("BAD");
    Item_Game_PropBtn* mirror = Card(E_PropType::Mirror);
    ASSERT_NE(mirror, nullptr);
    // Mirroring the first letter twice is a round trip: B to D gives DAD, then D to B gives BAD
    // again.
    for (const char* want : {"DAD", "BAD"}) {
        SCOPED_TRACE(want);
        DragTo(mirror, RowPoint(-50));
        Drop(RowPoint(-50));
        // The disappearance has to be seen first. The card is still visible right after the drop,
        // so a wait for its return alone would succeed at once and prove nothing.
        const float hidden = Until([&] { return !mirror->m_UImg_PropBtn->gameObject()->activeSelf(); });
        ASSERT_GE(hidden, 0) << "the card dissolves";
        ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
        EXPECT_EQ(game->m_Str_InputWords, want);
        // Back 2 s after the dispatch (0.45 s after the drop).
        ASSERT_GE(Until([&] { return mirror->m_UImg_PropBtn->gameObject()->activeSelf(); }), 0);
        RunFor(0.6f);
        EXPECT_EQ(mirror->transform().anchoredPosition(), mirror->m_Vec2_DefalutPoint);
        EXPECT_EQ(mirror->GetState(), CardState::Nomal);
    }
    EXPECT_EQ(StrayLetters(), 0);
}

// The bar places its cards smaller than the card template; a card put back, whichever way, returns to the
// bar's scale (it grew to full size before).
TEST_F(CardDrag, ACardPutBackKeepsTheBarsScale) {
    GameObject* proto = qiv::TemplateCache::Get().Load("Canvas_UI/Canvas_Game");
    ASSERT_NE(proto, nullptr);
    Play(3, 8);
    Type("BAD");
    Item_Game_PropBtn* mirror = Card(E_PropType::Mirror);
    ASSERT_NE(mirror, nullptr);
    // The reference scale is read from the card of the same name in the template, not from the
    // live card, whose scale is the thing under test.
    GameObject* placed = proto->Find("Content/Cards/" + mirror->gameObject()->name());
    ASSERT_NE(placed, nullptr);
    const qiv::Vec3 bar = placed->transform().localScale();
    // With a bar scale of 1 a card that wrongly grew to full size would look correct, so the test
    // stops here.
    ASSERT_LT(bar.x, 1.0f) << "the template no longer shrinks its cards; this test shows nothing";
    ASSERT_EQ(mirror->transform().localScale(), bar);

    struct Case {
        const char* name;
        // Returns void because the ASSERT macros need it. A failed one leaves just the lambda, and
        // the loop goes on to the checks after it.
        std::function<void()> act;
    };
    const Vec2 outside = qiv::Input::CenterOf(game->m_UObj_GamePropButtonPanel.get()) + Vec2{0, 120};
    const std::vector<Case> cases = {
        {"tapped twice", [&] {
             // The first tap selects the card and enlarges it, the second puts it back. The scale
             // is checked in between so that there is a change to undo.
             ASSERT_TRUE(qiv::Input::Tap(mirror->m_UImg_PropBtn->gameObject()));
             RunFor(0.5f);
             EXPECT_EQ(mirror->GetSubState(), Item_Game_PropBtn::E_SubState::Select);
             EXPECT_GT(mirror->transform().localScale().x, bar.x);
             ASSERT_TRUE(qiv::Input::Tap(mirror->m_UImg_PropBtn->gameObject()));
         }},
        {"dropped outside", [&] {
             DragTo(mirror, outside);
             Drop(outside);
         }},
        {"used", [&] {
             DragTo(mirror, RowPoint(-50));
             Drop(RowPoint(-50));
             // Hidden first, then visible: the order matters because the card is still on show
             // when it is dropped.
             ASSERT_GE(Until([&] { return !mirror->m_UImg_PropBtn->gameObject()->activeSelf(); }), 0);
             ASSERT_GE(Until([&] { return mirror->m_UImg_PropBtn->gameObject()->activeSelf(); }), 0);
         }},
    };
    // The cases share one level and one card, so each starts from the state the one before left.
    // The use comes last, as it alone changes the word.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        ASSERT_GE(Until([&] { return game->m_E_GameState == State::Normal; }), 0);
        RunFor(0.6f);
        EXPECT_EQ(mirror->transform().anchoredPosition(), mirror->m_Vec2_DefalutPoint);
        EXPECT_EQ(mirror->transform().localScale(), bar);
    }
}

// A new card is lifted with its tip at the start of its first level; at the bar's first slot the tip would run
// past the screen's left edge and is moved in.
TEST_F(CardDrag, ANewCardsTipStaysOnTheScreen) {
    // Marks the card as not yet introduced; otherwise a flag left by an earlier run could keep the
    // tip from showing.
    Qiv_LocalData::GetInstance().SetIsGuideNewCard(static_cast<int>(E_PropType::Synonym), false);
    OpenLevel(1);  // 1-2 brings the Synonym card
    RunFor(6.0f);
    // The front of the list is the first slot, where the tip has the least room on the left.
    Item_Game_PropBtn* card = game->m_List_PropBtn.front().get();
    ASSERT_EQ(card->GetPropType(), E_PropType::Synonym);
    GameObject* tip = card->m_UGObj_PropTip.get();
    ASSERT_TRUE(tip && tip->activeInHierarchy()) << "the new card shows its tip";
    // Both rectangles are in world units, so they compare directly whatever the scale of the card
    // or the bar.
    const qiv::Rect screen = game->gameObject()->transform().worldRect();
    const qiv::Rect r = tip->transform().worldRect();
    EXPECT_GE(r.xMin(), screen.xMin());
    EXPECT_LE(r.xMax(), screen.xMax());
}
