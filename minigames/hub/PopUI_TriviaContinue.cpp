/*
 * Sends the pop-up's two buttons to different screens: continuing opens the Trivia game as a full
 * screen, while quitting opens the bronze chest as a pop-up, with the chest kind as its only
 * argument.
 */
#include "minigames/hub/PopUI_TriviaContinue.h"

#include "engine/template/Registry.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(PopUI_TriviaContinue)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

void PopUI_TriviaContinue::OnClick_Continue() {
    Tool::Vibrate(1);
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::TriviaGame, E_UIKinds::UI);
}

void PopUI_TriviaContinue::OnClick_Quit() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi,
                                         {UI_OpenChest_E_ChestType::TriviaBronzeChest});
}
