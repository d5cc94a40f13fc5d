#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sdl/PixelEffects.h"

using qiv::sdl::Pixels;

namespace {

Pixels Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    Pixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* q = p.at(x, y);
            q[0] = r, q[1] = g, q[2] = b, q[3] = a;
        }
    return p;
}

int CountAlpha(const Pixels& p, bool visible) {
    int n = 0;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) n += (p.rgba[i] != 0) == visible;
    return n;
}

}  // namespace

TEST(PixelEffects, GreyGivesEqualChannelsAndKeepsAlpha) {
    struct Case {
        std::uint8_t r, g, b, a;
    };
    for (Case c :
         {Case{255, 0, 0, 255}, Case{0, 200, 40, 128}, Case{10, 20, 250, 0}, Case{255, 255, 255, 7}}) {
        Pixels p = Solid(3, 2, c.r, c.g, c.b, c.a);
        qiv::sdl::Desaturate(p);
        const auto* q = p.at(1, 1);
        EXPECT_EQ(q[0], q[1]);
        EXPECT_EQ(q[1], q[2]);
        EXPECT_EQ(q[3], c.a);
        EXPECT_NEAR(q[0], 0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 1.0);
    }
}

TEST(PixelEffects, DissolveRunsFromWholeToGone) {
    const int n = 64 * 64;
    Pixels whole = Solid(64, 64, 50, 60, 70);
    qiv::sdl::Dissolve(whole, -0.3f);
    EXPECT_EQ(CountAlpha(whole, true), n);
    EXPECT_EQ(whole.at(5, 5)[0], 50);  // no edge glow before the edge reaches the noise

    Pixels half = Solid(64, 64, 50, 60, 70);
    qiv::sdl::Dissolve(half, 0.5f);
    int left = CountAlpha(half, true);
    EXPECT_GT(left, n / 10);
    EXPECT_LT(left, n * 9 / 10);

    Pixels gone = Solid(64, 64, 50, 60, 70);
    qiv::sdl::Dissolve(gone, 1.5f);
    EXPECT_EQ(CountAlpha(gone, true), 0);

    // More amount, fewer pixels; the same pattern at any size.
    Pixels more = Solid(64, 64, 50, 60, 70);
    qiv::sdl::Dissolve(more, 0.7f);
    EXPECT_LT(CountAlpha(more, true), left);
    EXPECT_FLOAT_EQ(qiv::sdl::DissolveNoise(0.3f, 0.6f), qiv::sdl::DissolveNoise(0.3f, 0.6f));
}

TEST(PixelEffects, LightSweepBandMovesAcrossOnlyDuringTheSweep) {
    qiv::sdl::LightSweep s;  // defaults: width 5, brightness 0.5, upright band, white
    Pixels before = Solid(40, 20, 100, 100, 100);
    s.offsetX = 3.14f;  // waiting: the band is off the picture
    EXPECT_FALSE(qiv::sdl::ApplyLightSweep(before, s));
    EXPECT_EQ(before.at(20, 10)[0], 100);

    s.offsetX = 0;  // half way: the band is over the middle
    Pixels mid = Solid(40, 20, 100, 100, 100);
    ASSERT_TRUE(qiv::sdl::ApplyLightSweep(mid, s));
    EXPECT_GT(mid.at(20, 10)[0], 200);
    EXPECT_EQ(mid.at(0, 10)[0], 100);  // the band is 0.25 wide: the edges stay
    EXPECT_EQ(mid.at(20, 10)[3], 255);

    // Later in the sweep the band is further right.
    s.offsetX = -1.5f;
    Pixels late = Solid(40, 20, 100, 100, 100);
    qiv::sdl::ApplyLightSweep(late, s);
    EXPECT_GT(late.at(31, 10)[0], late.at(20, 10)[0]);

    // Transparent pixels stay transparent; the band colour tints.
    s.offsetX = 0;
    s.color = {1, 0, 0, 1};
    Pixels clear = Solid(8, 8, 0, 0, 0, 0);
    qiv::sdl::ApplyLightSweep(clear, s);
    EXPECT_EQ(clear.at(4, 4)[0], 0);
    Pixels red = Solid(8, 8, 0, 0, 0);
    qiv::sdl::ApplyLightSweep(red, s);
    EXPECT_GT(red.at(4, 4)[0], 50);
    EXPECT_EQ(red.at(4, 4)[1], 0);
}

TEST(PixelEffects, BlurShrinksAndSpreads) {
    Pixels flat = Solid(64, 32, 80, 90, 100);
    Pixels f = qiv::sdl::Blur(flat, 1, 5, 2);
    EXPECT_EQ(f.width, 16);  // 2^downsample, and one step more
    EXPECT_EQ(f.height, 8);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(f.at(5, 3)[c], flat.at(0, 0)[c], 1);

    Pixels dot = Solid(128, 128, 0, 0, 0);
    for (int y = 60; y < 68; ++y)
        for (int x = 60; x < 68; ++x) dot.at(x, y)[0] = 255;
    Pixels d = qiv::sdl::Blur(dot, 1, 5, 2);
    ASSERT_EQ(d.width, 32);
    EXPECT_LT(d.at(16, 16)[0], 255);
    EXPECT_GT(d.at(16 + 4, 16)[0], 0);  // spread sideways
    EXPECT_GT(d.at(16, 16 - 4)[0], 0);  // and up
    EXPECT_EQ(d.at(1, 1)[0], 0);        // not everywhere
    // A stronger blur spreads further.
    Pixels weak = qiv::sdl::Blur(dot, 1, 2, 2);
    EXPECT_GT(d.at(16 + 6, 16)[0], weak.at(16 + 6, 16)[0]);
}
