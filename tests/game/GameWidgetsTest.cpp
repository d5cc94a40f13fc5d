// The level screen's widgets from their shipped templates on the real start scene, driven by taps, pointer
// moves and the engine clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_Sound.h"
#include "game/Component_Game_CombineWordsInfo.h"
#include "game/Component_Game_InputWords.h"
#include "game/Component_Game_KeyboardSpin.h"
#include "game/Component_Game_PropBtn_Touch.h"
#include "game/Component_Game_RecordBox.h"
#include "game/GameRules.h"
#include "game/Item_Game_PropBtn.h"
#include "game/Item_Game_Step.h"
#include "game/Item_Game_WinterFun.h"
#include "game/Item_Game_Word.h"
#include "game/Item_Game_WordButton.h"
#include "tests/framework/StartScene.h"

using qiv::GameObject;
using qiv::Vec2;
using Id = Qiv_EventHelper::E_EventId;
using State = Item_Game_WordButton::E_State;

namespace {

// The key handed to the host's TextsOf; Vibrations() counts the entries found under it.
constexpr int kVibrate = 784;

// Every effect that starts playing, by clip name.
struct PlayedSounds : qiv::AudioOutput {
    // Grows in play order and is not emptied by itself, so a test clears it just before the action
    // whose sounds it wants to compare.
    std::vector<std::string> names;
    // Stops and other changes are ignored. A source without a clip is skipped because the name is
    // read through the clip.
    void OnSource(const qiv::AudioSource& source, Change change) override {
        if (change == Change::Play && source.clip()) names.push_back(source.clip()->name);
    }
    void OnSourceGone(const qiv::AudioSource&) override {}
};

// Shared ground for the widget tests: it loads the start scene, records fired events and started
// sounds, and offers helpers that build widgets under the safe area. Tests act on a widget,
// advance the engine clock by frames or seconds, then compare the records and the object tree.
class GameWidgets : public ::testing::Test {
  protected:
    void SetUp() override {
        // Platform and host are in place before the scene loads, so that code run by the load
        // already meets the scripted ones.
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
        LoadStartScene();
        Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance();
        ASSERT_NE(sound, nullptr);
        sound->Init();
        qiv::Mixer::Instance().SetOutput(&played);
        screen = e.Find("Canvas_UIs/Safe Area");
        ASSERT_NE(screen, nullptr);
        // As the boot leaves them: the loading screen gone, the blur canvas off until a blurred pop-up opens.
        for (const char* cover : {"Canvas_Sign", "Canvas_Blur"})
            if (GameObject* g = e.Find(cover)) g->SetActive(false);
        listener = GameObject::Create("Listener");
        // Each id gets its own callback that captures the id, because the arguments alone do not
        // tell which event was fired. All of them append to one list, which therefore keeps the
        // order across different events.
        for (Id id : {Id::Game_InputWord, Id::Game_CancelInputWord, Id::Game_ShowTopBanner,
                      Id::Game_SelectProp, Id::Game_CanelSelectProp, Id::Game_MoveSelectProp,
                      Id::Guide_SelectPropBtn, Id::Guide_CancelPropBtn})
            Qiv_Manager_Event::GetInstance().Register(id, listener, [this, id](const qiv::ValueList& args) {
                fired.push_back({id, args});
            });
    }
    void TearDown() override {
        // The mixer outlives the test while the recorder is a member of the fixture, so the
        // pointer must be taken back before the fixture is destroyed.
        qiv::Mixer::Instance().SetOutput(nullptr);
        qiv::Host::Reset();
        qiv::Platform::Reset();
    }

    // Without a parent the widget goes under the safe area. The position is set after the instance
    // has its parent, since an anchored position is relative to that parent.
    GameObject* Make(const std::string& path, GameObject* parent = nullptr, Vec2 at = {0, 0}) {
        GameObject* g = qiv::TemplateCache::Get().Instantiate(path, parent ? parent : screen);
        EXPECT_NE(g, nullptr) << path;
        if (g) g->transform().SetAnchoredPosition(at);
        return g;
    }

    // Board buttons in a row of slots 160 apart at y -400, each a resident letter of the word.
    std::vector<Item_Game_WordButton*> Board(const std::string& letters) {
        GameObject* board = GameObject::Create("Board", screen);
        board->transform().SetAnchoredPosition({0, -400});
        std::vector<Item_Game_WordButton*> buttons;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // Centres the row on the board: three letters land at x -160, 0 and 160, four at -240,
            // -80, 80 and 240. An empty string never gets here, so the unsigned size minus one
            // cannot wrap round.
            const float x = (static_cast<float>(i) - (letters.size() - 1) / 2.0f) * 160;
            auto* b =
                Make("Prefabs/Item_Game_WordButton", board, {x, 0})->GetComponent<Item_Game_WordButton>();
            b->Init(letters[i]);
            buttons.push_back(b);
        }
        return buttons;
    }

    Component_Game_InputWords* Row() {
        return Make("Prefabs/Component_Game_InputWords", nullptr, {0, 300})
            ->GetComponent<Component_Game_InputWords>();
    }

    // Reads the row's list, not its child objects, so it shows the logical word even while letters
    // are still flying or hidden. A reference whose object is gone appears as '?', which makes a
    // comparison fail visibly instead of crashing.
    static std::string Letters(const Component_Game_InputWords& row) {
        std::string s;
        for (const auto& ref : row.m_List_WordButton) s += ref.get() ? ref->GetLetter() : '?';
        return s;
    }
    // A running total for the test, so callers note the value before an action and compare the
    // difference.
    int Vibrations() const { return static_cast<int>(host->TextsOf(kVibrate).size()); }
    std::vector<Id> FiredIds() const {
        std::vector<Id> ids;
        for (const auto& f : fired) ids.push_back(f.id);
        return ids;
    }

