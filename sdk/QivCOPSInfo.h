#pragma once
// Keys of an item's INFO pairs; the screens read coin_add, coin_min and coin_max.
#include "sdk/QivCNames.h"

#define QIV_COPS_INFO_NAMES(X) X(UI) X(price_before) X(percent_off) X(coin_add) X(coin_min) X(coin_max)
QIV_NAMED_ENUM(QivCOPSInfo, QIV_COPS_INFO_NAMES)
