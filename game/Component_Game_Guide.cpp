/*
 * Runs the tutorial lessons over the game and menu screens as small state machines, one state
 * field per lesson. Register starts a lesson; after that taps, typed letters and events reach
 * Advance, which moves to the next step and runs the Leave method for the step just finished.
 * Leave methods play animations, point the hand and schedule follow-ups with Later, often with
 * input masked meanwhile. Objects from other screens are borrowed through Lift and must go home
 * through PutBack, or through FirstNameBack for the card's name. Update types the spoken line and
 * watches the typed word.
 */
#include "game/Component_Game_Guide.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "game/Component_Game_InputWords.h"
#include "game/Guide_TargetWords.h"
#include "game/Item_Game_PropBtn.h"
#include "game/Item_Game_WordButton.h"
#include "game/UI_Game.h"
#include "sdk/QivDEvent.h"

QIV_REGISTER_COMPONENT(Component_Game_Guide)

using E_UIType = Qiv_UIHelper::E_UIType;
using Type = Component_Game_Guide::E_GuideType;
using First = Component_Game_Guide::E_FirstLevelState;
using Second = Component_Game_Guide::E_SecondLevelState;
using Four = Component_Game_Guide::E_FourLevelState;
using Hidden = Component_Game_Guide::E_HiddenWordState;

namespace {

// The usual wait, in seconds, between leaving a step and its follow-up.
constexpr float kOutTime = 0.8f;

// One spoken line; an empty voice means that no clip is played for it.
struct Line {
    const char* text;
    const char* voice;
};

// Only the talking steps have a line. The steps where the player types or drags fall to the
// default and give empty texts.
Line FirstLevelLine(First s) {
    switch (s) {
        case First::WelcomeA:
            return {"You are finally here! We just need a puzzle \nmaster like you.", "VO_Welcome_01"};
        case First::WelcomeB:
            return {"This forest seems to be full of magic word \npuzzles. Let's crack these words!", "VO_Welcome_02"};
        case First::IntroduceTargetWords:
            return {"This is the puzzle word, our target is to find \nall the missing letters and crack the word.",
                    "VO_Target"};
        case First::IntroduceKeyboard:
            return {"Here is the board with all the letters we can \nuse to arrange a word.", "VO_Keyboard"};
        case First::ClickPropCard:
            return {"Good job! You noticed the magic cards. This \none can give us the antonym word.", "VO_Carduse"};
        default:
            return {"", ""};
    }
}

Line SecondLevelLine(Second s) {
    if (s != Second::Introduce) return {"", ""};
    return {"The opposite of '<color=#ffc102>FAT</color>' is '<color=#ffc102>THIN</color>'. Cool! So we can get "
            "'<color=#ffc102>I</color>' and '<color=#ffc102>N</color>' from '<color=#ffc102>THIN</color>'! It "
            "means that if there are any letters same in the target word, we can collect them.",
            "VO_Level2"};
}

Line FourLevelLine(Four s) {
    switch (s) {
        case Four::FlyAllWords:
            return {"Tap again and the letter will come back to the board.", "VO_Return"};
        case Four::ClickResetInputStr:
            return {"Or tap Respell to clear the letters and spell other words.", "VO_ClearAll"};
        case Four::Good:
            return {"Brilliant! Now let's try to crack this word \npuzzle.", "VO_Brilliant"};
        default:
            return {"", ""};
    }
}

void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------------------

void Component_Game_Guide::Awake() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    if (Qiv_Adaptation* adapt = ui.m_Adaptation_UIs.get())
        for (const char* name : {"Bg_Background", "MaskTouchLayer"})
            if (qiv::GameObject* g = gameObject()->FindChild(name)) adapt->AdaptBackground(&g->transform());
    if (Qiv_Component_UI* screen = ui.GetComponentUI(E_UIType::Game)) {
        qiv::GameObject* root = screen->gameObject();
        // The game component may sit on a child named "UI_Game" or on the screen's root; the child
        // is tried first.
        qiv::GameObject* holder = root->FindChild("UI_Game");
        UI_Game* game = holder ? holder->GetComponent<UI_Game>() : nullptr;
        if (!game) game = root->GetComponent<UI_Game>();
        // If no game component is found these references stay unset. The helpers then find no
        // cards or letters, and CheckLessons returns at once.
        if (game) {
            m_Script_Game = game;
            m_UTrans_Game = game->gameObject();
            m_UGObj_GameWordPanel = game->m_UGObj_WordPanel;
            m_UGObj_Content = game->m_UObj_Content;
            if (qiv::GameObject* content = game->m_UObj_Content.get())
                m_UTrans_HiddenBtn = content->FindChild("UBtn_HiddenWord");
        }
    }
    using Id = Qiv_EventHelper::E_EventId;
    auto& bus = Qiv_Manager_Event::GetInstance();
    // The handlers hold a weak reference and look it up on each event, so an event that arrives
    // after the guide is gone does nothing.
    qiv::WeakRef<Component_Game_Guide> self(this);
    bus.Register(Id::Guide_CancelPropBtn, gameObject(), [self](const qiv::ValueList&) {
        Component_Game_Guide* g = self.get();
        if (!g || !g->InDragStep()) return;
        g->Later(0.2f, [g] {
            UI_Game* game = g->m_Script_Game.get();
            // Things may have changed during the 0.2 seconds: if a card can be moved again or the
            // game is animating, the hand and arrow would only get in the way.
            if (!game || game->m_Bool_CanMovePropBtn || game->m_E_GameState == UI_Game::E_GameState::Animation)
                return;
            g->ShowGuide_MoveProp();
            g->ShowMoveHand();
        });
    });
    bus.Register(Id::Game_MoveSelectProp, gameObject(), [self](const qiv::ValueList&) {
        Component_Game_Guide* g = self.get();
        if (!g || !g->InDragStep()) return;
        if (qiv::SkeletonAnimation* hand = g->m_USkeGra_MoveHand.get()) hand->SetAnimation(0, "ClickHold", true);
        // The drag runs in the card panel's space: the lifted card goes home as it starts.
        g->PutBack(g->FirstCard());
        // The hand goes one frame after the drag starts, not in the same one.
        Tool::IE_WaitFrameFunc(g, [g] { g->HideMoveHand(); });
    });
    bus.Register(Id::OnClick_MainEvent, gameObject(), [self](const qiv::ValueList&) {
        Component_Game_Guide* g = self.get();
        // The event counts only while this lesson waits on its single step; after End it is
        // ignored.
        if (!g || g->m_E_GuideType != Type::ClickEvent || g->m_E_ClickEventState != E_ClickEvent::Welcome) return;
        g->m_Bool_IsShowDescribe = false;
        g->Advance();
    });
}

