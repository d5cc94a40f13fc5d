#pragma once
// Where a resource came from; the name is sent as the "node" of a resGet event.
#include "sdk/QivCNames.h"

#define QIV_CRES_GET_FROM_NAMES(X)                                                            \
    X(none)                                                                                   \
    X(init) X(iap) X(video) X(invite) X(coin) X(chestLevel) X(chestLevelVideo) X(chestHidden) \
        X(chestHiddenVideo) X(chestPack) X(chestPackVideo) X(daily) X(dailyVideo) X(piggy)
QIV_NAMED_ENUM(QivCResGetFrom, QIV_CRES_GET_FROM_NAMES)
