/*
 * Runs the hub between questions. ReadyInUI resets the run in RAMData, which this screen shares
 * with the question screen, and OnEnable compares the run's progress with curProgress to see
 * whether a level was won. Advance then blocks clicks, slides the bar and starts the effects and
 * timers. The block is lifted by EndAdvance, from the last timer or from OnDisable.
 */
#include "minigames/trivia/UI_MiniGameTrivia_Main.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/RAMData.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

QIV_REGISTER_COMPONENT(UI_MiniGameTrivia_Main)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using MaskType = Canvas_Mask::E_MaskType;

namespace {
void Effect(const char* name) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}
}  // namespace

void UI_MiniGameTrivia_Main::ReadyInUI(qiv::ValueList& args) {
    if (args.size() >= 2 && args[0].Is<bool>() && args[1].Is<int>()) {
        isFreeLogin = args[0].AsBool();
        themeId = args[1].Get<int>();
    } else {
        qiv::LogWarning(
            "UI_MiniGameTrivia_Main: expected [bool isFreeLogin, int themeId]; a paid run of pack 0");
        isFreeLogin = false;
        themeId = 0;
    }
    RAMData& run = RAMData::Get();
    // Both counters must be reset together. If curProgress stayed at 4, the first win of a new run
    // would make progress 1, not 5, and OnEnable would not advance.
    run.MiniGameProgress = 0;
    curProgress = 0;
    // The hearts last for the run, not for one question: UI_TriviaGame takes them off and does not
    // refill them when it opens.
    run.MiniGameVitality = 3;
    SetLevelLabel(1);
    if (TriviaMain_ProgressContent* bar = progressContentScript.get()) bar->Init();
}

void UI_MiniGameTrivia_Main::OnEnable() {
    // Only a return to the hub advances it; a fresh opening is reset by its ready hook.
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    if (ui.GetComponentUI(E_UIType::MiniGameTrivia_Main) == nullptr ||
        !ui.IsSameUI(E_UIType::MiniGameTrivia_Main))
        return;
    const int p = RAMData::Get().MiniGameProgress;
    if (p == curProgress + 1) Advance(p);
}

void UI_MiniGameTrivia_Main::Advance(int p) {
    Tool::SetCanClick(MaskType::Animation, false);
    advancing_ = true;
    // Stored before the animation starts, so that enabling the hub again with the same progress
    // does not advance twice.
    curProgress = p;
    TriviaMain_ProgressContent* bar = progressContentScript.get();
    auto moved = [this, p] {
        // Looked up again, because this runs after the slide and the bar may be gone by then.
        TriviaMain_ProgressContent* bar = progressContentScript.get();
        // At the last level there is no next one to announce, so the label stays and the gold
        // chest follows.
        if (p > RAMData::TriviaLevelCount - 1) {
            if (bar) bar->PlayChestEffect(true);
            Effect("chestfull");
            Tool::IE_DelayTimeFunc(this, kUnblockDelay, [this] {
                // The block is lifted before the pop-up opens, so that it does not stay on over
                // it.
                EndAdvance();
                Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi,
                                                     {UI_OpenChest_E_ChestType::TriviaGoldChest});
            });
            return;
        }
        Effect("LevelUnlock");
        Tool::PlayAnimarion(this, startGameAni.get(), "StartGamePanelNormal");
        if (qiv::GameObject* fx = levelButtonEffect.get()) fx->SetActive(true);
        Effect("LevelBtn");
        if (p == kBronzeLevel) {
            if (bar) bar->PlayChestEffect(false);
            Effect("chestfull");
        }
        // After p wins the next level is p + 1: 5 won shows "Level 6".
        Tool::IE_DelayTimeFunc(this, kLabelDelay, [this, p] { SetLevelLabel(p + 1); });
        // The delay counts from the end of the slide, so with the bar and its tag clicks stay
        // blocked for about 0.5 + 0.8 = 1.3 s.
        Tool::IE_DelayTimeFunc(this, kUnblockDelay, [this, p] {
            if (qiv::GameObject* fx = levelButtonEffect.get()) fx->SetActive(false);
            EndAdvance();
            if (p == kBronzeLevel)
                Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::TriviaContinue, E_UIKinds::PopUi);
        });
    };
    if (bar)
        bar->MoveToProgress(p, moved);
    else
        moved();
}

// The flag is checked because others use the same Animation block, such as UI_TriviaGame before
// its lives-out pop-up; hiding an idle hub must not lift theirs.
void UI_MiniGameTrivia_Main::OnDisable() {
    // Hidden mid-advance: its timers end silently, so the block goes with them.
    if (advancing_) EndAdvance();
}

void UI_MiniGameTrivia_Main::EndAdvance() {
    advancing_ = false;
    Tool::SetCanClick(MaskType::Animation, true);
}

void UI_MiniGameTrivia_Main::OnClick_StartGame() {
    Tool::Vibrate(1);
    // Done on the start tap, not on opening, so looking at the hub and leaving does not touch the
    // pack's entry time. Once a level is won it is not called again in that run.
    if (RAMData::Get().MiniGameProgress == 0 && isFreeLogin)
        Qiv_LocalData::GetInstance().GetLevelBag(themeId).UpdateEnterTimeByEveryDay();
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::TriviaGame, E_UIKinds::UI);
}

void UI_MiniGameTrivia_Main::OnClick_Back() {
    if (RAMData::Get().MiniGameProgress == 0) {
        Qiv_Manager_UI::GetInstance().CloseTopInUI();
        return;
    }
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi,
                                         {false, SubUI_Main_PersonalData_GameModel::Trivia});
}

void UI_MiniGameTrivia_Main::SetLevelLabel(int level) {
    if (qiv::Text* t = levelCountTxMP.get()) t->SetText("Level " + std::to_string(level));
}