// Each PutBack removes one record, also when the object itself is gone, so the loop ends. Going
// from the newest to the oldest matters: an index was noted when earlier objects had already left,
// so it fits again only in reverse order.
void Component_Game_Guide::OnDestroy() {
    // What the lesson lifted belongs to other screens: it goes home before the guide is gone.
    while (!m_List_Lifted.empty()) PutBack(m_List_Lifted.back().object.get());
    Qiv_Manager_Event::GetInstance().Unregister(gameObject());
}

// ---- lessons ------------------------------------------------------------------------------------------------

void Component_Game_Guide::Register(E_GuideType type) {
    // Most lessons mask input while the opening animation plays; UpdatePlayGameStateUI takes the
    // mask off when a line starts. Each case sets its own first step, since the state fields are
    // kept apart per lesson.
    m_E_GuideType = type;
    transform().SetLocalScale({1, 1, 1});
    switch (type) {
        case Type::FirstLevel:
            m_E_FirstLevelState = First::WelcomeA;
            PlayMy("HowtoplayIn1");
            Mask(true);
            break;
        case Type::FourLevel:
            m_E_FourLevelState = Four::FlyAllWords;
            PlayMy("HowtoplayInSecond");
            Mask(true);
            SetOkTakesTaps(true);
            SetShown(m_UTrans_MaskBg.get(), true);
            Lift(m_UGObj_Content.get(), m_UTrans_Bg.get());
            // Two waits in a row: "COOL" is typed after 0.8 seconds, and 0.9 seconds later the
            // hand points at the first letter in the input row. The step is checked again because
            // the player may have moved on by then.
            Later(0.8f, [this] {
                if (UI_Game* game = m_Script_Game.get()) game->InputWords("COOL");
                Later(0.9f, [this] {
                    if (m_E_FourLevelState != Four::FlyAllWords) return;
                    UI_Game* game = m_Script_Game.get();
                    Component_Game_InputWords* row = game ? game->m_Script_InputWords.get() : nullptr;
                    if (Item_Game_WordButton* first = row && row->Count() > 0 ? row->At(0) : nullptr)
                        HandOver(first->gameObject());
                });
            });
            break;
        case Type::SecondLevel:
            m_E_SecondLevelState = Second::Introduce;
            PlayMy("HowtoplayIn1");
            Mask(true);
            break;
        case Type::HiddenWord: {
            PlayMy("HowtoplayInSecond");
            // Must follow PlayMy, which sets the speed back to 1. The animation stays frozen until
            // LeaveHiddenWord starts it again.
            if (qiv::Animator* a = m_Animator_My.get()) a->SetSpeed(0);
            m_E_HiddenWordState = Hidden::ClickHiddenWord;
            SetOkTakesTaps(false);
            Later(1.0f, [this] {
                Mask(false);
                if (qiv::GameObject* button = m_UTrans_HiddenBtn.get()) {
                    // The hand is mirrored and stands 140 units to the left of the button.
                    SetGuidHandVisible(true, true);
                    if (qiv::GameObject* hand = m_UGObj_GuidHand.get()) {
                        hand->transform().SetPosition(button->transform().position());
                        hand->transform().SetAnchoredPosition(hand->transform().anchoredPosition() +
                                                              qiv::Vec2{-140, 0});
                    }
                }
                if (qiv::GameObject* mask = gameObject()->FindChild("Bg_Mask")) {
                    mask->SetActive(true);
                    if (auto* image = mask->GetComponent<qiv::Image>()) {
                        qiv::Color c = image->color();
                        // The mask starts fully clear, whatever alpha it was left with, and fades
                        // to 0.8 in half a second.
                        c.a = 0;
                        image->SetColor(c);
                        Own(qiv::DoFade(image, 0.8f, 0.5f));
                    }
                    // The hidden-word button becomes a child of the mask, so the mask does not
                    // cover it.
                    Lift(m_UTrans_HiddenBtn.get(), mask);
                }
            });
            break;
        }
        case Type::LuckyCard:
            PlayMy("HowtoplayInSecond");
            m_E_LuckyCardState = E_LuckyCardState::Welcome;
            Mask(true);
            break;
        case Type::ClickEvent: {
            m_E_ClickEventState = E_ClickEvent::Welcome;
            PlayMy("HowtoplayIn1");
            Mask(true);
            UI_Main_Seam* menu = UI_Main_Seam::GetInstance();
            qiv::GameObject* events = menu ? menu->eventBtnRTrans.get() : nullptr;
            Lift(events, navigationRTrans.get());
            // Without the next and OK images the lesson moves on only through the
            // OnClick_MainEvent handler.
            if (qiv::Image* next = m_UImg_Next.get()) next->gameObject()->SetActive(false);
            if (qiv::Image* ok = m_UImg_Ok.get()) ok->gameObject()->SetActive(false);
            // The button belongs to the menu screen and may be gone when the wait is over, hence
            // the weak reference.
            qiv::WeakRef<qiv::GameObject> button(events);
            Later(0.8f, [this, button] {
                qiv::GameObject* arrow = m_URTrans_Jiantou.get();
                qiv::GameObject* holder = arrow ? arrow->parent() : nullptr;
                if (!arrow || !holder) return;
                if (qiv::GameObject* b = button.get()) {
                    // The arrow is first put on the button and then raised by half its height plus
                    // 20: a button 160 high puts it 100 above the middle.
                    arrow->transform().SetPosition(b->transform().position());
                    arrow->transform().SetAnchoredPosition(arrow->transform().anchoredPosition() +
                                                           qiv::Vec2{0, b->transform().rect().height / 2 + 20});
                }
                // The holder is shared with the card step, whose tap catcher has no use here.
                SetShown(holder->FindChild("UBtn_Prop"), false);
                holder->SetActive(true);
                arrow->SetActive(true);
                if (qiv::GameObject* pic = holder->FindChild("UImg_Jiantou"))
                    if (auto* image = pic->GetComponent<qiv::Image>()) {
                        image->SetColor({1, 1, 1, 0});
                        Own(qiv::DoFade(image, 1, 0.3f));
                    }
            });
            break;
        }
        default:
            break;
    }
}

