#pragma once
// The in-game tutorial: a narrator laid over the running game. A lesson is a script of steps; each step types
// its line out with a voice, lifts parts of the level screen above the dark background, shows a hand, and
// advances on a tap, on a state of the level screen or on a watched event.
//
// The guide screen is made anew at each opening; HelpUI_GameGuide calls Register(type) once it is shown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/platform/Audio.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Guide_TargetWords;
class UI_Game;

class Component_Game_Guide : public qiv::Component {
    QIV_COMPONENT(Component_Game_Guide)

  public:
    enum class E_GuideType : std::int32_t {
        Normal = 0,
        FirstLevel = 1,
        SecondLevel = 2,
        ThreeLevel = 3,
        FourLevel = 4,
        HiddenWord = 5,
        LuckyCard = 6,
        ClickEvent = 7,
    };
    enum class E_FirstLevelState : std::int32_t {
        WelcomeA, WelcomeB, IntroduceTargetWords, IntroduceKeyboard, TipsInputWordA, TipsInputWordB, ClickPropCard,
        MovePropCard, End
    };
    enum class E_SecondLevelState : std::int32_t {
        Introduce, TipPic, TipsInputWordA, TipsInputWordB, TipsInputWordC, MovePropCard, End
    };
    enum class E_ThreeLevelState : std::int32_t { TipsWordsUP, WaitForInputUP, TipsWordsOn, UseHintProp, End };
    enum class E_FourLevelState : std::int32_t { FlyAllWords, ClickResetInputStr, Good, End };
    enum class E_HiddenWordState : std::int32_t { ClickHiddenWord, IntroduceHiddenWord, End };
    enum class E_LuckyCardState : std::int32_t { Welcome, End };
    enum class E_ClickEvent : std::int32_t { Welcome, End };

    // Template values.
    qiv::WeakRef<qiv::Animator> m_Animator_My;
    qiv::WeakRef<qiv::GameObject> m_UTrans_Bg;
    qiv::WeakRef<qiv::GameObject> m_UTrans_MaskBg;
    qiv::WeakRef<qiv::Text> m_UTxMP_Des;
    qiv::WeakRef<qiv::GameObject> m_URTrans_Jiantou;
    qiv::WeakRef<qiv::Image> m_UImg_Ok;
    qiv::WeakRef<qiv::Image> m_UImg_Next;
    qiv::WeakRef<Guide_TargetWords> m_tipTargetWords;
    qiv::WeakRef<qiv::GameObject> m_UGObj_GuidHand;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_Hand;
    qiv::WeakRef<qiv::Animator> m_Animator_Circle;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_MoveHand;
    qiv::WeakRef<qiv::Animator> m_Animator_Quan;
    qiv::WeakRef<qiv::GameObject> navigationRTrans;
    float m_Float_ShowDescribeSpeed = 0.015f;
    bool isABTest = false;

    // Found when the guide is created.
    qiv::WeakRef<qiv::GameObject> m_UTrans_Game;
    qiv::WeakRef<qiv::GameObject> m_UGObj_GameWordPanel;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Content;
    qiv::WeakRef<UI_Game> m_Script_Game;
    qiv::WeakRef<qiv::GameObject> m_UTrans_HiddenBtn;

    // Lesson state.
    E_GuideType m_E_GuideType = E_GuideType::Normal;
    E_FirstLevelState m_E_FirstLevelState = E_FirstLevelState::WelcomeA;
    E_SecondLevelState m_E_SecondLevelState = E_SecondLevelState::Introduce;
    E_ThreeLevelState m_E_ThreeLevelState = E_ThreeLevelState::TipsWordsUP;
    E_FourLevelState m_E_FourLevelState = E_FourLevelState::FlyAllWords;
    E_HiddenWordState m_E_HiddenWordState = E_HiddenWordState::ClickHiddenWord;
    E_LuckyCardState m_E_LuckyCardState = E_LuckyCardState::Welcome;
    E_ClickEvent m_E_ClickEventState = E_ClickEvent::Welcome;

