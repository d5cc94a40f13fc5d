/*
 * Offers Trivia's revive through the same MiniGameRevive calls as Continue. Buying and watching a
 * video both lead to ContinueGame, which adds the heart, closes the pop-up and fires the event
 * that redraws the hearts. Closing only sets a flag, from which SuccessOutUI opens the failure
 * confirmation.
 */
#include "minigames/hub/PopUI_LivesOut.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "minigames/hub/MiniGameRevive.h"

QIV_REGISTER_COMPONENT(PopUI_LivesOut)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

void PopUI_LivesOut::Awake() {
    if (qiv::Text* t = m_UTxMP_CoinCount.get()) t->SetText(std::to_string(MiniGameRevive::Price()));
}

void PopUI_LivesOut::ReadyInUI(qiv::ValueList&) {
    isOpenQuitAndFailUI = false;
}

void PopUI_LivesOut::SuccessOutUI() {
    if (!isOpenQuitAndFailUI) return;
    // Cleared before opening, so one press of the close button leads to one confirmation.
    isOpenQuitAndFailUI = false;
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi,
                                         {true, MiniGameRevive::GameModel::Trivia});
}

void PopUI_LivesOut::OnClick_Close() {
    isOpenQuitAndFailUI = true;
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}

void PopUI_LivesOut::OnClick_Buy() {
    if (MiniGameRevive::Buy()) ContinueGame();
}

void PopUI_LivesOut::OnClick_WatchAds() {
    MiniGameRevive::WatchVideo(this, [this] { ContinueGame(); });
}

void PopUI_LivesOut::ContinueGame() {
    // Cleared first, so that closing the pop-up below cannot bring up the failure confirmation
    // after a revive.
    isOpenQuitAndFailUI = false;
    MiniGameRevive::AddHeart();
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::MiniGame_AddVitality);
}