// Picks the line from the lesson and its current step; a step without a line gives empty text. The
// voice pointer may be null if the caller wants only the text.
std::string Component_Game_Guide::CurrentLine(std::string* voice) const {
    Line line{"", ""};
    switch (m_E_GuideType) {
        case Type::FirstLevel:
            line = FirstLevelLine(m_E_FirstLevelState);
            break;
        case Type::SecondLevel:
            line = SecondLevelLine(m_E_SecondLevelState);
            break;
        case Type::FourLevel:
            line = FourLevelLine(m_E_FourLevelState);
            break;
        case Type::HiddenWord:
            if (m_E_HiddenWordState == Hidden::IntroduceHiddenWord)
                line = {"These are hidden words. Find and collect them to get bonus reward!", "VO_Hidden"};
            break;
        case Type::LuckyCard:
            if (m_E_LuckyCardState == E_LuckyCardState::Welcome)
                line = {"Whoa! <color=#ffc102>A lucky letter card!</color> Under it's blessing, you can get that "
                        "letter directly by using lucky letter card. So follow your heart and choose \nyour lucky "
                        "letter.",
                        "VO_Lucky"};
            break;
        case Type::ClickEvent:
            if (m_E_ClickEventState == E_ClickEvent::Welcome)
                line = {"In EVENT, you can find more challenging word games and relaxing theme puzzle packs.", ""};
            break;
        default:
            break;
    }
    if (voice) *voice = line.voice;
    return line.text;
}

// Starts the line for the current step from its first character and lets taps through again. The
// label has to be emptied here because TypeLine appends to whatever it shows.
void Component_Game_Guide::UpdatePlayGameStateUI() {
    Tool::SetCanClick(Canvas_Mask::E_MaskType::Guide, true);
    m_Float_CostShowDescribeTime = 0;
    m_Int_CurDescribeIndex = 0;
    if (qiv::Text* t = m_UTxMP_Des.get()) t->SetText("");
    m_Bool_IsShowDescribe = true;
    std::string voice;
    m_Str_Describe = CurrentLine(&voice);
    // A step without a voice leaves a clip that is still running alone; PlayWomanVoice is what
    // stops the previous one.
    if (!voice.empty()) PlayWomanVoice(voice);
}

void Component_Game_Guide::PlayWomanVoice(const std::string& name) {
    // With this flag set the lessons run without voice.
    if (isABTest) return;
    StopWomanVoice();
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance())
        m_AudioSource_Woman = sound->PlayAudioEffect(name, false);
}

void Component_Game_Guide::StopWomanVoice() {
    if (qiv::AudioSource* voice = m_AudioSource_Woman.get()) voice->Stop();
    m_AudioSource_Woman = {};
}

void Component_Game_Guide::Update() {
    TypeLine(qiv::Time::deltaTime());
    CheckLessons();
}

// Reveals the line at one step per m_Float_ShowDescribeSpeed seconds. Time left over is carried to
// the next frame: at a speed of 0.05, a frame of 0.12 shows two steps and keeps 0.02.
void Component_Game_Guide::TypeLine(float dt) {
    qiv::Text* label = m_UTxMP_Des.get();
    if (!m_Bool_IsShowDescribe || !label) return;
    const std::string& line = m_Str_Describe;
    if (static_cast<std::size_t>(m_Int_CurDescribeIndex) >= line.size()) return;
    m_Float_CostShowDescribeTime += dt;
    std::string shown = label->text();
    // A long frame may owe several steps, so the loop catches up within one call.
    while (m_Float_CostShowDescribeTime >= m_Float_ShowDescribeSpeed &&
           static_cast<std::size_t>(m_Int_CurDescribeIndex) < line.size()) {
        m_Float_CostShowDescribeTime -= m_Float_ShowDescribeSpeed;
        std::size_t i = static_cast<std::size_t>(m_Int_CurDescribeIndex);
        const char c = line[i];
        shown += c;
        ++i;
        if (c == '<') {
            // A rich-text tag shows whole, with the character after it.
            const std::size_t close = line.find('>', i);
            // A tag that is never closed cannot be stepped over, so the rest of the line is shown
            // at once.
            if (close == std::string::npos) {
                shown += line.substr(i);
                i = line.size();
            } else {
                shown += line.substr(i, close + 1 - i);
                // Showing half a tag would put its raw text on screen. For "<color=#ffc102>FAT"
                // one step reveals the whole tag and the F.
                i = close + 1;
                if (i < line.size()) shown += line[i++];
            }
        } else {
            // A UTF-8 character shows whole.
            while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) shown += line[i++];
        }
        // The index counts bytes, not characters, and always lands just after a whole tag or
        // character.
        m_Int_CurDescribeIndex = static_cast<int>(i);
    }
    label->SetText(shown);
}

