#pragma once
// The level screen: one object that plays one level at a time. Its set-up lays out the puzzle word, the
// letter board and the card bar from the level record; the opening sequence (target tip, board spin, the
// screen's own entry clip) ends with input on. Board letters tapped into the typed word are submitted 0.2 s
// after the last change; each typed letter collects every missing copy of itself, which flies into the
// puzzle word.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, 7});
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Skeleton.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Image.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Tool_Data.h"
#include "game/Component_Game_CombineWordsInfo.h"
#include "game/Component_Game_InputWords.h"
#include "game/Component_Game_KeyboardSpin.h"
#include "game/Component_Game_RecordBox.h"
#include "game/GameCardOperationRecord.h"
#include "game/Item_Game_PropBtn.h"
#include "game/Item_Game_WinterFun.h"
#include "game/Item_Game_Word.h"
#include "game/Item_Game_WordButton.h"

class UI_Game : public qiv::Component {
    QIV_COMPONENT(UI_Game)

  public:
    enum class E_GameState : std::int32_t { Animation = 0, Normal = 1, MovePropCard = 2, UseingHint = 3 };

    static constexpr float FLOAT_MOVE_TIME = 0.04f;
    // Seconds from the last change of the typed word to its submission.
    static constexpr float kSubmitTime = 0.2f;
    // Seconds without a collecting submission before the hint button invites a hint.
    static constexpr float kIdleHintTime = 90.0f;
    static constexpr int kBoardButtons = 13;
    static constexpr int kOpeningButtons = 15;
    static constexpr int kCardSlots = 13;
    static constexpr const char* kWinterPoolKey = "game_winter";
    static constexpr const char* kBannerText =
        "When the letters turn into green, it means they can't go back to the letter board.";

    // ---- Play state ----
    int m_Int_CurLevel = 0;
    GameEntrance m_GameEntrance = GameEntrance::Normal;
    int m_Int_LevelBagId = 0;
    int m_Int_LevelBagIndex = 0;
    std::shared_ptr<const LevelData> m_CurLevelData;
    GameModel m_GameModel = GameModel::Words;
    std::vector<std::string> m_Array_TargetWords;
    int m_LevelBag_stage = 0;
    std::vector<bool> m_Array_IsComplete;
    bool m_Bool_IsStartGame = false;
    E_GameState m_E_GameState = E_GameState::Animation;
    std::string m_Str_InputWords;
    float m_Float_EchoEffectTime = 0;
    bool m_Bool_IsSubmit = false;
    float m_Float_NoGetWordTime = 0;
    char m_Char_LuckyLetter = 0;
    std::vector<qiv::WeakRef<Item_Game_Word>> m_List_Word;
    std::vector<qiv::WeakRef<Item_Game_WordButton>> m_List_WordButton;
    std::vector<qiv::WeakRef<Item_Game_PropBtn>> m_List_PropBtn;
    std::vector<qiv::WeakRef<Item_Game_WinterFun>> m_List_Winter;
    std::vector<GameCardOperationRecord> m_List_OperationRecord;
    std::vector<std::function<void()>> m_List_GetWordFunc;
    qiv::WeakRef<qiv::GameObject> m_BackgroundEffect;
    int m_Int_BackgroundId = 1;
    static const std::array<std::vector<int>, 11> m_List_WordButtonIndexes;
    static const std::array<std::array<bool, 5>, 11> m_List_TurntableRollState;
    static inline float m_Float_MusicTime = 0;

    // ---- Card and hint state (the cards' and hints' code reads and writes these) ----
    qiv::WeakRef<Item_Game_PropBtn> m_Script_SelectPropBtn;
    bool m_Bool_CanMovePropBtn = false;
    qiv::Vec2 m_Vec2_PropBtnStartPoint;
    qiv::Vec2 m_Vec2_PropBtnEndPoint;
    qiv::Vec2 m_Vec2_currentVelocity;
    std::vector<int> m_List_ScopeIndex;
    int m_Int_CurScopeIndex = -1;
    int m_Int_HighlightState = 0;
    bool m_Bool_WordsTipByProp = false;
    bool m_Bool_UseingHint = false;
    int m_Int_HintStep = 0;
    GetWordStep m_GetWordStep;
    bool m_Bool_UseChangingWordsCard = false;
    qiv::WeakRef<qiv::AudioSource> m_AudioSource_UseCard02;

