// The lucky-letter card's effect on the level screen.
#include "engine/core/Log.h"
#include "game/UI_Game.h"

bool UI_Game::UseLuckyLetter() {
    qiv::LogWarning("Level screen: the lucky-letter effect is not available; the card acts on nothing");
    return false;
}