void Component_Game_Guide::ShowWholeLine() {
    if (qiv::Text* t = m_UTxMP_Des.get()) t->SetText(m_Str_Describe);
    // With the index at the end TypeLine has nothing left to add, and the next tap on OK advances.
    m_Int_CurDescribeIndex = static_cast<int>(m_Str_Describe.size());
}

// The first tap during typing only completes the line; the next one moves on. The card step is the
// exception: its tap has already played the card in OnClick_Prop, so it must advance at once.
// CheckLessons also uses this method once the expected letters are in.
void Component_Game_Guide::OnClick_Ok() {
    const bool typing = m_Bool_IsShowDescribe &&
                        static_cast<std::size_t>(m_Int_CurDescribeIndex) < m_Str_Describe.size();
    if (typing && !(m_E_GuideType == Type::FirstLevel && m_E_FirstLevelState == First::ClickPropCard)) {
        ShowWholeLine();
        return;
    }
    StopWomanVoice();
    // Cleared before Advance, so that a step which starts a new line can set it again.
    m_Bool_IsShowDescribe = false;
    Advance();
}

// The first four lessons go through AdvanceStep with their own state field. The last two have a
// single step, so they are handled here.
void Component_Game_Guide::Advance() {
    switch (m_E_GuideType) {
        case Type::FirstLevel: AdvanceStep(m_E_FirstLevelState, &Component_Game_Guide::LeaveFirstLevel); break;
        case Type::SecondLevel: AdvanceStep(m_E_SecondLevelState, &Component_Game_Guide::LeaveSecondLevel); break;
        case Type::FourLevel: AdvanceStep(m_E_FourLevelState, &Component_Game_Guide::LeaveFourLevel); break;
        case Type::HiddenWord: AdvanceStep(m_E_HiddenWordState, &Component_Game_Guide::LeaveHiddenWord); break;
        case Type::LuckyCard:
            // A second call after the end does nothing, so the closing sequence runs only once.
            if (m_E_LuckyCardState == E_LuckyCardState::End) return;
            m_E_LuckyCardState = E_LuckyCardState::End;
            LeaveLuckyCard();
            break;
        case Type::ClickEvent:
            if (m_E_ClickEventState == E_ClickEvent::End) return;
            m_E_ClickEventState = E_ClickEvent::End;
            LeaveClickEvent();
            break;
        default:
            break;
    }
}

// Plays the guide out and returns the board to the game so the player can type. The state is held
// by reference and read after the wait, so callers must pass a field of this object, not a local.
// The hand appears only if the lesson is still on the given step by then; mask and board are
// restored in any case.
template <class E>
void Component_Game_Guide::BackToTyping(const E& state, E step, int letter) {
    PlayMy("HowtoplayOut");
    SetOkTakesTaps(false);
    Mask(true);
    Later(kOutTime, [this, &state, step, letter] {
        Mask(false);
        PutBack(m_UGObj_Content.get());
        if (state == step) HandOverLetter(letter);
        FirstCardToFront();
    });
}

// Gives the last letter time to settle before the hand moves on. As in BackToTyping, state must be
// a member field; if the player has already typed ahead, the step no longer matches and no hand
// appears.
template <class E>
void Component_Game_Guide::HandOverLetterLater(const E& state, E step, int letter) {
    Later(kOutTime, [this, &state, step, letter] {
        if (state == step) HandOverLetter(letter);
    });
}

