#pragma once
// What the shop's bundle and coin-pack cards share: filling labels and pictures, the price text, and the
// purchase result (its sound and pop-up).
#include <functional>
#include <string>
#include <vector>

#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/ResInfo.h"
#include "sdk/QivUtil.h"

namespace ShopCards {

inline void SetText(const qiv::WeakRef<qiv::Text>& label, std::string text) {
    if (qiv::Text* t = label.get()) t->SetText(std::move(text));
}

inline void SetPicture(const qiv::WeakRef<qiv::Image>& image, const std::string& sprite, bool nativeSize) {
    qiv::Image* img = image.get();
    if (!img) return;
    img->SetSprite(sprite);
    if (nativeSize) img->SetNativeSize();
}

inline std::string PriceText(float price) { return "$" + QivUtil::FloatToText(price); }

inline void PlayBuySuccess() {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("BuySuccess");
}

// The purchase-result pop-up with the grants and the action it runs after closing.
inline void OpenBuySuccess(std::vector<ResInfo> list, std::function<void()> closeAction) {
    qiv::ValueList args;
    args.emplace_back(std::make_shared<std::vector<ResInfo>>(std::move(list)));
    if (closeAction) args.emplace_back(std::move(closeAction));
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::BuySuccess, Qiv_Manager_UI::E_UIKinds::SystemUI,
                                         std::move(args));
}

}  // namespace ShopCards