    struct Fired {
        Id id;
        qiv::ValueList args;
    };
    qiv::Engine& e = qiv::Engine::Instance();
    std::shared_ptr<qiv::ScriptedHost> host;
    PlayedSounds played;
    // Plain pointers to objects of the scene; the fixture does not destroy them itself.
    GameObject* screen = nullptr;
    GameObject* listener = nullptr;
    std::vector<Fired> fired;
};

}  // namespace

// ---- Letter buttons and the typed-word row ----

TEST_F(GameWidgets, TappingALetterFiresTheEventOfItsState) {
    struct Case {
        // Chooses the template: Item_Game_WordButton for a resident letter, Item_Game_WordBtnItem
        // for a card-made one.
        bool resident;
        State state;
        std::vector<Id> events;
    };
    const Case cases[] = {
        {true, State::Normal, {Id::Game_InputWord}},
        {true, State::Selected, {Id::Game_CancelInputWord}},
        {false, State::Selected, {}},  // a card-made letter never goes back
        {true, State::NoCanTouchByInputPanel, {Id::Game_ShowTopBanner}},
        {false, State::NoCanTouchByInputPanel, {Id::Game_ShowTopBanner}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (c.resident ? " resident" : " card-made"));
        auto* b = Make(c.resident ? "Prefabs/Item_Game_WordButton" : "Prefabs/Item_Game_WordBtnItem")
                      ->GetComponent<Item_Game_WordButton>();
        b->Init('K');
        // Set after Init, so the state of the case is the one in force when the tap arrives.
        b->SetState(c.state);
        fired.clear();
        const int before = Vibrations();
        ASSERT_TRUE(qiv::Input::Tap(b->gameObject()));
        e.RunFrames(2);
        EXPECT_EQ(FiredIds(), c.events);
        // The vibration belongs to the tap and not to the event: the card-made selected letter
        // fires nothing and still vibrates once.
        EXPECT_EQ(Vibrations(), before + 1);
        if (!fired.empty()) {
            const auto& args = fired[0].args;
            // Only the typing event carries the letter, as its first of two arguments. In each
            // case that fires, the last argument is the button itself, hence back() below.
            if (c.events[0] == Id::Game_InputWord) {
                ASSERT_EQ(args.size(), 2u);
                EXPECT_EQ(args[0].AsText(), "K");
            }
            EXPECT_EQ(args.back().AsComponent(), static_cast<qiv::Component*>(b));
        }
        // The next case puts its button at the same spot, so the old one has to be gone before
        // that tap.
        GameObject::Destroy(b->gameObject());
        e.RunFrames(1);
    }

    // A letter that takes no taps is no hit target: nothing fires and nothing vibrates.
    auto* locked = Make("Prefabs/Item_Game_WordButton")->GetComponent<Item_Game_WordButton>();
    locked->Init('Z');
    locked->SetState(State::NoCanTouch);
    fired.clear();
    const int before = Vibrations();
    // The result of Tap is not asserted here, unlike above, because this button is not expected to
    // be hit.
    qiv::Input::Tap(locked->gameObject());
    e.RunFrames(2);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Vibrations(), before);
}

TEST_F(GameWidgets, BoardLettersFlyIntoTheRowAndBack) {
    auto board = Board("CAT");
    auto* row = Row();
    // Taken before the letter leaves, in the board's coordinates; it is compared again once the
    // letter is back under the same parent.
    const Vec2 slot = board[1]->transform().anchoredPosition();
    for (auto* b : board) row->AddWordButton(b);
    e.RunFor(0.25f);
    EXPECT_EQ(Letters(*row), "CAT");
    // Centres of the three letters in the row's own space, 77 apart around 0.5.
    const float xs[] = {-76.5f, 0.5f, 77.5f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GameObject* g = board[static_cast<std::size_t>(i)]->gameObject();
        EXPECT_EQ(g->parent(), row->gameObject());
        EXPECT_NEAR(g->transform().localPosition().x, xs[i], 0.01f);
        EXPECT_NEAR(g->transform().localPosition().y, -4, 0.01f);
        EXPECT_NEAR(g->transform().localScale().x, 0.45f, 1e-4f);
        EXPECT_EQ(board[static_cast<std::size_t>(i)]->GetState(), State::Selected);
    }

    // Taking the middle letter out: it flies home, becomes Normal and rests at scale 1 again.
    EXPECT_EQ(row->RemoveWordButtonByAnimation(board[1]), 1);
    // The first call returned the index the letter had. It leaves the list at that moment, before
    // its flight has run, so a second call in the same frame finds nothing and returns -1.
    EXPECT_EQ(row->RemoveWordButtonByAnimation(board[1]), -1);
    EXPECT_EQ(Letters(*row), "CT");
    e.RunFor(0.25f);
    GameObject* home = board[1]->gameObject();
    EXPECT_EQ(home->parent()->name(), "Board");
    EXPECT_NEAR(home->transform().anchoredPosition().x, slot.x, 0.01f);
    EXPECT_NEAR(home->transform().localScale().x, 1, 1e-4f);
    EXPECT_EQ(board[1]->GetState(), State::Normal);
}

TEST_F(GameWidgets, CombineJoinsTwoLettersAndSendsThemHomeHidden) {
    auto board = Board("ABCD");
    auto* row = Row();
    for (auto* b : board) row->AddWordButton(b);
    e.RunFor(0.25f);

    // Indices 1 and 2 are B and C. The change then runs in stages: the list is rewritten now, the
    // two old letters close up and go home, the new one appears, and finally the row is laid out
    // for three.
    row->CombineWord(1, 2, 'W');
    ASSERT_EQ(Letters(*row), "AWD");  // the list changes at once
    Item_Game_WordButton* made = row->At(1);
    EXPECT_FALSE(made->gameObject()->activeSelf());
    EXPECT_EQ(made->GetState(), State::NoCanTouchByInputPanel);
    // Caught in the middle: C is already below the row's scale of 0.45, while B is still a child
    // of the row.
    e.RunFor(0.1f);
    EXPECT_LT(board[2]->transform().localScale().x, 0.45f);  // C shrinks away
    EXPECT_EQ(board[1]->gameObject()->parent(), row->gameObject());

    // Now 0.22 s after the call. Both used letters are back under the board in state Normal but
    // inactive, so the board keeps their places without showing them.
    e.RunFor(0.12f);
    EXPECT_TRUE(made->gameObject()->activeSelf());
    for (int i : {1, 2}) {
        GameObject* g = board[static_cast<std::size_t>(i)]->gameObject();
        EXPECT_EQ(g->parent()->name(), "Board") << i;
        EXPECT_FALSE(g->activeSelf()) << i;
        EXPECT_EQ(board[static_cast<std::size_t>(i)]->GetState(), State::Normal);
    }
    // D moves from the last place of four to the last place of three, the same 77.5 that a plain
    // three-letter word gives.
    e.RunFor(0.25f);
    EXPECT_NEAR(made->transform().localPosition().x, 0.5f, 0.01f);  // re-laid: A, W, D
    EXPECT_NEAR(board[3]->transform().localPosition().x, 77.5f, 0.01f);
}