// The argument is the step just finished. The member must already hold the next one, because
// UpdatePlayGameStateUI picks the line from it and the delayed checks compare against it.
void Component_Game_Guide::LeaveFirstLevel(First left) {
    switch (left) {
        case First::WelcomeA:
            UpdatePlayGameStateUI();
            break;
        case First::WelcomeB:
            PlayMy("HowtoplayIn2");
            Mask(true);
            // The ring and the raised word panel come 0.4 seconds into the animation, not at its
            // start.
            Later(0.4f, [this] {
                if (qiv::Animator* ring = m_Animator_Quan.get()) {
                    ring->gameObject()->SetActive(true);
                    ring->Play("Game_Word_Quan_An");
                    if (qiv::GameObject* panel = m_UGObj_GameWordPanel.get())
                        ring->transform().SetPosition(panel->transform().position());
                }
                if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance())
                    sound->PlayAudioEffect("GuideCircle");
                Lift(m_UGObj_GameWordPanel.get(), m_UTrans_Bg.get());
            });
            break;
        case First::IntroduceTargetWords:
            PlayMy("HowtoplayIn3");
            Mask(true);
            if (qiv::Animator* ring = m_Animator_Quan.get()) ring->gameObject()->SetActive(false);
            // The word panel goes home first; the board takes its place under the background 0.4
            // seconds later.
            PutBack(m_UGObj_GameWordPanel.get());
            Later(0.4f, [this] { Lift(m_UGObj_Content.get(), m_UTrans_Bg.get()); });
            break;
        case First::IntroduceKeyboard:
            Analytics("guideSynonym", "explain_1");
            // The hand starts on board letter 0; the next step moves it to letter 1. OnClick_Hand
            // must tap the same letters.
            BackToTyping(m_E_FirstLevelState, First::TipsInputWordA, 0);
            break;
        case First::TipsInputWordA:
            HandOverLetterLater(m_E_FirstLevelState, First::TipsInputWordB, 1);
            break;
        case First::TipsInputWordB:
            Analytics("guideSynonym", "click_1");
            SetGuidHandVisible(false);
            if (qiv::Image* next = m_UImg_Next.get()) next->gameObject()->SetActive(false);
            Later(kOutTime, [this] {
                PlayMy("HowtoplayIn1");
                Mask(true);
                ShowGuide_MoveProp();
                // With the card itself not taking taps, the catcher under it gets them and leads
                // to OnClick_Prop.
                SetFirstCardTakesTaps(false);
            });
            break;
        case First::ClickPropCard:
            Analytics("guideSynonym", "click_2");
            PlayMy("HowtoplayOut");
            Mask(true);
            Later(kOutTime, [this] {
                if (qiv::Image* next = m_UImg_Next.get()) next->gameObject()->SetActive(true);
                Mask(false);
                // The drag hand is shown only after the mask is off, when the player can really
                // move the card.
                ShowMoveHand();
            });
            break;
        case First::MovePropCard:
            Analytics("guideSynonym", "move");
            CloseTop();
            break;
        default:
            break;
    }
}

void Component_Game_Guide::LeaveSecondLevel(Second left) {
    switch (left) {
        case Second::Introduce:
            // The OK image is switched off because the tip's own button calls OnClick_Ok from here
            // on.
            SetOkTakesTaps(false);
            if (Guide_TargetWords* tip = m_tipTargetWords.get()) {
                tip->gameObject()->SetActive(true);
                Tool::PlayAnimarion(this, tip->gameObject()->GetComponent<qiv::Animator>(), "Fade_In");
                tip->SetGotItFunc([this] { OnClick_Ok(); });
            }
            break;
        case Second::TipPic:
            if (Guide_TargetWords* tip = m_tipTargetWords.get()) {
                // The tip is looked up again when the fade ends, since it may be gone by then.
                qiv::WeakRef<qiv::GameObject> g(tip->gameObject());
                const float length =
                    Tool::PlayAnimarion(this, tip->gameObject()->GetComponent<qiv::Animator>(), "Fade_Out", [g] {
                        if (qiv::GameObject* o = g.get()) o->SetActive(false);
                    });
                // When no playing time comes back, the tip is switched off right here instead of
                // waiting for the fade.
                if (length <= 0) tip->gameObject()->SetActive(false);
            }
            Analytics("guideSynonym", "explain_1");
            // This lesson takes the board letters in the order 1, 0, 2, over this step and the two
            // after it. OnClick_Hand repeats the same order.
            BackToTyping(m_E_SecondLevelState, Second::TipsInputWordA, 1);
            break;
        case Second::TipsInputWordA:
            HandOverLetterLater(m_E_SecondLevelState, Second::TipsInputWordB, 0);
            break;
        case Second::TipsInputWordB:
            HandOverLetterLater(m_E_SecondLevelState, Second::TipsInputWordC, 2);
            break;
        case Second::TipsInputWordC:
            SetGuidHandVisible(false);
            // Input is blocked until the card has been lifted, so no further letter can be typed
            // in between.
            Mask(true);
            Later(kOutTime, [this] {
                // The arrow stays hidden in this lesson, as ShowGuide_MoveProp shows it only for
                // the first one.
                ShowGuide_MoveProp();
                if (qiv::Image* next = m_UImg_Next.get()) next->gameObject()->SetActive(true);
                Mask(false);
                ShowMoveHand();
            });
            break;
        case Second::MovePropCard:
            transform().SetLocalScale({1, 1, 1});
            CloseTop();
            break;
        default:
            break;
    }
}

void Component_Game_Guide::LeaveFourLevel(Four left) {
    switch (left) {
        case Four::FlyAllWords:
            Analytics("guideRefresh", "click_1");
            SetGuidHandVisible(false);
            // A quick tap on may have left the Respell step already: its line and hand are then stale.
            Later(kOutTime, [this] {
                if (m_E_FourLevelState != Four::ClickResetInputStr) return;
                UpdatePlayGameStateUI();
                UI_Game* game = m_Script_Game.get();
                if (qiv::GameObject* reset = game ? game->m_Animator_Respell.get() ? game->m_Animator_Respell->gameObject()
                                                                                   : nullptr
                                                  : nullptr)
                    HandOver(reset, {0, -40});
            });
            break;
        case Four::ClickResetInputStr:
            Analytics("guideRefresh", "click_2");
            SetGuidHandVisible(false);
            Later(kOutTime, [this] {
                UpdatePlayGameStateUI();
                // The dimmed background is removed together with the start of the next line.
                SetShown(m_UTrans_MaskBg.get(), false);
            });
            break;
        case Four::Good:
            Analytics("guideRefresh", "explain_1");
            PlayMy("HowtoplayOut");
            Later(kOutTime, [this] {
                // The board goes home before the close, while the guide is still open.
                PutBack(m_UGObj_Content.get());
                CloseTop();
            });
            break;
        default:
            break;
    }
}