    // ---- Card template values ----
    qiv::WeakRef<qiv::GameObject> m_URTrans_GamePropButtonPanel;  // the cards' local space
    qiv::WeakRef<qiv::GameObject> m_UObj_GamePropButtonPanel;     // the cards' home parent
    qiv::WeakRef<qiv::GameObject> m_URTrans_UsePropCardRange;     // the drop range
    qiv::WeakRef<qiv::Image> m_UImg_Mask;  // its parent holds "TmpPropButtonPanel"
    qiv::WeakRef<qiv::GameObject> m_UObj_All;      // the word area lifted above the mask
    qiv::WeakRef<qiv::GameObject> m_UObj_Content;  // its home parent
    qiv::WeakRef<qiv::Image> m_UImg_OutLight;
    qiv::WeakRef<qiv::Image> m_UImg_PropBlockBg;
    qiv::WeakRef<qiv::GameObject> m_UGObj_PropBtnEffect;
    qiv::WeakRef<qiv::Animator> m_Animator_AnOrHoOrSyProp;
    qiv::WeakRef<qiv::Animator> m_Animator_MirrorProp;
    qiv::WeakRef<qiv::Animator> m_Animator_RotateProp;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_Mirror;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_Separate;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_Combine;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_Love;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_Hate;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_LucyLetter;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HintBlackBg;
    qiv::WeakRef<qiv::GameObject> m_URTrans_HintJiantou;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HintJianTou;

    // ---- Template values ----
    qiv::WeakRef<qiv::Animator> m_Animator_My;  // clip "Game_In"
    qiv::WeakRef<qiv::Text> m_UTxMP_GemCount;
    qiv::WeakRef<qiv::Text> m_UTxMP_Level;
    qiv::WeakRef<qiv::Text> m_UTxMP_HintCount;
    qiv::WeakRef<qiv::Text> m_UTxMP_HideWordsProgress;
    qiv::WeakRef<qiv::Text> m_UTxMP_Stage;  // its parent shows on Picture levels only
    qiv::WeakRef<qiv::GameObject> m_UTrans_WordButtonParent;
    qiv::WeakRef<qiv::Animator> m_Animator_WordBox;  // the opening board
    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_WordBoxButton;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Mask;        // "1mask"
    qiv::WeakRef<qiv::GameObject> m_UGObj_MaskDouble;  // "1maskDouble"
    qiv::WeakRef<Component_Game_KeyboardSpin> m_Script_KeyboardSpin;
    std::vector<qiv::WeakRef<Item_Game_Word>> m_Array_Word;
    std::vector<qiv::WeakRef<Item_Game_PropBtn>> m_Array_PropBtn;
    std::vector<qiv::WeakRef<qiv::Text>> m_Array_PropName;
    qiv::WeakRef<Component_Game_InputWords> m_Script_InputWords;
    qiv::WeakRef<Component_Game_RecordBox> m_Script_RecordBox;
    qiv::WeakRef<qiv::GameObject> m_Script_CombineWordsInfo;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HintAdd;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HintRedPoint;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HowToPlay;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Aimer;
    qiv::WeakRef<qiv::Animator> m_Animator_Respell;
    qiv::WeakRef<qiv::GameObject> m_UGObj_RespellArrow;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HiddenWord;  // "UBtn_HiddenWord"
    qiv::WeakRef<qiv::Animator> m_Animator_HiddenWord;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HintTip;
    qiv::WeakRef<qiv::Animator> m_Animator_HintIcon;
    qiv::WeakRef<qiv::GameObject> m_UGObj_SelectEffect;
    qiv::WeakRef<qiv::GameObject> m_UGObj_WordPanel;  // "GameWordPanel"
    qiv::WeakRef<qiv::GameObject> m_Prefab_AimerIcon;
    qiv::WeakRef<qiv::GameObject> m_Prefab_WinterFun;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Trail;
    qiv::WeakRef<qiv::GameObject> m_Prefab_ClickCircle;

