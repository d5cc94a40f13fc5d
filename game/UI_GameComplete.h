#pragma once
// The level-complete screen: the level label, the solved word (or the pack's pictures), one line per card
// move and per hidden word found, the hidden-word tally of a map level, and the buttons that lead on
// (Continue), replay, share a screenshot, start a mail and say whether the level was liked. It grants
// nothing; the win was booked before it opened.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::GameComplete, E_UIKinds::UI,
//       {GameEntrance::Normal, GameModel::Words, level, records, luckyLetter, isNew});
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"
#include "framework/Tool_Data.h"
#include "game/GameCardOperationRecord.h"
#include "game/Item_Game_WinterFun.h"

class UI_GameComplete : public qiv::Component {
    QIV_COMPONENT(UI_GameComplete)

  public:
    static constexpr const char* STR_POOL_GAME_COMPLETE_WORD_KEY = "game_complete_word";
    static constexpr const char* STR_POOL_GAME_COMPLETE_STEP_KEY = "game_complete_step";
    static constexpr const char* STR_POOL_GAME_COMPLETE_STEP_1_KEY = "game_complete_step1";
    static constexpr const char* kWinterPoolKey = "gamecomplete_winter";
    static constexpr const char* kShareText = "This puzzle is absolutely amazing! Try with me. ";
    // Seconds between two lines of the reveal.
    static constexpr float kLineGap = 0.2f;

    // ---- Template values ----
    qiv::WeakRef<qiv::Animator> m_Animator_My;
    qiv::WeakRef<qiv::Animator> m_Animator_RateBubble;
    qiv::WeakRef<qiv::Text> m_UTxMP_LevelIndex;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Word;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Step;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Step1;
    qiv::WeakRef<qiv::GameObject> m_UPrefab_Winter;
    qiv::WeakRef<qiv::GameObject> m_UTrans_TragetWordsConetent;
    qiv::WeakRef<qiv::GameObject> m_UTrans_StepConetent;
    qiv::WeakRef<qiv::Animator> m_Animator_ShareBanner;
    qiv::WeakRef<qiv::Animator> m_Animator_Like;
    qiv::WeakRef<qiv::GameObject> m_UGObj_SelectLike;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Unlike;
    qiv::WeakRef<qiv::GameObject> m_UGObj_ShareButton;
    qiv::WeakRef<qiv::GameObject> m_UGObj_ContinueButton;
    qiv::WeakRef<qiv::GameObject> m_UGObj_ReplayButton;
    qiv::WeakRef<qiv::GameObject> m_UGObj_EmailButton;

    // ---- State ----
    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_Word;
    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_Step;
    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_Step1;
    std::shared_ptr<std::vector<GameCardOperationRecord>> m_List_OperationRecord =
        std::make_shared<std::vector<GameCardOperationRecord>>();
    std::vector<qiv::WeakRef<Item_Game_WinterFun>> m_List_Winter;
    char m_Char_LuckyLetter = 0;
    bool m_Bool_IsNewLevel = false;
    int m_Int_CurLevel = 0;
    int m_Int_LikeState = -1;
    GameEntrance m_GameEntrance = GameEntrance::Normal;
    GameModel m_GameModel = GameModel::Words;
    int m_Int_LevelBagId = 0;
    int m_Int_LevelBagIndex = 0;

    void OnDisable() override;

    // Screen hooks.
    void ReadyInUI(qiv::ValueList& args);
    void SuccessInUI();
    void SuccessOutUI() {}
    void ShowGameStep() {}

    // Buttons and clip events.
    void OnClick_Continue();
    void Continue_Normal();
    void OnClick_Replay();
    void OnClick_Like();
    void OnClick_UnLike();
    void OnClick_Carmera();
    void OnClick_Email();
    void EventFunc_StepUnfoldAudioEffect();

    // The tally line's text for found of total hidden words.
    static std::string HiddenTally(int found, int total);
    // Seconds from the shown hook to the start of "GameComplete_In2" for n records.
    static float RevealDelay(int records);

    QIV_FIELDS(UI_GameComplete, m_Animator_My, m_Animator_RateBubble, m_UTxMP_LevelIndex, m_Prefab_Word,
               m_Prefab_Step, m_Prefab_Step1, m_UPrefab_Winter, m_UTrans_TragetWordsConetent, m_UTrans_StepConetent,
               m_Animator_ShareBanner, m_Animator_Like, m_UGObj_SelectLike, m_UGObj_Unlike, m_UGObj_ShareButton,
               m_UGObj_ContinueButton, m_UGObj_ReplayButton, m_UGObj_EmailButton)
    QIV_HANDLERS(UI_GameComplete, ReadyInUI, SuccessInUI, SuccessOutUI, OnClick_Continue, OnClick_Replay,
                 OnClick_Like, OnClick_UnLike, OnClick_Carmera, OnClick_Email, EventFunc_StepUnfoldAudioEffect)

  private:
    void ResetLike();
    void RevealLines();
    qiv::GameObject* TakeLine(const char* pool, qiv::GameObject* prefab);
    // The line reveal under way (its steps call one another through the screen's timed routines).
    std::shared_ptr<std::function<void(std::size_t)>> m_RevealChain;
};
