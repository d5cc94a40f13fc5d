#pragma once
// Resource kinds; the name is sent as the "type" of resource events and names the balance preference.
#include "sdk/QivCNames.h"

#define QIV_CRES_TYPE_NAMES(X) \
    X(none) X(video) X(removeAdsStatus) X(coin) X(multiple) X(hint) X(lucky) X(autoWord)
QIV_NAMED_ENUM(QivCResType, QIV_CRES_TYPE_NAMES)
