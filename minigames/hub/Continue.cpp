/*
 * Offers a revive to a word-game run and routes the player onward. ReadyInUI resets the flag and
 * draws the bar from the run's progress in RAMData. A purchase and a watched video both end in
 * ContinueGame, while closing sets a flag that SuccessOutUI turns into the failure confirmation.
 */
#include "minigames/hub/Continue.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "meta/RAMData.h"
#include "minigames/hub/MiniGameRevive.h"
#include "minigames/hub/MiniGameRunChest.h"

QIV_REGISTER_COMPONENT(Continue)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

void Continue::Awake() {
    if (qiv::Text* t = coinCountTx.get()) t->SetText(std::to_string(MiniGameRevive::Price()));
}

void Continue::ReadyInUI(qiv::ValueList& args) {
    isOpenQuitAndFailUI = false;
    // The current value is the fallback, so an unusable argument leaves the previous kind in
    // place.
    gameModel = MiniGameRevive::ModelArg(args, 0, gameModel);
    MiniGameRunChest::Show(gameObject()->Find("Panel/ChestBar/Chest"), gameModel);
    const int progress = RAMData::Get().MiniGameProgress;
    // The cast and 3.0f keep this a float division: 2 won levels give about 0.67, where integers
    // would give 0.
    if (qiv::Image* fill = progressImg.get()) fill->SetFillAmount(static_cast<float>(progress) / 3.0f);
    if (qiv::Text* t = progressTx.get()) t->SetText(std::to_string(progress) + "/3");
    if (qiv::Text* t = desTx.get()) t->SetText(progress <= 0 ? kReviveText : kLoseChestText);
}

void Continue::SuccessOutUI() {
    if (!isOpenQuitAndFailUI) return;
    isOpenQuitAndFailUI = false;
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {true, gameModel});
}

void Continue::OnClick_Close() {
    isOpenQuitAndFailUI = true;
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}

void Continue::OnClick_Buy() {
    if (MiniGameRevive::Buy()) ContinueGame();
}

void Continue::OnClick_WatchAds() {
    MiniGameRevive::WatchVideo(this, [this] { ContinueGame(); });
}

void Continue::ContinueGame() {
    // The heart is added before the event fires, because MiniGameTemplate redraws its hearts from
    // MiniGameVitality when the event arrives.
    MiniGameRevive::AddHeart();
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::MiniGame_AddVitality);
}
