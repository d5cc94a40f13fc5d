#pragma once
// A review sheet of the art: every sprite under the asset root drawn headless by the player's own renderer,
// fitted into a cell with its asset path under it, all in one PNG.
#include <string>
#include <vector>

namespace qiv::sdl {

// Asset paths of every sprite under the root ("Common/coin"), each once, ordered.
std::vector<std::string> AllSprites();

// Draws the sheet and writes it; false (logged) when nothing could be drawn or written. Uses the current
// engine and opens its own headless player.
bool WriteContactSheet(const std::string& pngPath);

}  // namespace qiv::sdl
