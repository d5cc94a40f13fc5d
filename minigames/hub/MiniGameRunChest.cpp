/*
 * Maps a mini-game kind to its chest and puts the closed sprite on an image; Of alone makes the
 * choice, so the picture matches the chest that MiniGame_Main opens.
 */
#include "minigames/hub/MiniGameRunChest.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace MiniGameRunChest {

UI_OpenChest_E_ChestType Of(GameModel model) {
    return model == GameModel::Collect ? UI_OpenChest_E_ChestType::CollectChest
                                       : UI_OpenChest_E_ChestType::AssociationChest;
}

std::string Picture(GameModel model) {
    return Of(model) == UI_OpenChest_E_ChestType::CollectChest ? "Chest/CollectChest_closed"
                                                               : "Chest/AssociationChest_closed";
}

void Show(qiv::GameObject* chest, GameModel model) {
    // A null object and an object without an image both give null here, so one check covers both.
    qiv::Image* image = chest ? chest->GetComponent<qiv::Image>() : nullptr;
    if (!image) {
        qiv::LogWarning("MiniGameRunChest: no chest picture to show");
        return;
    }
    image->SetSprite(Picture(model));
}

}  // namespace MiniGameRunChest
