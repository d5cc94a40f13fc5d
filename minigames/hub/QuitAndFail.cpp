/*
 * Confirms leaving a run, whether by choice or after a failure. ReadyInUI takes the case and the
 * kind from its arguments and shows either Trivia's progress content or the chest with its
 * three-level bar. Quitting reports the level and returns to the main menu. Resuming closes the
 * pop-up, and after a failure SuccessOutUI then brings back the matching revive pop-up.
 */
#include "minigames/hub/QuitAndFail.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_UI.h"
#include "meta/RAMData.h"
#include "minigames/hub/MiniGameRevive.h"
#include "minigames/hub/MiniGameRunChest.h"
#include "minigames/trivia/TriviaMain_ProgressContent.h"
#include "sdk/QivDEvent.h"

QIV_REGISTER_COMPONENT(QuitAndFail)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

void QuitAndFail::ReadyInUI(qiv::ValueList& args) {
    if (!args.empty() && args[0].Is<bool>()) {
        isFail = args[0].AsBool();
    } else {
        qiv::LogWarning("QuitAndFail: argument 0 is not a bool");
        // An unusable argument counts as a quit by choice, so resuming then opens no revive
        // pop-up.
        isFail = false;
    }
    gameModel = MiniGameRevive::ModelArg(args, 1, gameModel);
    isOnClickResume = false;
    const int progress = RAMData::Get().MiniGameProgress;
    const bool trivia = gameModel == GameModel::Trivia;
    if (qiv::GameObject* g = normalChestContent.get()) g->SetActive(!trivia);
    if (qiv::GameObject* g = progressContent.get()) g->SetActive(trivia);
    if (trivia) {
        qiv::GameObject* g = progressContent.get();
        if (auto* bar = g ? g->GetComponentInChildren<TriviaMain_ProgressContent>(true) : nullptr) {
            bar->Init();
            bar->SetProgressTagText(progress);
        }
        return;
    }
    if (qiv::GameObject* g = normalChestContent.get()) MiniGameRunChest::Show(g->Find("Chest"), gameModel);
    if (qiv::Image* fill = progressImg.get()) fill->SetFillAmount(static_cast<float>(progress) / 3.0f);
    if (qiv::Text* t = progressTx.get()) t->SetText(std::to_string(progress) + "/3");
}

void QuitAndFail::SuccessOutUI() {
    // Both flags are needed: resuming after a quit by choice just closes the pop-up, while a
    // failed run has to pass through the revive offer again.
    if (!isOnClickResume || !isFail) return;
    isOnClickResume = false;
    if (gameModel == GameModel::Trivia)
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::LivesOut, E_UIKinds::PopUi);
    else
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Continue, E_UIKinds::PopUi, {gameModel});
}

void QuitAndFail::OnClick_Quit() {
    QivHashtable extras;
    const std::string name = MiniGameRevive::AnalyticsName(gameModel);
    // The name is empty for a kind AnalyticsName does not list, and the report then goes out
    // without "text_2".
    if (!name.empty()) extras.Set("text_2", name);
    // Reports the level being left, not the levels won: with 2 won, this is level 3.
    QivDEvent::Instance().lvQuit(RAMData::Get().MiniGameProgress + 1, extras);
    Qiv_Manager_UI::GetInstance().OpenRootUI(E_UIType::Main);
}

void QuitAndFail::OnClick_Resume() {
    // Set before closing, because SuccessOutUI reads it once the pop-up has gone.
    isOnClickResume = true;
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}
