/*
 * Lists the screen names once and expands them into both an enum and its table of name texts.
 */
#pragma once
// Screen names of the screen-view event.
#include "sdk/QivCNames.h"

// Position gives the value: none is 0, d_login is 1. The spelled name is what
// QivDEvent::canvasShow sends, so a rename changes the reported text.
#define QIV_CCANVAS_TYPE_NAMES(X)                                                                           \
    X(none)                                                                                                 \
    X(d_login) X(d_setting) X(d_buyHint) X(d_buyLuckyLetter) X(d_openChest) X(d_homeHidden) X(d_gameHidden) \
        X(d_gameGuide) X(d_levelChest) X(d_fbGroup) X(d_sale) X(d_autoWord) X(n_home) X(n_homeMap)          \
            X(n_homeStatistic) X(n_homeStore) X(n_game) X(n_gameStore) X(n_gamePause) X(n_completed)        \
                X(n_chooseLucky) X(n_event) X(n_choosePack) X(n_packGame)
QIV_NAMED_ENUM(QivCCanvasType, QIV_CCANVAS_TYPE_NAMES)
