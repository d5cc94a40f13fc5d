#pragma once
// Widget-tree opacity at once, and the reward flight: a burst of coins appears at a start point and flies
// one after another along curved paths into a coin counter, which counts up as they land.
//
//   qiv::StartRoutine(this, Tool_Display::PlayFlyCoin(10, fm->m_Prefab_Coin.get(), start,
//                                                      coinIcon->position(), coinIcon, coinCount, 250, 7, 0.045f));
//
// The flight runs as a routine on the caller's object and stops when that object is hidden: no more coins
// appear and those still waiting to fly are removed. Coins already flying land even on a hidden screen;
// the "+amount" text and the landing effects are put away by routines on the frame manager.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/motion/Routine.h"
#include "engine/ui/Text.h"

class Tool_Display {
  public:
    using Action = std::function<void()>;

    // Sets the alpha of every active graphic under the object (itself included); colours stay.
    static void SetOpacity(qiv::GameObject* gameObject, float opacity);

    // Coins of a flight of that amount: up to 100 -> 10, 550 -> 20, 5000 -> 30, 10000 -> 40, above -> 50.
    static int FlyCoinCount(int amount);

    // The flight of `amount` into the counter: coins from coinTemplate (child image "Img_coin") spawned
    // within +-range of startPosition under the target image's parent, below the target image; each lands
    // after 20 moves of `duration` seconds, raising the counter by its share (coin 0 also by the
    // remainder). The coin-count argument is not read: the count follows the amount.
    static qiv::Routine PlayFlyCoin(int coinCount, qiv::GameObject* coinTemplate, qiv::Vec3 startPosition,
                                    qiv::Vec3 targetPosition, qiv::Transform* targetCoinImage,
                                    qiv::Text* counterText, int amount, float range, float duration);
    // The same into the coin reserve: coins draw above the target; a counter reading "FULL" stays; the
    // target pulses on every third coin; the completion runs 0.5 s after the last coin.
    static qiv::Routine PlayFlyCoinByCoinsReserve(int coinCount, qiv::GameObject* coinTemplate,
                                                  qiv::Vec3 startPosition, qiv::Vec3 targetPosition,
                                                  qiv::Transform* targetCoinImage, qiv::Text* counterText,
                                                  int amount, Action completion, float range, float duration);
};
