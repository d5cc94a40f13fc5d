#pragma once
// The game's side of the SDK: analytics reports of resource grants and spends.
//
//   Dot::ResGet(E_ResType::Gem, 50, QivCResGetFrom::daily);  // after the balance has changed
#include <optional>

#include "framework/Tool_Data.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivCResType.h"
#include "sdk/QivCResUseTo.h"

class Dot {
  public:
    // Reports a grant (resGet) or a spend (resUse) with the resource's balance now; nothing for a type
    // that analytics does not know.
    static void ResGet(E_ResType type, int count, QivCResGetFrom reason);
    static void ResUse(E_ResType type, int count, QivCResUseTo reason);

    // The analytics kind of a resource: Gem coin, Hint hint, LuckyCard lucky.
    static std::optional<QivCResType> GetResKind(E_ResType type);
};
