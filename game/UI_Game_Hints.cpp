// The level screen's hints: the hint button spends a hint and replays the level's stored solution step for
// the first letter (or picture stage) not collected yet. The step's word is typed on the board by itself;
// then each card of the step is lifted above the dark hint layer with an arrow until the player drags it
// onto the typed word; the card-drop bookkeeping (UsePropCard) moves the step on. Skip puts the card back.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Background.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "game/GameRules.h"
#include "game/UI_Game.h"
#include "sdk/QivCResUseTo.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;

namespace {

// Pause that follows clearing a typed word, before the hint starts typing its own.
constexpr float kResetWait = 0.3f;
constexpr float kArrowLift = 310;
// Background ids run from 1 to this number. The modulo wraps them: 5 gives 6, 6 gives 1, and a
// starting 0 gives 1.
constexpr int kBackgrounds = 6;
constexpr const char* kLayerIn = "UImg_HintBlackBg_In";
constexpr const char* kLayerOut = "UImg_HintBlackBg_Out";

// The card types for which TipsForProps checks that the step's target is still present in the
// typed word. Other types skip that check.
bool IsLetterCard(E_PropType type) {
    return type == E_PropType::Mirror || type == E_PropType::Rotate || type == E_PropType::Separate;
}

}  // namespace

// ---- The hint button -----------------------------------------------------------------------------------

void UI_Game::OnClick_Hints() {
    Qiv_Config* config = Qiv_Config::GetInstance();
    // In the Video mode the button steps through the backgrounds and returns before a hint is
    // taken.
    if (config && config->m_E_GameModel == Qiv_Config::E_GameModel::Video) {
        m_Int_BackgroundId = m_Int_BackgroundId % kBackgrounds + 1;
        ChangeBackground(m_Int_BackgroundId);
        if (Background* bg = Background::GetInstance()) bg->ChangeBackground(m_Int_BackgroundId);
        return;
    }
    if (Item_Game_PropBtn* first = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get())
        if (first->GetPropType() == E_PropType::LuckyLetter) first->StopBreathAnimation();
    // Taking the hint and checking that there is one are a single call: a false result opens the
    // purchase pop-up and no replay starts.
    if (!Qiv_LocalData::GetInstance().AddResCount(E_ResType::Hint, -1, QivCResUseTo::levels)) {
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::BuyMoreHints, E_UIKinds::PopUi);
        return;
    }
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("hint");
    UpdateHintCount();
    UseHint();
}

// ---- The replay -----------------------------------------------------------------------------------------

void UI_Game::UseHint() {
    if (!m_CurLevelData) return;
    // 1.
    std::size_t i = 0;
    while (i < m_Array_IsComplete.size() && m_Array_IsComplete[i]) ++i;
    // Reached when each entry is complete, or when the array is empty: there is nothing left to
    // hint at.
    if (i >= m_Array_IsComplete.size()) return;
    // Steps are stored in the same order as the completion flags, so index i serves both. The log
    // counts from 1: i = 2 is reported as step 3.
    if (i >= m_CurLevelData->m_Array_GetWordStep.size()) {
        qiv::LogError("Level screen: no solution step " + std::to_string(i + 1) + " for " +
                      m_CurLevelData->m_Str_Word + "; the hint does nothing");
        return;
    }
    // 2.
    m_Bool_UseingHint = true;
    // The state stays Animation while the word is typed; ExecuteHintStep then moves it to
    // UseingHint or back to Normal.
    m_E_GameState = E_GameState::Animation;
    m_Int_HintStep = 0;
    // The step is copied into a member because the delayed callbacks below read it after this
    // method has returned.
    m_GetWordStep = m_CurLevelData->m_Array_GetWordStep[i];
    // 3.
    if (m_Str_InputWords == m_GetWordStep.m_Str_Words) {
        // The right word is already on the board, so clearing and typing are skipped.
        ExecuteHintStep();
        return;
    }
    // 4., 5.
    const bool typed = m_Script_InputWords && m_Script_InputWords->Count() > 0;
    if (typed) OnClick_ResetInputStr();
    // The wait is 0 when nothing was typed. Typing starts after it, and the first card is offered
    // once the typing time for this word has passed, so the card meets a finished word.
    Tool::IE_DelayTimeFunc(this, typed ? kResetWait : 0, [this] {
        InputWords(m_GetWordStep.m_Str_Words);
        Tool::IE_DelayTimeFunc(this, GameRules::HintTypingTime(m_GetWordStep.m_Str_Words),
                               [this] { ExecuteHintStep(); });
    });
}

// Decides what the current step index means: a card that is on the bar is offered to the player,
// and anything else ends the hint. Setting the index to kHintStepEnd and calling this is how
// TipsForProps asks for the end.
void UI_Game::ExecuteHintStep() {
    if (GameRules::HintHasCard(m_GetWordStep, m_Int_HintStep)) {
        const E_PropType type = m_GetWordStep.m_Array_PropType[static_cast<std::size_t>(m_Int_HintStep)];
        bool onBar = false;
        for (auto& ref : m_List_PropBtn) onBar = onBar || (ref && ref->GetPropType() == type);
        if (onBar) {
            m_E_GameState = E_GameState::UseingHint;
            TipsForProps(type);
            return;
        }
        // The step asks for a card the level does not have: the hint ends here.
        qiv::LogError("Level screen: the hint's card " + std::to_string(static_cast<int>(type)) +
                      " is not on the card bar of " + (m_CurLevelData ? m_CurLevelData->m_Str_Word : ""));
    }
    // Both endings meet here: no card left in the step, and a card the bar does not have.
    m_Bool_UseingHint = false;
    m_E_GameState = E_GameState::Normal;
}