TEST_F(GameWidgets, CardChangesLeaveNoHiddenCardLetterUnderTheRow) {
    auto board = Board("WAX");
    auto* row = Row();
    for (auto* b : board) row->AddWordButton(b);
    e.RunFor(0.25f);

    row->ChangeWords("VAX");  // a whole-word card
    e.RunFor(1.1f);
    EXPECT_EQ(Letters(*row), "VAX");
    // A and X are replaced as well, although the new word has the same letters in those places: a
    // whole-word change swaps out every button.
    for (auto* b : board) EXPECT_FALSE(b->gameObject()->activeSelf());
    // Splits index 0 into two letters, so the row goes from VAX to VVAX; the combine below joins
    // indices 0 and 1 again and gives WAX. Both act on letters that have no board slot to return
    // to.
    row->SplitWord(0, 'V', 'V');  // then two letter cards on the card-made letters
    e.RunFor(1.1f);
    EXPECT_EQ(Letters(*row), "VVAX");
    row->CombineWord(0, 1, 'W');
    e.RunFor(1.1f);
    ASSERT_EQ(Letters(*row), "WAX");
    EXPECT_EQ(row->At(0)->GetState(), State::NoCanTouchByInputPanel);

    // Counts the child objects rather than the list, because a used letter left behind in the
    // hierarchy would not show in Letters().
    int cardLetters = 0, hidden = 0;
    for (std::size_t i = 0; i < row->gameObject()->childCount(); ++i) {
        GameObject* child = row->gameObject()->GetChild(i);
        // Skips children of the row that are not letters.
        if (!child->GetComponent<Item_Game_WordButton>()) continue;
        ++cardLetters;
        if (!child->activeSelf()) ++hidden;
    }
    // Exactly W, A and X. A replaced letter that had only been hidden would raise both counts.
    EXPECT_EQ(cardLetters, 3);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(row->gameObject()->FindChild("Effect_TiLiang(Clone)"), nullptr);  // the flashes are gone
}

TEST_F(GameWidgets, ClearAfterAChangeCutShortSendsEveryLetterHome) {
    auto board = Board("ABCD");
    auto* row = Row();
    for (auto* b : board) row->AddWordButton(b);
    e.RunFor(0.25f);
    row->CombineWord(1, 2, 'W');
    // Index 2 refers to the list as already changed, A W D, and not to the four letters typed.
    row->RemoveWordButtonByAnimation(2);  // D goes home; then the row is hidden mid-change
    // Hiding the row for longer than a change lasts checks that Clear does not depend on the
    // animation having reached its end.
    row->gameObject()->SetActive(false);
    e.RunFor(1.2f);
    row->gameObject()->SetActive(true);
    row->Clear();
    e.RunFrames(1);
    for (auto* b : board) EXPECT_EQ(b->gameObject()->parent()->name(), "Board") << b->GetLetter();
    // The argument true includes inactive objects, so this also proves that the new W, which was
    // still waiting to be shown, is gone.
    EXPECT_EQ(row->gameObject()->GetComponentInChildren<Item_Game_WordButton>(true), nullptr);
    EXPECT_EQ(row->gameObject()->FindChild("Effect_TiLiang(Clone)"), nullptr);
}

TEST_F(GameWidgets, SeparateOnTheOnlyLetterLaysOutTwoAroundTheCentre) {
    auto board = Board("W");
    auto* row = Row();
    row->AddWordButton(board[0]);
    e.RunFor(0.25f);
    EXPECT_NEAR(board[0]->transform().localPosition().x, 0.5f, 0.01f);
    // The word grows from one letter to two, so the single letter's place at 0.5 must give way to
    // a pair laid out afresh.
    row->SplitWord(0, 'V', 'V');
    e.RunFor(0.35f);
    ASSERT_EQ(row->Count(), 2);
    // Two letters are again 77 apart, but lie around 0, where the single letter stood at 0.5.
    EXPECT_NEAR(row->At(0)->transform().localPosition().x, -38.5f, 0.01f);
    EXPECT_NEAR(row->At(1)->transform().localPosition().x, 38.5f, 0.01f);
    EXPECT_FALSE(board[0]->gameObject()->activeSelf());
    EXPECT_EQ(board[0]->gameObject()->parent()->name(), "Board");
}

TEST_F(GameWidgets, ClearingFiveLettersTakesATenthOfASecondLastFirst) {
    auto board = Board("HELLO");
    auto* row = Row();
    for (auto* b : board) row->AddWordButton(b);
    e.RunFor(0.25f);
    // One letter every 0.02 s from the call (frames of 1/60 s).
    row->ClearByAnimation();
    // One frame is about 0.017 s, still short of the first 0.02 s step, so all five letters
    // remain.
    e.RunFrames(1);
    EXPECT_EQ(row->Count(), 5);
    // At about 0.033 s one step has passed, and the last letter goes first.
    e.RunFrames(1);
    EXPECT_EQ(Letters(*row), "HELL");
    EXPECT_EQ(board[4]->GetState(), State::Normal);
    // Five frames make about 0.083 s, which holds four steps of 0.02 s, so only the first letter
    // is left.
    e.RunFrames(3);
    EXPECT_EQ(Letters(*row), "H");
    // The fifth step falls at 0.1 s, exactly on frame six. Looking at frame seven keeps rounding
    // of the clock from deciding the result.
    e.RunFrames(2);
    EXPECT_EQ(row->Count(), 0);
    for (auto* b : board) EXPECT_EQ(b->gameObject()->parent()->name(), "Board");
}

