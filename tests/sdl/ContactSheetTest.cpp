#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/sdl/ContactSheet.h"
#include "support/TempDir.h"

using namespace qiv;

TEST(ContactSheet, DrawsEverySpriteOnceIntoOnePng) {
    Assets::SetRoot(QIV_FIXTURES "/assets");
    // An SVG and a PNG of one name are one sprite; other files are not sprites.
    EXPECT_EQ(sdl::AllSprites(), (std::vector<std::string>{"Pics/badge", "Pics/drawn", "Pics/star", "Texts/e"}));
    test::TempDir dir;
    std::string out = dir / "sheet.png";
    ASSERT_TRUE(sdl::WriteContactSheet(out));
    SDL_Surface* s = IMG_Load(out.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    // One row of cells; the badge (a yellow disc) is drawn in the first cell's well.
    EXPECT_EQ(rgba->w, 8 * 200);
    EXPECT_EQ(rgba->h, 64 + 236);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + (64 + 4 + 8 + 88) * rgba->pitch + (4 + 8 + 88) * 4;
    EXPECT_GT(p[0], 200);
    EXPECT_GT(p[1], 150);
    EXPECT_LT(p[2], 60);
    SDL_FreeSurface(rgba);
}

TEST(ContactSheet, NoSpritesIsAnError) {
    test::TempDir dir;
    Assets::SetRoot(dir.path());
    EXPECT_FALSE(sdl::WriteContactSheet(dir / "sheet.png"));
}
