#pragma once
// The coin-reserve button of the map page: the reserve up to the strategy's maximum, then "FULL" with its
// animation; hidden while the strategy has no reserve item. A won level's coins fly into it and its count
// rises as they land; a tap opens the reserve pop-up.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class QivOPSItem;

class UBtn_CoinsReserve : public qiv::Component {
    QIV_COMPONENT(UBtn_CoinsReserve)

  public:
    qiv::WeakRef<qiv::GameObject> smallCoinIcon;
    // Its parent carries the animator that runs while the reserve is full.
    qiv::WeakRef<qiv::Text> coinCountTxMP;
    qiv::WeakRef<qiv::Animator> myAnimator;
    std::shared_ptr<QivOPSItem> qivOPSItem;
    int maxCoin = 0;

    // Refreshes the button for a reserve of that many coins (the strategy item is fetched and shown again).
    void InitData(int count);
    // After a win that added addCount to the saved reserve: the coins fly from startPosition (world) into
    // the button, then func runs; a reserve already full before the win runs func at once.
    void PlayGetCoinAnimation(qiv::Vec3 startPosition, int addCount, std::function<void()> func);
    void OnClick_OpenCoinsReserve();

    QIV_FIELDS(UBtn_CoinsReserve, smallCoinIcon, coinCountTxMP, myAnimator)
    QIV_HANDLERS(UBtn_CoinsReserve, OnClick_OpenCoinsReserve)
};