TEST_F(GameWidgets, LuckyLetterPreviewComesAfterTheLayoutAndCanStay) {
    auto board = Board("SU");
    auto* row = Row();
    for (auto* b : board) row->AddWordButton(b);
    e.RunFor(0.25f);

    // The preview joins the list at once but stays inactive until the other letters have moved to
    // their three-letter places; then it appears with its entry clip.
    row->AddTmpWord('N');
    Item_Game_WordButton* tmp = row->m_Script_TmpWordButton.get();
    ASSERT_NE(tmp, nullptr);
    EXPECT_EQ(Letters(*row), "SUN");
    EXPECT_FALSE(tmp->gameObject()->activeSelf());
    e.RunFor(0.22f);
    EXPECT_TRUE(tmp->gameObject()->activeSelf());
    ASSERT_NE(tmp->m_Animator_My.get(), nullptr);
    EXPECT_TRUE(tmp->m_Animator_My->IsCurrentState(Component_Game_InputWords::kLuckyInClip));
    row->RemoveTmpWord();
    e.RunFrames(1);
    EXPECT_EQ(Letters(*row), "SU");
    // A second removal must leave the word alone and not take the real last letter U.
    row->RemoveTmpWord();  // nothing left to remove
    EXPECT_EQ(Letters(*row), "SU");

    row->AddTmpWord('N');
    e.RunFor(0.22f);
    // Ends the preview without removing it: the temporary reference is cleared while the letter
    // stays in the list, in the state that card-made letters have.
    row->RestoreNormalWord();  // the preview stays as a card-made letter
    EXPECT_EQ(row->m_Script_TmpWordButton.get(), nullptr);
    EXPECT_EQ(Letters(*row), "SUN");
    EXPECT_EQ(row->At(2)->GetState(), State::NoCanTouchByInputPanel);
}

TEST_F(GameWidgets, LetterEffectsAreMadeOnFirstShow) {
    auto* b = Make("Prefabs/Item_Game_WordButton")->GetComponent<Item_Game_WordButton>();
    // Hiding an effect that does not exist yet must not create it. The first show builds it as a
    // child of the button, and later shows reuse that same object.
    b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, false);
    EXPECT_EQ(b->m_UGObj_EffectButtonFaguang1.get(), nullptr);  // not made just to be hidden
    b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, true);
    GameObject* effect = b->m_UGObj_EffectButtonFaguang1.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), b->gameObject());
    b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, false);
    b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, true);
    EXPECT_EQ(b->m_UGObj_EffectButtonFaguang1.get(), effect);
    EXPECT_TRUE(effect->activeSelf());

    b->PlayOutLightEffect();
    qiv::Image* light = b->m_UImg_Light.get();
    // The light is at full strength after 0.25 s and has switched itself off by 1.15 s, with no
    // call needed to end it.
    e.RunFor(0.25f);
    EXPECT_TRUE(light->gameObject()->activeSelf());
    EXPECT_NEAR(light->alpha(), 1, 1e-3f);
    e.RunFor(0.9f);
    EXPECT_FALSE(light->gameObject()->activeSelf());
}

TEST_F(GameWidgets, SpinStopsSoundOnlyForRollingStrips) {
    auto* spin = GameObject::Create("Spin", screen)->AddComponent<Component_Game_KeyboardSpin>();
    // One flag per strip, true for a strip that rolls. The stop calls count from one, so Stop1 and
    // Stop3 read false entries and Stop2 reads a true one.
    spin->Init({false, true, false, true, false});
    spin->PlayAudioEffect_Loop();
    ASSERT_NE(spin->m_AudioSource_KeyboardSpin.get(), nullptr);
    EXPECT_TRUE(spin->m_AudioSource_KeyboardSpin->loop);
    // Starting the loop counts as a play too, so the list is emptied before the stop sounds are
    // watched.
    played.names.clear();
    const int before = Vibrations();
    spin->PlayAudioEffect_Stop1();
    spin->PlayAudioEffect_Stop3();
    EXPECT_TRUE(played.names.empty());
    EXPECT_EQ(Vibrations(), before);
    spin->PlayAudioEffect_Stop2();
    EXPECT_EQ(played.names, std::vector<std::string>{"KeyboardSpin_1"});
    EXPECT_EQ(Vibrations(), before + 1);
    // The source is remembered first because ending the loop also drops the component's reference
    // to it; otherwise there would be nothing left to ask whether it still plays.
    qiv::AudioSource* loop = spin->m_AudioSource_KeyboardSpin.get();
    spin->PlayAudioEffect_LoopEnd();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(spin->m_AudioSource_KeyboardSpin.get(), nullptr);
}

// ---- Combine panel ----

