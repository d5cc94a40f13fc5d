#pragma once
// The game's side of the SDK: analytics reports of resource grants and spends, purchases by price and
// rewarded videos with input blocked until the SDK answers, the offer pop-up of a placement node, and the
// small game-side timers of the daily prize, the aimer and the holiday offer.
//
//   Dot::ResGet(E_ResType::Gem, 50, QivCResGetFrom::daily);  // after the balance has changed
//   Dot::Pay(4.99f, [](bool ok) { if (ok) Grant(); });          // the record is saved before and after
//   Dot::IE_WatchVideo(this, QivCOPSNode::v_lvChest, [this](bool) { Double(); });
//
// Every time reads the device clock (qiv::DeviceClock), which tests replace.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/Tool.h"
#include "framework/Tool_Data.h"
#include "sdk/QivCOPSNode.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivCResType.h"
#include "sdk/QivCResUseTo.h"

class QivOPSItem;

class Dot {
  public:
    // The completion of a purchase or a rewarded video started here: success.
    using Dgt_WatchVideoFunc = std::function<void(bool)>;

    // Seconds an aimer runs.
    static constexpr std::int64_t AIMER_SECONDS = 720;

    // Reports a grant (resGet) or a spend (resUse) with the resource's balance now; nothing for a type
    // that analytics does not know.
    static void ResGet(E_ResType type, int count, QivCResGetFrom reason);
    static void ResUse(E_ResType type, int count, QivCResUseTo reason);

    // The analytics kind of a resource: Gem coin, Hint hint, LuckyCard lucky.
    static std::optional<QivCResType> GetResKind(E_ResType type);

    // Buys the store product of that price (2.99 is the non-consumable remove-ads product, every other
    // price a consumable): the SDK mask reason is up until the answer (at most 60 s, PurchaseMask); a success
    // saves the record, then the callback gets the result (false too), then the record is saved again with
    // what it granted. While an earlier purchase is unanswered the callback gets false at once and nothing is
    // asked.
    static void Pay(float price, Dgt_WatchVideoFunc callback);

    // On the caller's object: SDK mask up, 0.5 s, then the rewarded video for the node; on the answer the
    // mask comes down and the callback runs only on success. Hidden during the wait: mask down, no video.
    static qiv::RoutineId IE_WatchVideo(Tool::Owner owner, QivCOPSNode node, Dgt_WatchVideoFunc callback);

    // The strategy's item for the node (shown at once; null for none), handed out through item: 1 for
    // "pro_removeads", 2 "pro_starter", 3 "pro_valentines_day", 0 otherwise.
    static int GetDynamicStrategy(const std::string& node, std::shared_ptr<QivOPSItem>& item);
    // While the main menu shows its map page and is the top screen: queues the node's offer pop-up with
    // the item as its argument. Otherwise the strategy is not asked.
    static void OpenDynamicStrategyUI(const std::string& node);
    // Queues the daily reward when it was not claimed today and the stored level is above 7.
    static void OpenDailyPrize();

    // Now in whole Unix seconds, as the local clock now minus the local reading of 1970-01-01 00:00 UTC.
    static std::int64_t ConvertDateTimeToLong();
    // Seconds left of the running aimer (0 ... 720), else -1.
    static std::int64_t GetAimerTime();
    // Takes one aimer from the stock (unchecked), runs it for 720 s and fires UseAimer.
    static void UseAimer();
    // The stored level is above 30.
    static bool IsShowAimer();

    // The holiday offer shows: not bought, not after 2021-01-11 (local date), current level above 14.
    static bool ShowChristmasUI();
    // "hh:mm:ss" left on 2021-01-11 (seconds count 60 down to 01); the empty text on any other day.
    static std::string GetChristmasEndTime();
};
