#include "engine/sdl/PixelEffects.h"

#include <algorithm>
#include <cmath>

namespace qiv::sdl {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Integer hash of a lattice point to 0..1.
float Lattice(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float ValueNoise(float x, float y) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Lattice(x0, y0), b = Lattice(x0 + 1, y0);
    float c = Lattice(x0, y0 + 1), d = Lattice(x0 + 1, y0 + 1);
    return Lerp(Lerp(a, b, fx), Lerp(c, d, fx), fy);
}

constexpr float kGauss[7] = {0.0205f, 0.0855f, 0.232f, 0.324f, 0.232f, 0.0855f, 0.0205f};

// One 7-tap pass along x (dx = 1) or y (dx = 0) with taps `spread` pixels apart, linearly sampled.
void GaussPass(const Pixels& in, Pixels& out, bool horizontal, float spread) {
    out = Pixels(in.width, in.height);
    const int len = horizontal ? in.width : in.height;
    const int lines = horizontal ? in.height : in.width;
    std::vector<int> i0(7 * static_cast<std::size_t>(len)), i1(7 * static_cast<std::size_t>(len));
    std::vector<float> f(7 * static_cast<std::size_t>(len));
    for (int p = 0; p < len; ++p) {
        for (int k = 0; k < 7; ++k) {
            float pos = std::clamp(p + (k - 3) * spread, 0.0f, static_cast<float>(len - 1));
            int a = static_cast<int>(pos);
            std::size_t s = static_cast<std::size_t>(p) * 7 + k;
            i0[s] = a;
            i1[s] = std::min(a + 1, len - 1);
            f[s] = pos - a;
        }
    }
    for (int line = 0; line < lines; ++line) {
        for (int p = 0; p < len; ++p) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 7; ++k) {
                std::size_t s = static_cast<std::size_t>(p) * 7 + k;
                const std::uint8_t* a = horizontal ? in.at(i0[s], line) : in.at(line, i0[s]);
                const std::uint8_t* b = horizontal ? in.at(i1[s], line) : in.at(line, i1[s]);
                float w = kGauss[k], t = f[s];
                for (int c = 0; c < 4; ++c) acc[c] += w * (a[c] + (b[c] - a[c]) * t);
            }
            std::uint8_t* o = horizontal ? out.at(p, line) : out.at(line, p);
            for (int c = 0; c < 4; ++c) o[c] = ToByte(acc[c]);
        }
    }
}

}  // namespace

void Desaturate(Pixels& p) {
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        std::uint8_t* q = &p.rgba[i];
        std::uint8_t l = ToByte(0.299f * q[0] + 0.587f * q[1] + 0.114f * q[2]);
        q[0] = q[1] = q[2] = l;
    }
}

float DissolveNoise(float u, float v) {
    // Two octaves on a 12-cell lattice: blobs of a few cells, edges a little ragged.
    float n = 0.7f * ValueNoise(u * 12, v * 12) + 0.3f * ValueNoise(u * 31 + 17, v * 31 + 5);
    return Clamp01(n);
}

void Dissolve(Pixels& p, float amount) {
    if (amount <= -kDissolveEdge) return;
    for (int y = 0; y < p.height; ++y) {
        float v = (y + 0.5f) / p.height;
        for (int x = 0; x < p.width; ++x) {
            std::uint8_t* q = p.at(x, y);
            if (q[3] == 0) continue;
            float n = DissolveNoise((x + 0.5f) / p.width, v);
            if (n < amount) {
                q[0] = q[1] = q[2] = q[3] = 0;
            } else if (n < amount + kDissolveEdge) {
                float t = 1 - (n - amount) / kDissolveEdge;
                q[0] = ToByte(Lerp(q[0], kDissolveEdgeColor.r * 255, t));
                q[1] = ToByte(Lerp(q[1], kDissolveEdgeColor.g * 255, t));
                q[2] = ToByte(Lerp(q[2], kDissolveEdgeColor.b * 255, t));
            }
        }
    }
}

bool LightSweepBand(const LightSweep& s, float& center, float& halfWidth, float& cosA, float& sinA) {
    float theta = Clamp01(s.angle) * kPi / 2;
    cosA = std::cos(theta);
    sinA = std::sin(theta);
    halfWidth = std::clamp(s.width, 0, 10) / 10.0f * 0.25f;
    if (halfWidth <= 0 || s.brightness <= 0) return false;
    // The picture spans [-extent, extent] along the band's normal.
    float extent = 0.5f * (std::fabs(cosA) + std::fabs(sinA));
    float t = std::clamp(-s.offsetX / 3.14f, -1.0f, 1.0f);  // -1 before the sweep, 1 after it
    center = t * (extent + halfWidth);
    return std::fabs(center) < extent + halfWidth;
}

bool ApplyLightSweep(Pixels& p, const LightSweep& s) {
    float center, hw, c, sn;
    if (!LightSweepBand(s, center, hw, c, sn) || p.empty()) return false;
    const float add[3] = {s.color.r * s.brightness * 255, s.color.g * s.brightness * 255,
                          s.color.b * s.brightness * 255};
    for (int y = 0; y < p.height; ++y) {
        float v = 0.5f - (y + 0.5f) / p.height;  // up is positive
        for (int x = 0; x < p.width; ++x) {
            std::uint8_t* q = p.at(x, y);
            if (q[3] == 0) continue;
            float u = (x + 0.5f) / p.width - 0.5f;
            float d = u * c + v * sn;
            float k = 1 - std::fabs(d - center) / hw;
            if (k <= 0) continue;
            for (int ch = 0; ch < 3; ++ch) q[ch] = ToByte(q[ch] + add[ch] * k);
        }
    }
    return true;
}

Pixels Blur(const Pixels& source, int downsample, float blurSize, int iterations) {
    downsample = std::clamp(downsample, 0, 4);
    int factor = 1 << downsample;
    int w = std::max(1, source.width >> downsample), h = std::max(1, source.height >> downsample);
    Pixels small(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = y * factor; sy < std::min(source.height, (y + 1) * factor); ++sy) {
                for (int sx = x * factor; sx < std::min(source.width, (x + 1) * factor); ++sx) {
                    const std::uint8_t* q = source.at(sx, sy);
                    for (int c = 0; c < 4; ++c) acc[c] += q[c];
                    ++n;
                }
            }
            std::uint8_t* o = small.at(x, y);
            for (int c = 0; c < 4; ++c) o[c] = static_cast<std::uint8_t>(n ? acc[c] / n : 0);
        }
    }
    float widthMod = 1.0f / static_cast<float>(factor);
    Pixels tmp;
    for (int i = 0; i < iterations; ++i) {
        float spread = std::max(0.0f, blurSize * widthMod + static_cast<float>(i));
        GaussPass(small, tmp, false, spread);
        GaussPass(tmp, small, true, spread);
    }
    return small;
}

}  // namespace qiv::sdl
