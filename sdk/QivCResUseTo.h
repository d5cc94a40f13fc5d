#pragma once
// What a resource was spent on; the name is sent as the "node" of a resUse event.
#include "sdk/QivCNames.h"

#define QIV_CRES_USE_TO_NAMES(X) X(none) X(levels) X(chooseLucky) X(hint) X(lucky) X(unlockPack) X(packRevie)
QIV_NAMED_ENUM(QivCResUseTo, QIV_CRES_USE_TO_NAMES)
