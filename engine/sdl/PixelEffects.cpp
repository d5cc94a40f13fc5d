#include "engine/sdl/PixelEffects.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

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

// Seven taps `spread` pixels apart, each sampled linearly between two pixels, folded into weights on whole
// pixel offsets (in 256ths, summing to one; 16-bit sums then never overflow and vectorise well).
struct Kernel {
    std::vector<int> offsets;
    std::vector<std::uint16_t> weights;
    int reach = 0;
};

Kernel MakeKernel(float spread) {
    std::vector<std::pair<int, float>> taps;
    for (int k = 0; k < 7; ++k) {
        float pos = (k - 3) * spread;
        int a = static_cast<int>(std::floor(pos));
        float f = pos - a;
        taps.push_back({a, kGauss[k] * (1 - f)});
        taps.push_back({a + 1, kGauss[k] * f});
    }
    std::sort(taps.begin(), taps.end());
    Kernel kn;
    float total = 0;
    for (auto& t : taps) total += t.second;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < taps.size();) {
        int o = taps[i].first;
        float w = 0;
        for (; i < taps.size() && taps[i].first == o; ++i) w += taps[i].second;
        auto q = static_cast<std::uint16_t>(std::lround(w / total * 256.0f));
        if (q == 0) continue;
        kn.offsets.push_back(o);
        kn.weights.push_back(q);
        kn.reach = std::max(kn.reach, std::abs(o));
        sum += q;
    }
    // Rounding leftovers go to the centre tap so that a flat picture stays flat.
    for (std::size_t i = 0; i < kn.offsets.size(); ++i)
        if (kn.offsets[i] == 0) kn.weights[i] = static_cast<std::uint16_t>(kn.weights[i] + 256 - sum);
    return kn;
}

// GCC vectorises at -O2 only loops that need no remainder; these two are worth the full cost model.
#if defined(__GNUC__) && !defined(__clang__)
#define QIV_VECTORISE __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define QIV_VECTORISE
#endif

// acc[i] += w * row[i]. The two never overlap; saying so lets the compiler vectorise the loop.
QIV_VECTORISE void MulAdd(std::uint16_t* __restrict acc, const std::uint8_t* __restrict row, std::uint16_t w,
                          std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) acc[i] = static_cast<std::uint16_t>(acc[i] + w * row[i]);
}

// acc[i] = 128 + w * row[i]: the first tap, with the rounding.
QIV_VECTORISE void MulSet(std::uint16_t* __restrict acc, const std::uint8_t* __restrict row, std::uint16_t w,
                          std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) acc[i] = static_cast<std::uint16_t>(128 + w * row[i]);
}

// acc[i] = row[i] (w is one).
QIV_VECTORISE void SetRow(std::uint16_t* __restrict acc, const std::uint8_t* __restrict row, std::uint16_t,
                          std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) acc[i] = row[i];
}

// out[i] = acc[i] / 256.
QIV_VECTORISE void Narrow(std::uint8_t* __restrict out, const std::uint16_t* __restrict acc, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(acc[i] >> 8);
}

void PassVertical(const Pixels& in, Pixels& out, const Kernel& k) {
    const std::size_t n = static_cast<std::size_t>(in.width) * 4;
    std::vector<std::uint16_t> acc(n);
    for (int y = 0; y < in.height; ++y) {
        for (std::size_t t = 0; t < k.offsets.size(); ++t)
            (t == 0 ? MulSet : MulAdd)(acc.data(), in.at(0, std::clamp(y + k.offsets[t], 0, in.height - 1)),
                                       k.weights[t], n);
        Narrow(out.at(0, y), acc.data(), n);
    }
}