void Component_Game_Guide::LeaveHiddenWord(Hidden left) {
    switch (left) {
        case Hidden::ClickHiddenWord:
            // The dark mask goes first, then the button that was lifted onto it returns to its
            // panel.
            SetShown(gameObject()->FindChild("Bg_Mask"), false);
            PutBack(m_UTrans_HiddenBtn.get());
            Analytics("guideHidden", "click_1");
            Mask(true);
            Later(kOutTime, [this] {
                // Lets the animation frozen in Register run on, and only now does OK take taps for
                // the explanation that follows.
                if (qiv::Animator* a = m_Animator_My.get()) a->SetSpeed(1);
                SetOkTakesTaps(true);
                SetShown(m_UTrans_Bg.get(), false);
            });
            break;
        case Hidden::IntroduceHiddenWord:
            Analytics("guideHidden", "explain_1");
            PlayMy("HowtoplayOut");
            Mask(true);
            Later(kOutTime, [this] {
                Mask(false);
                // It was hidden in the step before, so it is shown again ahead of the close.
                SetShown(m_UTrans_Bg.get(), true);
                Qiv_Manager_UI::GetInstance().CloseUI(E_UIType::GameGuide);
            });
            break;
        default:
            break;
    }
}

void Component_Game_Guide::LeaveLuckyCard() {
    // The guide stays open for the length of the wait so that the closing animation can be seen.
    PlayMy("HowtoplayOut");
    Later(kOutTime, [this] {
        Mask(false);
        CloseTop();
    });
}

void Component_Game_Guide::LeaveClickEvent() {
    PlayMy("HowtoplayOut");
    if (qiv::GameObject* arrow = m_URTrans_Jiantou.get())
        if (qiv::GameObject* holder = arrow->parent()) holder->SetActive(false);
    // Set before the wait, so the lesson counts as done even if the delayed part never runs.
    Qiv_LocalData::GetInstance().m_Bool_IsGuideMainEvent = true;
    Later(kOutTime, [this] {
        UI_Main_Seam* menu = UI_Main_Seam::GetInstance();
        PutBack(menu ? menu->eventBtnRTrans.get() : nullptr);
        Mask(false);
        CloseTop();
    });
}

// Runs each frame and compares the typed word with what the step expects. It does not matter
// whether a letter came from the hand or from the board, as only the result counts. Moving on
// changes the step, so each condition fires once.
void Component_Game_Guide::CheckLessons() {
    UI_Game* game = m_Script_Game.get();
    if (!game) return;
    const std::size_t typed = TypedLength();
    switch (m_E_GuideType) {
        case Type::FirstLevel:
            if ((m_E_FirstLevelState == First::TipsInputWordA && typed == 1) ||
                (m_E_FirstLevelState == First::TipsInputWordB && typed == 2)) {
                OnClick_Ok();
            } else if (m_E_FirstLevelState == First::MovePropCard && game->m_Str_InputWords == "OUT") {
                // The name must leave the guide before OnClick_Ok closes it.
                FirstNameBack();
                OnClick_Ok();
            }
            break;
        case Type::SecondLevel:
            if ((m_E_SecondLevelState == Second::TipsInputWordA && typed == 1) ||
                (m_E_SecondLevelState == Second::TipsInputWordB && typed == 2) ||
                (m_E_SecondLevelState == Second::TipsInputWordC && typed == 3)) {
                OnClick_Ok();
            } else if (m_E_SecondLevelState == Second::MovePropCard && game->m_Str_InputWords == "THIN") {
                FirstNameBack();
                OnClick_Ok();
            }
            break;
        default:
            break;
    }
}

// ---- taps -------------------------------------------------------------------------------------------------

void Component_Game_Guide::OnClick_Hand() {
    // A tap on the guide hand acts for the player on the object it points at. For typing steps it
    // only taps the letter; CheckLessons then sees the longer word and moves on.
    UI_Game* game = m_Script_Game.get();
    auto sound = [](const char* name) {
        if (Qiv_Manager_Sound* s = Qiv_Manager_Sound::GetInstance()) s->PlayAudioEffect(name);
    };
    switch (m_E_GuideType) {
        case Type::FirstLevel:
            if (m_E_FirstLevelState == First::TipsInputWordA) TapLetter(0);
            else if (m_E_FirstLevelState == First::TipsInputWordB) TapLetter(1);
            break;
        case Type::SecondLevel:
            // The order must match the one the hand is given in LeaveSecondLevel.
            if (m_E_SecondLevelState == Second::TipsInputWordA) TapLetter(1);
            else if (m_E_SecondLevelState == Second::TipsInputWordB) TapLetter(0);
            else if (m_E_SecondLevelState == Second::TipsInputWordC) TapLetter(2);
            break;
        case Type::FourLevel: {
            // The shown action, then on at once with the whole line.
            auto demonstrate = [&](auto action, const char* clip) {
                SetGuidHandVisible(false);
                action();
                // Completing the line first means that the player can still read it in full,
                // although the lesson is already moving on.
                ShowWholeLine();
                m_Bool_IsShowDescribe = false;
                StopWomanVoice();
                Advance();
                sound(clip);
            };
            if (m_E_FourLevelState == Four::FlyAllWords)
                demonstrate(
                    [game] {
                        if (game && !game->m_List_WordButton.empty())
                            if (Item_Game_WordButton* b = game->m_List_WordButton[0].get()) b->OnClick_Word();
                    },
                    "KeyBtn");
            else if (m_E_FourLevelState == Four::ClickResetInputStr)
                demonstrate(
                    [game] {
                        if (game) game->OnClick_ResetInputStr();
                    },
                    "KeyBack");
            break;
        }
        case Type::HiddenWord:
            if (m_E_HiddenWordState == Hidden::ClickHiddenWord) {
                sound("Btn");
                SetGuidHandVisible(false);
                // The game opens its hidden words before the lesson leaves the step, which then
                // returns the lifted button.
                if (game) game->OnClick_Hidden();
                Advance();
            }
            break;
        default:
            break;
    }
}

