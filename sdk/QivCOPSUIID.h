#pragma once
// Offer screens an item may name; nothing reads it at run time.
#include "sdk/QivCNames.h"

#define QIV_COPS_UIID_NAMES(X) X(none) X(starter) X(valentines_day) X(removeads)
QIV_NAMED_ENUM(QivCOPSUIID, QIV_COPS_UIID_NAMES)