void UI_Game::TipsForProps(E_PropType type) {
    // 1.
    if (IsLetterCard(type) && GameRules::HintTargetMissing(m_GetWordStep, m_Int_HintStep, m_Str_InputWords)) {
        m_Int_HintStep = GameRules::kHintStepEnd;
        ExecuteHintStep();
    }
    // 2.
    qiv::GameObject* layer = m_UGObj_HintBlackBg.get();
    if (!layer) return;
    layer->SetActive(true);
    if (auto* animator = layer->GetComponent<qiv::Animator>()) {
        animator->SetEnabled(true);
        animator->Play(kLayerIn);
    }
    // 3.
    Item_Game_PropBtn* card = nullptr;
    // If the bar holds several cards of this type, the first one is lifted.
    for (auto& ref : m_List_PropBtn)
        if (ref && ref->GetPropType() == type) {
            card = ref.get();
            break;
        }
    qiv::GameObject* panel = layer->FindChild("TmpPropButtonPanel");
    if (!card || !panel) return;
    // The index links the card to its name in m_Array_PropName. It is checked against the array's
    // size, so a card without a name entry is lifted alone.
    const int index = GetPropBtnIndex(card);
    card->gameObject()->SetParent(panel, true);
    if (index >= 0 && static_cast<std::size_t>(index) < m_Array_PropName.size())
        if (qiv::Text* label = m_Array_PropName[static_cast<std::size_t>(index)].get())
            label->gameObject()->SetParent(panel, true);
    // The lifted card also becomes the selected one.
    m_Script_SelectPropBtn = qiv::WeakRef<Item_Game_PropBtn>(card);
    // 4.
    if (qiv::GameObject* arrow = panel->FindChild("HintJianTou")) {
        arrow->SetActive(true);
        // The card has just been moved into this panel, so the arrow is put last among its
        // children again.
        arrow->SetAsLastSibling();
        // The arrow is placed from the card's default point, not its present position: a default
        // point of (100, 50) puts it at (100, 360).
        arrow->transform().SetAnchoredPosition(card->m_Vec2_DefalutPoint + qiv::Vec2{0, kArrowLift});
    }
}

// No field records which card is lifted; the parent panel is the mark. Moving a card into or out
// of that panel by other means would therefore change what ClearHint and OnClick_SkipHint put
// back.
Item_Game_PropBtn* UI_Game::HintedCard() const {
    qiv::GameObject* layer = m_UGObj_HintBlackBg.get();
    qiv::GameObject* panel = layer ? layer->FindChild("TmpPropButtonPanel") : nullptr;
    if (!panel) return nullptr;
    for (auto& ref : m_List_PropBtn)
        if (ref && ref->gameObject()->parent() == panel) return ref.get();
    return nullptr;
}

// Ends the hint at once, without the closing clip. The flag and step are reset even if the layer
// is already hidden; m_E_GameState is left to the caller.
void UI_Game::ClearHint() {
    m_Bool_UseingHint = false;
    m_Int_HintStep = 0;
    qiv::GameObject* layer = m_UGObj_HintBlackBg.get();
    if (!layer || !layer->activeSelf()) return;
    // The card has to leave the panel before the layer is hidden, or it would vanish together with
    // its parent.
    PutBackHintedCard(HintedCard());
    layer->SetActive(false);
}

// Reverses the lifting done by TipsForProps for the card and its name. A null card is accepted, so
// callers can pass the result of HintedCard directly.
void UI_Game::PutBackHintedCard(Item_Game_PropBtn* card) {
    qiv::GameObject* home = m_UObj_GamePropButtonPanel.get();
    if (!card || !home) return;
    const int index = GetPropBtnIndex(card);
    if (index >= 0 && static_cast<std::size_t>(index) < m_Array_PropName.size())
        if (qiv::Text* label = m_Array_PropName[static_cast<std::size_t>(index)].get())
            label->gameObject()->SetParent(home, true);
    card->gameObject()->SetParent(home, true);
}

void UI_Game::OnClick_SkipHint() {
    m_Bool_UseingHint = false;
    m_E_GameState = E_GameState::Normal;
    qiv::GameObject* layer = m_UGObj_HintBlackBg.get();
    if (!layer) return;
    // The card is looked up now and kept weakly, as the closing clip delays the put-back and
    // either object may be gone by then.
    qiv::WeakRef<Item_Game_PropBtn> card(HintedCard());
    qiv::WeakRef<qiv::GameObject> layerRef(layer);
    // Puts the card and its name back on the bar and the layer away, also when the clip cannot run.
    auto putBack = [this, card, layerRef] {
        PutBackHintedCard(card.get());
        if (qiv::GameObject* l = layerRef.get()) l->SetActive(false);
    };
    auto* animator = layer->GetComponent<qiv::Animator>();
    // The card stays on the layer while the clip plays and returns to the bar when it ends.
    Tool::PlayAnimarion(this, animator, kLayerOut, putBack, {.onCancel = putBack, .mask = Mask::Animation});
}