TEST_F(GameWidgets, CombinePanelShowsPairsAndMarksTheHintPair) {
    auto* panel =
        Make("Prefabs/Component_Game_CombineWordsInfo")->GetComponent<Component_Game_CombineWordsInfo>();
    // "BED" with the pairs (0, 1), (1, 2), (0, 2): slot A shows the pair's second letter.
    panel->Open("BED", {0, 1, 1, 2, 0, 2}, "DE");
    // The flat index list is read two at a time, so six numbers make three panels and the panel at
    // index 3 stays hidden.
    EXPECT_EQ(panel->m_WordButtonPanelCount, 3);
    // For the pair (0, 1) of BED the first slot holds E and the second holds B. By the same rule
    // the pair (1, 2) reads D then E, which matches the hint "DE" and puts the arrow at panel 1.
    EXPECT_EQ(panel->SlotButton(0, false)->GetLetter(), 'E');
    EXPECT_EQ(panel->SlotButton(0, true)->GetLetter(), 'B');
    EXPECT_FALSE(panel->m_List_WordButtonPanel[3]->activeSelf());
    // If this call took effect, the count would fall to one.
    panel->Open("XY", {0, 1}, "");  // already open: unchanged
    EXPECT_EQ(panel->m_WordButtonPanelCount, 3);

    GameObject* arrow = panel->m_UGObj_JianTou.get();
    EXPECT_FALSE(arrow->activeSelf());  // placed one frame later
    e.RunFrames(2);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(arrow->transform().position().x, panel->m_List_WordButtonPanel[1]->transform().position().x,
                0.5f);
    e.RunFor(0.15f);
    EXPECT_NEAR(panel->m_CanvasGroup_My->alpha(), 1, 1e-3f);

    // Selecting lights up both letters of a pair, and choosing another pair must put out the
    // former one. The two checks look at different slots of pair 2.
    panel->Select(2);
    EXPECT_TRUE(panel->SlotButton(2, false)->m_UGObj_EffectButtonFaguang1->activeSelf());
    panel->Select(0);
    EXPECT_FALSE(panel->SlotButton(2, true)->m_UGObj_EffectButtonFaguang1->activeSelf());
    panel->Close();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(panel->m_Int_SelectIndex, -1);
    EXPECT_FALSE(panel->SlotButton(0, false)->m_UGObj_EffectButtonFaguang1->activeSelf());

    // Closing right after opening during a hint cancels the arrow's placement.
    panel->Open("BED", {0, 1, 1, 2, 0, 2}, "ED");
    panel->Close();
    // Longer than the placement takes, so an arrow still scheduled would have shown by now.
    e.RunFrames(3);
    EXPECT_FALSE(arrow->activeSelf());
    e.RunFor(0.15f);
    EXPECT_NEAR(panel->m_CanvasGroup_My->alpha(), 0, 1e-3f);
}

// ---- Puzzle word, picture cells, record box ----

TEST_F(GameWidgets, PuzzleLetterClipsAndCollectedOverlay) {
    auto* cell = Make("Prefabs/Item_Game_Word")->GetComponent<Item_Game_Word>();
    cell->Init('Q');
    EXPECT_EQ(cell->m_UTxMP_Word->text(), "Q");
    EXPECT_EQ(cell->m_UTxMP_Word->color(), Item_Game_Word::kLetterColor);
    qiv::GameObject* mask = cell->m_UImg_YellowMask->gameObject();
    EXPECT_FALSE(mask->activeSelf());

    // The return value is the clip's length, which lets a caller wait for the end. Shaking leaves
    // the yellow overlay off.
    const float shake = cell->PlayAnimation(Item_Game_Word::E_AnimationState::Shake);
    EXPECT_FLOAT_EQ(shake, cell->m_Animator_My->ClipLength("Item_Game_Word_Shake"));
    EXPECT_GT(shake, 0);
    EXPECT_FALSE(mask->activeSelf());

    // Collecting turns the overlay on at once and brings in the light effect, not at the end of
    // the clip.
    const float get = cell->PlayAnimation(Item_Game_Word::E_AnimationState::Get);
    EXPECT_TRUE(mask->activeSelf());
    ASSERT_NE(cell->m_UGObj_EffectTiliang1.get(), nullptr);
    EXPECT_TRUE(cell->m_UGObj_EffectTiliang1->activeSelf());
    // Once the clip is over, the effect is hidden and the animator switched off. The overlay
    // remains, as it marks the letter as collected.
    e.RunFor(get + 0.05f);
    EXPECT_FALSE(cell->m_UGObj_EffectTiliang1->activeSelf());
    EXPECT_FALSE(cell->m_Animator_My->enabled());
    EXPECT_TRUE(mask->activeSelf());
}