    // The narrator's line.
    float m_Float_CostShowDescribeTime = 0;
    int m_Int_CurDescribeIndex = 0;
    std::string m_Str_Describe;
    bool m_Bool_IsShowDescribe = false;
    qiv::WeakRef<qiv::AudioSource> m_AudioSource_Woman;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Register(E_GuideType type);
    void UpdatePlayGameStateUI();
    void OnClick_Ok();
    void OnClick_Hand();
    void OnClick_Prop();

    // The line of the current step ("" for a step without one) and its voice clip.
    std::string CurrentLine(std::string* voice = nullptr) const;

    QIV_FIELDS(Component_Game_Guide, m_Animator_My, m_UTrans_Bg, m_UTrans_MaskBg, m_UTxMP_Des, m_URTrans_Jiantou,
               m_UImg_Ok, m_UImg_Next, m_tipTargetWords, m_UGObj_GuidHand, m_USkeGra_Hand, m_Animator_Circle,
               m_USkeGra_MoveHand, m_Animator_Quan, navigationRTrans, m_Float_ShowDescribeSpeed, isABTest)
    QIV_HANDLERS(Component_Game_Guide, UpdatePlayGameStateUI, OnClick_Ok, OnClick_Hand, OnClick_Prop)

  private:
    // Where a lifted object came from, to put it back.
    struct Lifted {
        qiv::WeakRef<qiv::GameObject> object;
        qiv::WeakRef<qiv::GameObject> parent;
        int index = 0;
    };

    void TypeLine(float dt);
    void ShowWholeLine();
    void PlayWomanVoice(const std::string& name);
    void StopWomanVoice();
    void Advance();
    // One step on in a stepped lesson, then the action of the step that was left; nothing at its end.
    template <class E>
    void AdvanceStep(E& state, void (Component_Game_Guide::*leave)(E)) {
        const E left = state;
        if (left == E::End) return;
        state = static_cast<E>(static_cast<int>(left) + 1);
        (this->*leave)(left);
    }
    // The narrator goes out and the board comes back to play, the hand over letter `letter` once there.
    // A quick player may have typed on already: a hand shows only while the lesson waits in its `step`.
    template <class E>
    void BackToTyping(const E& state, E step, int letter);
    template <class E>
    void HandOverLetterLater(const E& state, E step, int letter);
    void LeaveFirstLevel(E_FirstLevelState left);
    void LeaveSecondLevel(E_SecondLevelState left);
    void LeaveFourLevel(E_FourLevelState left);
    void LeaveHiddenWord(E_HiddenWordState left);
    void LeaveLuckyCard();
    void LeaveClickEvent();
    void CheckLessons();

    // Shared operations.
    void Later(float seconds, std::function<void()> fn);
    void Mask(bool on);
    void PlayMy(const char* state);
    void SetOkTakesTaps(bool on);
    void SetGuidHandVisible(bool visible, bool flip = false);
    void HandOver(qiv::GameObject* target, qiv::Vec2 offset = {0, 0});
    void HandOverLetter(int n);
    void TapLetter(int n);
    void ShowGuide_MoveProp();
    void ShowMoveHand();
    void HideMoveHand();
    void Lift(qiv::GameObject* object, qiv::GameObject* under);
    void PutBack(qiv::GameObject* object);
    void FirstCardToFront();
    void FirstNameBack();
    void SetFirstCardTakesTaps(bool on);
    void Analytics(const char* event, const char* step);
    void CloseTop();
    qiv::GameObject* FirstCard() const;
    qiv::GameObject* FirstCardName() const;
    std::size_t TypedLength() const;
    bool InDragStep() const;

    std::vector<Lifted> m_List_Lifted;
};

QIV_ENUM_NAMES(Component_Game_Guide::E_GuideType, Normal, FirstLevel, SecondLevel, ThreeLevel, FourLevel, HiddenWord,
               LuckyCard, ClickEvent)
