#pragma once
// Styles of operations items; ngs is an interstitial or splash ad.
#include "sdk/QivCNames.h"

#define QIV_COPS_STYLE_NAMES(X) X(promotion) X(video) X(ngs) X(piggyBank)
QIV_NAMED_ENUM(QivCOPSStyle, QIV_COPS_STYLE_NAMES)
