#pragma once
// The SDK mask reason held while a store purchase waits for its answer. The answer lifts it; a store that
// never answers blocks input for at most TIMEOUT_SECONDS of unscaled time, then the reason is lifted with a
// log line. The SDK keeps the purchase pending, so a late answer still runs its completion; by then the
// reason may belong to someone else (a rewarded video started meanwhile), so a late answer leaves it alone.
//
// The store's answers name no request: while one purchase is unanswered, a second request would take the
// first one's answer (and the SDK hands one answer to every listener). So a purchase is refused, with a log
// line, until the earlier one is answered.
//
//   if (!PurchaseMask::Raise()) return Refused();
//   QivGameSDK::OPSActionClick(item, [](bool ok) { PurchaseMask::Lift(); if (ok) Grant(); });
#include <cstdint>

class PurchaseMask {
  public:
    static constexpr float TIMEOUT_SECONDS = 60.0f;

    // Raises the reason for a purchase about to be requested; false (nothing raised) while an earlier
    // purchase is still unanswered.
    static bool Raise();
    // The purchase was answered: releases input unless the time-out did already.
    static void Lift();
    // A purchase was requested and not answered yet (also after its time-out).
    static bool Waiting();
};
