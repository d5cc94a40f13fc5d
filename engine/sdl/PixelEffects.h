#pragma once
// CPU versions of the materials the renderer draws without shaders: grey, dissolve, light sweep, and the
// screen blur. Pixels are RGBA8 rows from the top; nothing here touches SDL.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace qiv::sdl {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* at(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    bool empty() const { return width <= 0 || height <= 0; }
};

// Grey: every channel takes the pixel's luminance; alpha is kept.
void Desaturate(Pixels& p);

// Smooth noise in 0..1 over the picture's own coordinates (u, v in 0..1), the same for every size.
float DissolveNoise(float u, float v);

// Dissolve driven by the amount (-0.3 shows everything, 1.5 nothing): a pixel whose noise is below the amount
// vanishes, and a thin band just above it glows in the edge colour.
void Dissolve(Pixels& p, float amount);
constexpr float kDissolveEdge = 0.08f;
constexpr Color kDissolveEdgeColor{1.0f, 0.62f, 0.18f, 1.0f};

// The light sweep's values as the material carries them.
struct LightSweep {
    float offsetX = 3.14f;  // 3.14 before the sweep, -3.14 after it
    int width = 5;          // band width in tenths
    float brightness = 0.5f;
    float angle = 0;  // 0 upright band .. 1 lying band
    Color color = Color::White();
};
// Where the band is, in the picture's centred coordinates; false when it lies wholly outside the picture.
bool LightSweepBand(const LightSweep& s, float& center, float& halfWidth, float& cosA, float& sinA);
// Adds the highlight band to the visible pixels; false (and nothing changed) when the band is outside.
bool ApplyLightSweep(Pixels& p, const LightSweep& s);

// Blur in the manner of a downsample-then-Gaussian image effect: the picture is shrunk by 2^downsample,
// then blurred by `iterations` vertical and horizontal 7-tap passes whose spread grows by one each time.
// Worked one size smaller still (spreads halved to match). Returns the small blurred picture (a quarter of
// the size for downsample 1); the caller stretches it back over the screen.
Pixels Blur(const Pixels& source, int downsample, float blurSize, int iterations);

}  // namespace qiv::sdl
