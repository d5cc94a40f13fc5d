#pragma once
// How an operations item's time window runs (LOOP_TYPE); an empty LOOP_TYPE means no window.
#include "sdk/QivCNames.h"

#define QIV_COPS_LOOP_TYPE_NAMES(X) X(Normal) X(Weekly) X(LimitStart_noLoop) X(NoCD)
QIV_NAMED_ENUM(QivCOPSLoopType, QIV_COPS_LOOP_TYPE_NAMES)
