#pragma once
// The chest a word-game run ends with (Words Collect has its own, every other ladder the association chest)
// and its picture, shown on the ladder and on the run pop-ups' three-level bar.
//
//   MiniGameRunChest::Show(gameObject()->Find("Content/Board/Chest"), gameModel);
#include <string>

#include "engine/core/GameObject.h"
#include "framework/MainMenuServices.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

namespace MiniGameRunChest {

using GameModel = SubUI_Main_PersonalData_GameModel;

// The chest kind the ladder opens after the run's third level.
UI_OpenChest_E_ChestType Of(GameModel model);
// The closed picture of that chest.
std::string Picture(GameModel model);
// Puts the run's chest picture on the object's image; a missing object or image is logged.
void Show(qiv::GameObject* chest, GameModel model);

}  // namespace MiniGameRunChest