TEST_F(GameWidgets, PictureCellPaths) {
    struct Case {
        int pack, index, picture;
        bool video;
        std::string path;
    };
    // The three numbers count from zero and the file names from one, so pack 0, index 2, picture 1
    // becomes 1-3-2. The video flag changes the folder, not the numbering.
    const Case cases[] = {
        {0, 2, 1, false, "LevelBagPics/1-3-2"},
        {6, 2, 1, false, "LevelBagPics/7-3-2"},  // pack 6 reads pack 3's records, not its pictures
        {0, 2, 1, true, "Video/1-3-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Item_Game_WinterFun::PicturePath(c.pack, c.index, c.picture, c.video), c.path);

    auto* cell = Make("Prefabs/Item_Game_WinterFun")->GetComponent<Item_Game_WinterFun>();
    cell->InitData(0, 0, 1);
    EXPECT_EQ(cell->m_UImage_Icon->sprite(), "LevelBagPics/1-1-2");
    EXPECT_FALSE(cell->m_SkeletonGraphic_Ok->gameObject()->activeSelf());

    bool done = false;
    played.names.clear();
    // The sound and the figure start within the call itself, before any frame has run; only the
    // callback waits.
    cell->SetAnimationState(Item_Game_WinterFun::AnimationState::Ok, [&] { done = true; });
    EXPECT_EQ(played.names, std::vector<std::string>{"correct"});
    EXPECT_TRUE(cell->m_SkeletonGraphic_Ok->gameObject()->activeSelf());
    // The callback is due after about 1.03 s: two frames, 0.9 s and 0.1 s. It is therefore checked
    // at 0.9 s as not yet run and at 1.2 s as run.
    e.RunFor(0.9f);
    EXPECT_FALSE(done);
    e.RunFor(0.3f);  // two frames, the animation's 0.9 s, then 0.1 s
    EXPECT_TRUE(done);
}

TEST_F(GameWidgets, RecordBoxNewestOnTop) {
    auto* box = Make("Prefabs/Component_Game_RecordBox")->GetComponent<Component_Game_RecordBox>();
    // Builds the step through GameRules, so that the box is fed records of the form the game rules
    // produce. The result is dereferenced, so the arguments must describe a valid step.
    auto record = [](std::string input, E_PropType type, std::string gain, bool hidden) {
        return *GameRules::MakeStep({}, input, type, gain, hidden, "SUN");
    };
    box->AddStep(record("SAD", E_PropType::Antonym, "HAPPY", false));
    ASSERT_EQ(box->m_List_Step.size(), 1u);
    GameObject* first = box->m_List_Step[0].get();
    EXPECT_FLOAT_EQ(first->transform().anchoredPosition().y, -10);
    EXPECT_EQ(box->m_URTrans_Content->transform().sizeDelta(), (Vec2{623, 81}));

    box->AddStep(record("", E_PropType::LuckyLetter, "N", false));
    box->AddStep(record("", E_PropType::End, "NUS", true));
    // The list keeps the oldest row first, so the newest is at index 2, while among the child
    // objects it is placed first.
    GameObject* newest = box->m_List_Step[2].get();
    EXPECT_EQ(newest->GetSiblingIndex(), 0);
    EXPECT_FLOAT_EQ(newest->transform().localScale().x, 0);  // grows in 0.2 s later
    e.RunFor(0.25f);
    EXPECT_FLOAT_EQ(newest->transform().localScale().x, 1);
    // Each new row pushes the older ones down by 61, and the newest stays at -10.
    const float ys[] = {-132, -71, -10};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(box->m_List_Step[static_cast<std::size_t>(i)]->transform().anchoredPosition().y, ys[i],
                    0.01f);
    // One row needs a height of 81 and each further one adds 61, so three rows give 81 + 2 * 61 =
    // 203.
    EXPECT_EQ(box->m_URTrans_Content->transform().sizeDelta(), (Vec2{623, 203}));

    // A lucky letter has no typed word, so the first text is hidden and the gained letter takes
    // the second, coloured.
    auto* lucky = box->m_List_Step[1]->GetComponent<Item_Game_Step>();
    EXPECT_TRUE(lucky->m_UGObj_Lucky->activeSelf());
    EXPECT_FALSE(lucky->m_UTxMP_Word1->gameObject()->activeSelf());
    EXPECT_EQ(lucky->m_UTxMP_Word2->text(), "<color=#1c9812>N</color>");
    // A hidden word is a find and not a change from one word to another: it uses the third text
    // alone, without arrow or second word.
    auto* hidden = box->m_List_Step[2]->GetComponent<Item_Game_Step>();
    EXPECT_EQ(hidden->m_UTxMP_Word3->text(), "Hidden Word:  <color=#617A7F>NUS</color>");
    EXPECT_FALSE(hidden->m_UGObj_Jian1->activeSelf());
    EXPECT_FALSE(hidden->m_UTxMP_Word2->gameObject()->activeSelf());

    // Opening and closing: the list scrolls only while open; closing brings the content back to 0.
    box->OnClick_Show();
    EXPECT_TRUE(box->IsOpen());
    EXPECT_FALSE(box->m_UGObj_ShowButton->activeSelf());
    // Stands in for a player having scrolled the list.
    box->m_URTrans_Content->transform().SetAnchoredPosition({0, 90});
    box->OnClick_Hide();
    EXPECT_FALSE(box->IsOpen());
    e.RunFor(0.12f);
    EXPECT_NEAR(box->m_URTrans_Content->transform().anchoredPosition().y, 0, 0.01f);

    // Cleared rows wait in the pool and come back for the next level.
    box->Clear();
    EXPECT_TRUE(box->m_List_Step.empty());
    EXPECT_EQ(Qiv_Manager_Pool::GetInstance().Count(Component_Game_RecordBox::STR_POOL_GAME_STEP_KEY), 3u);
    // The pointer taken at the start can still be used because Clear parks the rows in the pool,
    // inactive, and does not destroy them.
    EXPECT_FALSE(first->activeSelf());
    box->AddStep(record("SAD", E_PropType::Antonym, "HAPPY", false));
    EXPECT_EQ(Qiv_Manager_Pool::GetInstance().Count(Component_Game_RecordBox::STR_POOL_GAME_STEP_KEY), 2u);
    EXPECT_TRUE(box->m_List_Step[0]->activeSelf());
}

// ---- Card buttons ----

namespace {

class GameWidgetsCard : public GameWidgets {
  protected:
    Item_Game_PropBtn* Card(E_PropType type, Vec2 rest = {0, -600}) {
        // All cards of a test share one bar, made on first use. Sibling order and positions can
        // then be compared between cards.
        GameObject* bar = screen->FindChild("Bar");
        if (!bar) {
            bar = GameObject::Create("Bar", screen);
            bar->transform().SetSizeDelta({1080, 400});
        }
        auto* card = Make("Prefabs/Item_Game_PropBtn", bar)->GetComponent<Item_Game_PropBtn>();
        // Both resting points are given before Init. The selected point lies 260 higher, so a card
        // resting at y -600 rises to -340.
        card->m_Vec2_DefalutPoint = rest;
        card->m_Vec2_SelectPoint = {rest.x, rest.y + 260};
        card->Init(type);
        return card;
    }
    // A press at the card's centre, held for some frames while the pointer moves by the offsets, then let go.
    void Press(Item_Game_PropBtn* card, const std::vector<Vec2>& moves, float hold, Vec2 release = {0, 0}) {
        // Measured once, before the press, because a card that gets selected moves away from this
        // point. Moves and release are offsets from here, not from the previous pointer position.
        const Vec2 at = qiv::Input::CenterOf(card->m_UImg_PropBtn->gameObject());
        qiv::Input::PointerDown(at);
        e.RunFrames(1);
        for (Vec2 m : moves) {
            qiv::Input::PointerMove(at + m);
            e.RunFrames(1);
        }
        e.RunFor(hold);
        // The pointer is moved to the release point even when there were no moves, so a distant
        // release arrives as one jump.
        qiv::Input::PointerMove(at + release);
        qiv::Input::PointerUp(at + release);
        e.RunFrames(2);
    }
};

}  // namespace

TEST_F(GameWidgetsCard, GesturesOfOnePress) {
    struct Case {
        std::string name;
        std::vector<Vec2> moves;
        float hold;
        Vec2 release;
        std::vector<Id> events;
    };
    // The card is already selected, so a tap reports a cancel and a hold reports nothing: each gesture shows.
    const Case cases[] = {
        {"tap", {}, 0.05f, {0, 0}, {Id::Game_CanelSelectProp}},
        {"small wobble is still a tap", {{4, 3}, {-3, 5}}, 0.05f, {2, 2}, {Id::Game_CanelSelectProp}},
        {"drag once", {{15, 0}, {40, 0}, {80, 10}}, 0.05f, {80, 10}, {Id::Game_MoveSelectProp}},
        {"release far away is a drag", {}, 0.05f, {0, 200}, {Id::Game_MoveSelectProp}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = Card(E_PropType::Synonym);
        e.RunFrames(1);
        // Written straight into the field instead of calling Select, so the card stays at its
        // resting place and no selection event or movement mixes with the gesture.
        card->m_E_SubState = Item_Game_PropBtn::E_SubState::Select;
        fired.clear();
        played.names.clear();
        Press(card, c.moves, c.hold, c.release);
        EXPECT_EQ(FiredIds(), c.events);
        EXPECT_TRUE(played.names.empty());  // only selecting sounds
        // One drag event is expected, although the pointer moved three times: crossing the
        // distance reports once, not on each move. Its first argument is the card.
        if (!fired.empty() && c.events[0] == Id::Game_MoveSelectProp) {
            ASSERT_EQ(fired[0].args.size(), 2u);
            EXPECT_EQ(fired[0].args[0].AsComponent(), static_cast<qiv::Component*>(card));
        }
        if (!fired.empty() && c.events[0] == Id::Game_CanelSelectProp) {
            EXPECT_EQ(fired[0].args[0].AsInt(),
                      static_cast<int>(E_PropType::Synonym));  // the type, not the card
        }
        // Every card of this loop rests at the same point, so an old one left in place could take
        // the next press.
        GameObject::Destroy(card->gameObject());
        e.RunFrames(1);
    }

    // Unselected: a quick tap selects with the sound; a hold selects at the hold (no sound) and the release
    // in place then taps the card, which the level screen (here: nobody) would answer with a select.
    auto* card = Card(E_PropType::Mirror);
    // Nobody marks this card as selected in answer to its event, so the second press below starts
    // from the unselected state again.
    e.RunFrames(1);
    fired.clear();
    played.names.clear();
    Press(card, {}, 0.03f);
    EXPECT_EQ(FiredIds(), std::vector<Id>{Id::Game_SelectProp});
    EXPECT_EQ(played.names, std::vector<std::string>{"CardUse_01"});
    fired.clear();
    played.names.clear();
    Press(card, {}, 0.2f);  // at 60 frames a second the press time lands exactly on the 0.1 s hold time
    EXPECT_EQ(FiredIds(), (std::vector<Id>{Id::Game_SelectProp, Id::Game_SelectProp}));
    EXPECT_EQ(played.names, std::vector<std::string>{"CardUse_01"});  // only the tap sounds
}

TEST_F(GameWidgetsCard, CardStates) {
    auto* card = Card(E_PropType::Rotate);
    struct Case {
        Item_Game_PropBtn::E_State state;
        bool touches, icon, grey, back;
    };
    // Nomal comes last so that the case also shows the way back: the grey material is removed, the
    // back is hidden and touches are accepted again.
    const Case cases[] = {
        {Item_Game_PropBtn::E_State::NoClick, false, true, true, false},
        {Item_Game_PropBtn::E_State::Back, false, false, false, true},
        {Item_Game_PropBtn::E_State::Nomal, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        card->SetState(c.state);
        EXPECT_EQ(card->m_UImg_PropBtn->raycastTarget(), c.touches);
        EXPECT_EQ(card->m_UImg_Icon->gameObject()->activeSelf(), c.icon);
        // On the back side the icon is hidden, so its material does not matter there.
        if (c.icon) {
            EXPECT_EQ(card->m_UImg_Icon->material() != nullptr, c.grey);
        }
        EXPECT_EQ(card->m_UImg_BackBackground->gameObject()->activeSelf(), c.back);
        EXPECT_FALSE(card->m_UGObj_RedPoint->activeSelf());
    }
    // A grey card takes no taps at all.
    card->SetState(Item_Game_PropBtn::E_State::NoClick);
    fired.clear();
    Press(card, {}, 0.05f);
    EXPECT_TRUE(fired.empty());

    EXPECT_EQ(card->m_UTxMP_TipName->text(), "Rotate");
    EXPECT_EQ(card->m_UTxMP_TipDes->text(), "Rotate one letter into another");
    EXPECT_EQ(card->m_UImg_Icon->sprite(), "ResIcon/Rotate");
    EXPECT_EQ(Card(E_PropType::Separate)->m_UTxMP_TipName->text(), "Separate");

    // The lucky-letter card: its badge counts the lucky cards, and shows nothing without one.
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // Written before the card is made, because Init fills in the badge and the letter picture from
    // this data. A later change shows only after another Init, as the last check does with a count
    // of 0.
    data.m_List_ResCount[static_cast<std::size_t>(E_ResType::LuckyCard)] = 4;
    data.m_Char_LuckyLetter = u'E';
    auto* lucky = Card(E_PropType::LuckyLetter);
    EXPECT_TRUE(lucky->m_UGObj_RedPoint->activeSelf());
    EXPECT_EQ(lucky->m_UTxMP_PropCount->text(), "4");
    EXPECT_TRUE(lucky->m_URTrans_ChangeLuckyLetter->activeSelf());
    EXPECT_EQ(lucky->m_UImg_Icon->sprite(), "LuckyLetterIcon/Lucky-Letter_E");
    e.RunFrames(1);
    // The change-letter corner is a region of its own: its centre counts as inside, the centre of
    // the card face does not.
    EXPECT_TRUE(
        lucky->IsContainsChangeLuckyLetter(qiv::Input::CenterOf(lucky->m_URTrans_ChangeLuckyLetter.get())));
    EXPECT_FALSE(
        lucky->IsContainsChangeLuckyLetter(qiv::Input::CenterOf(lucky->m_UImg_PropBtn->gameObject())));
    data.m_List_ResCount[static_cast<std::size_t>(E_ResType::LuckyCard)] = 0;
    lucky->Init(E_PropType::LuckyLetter);
    EXPECT_FALSE(lucky->m_UGObj_RedPoint->activeSelf());
}

TEST_F(GameWidgetsCard, SelectLiftsTheCardAndOpensItsTip) {
    GameObject* light = Make("Prefabs/Effect_PropLiuGuang");
    auto* first = Card(E_PropType::Synonym, {-200, -600});
    auto* second = Card(E_PropType::Antonym, {200, -600});
    // Makes the new-card mark appear at the first selection; once shown, it must stay away at the
    // next one.
    first->m_Bool_IsFirst = true;

    fired.clear();
    first->Select(light);
    EXPECT_EQ(FiredIds(), std::vector<Id>{Id::Guide_SelectPropBtn});
    EXPECT_EQ(light->parent(), first->gameObject());
    EXPECT_NEAR(light->transform().localScale().x, 1.8166f, 1e-4f);
    // The selected card becomes the last child of the bar, after its neighbour.
    EXPECT_EQ(first->gameObject()->GetSiblingIndex(),
              static_cast<int>(first->gameObject()->parent()->childCount()) - 1);
    e.RunFor(0.25f);
    EXPECT_EQ(first->transform().anchoredPosition(), (Vec2{-200, -340}));
    EXPECT_NEAR(first->transform().localScale().x, 1.4f, 1e-4f);
    GameObject* tip = first->m_UGObj_PropTip.get();
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_TRUE(first->m_UGObj_NewCard->activeSelf());
    // This is 1 / 1.4, the inverse of the selected card's scale, so the tip keeps its normal size
    // although its parent is enlarged.
    EXPECT_NEAR(tip->transform().localScale().x, 0.71428573f, 1e-6f);
    // The tip is a child of the scaled card, so its position is converted to the bar's space,
    // where it must lie 160 above the card at -340.
    const Vec2 tipInBar =
        first->gameObject()->parent()->transform().InverseTransformPoint(tip->transform().position().xy());
    EXPECT_NEAR(tipInBar.y, -340 + 160, 0.5f);

    fired.clear();
    first->CancelSelect();
    EXPECT_EQ(FiredIds(), std::vector<Id>{Id::Guide_CancelPropBtn});
    e.RunFor(0.5f);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(first->transform().anchoredPosition(), (Vec2{-200, -600}));
    EXPECT_FALSE(light->activeSelf());
    first->Select(light);
    e.RunFor(0.25f);
    EXPECT_FALSE(first->m_UGObj_NewCard->activeSelf());  // the mark shows once

    // Deselected and selected again while the tip is still closing: the tip ends up open.
    first->CancelSelect();
    // Stops partway through the closing animation, which must not hide the tip after the new
    // selection has opened it again.
    e.RunFor(0.1f);
    first->Select(light);
    e.RunFor(0.5f);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_NEAR(tip->GetComponent<qiv::CanvasGroup>()->alpha(), 1, 1e-3f);

    // Selecting another card moves the one flowing light there.
    second->Select(light);
    // The first card was never deselected here; the light is the same object and simply gets a new
    // parent.
    EXPECT_EQ(light->parent(), second->gameObject());
    EXPECT_TRUE(light->activeSelf());
    // Unlike CancelSelect, whose result is checked after half a second, Undo puts the card and its
    // tip back within the call, with no frame in between.
    first->Undo();
    EXPECT_EQ(first->transform().anchoredPosition(), (Vec2{-200, -600}));
    EXPECT_FALSE(first->m_UGObj_PropTip->activeSelf());
}

TEST_F(GameWidgetsCard, UsedCardDissolvesAndComesBack) {
    auto* card = Card(E_PropType::Combine);
    // Returns the length of the dissolve in seconds, so the caller can time what follows.
    EXPECT_FLOAT_EQ(card->PlayHideAnimation(), 0.45f);
    ASSERT_NE(card->m_UImg_Icon->material(), nullptr);
    e.RunFor(0.3f);
    // Strictly between the two limits at 0.3 s, which shows that the value is really moving and
    // not sitting at one end.
    const float amount = card->m_UImg_Icon->material()->GetFloat("_DissolveAmount");
    EXPECT_GT(amount, -0.3f);
    EXPECT_LT(amount, 1.5f);
    GameObject* burst = card->m_UGObj_EffectCardShow.get();
    ASSERT_NE(burst, nullptr);
    // Now 0.6 s in, past the 0.45 s dissolve: the material is off the icon again and the face is
    // hidden, while the burst goes on longer and ends by itself before 1.8 s.
    e.RunFor(0.3f);
    EXPECT_EQ(card->m_UImg_Icon->material(), nullptr);
    EXPECT_FALSE(card->m_UImg_PropBtn->gameObject()->activeSelf());
    EXPECT_TRUE(burst->activeSelf());
    e.RunFor(1.2f);
    EXPECT_FALSE(burst->activeSelf());

    // The face is switched on and the card put at its entry point within the call; the move to the
    // resting place then takes less than 0.35 s.
    card->PlayShowAnimation();
    EXPECT_TRUE(card->m_UImg_PropBtn->gameObject()->activeSelf());
    EXPECT_EQ(card->transform().anchoredPosition(), card->m_Vec2_InStartPoint);
    e.RunFor(0.35f);
    EXPECT_EQ(card->transform().anchoredPosition(), card->m_Vec2_DefalutPoint);
    EXPECT_EQ(card->PlayHideAnimation(), 0.45f);
    EXPECT_EQ(card->m_UGObj_EffectCardShow.get(), burst);  // made once
}
