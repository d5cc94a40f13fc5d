#pragma once
// Placement nodes named by the game. The SDK itself also asks "nd_splash" (start-up) and "nd_resume".
#include "sdk/QivCNames.h"

// clang-format off
#define QIV_COPS_NODE_NAMES(X)                                                                     \
    X(on_lvStart) X(on_lvStarAfter) X(on_lvCompleted) X(on_lvCompletedOff) X(on_lvPause)            \
    X(on_lvPauseOff) X(on_lvRestart) X(on_openFreeEvent) X(v_lvChest) X(v_wordChest) X(v_mapGetCoin) \
    X(v_shopGetCoin) X(v_autoWord) X(v_packChest) X(v_dailyVideo) X(v_getHint) X(v_revive)          \
    X(v_unlockPack) X(v_eventMid) X(ps_map) X(ps_buyHint) X(pop_map) X(pop_gameStart) X(ps_piggy)
// clang-format on
QIV_NAMED_ENUM(QivCOPSNode, QIV_COPS_NODE_NAMES)
