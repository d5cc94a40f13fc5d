#pragma once
// Small helpers of the offer pop-ups: the strategy item argument, whether the pop-up is the open top
// screen (a purchase answer closes only that), and the "$" price text of an item.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"

class QivOPSItem;

namespace OfferPopups {

// The item of [QivOPSItem]; null with a logged line when the opener passed none.
std::shared_ptr<QivOPSItem> ItemArgument(const qiv::ValueList& args, const char* who);
// The pop-up's screen is showing and on top of the chain.
bool IsOpenOnTop(const qiv::Component* popup);
// Closes the top screen when that is this pop-up.
void CloseIfOnTop(const qiv::Component* popup);
// "$" and the item model's PRICE, unchanged.
std::string PriceText(const QivOPSItem* item);
// Sets a label when it is there.
void SetText(const qiv::WeakRef<qiv::Text>& label, const std::string& text);

}  // namespace OfferPopups