// Reached through the tap catcher under the first card and ignored outside that one step. The card
// takes taps again before its own click is played; the final call then advances without waiting
// for the line to finish.
void Component_Game_Guide::OnClick_Prop() {
    if (m_E_GuideType != Type::FirstLevel || m_E_FirstLevelState != First::ClickPropCard) return;
    if (qiv::GameObject* arrow = m_URTrans_Jiantou.get()) arrow->SetActive(false);
    SetFirstCardTakesTaps(true);
    if (qiv::GameObject* card = FirstCard())
        if (auto* button = card->GetComponent<Item_Game_PropBtn>()) button->OnClick();
    OnClick_Ok();
}

// ---- shared operations ------------------------------------------------------------------------------------

void Component_Game_Guide::Later(float seconds, std::function<void()> fn) {
    Tool::IE_DelayTimeFunc(this, seconds, std::move(fn));
}

void Component_Game_Guide::Mask(bool on) {
    // The sense is reversed: a mask that is on means that clicks are not allowed.
    Tool::SetCanClick(Canvas_Mask::E_MaskType::Guide, !on);
}

void Component_Game_Guide::PlayMy(const char* state) {
    if (qiv::Animator* a = m_Animator_My.get()) {
        a->SetEnabled(true);
        // Undoes a freeze left by an earlier step, so a caller that wants the animation held must
        // set the speed to 0 afterwards.
        a->SetSpeed(1);
        a->Play(state);
    }
}

void Component_Game_Guide::SetOkTakesTaps(bool on) {
    if (qiv::Image* ok = m_UImg_Ok.get()) ok->SetRaycastTarget(on);
}

// Showing the hand also restarts its idle and circle animations. Flip mirrors it by a negative x
// scale, and the scale is set on each showing so that an earlier flip does not stay.
void Component_Game_Guide::SetGuidHandVisible(bool visible, bool flip) {
    qiv::GameObject* hand = m_UGObj_GuidHand.get();
    if (!hand) return;
    hand->SetActive(visible);
    if (!visible) return;
    if (qiv::SkeletonAnimation* figure = m_USkeGra_Hand.get()) figure->SetAnimation(0, "ClickIdle", true);
    if (qiv::Animator* circle = m_Animator_Circle.get()) circle->Play("Circle_Click");
    hand->transform().SetLocalScale({flip ? -1.0f : 1.0f, 1, 1});
}

void Component_Game_Guide::HandOver(qiv::GameObject* target, qiv::Vec2 offset) {
    if (!target) return;
    SetGuidHandVisible(true, false);
    if (qiv::GameObject* hand = m_UGObj_GuidHand.get()) {
        // The position is taken over in world space, then the offset is added in the hand's own
        // anchored units, so the order of the two matters.
        hand->transform().SetPosition(target->transform().position());
        if (offset.x != 0 || offset.y != 0)
            hand->transform().SetAnchoredPosition(hand->transform().anchoredPosition() + offset);
    }
}

void Component_Game_Guide::HandOverLetter(int n) {
    UI_Game* game = m_Script_Game.get();
    // An index outside the board leaves the hand as it is.
    if (!game || n < 0 || static_cast<std::size_t>(n) >= game->m_List_WordButton.size()) return;
    if (Item_Game_WordButton* b = game->m_List_WordButton[static_cast<std::size_t>(n)].get())
        HandOver(b->gameObject());
}

void Component_Game_Guide::TapLetter(int n) {
    UI_Game* game = m_Script_Game.get();
    if (!game || n < 0 || static_cast<std::size_t>(n) >= game->m_List_WordButton.size()) return;
    if (Qiv_Manager_Sound* s = Qiv_Manager_Sound::GetInstance()) s->PlayAudioEffect("KeyBtn");
    SetGuidHandVisible(false);
    if (Item_Game_WordButton* b = game->m_List_WordButton[static_cast<std::size_t>(n)].get()) b->OnClick_Word();
}

// Null without a game screen, without cards or when the first card is gone; callers have to check.
qiv::GameObject* Component_Game_Guide::FirstCard() const {
    UI_Game* game = m_Script_Game.get();
    if (!game || game->m_Array_PropBtn.empty()) return nullptr;
    Item_Game_PropBtn* card = game->m_Array_PropBtn[0].get();
    return card ? card->gameObject() : nullptr;
}

qiv::GameObject* Component_Game_Guide::FirstCardName() const {
    UI_Game* game = m_Script_Game.get();
    if (!game || game->m_Array_PropName.empty()) return nullptr;
    qiv::Text* name = game->m_Array_PropName[0].get();
    return name ? name->gameObject() : nullptr;
}

// Raises the first card and its name into the arrow's holder and places the tap catcher and arrow
// by it. It is called again when a drag is cancelled, and Lift then skips whatever is still in the
// holder.
void Component_Game_Guide::ShowGuide_MoveProp() {
    qiv::GameObject* arrow = m_URTrans_Jiantou.get();
    qiv::GameObject* holder = arrow ? arrow->parent() : nullptr;
    qiv::GameObject* card = FirstCard();
    if (!holder || !card) return;
    holder->SetActive(true);
    Lift(card, holder);
    // Lifted after the card, so the name comes later in the holder and is not hidden behind it.
    Lift(FirstCardName(), holder);
    // The tap catcher lies under the card: it takes the taps while the card itself does not.
    if (qiv::GameObject* prop = holder->FindChild("UBtn_Prop")) {
        prop->SetActive(true);
        prop->transform().SetPosition(card->transform().position());
    }
    arrow->transform().SetPosition(card->transform().position());
    // The arrow stands 310 units above the card's position.
    arrow->transform().SetAnchoredPosition(arrow->transform().anchoredPosition() + qiv::Vec2{0, 310});
    arrow->SetActive(m_E_GuideType == Type::FirstLevel && (m_E_FirstLevelState == First::ClickPropCard ||
                                                           m_E_FirstLevelState == First::MovePropCard));
}

