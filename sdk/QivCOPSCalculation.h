#pragma once
// Keys of a node rule's CALCULATION pairs.
#include "sdk/QivCNames.h"

#define QIV_COPS_CALCULATION_NAMES(X) \
    X(maxTimes) X(cdSeconds) X(glPart) X(initTimes) X(hitGapTimes) X(defaultFill)
QIV_NAMED_ENUM(QivCOPSCalculation, QIV_COPS_CALCULATION_NAMES)
