#pragma once
// The SDK mask reason held while a store purchase waits for its answer. The answer lifts it; a store that
// never answers blocks input for at most TIMEOUT_SECONDS of unscaled time, then the reason is lifted with a
// log line. The SDK keeps the purchase pending, so a late answer still runs its completion (and lifts again,
// which is harmless).
//
//   PurchaseMask::Raise();
//   QivGameSDK::OPSActionClick(item, [](bool ok) { PurchaseMask::Lift(); if (ok) Grant(); });
#include <cstdint>

class PurchaseMask {
  public:
    static constexpr float TIMEOUT_SECONDS = 60.0f;

    static void Raise();
    static void Lift();
};