void Component_Game_Guide::ShowMoveHand() {
    qiv::SkeletonAnimation* hand = m_USkeGra_MoveHand.get();
    qiv::GameObject* card = FirstCard();
    if (!hand || !card) return;
    hand->gameObject()->SetActive(true);
    hand->SetAnimation(0, "ClickHold", true);
    hand->transform().SetPosition(card->transform().position());
    // Puts the hand 50 units to the right of the card and 200 below it before the drag motion
    // starts.
    hand->transform().SetAnchoredPosition(hand->transform().anchoredPosition() + qiv::Vec2{50, -200});
    if (auto* motion = hand->gameObject()->GetComponent<qiv::Animator>()) motion->Play("Hand_Drag");
}

void Component_Game_Guide::HideMoveHand() {
    if (qiv::SkeletonAnimation* hand = m_USkeGra_MoveHand.get()) hand->gameObject()->SetActive(false);
}

// Moves an object under another parent and remembers where it came from. Nothing happens if either
// is null or the object is already there.
void Component_Game_Guide::Lift(qiv::GameObject* object, qiv::GameObject* under) {
    if (!object || !under || object->parent() == under) return;
    // Only the first lift is recorded. An object lifted again from one holder to another keeps its
    // original home, so PutBack never returns it to a holder in between.
    if (std::none_of(m_List_Lifted.begin(), m_List_Lifted.end(),
                     [object](const Lifted& l) { return l.object.get() == object; })) {
        qiv::GameObject* parent = object->parent();
        // The place among the siblings is found by walking the children; PutBack needs it to
        // restore the order.
        int index = 0;
        if (parent)
            for (std::size_t i = 0; i < parent->childCount(); ++i)
                if (parent->GetChild(i) == object) index = static_cast<int>(i);
        m_List_Lifted.push_back({object, parent, index});
    }
    object->SetParent(under, true);
    object->SetAsLastSibling();
}

// Returns a lifted object to its recorded parent and place. An object without a record is left
// where it is, so calling this twice does no harm.
void Component_Game_Guide::PutBack(qiv::GameObject* object) {
    for (auto it = m_List_Lifted.begin(); it != m_List_Lifted.end(); ++it) {
        if (it->object.get() != object) continue;
        // Copied first, because erasing the entry makes the iterator invalid.
        const Lifted l = *it;
        m_List_Lifted.erase(it);
        if (qiv::GameObject* o = l.object.get())
            if (qiv::GameObject* home = l.parent.get()) {
                o->SetParent(home, true);
                o->SetSiblingIndex(l.index);
            }
        return;
    }
    if (object == nullptr && !m_List_Lifted.empty()) m_List_Lifted.erase(m_List_Lifted.end() - 1);
}

void Component_Game_Guide::FirstCardToFront() {
    // The card becomes the first child of its current parent.
    if (qiv::GameObject* card = FirstCard()) card->SetAsFirstSibling();
}

void Component_Game_Guide::FirstNameBack() {
    qiv::GameObject* name = FirstCardName();
    UI_Game* game = m_Script_Game.get();
    if (!name || !game) return;
    // The record is dropped instead of being used: the name goes to the card panel rather than to
    // its noted place, and OnDestroy must not move it again afterwards.
    std::erase_if(m_List_Lifted, [name](const Lifted& l) { return l.object.get() == name; });
    if (qiv::GameObject* panel = game->m_UObj_GamePropButtonPanel.get()) name->SetParent(panel, true);
}

void Component_Game_Guide::SetFirstCardTakesTaps(bool on) {
    qiv::GameObject* card = FirstCard();
    auto* button = card ? card->GetComponent<Item_Game_PropBtn>() : nullptr;
    // Only the image's hit test changes; the card stays visible and in place.
    if (qiv::Image* image = button ? button->m_UImg_PropBtn.get() : nullptr) image->SetRaycastTarget(on);
}

void Component_Game_Guide::Analytics(const char* event, const char* step) {
    QivDEvent::Instance().processOn(event, step);
}

void Component_Game_Guide::CloseTop() {
    // The card the lesson lifted goes back to its panel when no drag holds it.
    UI_Game* game = m_Script_Game.get();
    // A card that can still be moved is left to the running drag, and its record stays in the
    // list.
    if (qiv::GameObject* card = FirstCard(); card && game && !game->m_Bool_CanMovePropBtn) PutBack(card);
    // Removes the records of objects that no longer exist before the guide closes.
    std::erase_if(m_List_Lifted, [](const Lifted& l) { return !l.object; });
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}

std::size_t Component_Game_Guide::TypedLength() const {
    UI_Game* game = m_Script_Game.get();
    // Zero without a game screen. CheckLessons compares this with the number of letters each step
    // expects.
    return game ? game->m_Str_InputWords.size() : 0;
}

// The cancel and drag handlers act only while this holds, so moving a card at other times leaves
// the guide alone.
bool Component_Game_Guide::InDragStep() const {
    return gameObject()->activeInHierarchy() &&
           (m_E_FirstLevelState == First::MovePropCard || m_E_SecondLevelState == Second::MovePropCard);
}
