/*
 * Turns one look into an index and puts the matching sprite on each of four images, skipping unset
 * images and short lists.
 */
#include "meta/Chest.h"

#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(Chest)

void Chest::SetType(ChestType type) {
    const auto i = static_cast<std::size_t>(type);
    auto set = [i](const qiv::WeakRef<qiv::Image>& image, const std::vector<std::string>& sprites) {
        if (qiv::Image* img = image.get(); img && i < sprites.size()) img->SetSprite(sprites[i]);
    };
    set(bodyImg, bodys);
    set(openImg, opens);
    set(closeImg, closes);
    set(topImg, tops);
}