    static UI_Game* GetInstance();
    int GetCurLevel() const { return m_Int_CurLevel; }
    GameEntrance GetGameEntrance() const { return m_GameEntrance; }
    int GetLevelBagId() const { return m_Int_LevelBagId; }
    int GetLevelBagIndex() const { return m_Int_LevelBagIndex; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Screen hooks.
    void ReadyInUI(qiv::ValueList& args);
    void SuccessIn();
    void UpdateBackground();

    // Counters and prompts.
    void UpdateGemCountUI();
    void UpdateHintCount();
    void UpdateHideWordsProgress(bool play);
    void UpdateLuckyLetterCount();
    void UpdateGameProgressText();
    void ChangeBackground(int backgroundId);
    void SetRespellAnimation(bool play, bool delayed);
    void SetHintIconAnimationActive(bool active);

    // Typing and collection.
    void SetInputWordText(const std::string& text);
    void OnClick_Ok();
    int ExecuteInputWords();
    bool ExecuteInputWord(int typedIndex);
    int GetNoCompleteWordIndex(char letter) const;
    void PlayGetWordFunc();
    void PlayGetWordAnimation(Item_Game_WordButton* item, qiv::Vec3 start, int puzzleIndex, bool jump);
    int GetKeyboardAreaLetters();
    void InputWords(const std::string& word);
    bool IsGameComplete() const;
    void CheckGameIsOver(float delay);
    void ShowWordButtonHighlight(bool effect);
    // Buttons and animation events.
    void OnClick_Pause();
    void OnClick_AddGem();
    void OnClick_HowToPlay();
    void OnClick_Hidden();
    void EventFunc_PlayCardInAudioEffect();

    // ---- Magic cards (UI_Game_Cards.cpp) ----
    bool CanUseProp(E_PropType type);
    std::string GetSynonymWords(bool isHard) const;
    std::string GetAntonymWords(bool isHard) const;
    std::string GetHomonymWords() const;
    std::string GetLoveWords() const;
    std::string GetHateWords() const;
    std::string GetNeedWords() const;
    std::optional<std::vector<int>> GetMirrorIndex() const;
    std::optional<std::vector<int>> GetRotateIndex() const;
    std::optional<std::vector<int>> GetSeparateIndex() const;
    std::optional<std::vector<int>> GetCombineIndex() const;
    // Each returns whether the card started its effect (false: nothing applies).
    bool UseSynonymProp(bool isHard);
    bool UseAntonymProp(bool isHard);
    bool UseHomonymProp();
    bool UseLoveProp();
    bool UseHateProp();
    bool UseNeedProp();
    bool UseMirrorProp(int index);
    bool UseRotateProp(int index);
    bool UseSeparateProp(int index);
    bool UseCombineProp(int indexA, int indexB);
    void SetUseChangingWordsCard(bool on);
    // The lucky-letter card's effect; false when it applies nothing.
    bool UseLuckyLetter();
    // The lucky card's icon shows m_Char_LuckyLetter (nothing on a bar without the lucky card).
    void UpdateLuckyLetterUI();
    // Appends a step record (none when the same card step exists already).
    void AddStep(const std::string& input, E_PropType type, const std::string& gain, bool hidden);
    // The dispatch of an accepted drop, once the card's hide animation has ended.
    void UsePropCard(E_PropType type, int scopeIndex, qiv::Vec2 touch);
    // The Respell button.
    void OnClick_ResetInputStr();

    // ---- Card dragging ----
    void OnSelectProp(const qiv::ValueList& args);
    void OnCancelSelectProp(const qiv::ValueList& args);
    void OnMoveSelectProp(const qiv::ValueList& args);
    void OnTouchBegan(qiv::Vec2 screen);
    void OnTouchMoved(qiv::Vec2 screen);
    void OnTouchEnded(qiv::Vec2 screen);
    // Ends a drag whose touch vanished; true when it did.
    bool ReleasePropCard();
    void FollowPropCard();
    bool IsOverUseRange() const;
    void SetPropNameVisible(bool visible, Item_Game_PropBtn* card);
    int GetPropBtnIndex(const Item_Game_PropBtn* card) const;
    void ShowMaskLayer(Item_Game_PropBtn* card);
    void HideMaskLayer(Item_Game_PropBtn* card);
    void ShowOutLight(int state);
    void HideOutLight();
    void SetPropBlockBackgroundVisible(bool visible);
    void ShowWordsTipByProp(E_PropType type);
    void HideWordsTipByProp(Item_Game_PropBtn* card);
    void ShowWordButtonHighlight(const std::optional<std::vector<int>>& list);
    void HideWordButtonHighlight();
    void SelectWordButtonByPropCard(int index);


    // ---- The win (UI_Game_Win.cpp) ----
    // The win routine, from its first wait on: the celebration on the screen, then the bookkeeping and one
    // save on the frame manager (a hidden screen still books its win), then the level-complete screen.
    void GameComplete(float delay);
    // The retry asked for by the pause pop-up.
    void OnGameRetry();
    static constexpr const char* kWinCelebrationTemplate = "Prefabs/Game_WinCelebration";

    // ---- Submission (UI_Game_Submit.cpp) ----
    // The hidden-word check, then the evaluation of the typed word.
    void ShowWordAndWordButtonEchoEffect();
    // Records the typed word when it is a hidden word new for the level and starts its effects; true then.
    bool CheckHiddenWord();
    // The level key the found hidden words are stored under (a pack level has its own).
    int GetHideWordsLevel() const;
    // The stage routine of a picture level, once the current target was typed.
    void IE_GetLevelBagWords();
    static constexpr int kHiddenWordLessonLevel = 5;
    static constexpr int kGuideHiddenWord = 5;  // the tutorial's hidden-word lesson
    static constexpr float kHiddenWordLessonDelay = 0.9f;
    static constexpr float kHiddenWordHighlightTime = 0.5f;
    static constexpr float kHiddenWordTrailGap = 0.1f;
    static constexpr float kHiddenWordTrailTime = 0.8f;
    static constexpr float kHiddenWordGlowLife = 1.0f;
    static constexpr float kStageTrailGap = 0.1f;
    static constexpr float kStageTrailTime = 0.3f;
    static constexpr float kStageWait = 0.15f;
    static constexpr const char* kHiddenWordGlowTemplate = "Prefabs/Game_HiddenWordGlow";

    // ---- Events, buttons and hints (UI_Game_Events.cpp, UI_Game_Hints.cpp) ----
    // The bus events the screen handles, in the order it registers them.
    static const std::array<Qiv_EventHelper::E_EventId, 15> kEvents;
    static constexpr const char* kShareText =
        "This game really challenges my brain. I need help from wiser people! ";
    qiv::WeakRef<qiv::Animator> m_Animator_HintTip;  // the hint's arrival; child "effect_tiliang 2"
    qiv::WeakRef<qiv::GameObject> m_UTrans_CoinIcon;
    qiv::WeakRef<qiv::Animator> m_Animator_ShareBanner;
    void OnClick_Hints();
    void OnClick_SkipHint();
    void OnClick_Carmera();
    void UseHint();
    void ExecuteHintStep();
    void TipsForProps(E_PropType type);
    // The event handlers of the hint's arrival, the coin flight and the lucky letter's change.
    void OnFlyHint();
    void OnFlyCoin(int amount);
    void OnGameLuckyLetter(char letter, qiv::Vec3 position);
    // Run when the board intro ends: the level-2 hint gift.
    void RunGuideTriggers();

    QIV_FIELDS(UI_Game, m_Animator_My, m_UTxMP_GemCount, m_UTxMP_Level, m_UTxMP_HintCount,
               m_UTxMP_HideWordsProgress, m_UTxMP_Stage, m_UTrans_WordButtonParent, m_Animator_WordBox,
               m_List_WordBoxButton, m_UGObj_Mask, m_UGObj_MaskDouble, m_Script_KeyboardSpin, m_Array_Word,
               m_Array_PropBtn, m_Array_PropName, m_Script_InputWords, m_Script_RecordBox,
               m_Script_CombineWordsInfo, m_UGObj_HintAdd, m_UGObj_HintRedPoint, m_UGObj_HowToPlay,
               m_UGObj_Aimer, m_Animator_Respell, m_UGObj_RespellArrow, m_UGObj_HiddenWord,
               m_Animator_HiddenWord, m_UGObj_HintTip, m_Animator_HintIcon, m_UGObj_SelectEffect,
               m_UGObj_WordPanel, m_Prefab_AimerIcon, m_Prefab_WinterFun, m_Prefab_Trail, m_Prefab_ClickCircle,
               m_Int_BackgroundId, m_URTrans_GamePropButtonPanel, m_UObj_GamePropButtonPanel,
               m_URTrans_UsePropCardRange, m_UImg_Mask, m_UObj_All, m_UObj_Content, m_UImg_OutLight,
               m_UImg_PropBlockBg, m_UGObj_PropBtnEffect, m_Animator_AnOrHoOrSyProp, m_Animator_MirrorProp,
               m_Animator_RotateProp, m_USkeGra_Mirror, m_USkeGra_Separate, m_USkeGra_Combine, m_USkeGra_Love,
               m_USkeGra_Hate, m_USkeGra_LucyLetter, m_UGObj_HintBlackBg, m_URTrans_HintJiantou, m_UGObj_HintJianTou,
               m_Animator_HintTip, m_UTrans_CoinIcon, m_Animator_ShareBanner)
    QIV_HANDLERS(UI_Game, ReadyInUI, SuccessIn, UpdateBackground, OnClick_Ok, OnClick_Pause, OnClick_AddGem,
                 OnClick_HowToPlay, OnClick_Hidden, EventFunc_PlayCardInAudioEffect, OnClick_ResetInputStr,
                 OnClick_Hints, OnClick_SkipHint, OnClick_Carmera)

  private:
    void FlyToWordsChest(qiv::Vec3 start);
    void MatchPictureStage();
    void EndPictureStage(Item_Game_WinterFun* finished);
    // The hidden-word lesson is due: the Guide reason of the mask is up until it opens.
    bool m_Bool_HiddenWordLessonPending = false;
    void Init_TargetWordsBoard();
    void Init_LetterInputBoard();
    void Init_PropButtonBoard();
    void PlayBoardIntro();
    void EndBoardIntro(int letters, float gameInLength);
    void OnInputWord(const qiv::ValueList& args);
    void OnCancelInputWord(const qiv::ValueList& args);
    void OnShowTopBanner(const qiv::ValueList& args);
    void CloseRefusedLevel();
    // The table row of the level being played.
    bool CurrentLook(int& background, std::string& music) const;

    static inline UI_Game* m_Instance = nullptr;
    qiv::RoutineId m_Routine_Respell = 0;
    // The waits of the opening sequence under way; a new set-up stops them.
    std::vector<qiv::RoutineId> m_List_OpeningRoutines;
    void StartOpeningStep(float delay, std::function<void()> step);
    // Flights scheduled and flying; a new set-up stops them, so none lands on the next level's word.
    std::vector<qiv::RoutineId> m_List_FlightRoutines;
    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_Trails;
    void StartFlightStep(float delay, std::function<void()> step);
    void StopFlights();
    void RegisterEvents();
    void OnBusEvent(Qiv_EventHelper::E_EventId id, const qiv::ValueList& args);
    // The card the hint layer presents (under its panel), or null.
    Item_Game_PropBtn* HintedCard() const;
    // Ends a running hint at once, its card back on the bar (a new set-up).
    void ClearHint();
    void PutBackHintedCard(Item_Game_PropBtn* card);
    // A card's effect has ended: the word, its record and the row change, then play resumes.
    void CompleteCard(E_PropType type, const std::string& oldWord, const std::string& newWord,
                      const std::function<void()>& rowChange);
    // A dispatch that applied nothing: the block goes, the card comes back, play resumes.
    void ReturnToNormalLater(float delay);
    void StopDragSound();
    qiv::Vec2 ToCardSpace(qiv::Vec2 screen) const;
    qiv::GameObject* TmpPropButtonPanel() const;
    Component_Game_CombineWordsInfo* CombinePanel() const;
    qiv::RoutineId m_Routine_BackToNormal = 0;
};

QIV_ENUM_NAMES(UI_Game::E_GameState, Animation, Normal, MovePropCard, UseingHint)