void PassHorizontal(const Pixels& in, Pixels& out, const Kernel& k) {
    const int pad = k.reach;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(in.width + 2 * pad) * 4);
    std::vector<std::uint16_t> acc(static_cast<std::size_t>(in.width) * 4);
    for (int y = 0; y < in.height; ++y) {
        // The row with its edge pixels repeated on both sides.
        const std::uint8_t* src = in.at(0, y);
        for (int x = -pad; x < in.width + pad; ++x) {
            const std::uint8_t* q = src + static_cast<std::size_t>(std::clamp(x, 0, in.width - 1)) * 4;
            std::copy(q, q + 4, &row[static_cast<std::size_t>(x + pad) * 4]);
        }
        for (std::size_t t = 0; t < k.offsets.size(); ++t)
            (t == 0 ? MulSet : MulAdd)(acc.data(), &row[static_cast<std::size_t>(pad + k.offsets[t]) * 4],
                                       k.weights[t], acc.size());
        Narrow(out.at(0, y), acc.data(), acc.size());
    }
}

// Averages blocks of 2^shift x 2^shift pixels: rows are summed first (whole rows at a time, in 16 bits: at
// most 32 rows), then each block's columns.
Pixels Shrink(const Pixels& source, int shift) {
    const int factor = 1 << shift;
    int w = std::max(1, source.width / factor), h = std::max(1, source.height / factor);
    Pixels small(w, h);
    const std::size_t n = static_cast<std::size_t>(source.width) * 4;
    std::vector<std::uint16_t> rows(n);
    const std::uint32_t half = (1u << (2 * shift)) >> 1;
    for (int y = 0; y < h; ++y) {
        for (int sy = y * factor; sy < (y + 1) * factor; ++sy)
            (sy == y * factor ? SetRow : MulAdd)(rows.data(), source.at(0, std::min(sy, source.height - 1)), 1, n);
        std::uint8_t* o = small.at(0, y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t acc[4] = {half, half, half, half};
            const std::uint16_t* r = &rows[static_cast<std::size_t>(x) * factor * 4];
            for (int k = 0; k < factor * 4; k += 4)
                for (int c = 0; c < 4; ++c) acc[c] += r[k + c];
            for (int c = 0; c < 4; ++c) o[x * 4 + c] = static_cast<std::uint8_t>(acc[c] >> (2 * shift));
        }
    }
    return small;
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

namespace {

// The noise of every pixel of a picture of one size, kept for the last few sizes (a dissolve redraws its
// picture every frame it runs).
const std::vector<float>& NoiseField(int width, int height) {
    struct Field {
        int width, height;
        std::vector<float> noise;
    };
    static std::mutex m;
    static std::deque<Field> fields;
    std::lock_guard<std::mutex> lock(m);
    for (const Field& f : fields)
        if (f.width == width && f.height == height) return f.noise;
    Field f{width, height, std::vector<float>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f.noise[static_cast<std::size_t>(y) * width + x] =
                DissolveNoise((x + 0.5f) / width, (y + 0.5f) / height);
    if (fields.size() >= 8) fields.pop_back();
    fields.push_front(std::move(f));
    return fields.front().noise;
}

}  // namespace

void Dissolve(Pixels& p, float amount) {
    if (amount <= -kDissolveEdge || p.empty()) return;
    const std::vector<float>& field = NoiseField(p.width, p.height);
    for (int y = 0; y < p.height; ++y) {
        const float* row = field.data() + static_cast<std::size_t>(y) * p.width;
        for (int x = 0; x < p.width; ++x) {
            std::uint8_t* q = p.at(x, y);
            if (q[3] == 0) continue;
            float n = row[x];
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
    // One step smaller than asked, with the spread halved to match: the picture is stretched back with
    // linear filtering, and a quarter of the pixels keeps the blur off the frame budget.
    const int extra = 1;
    Pixels small = Shrink(source, downsample + extra);
    float widthMod = 1.0f / static_cast<float>(1 << downsample);
    float scale = 1.0f / static_cast<float>(1 << extra);
    Pixels tmp(small.width, small.height);
    for (int i = 0; i < iterations; ++i) {
        float spread = std::max(0.0f, (blurSize * widthMod + static_cast<float>(i)) * scale);
        Kernel k = MakeKernel(spread);
        PassVertical(small, tmp, k);
        PassHorizontal(tmp, small, k);
    }
    return small;
}

}  // namespace qiv::sdl
