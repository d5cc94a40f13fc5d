/*
 * Serves every random value from one generator, built on first use from the system's random device
 * mixed with the clock. Reseeding rewrites the whole state, so equal seeds repeat a run only if
 * the same calls follow in the same order. An integer range may take more than one draw.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace qiv {
namespace {
// xoshiro128** seeded through splitmix32.
struct Generator {
    std::uint32_t s[4];
    explicit Generator(std::uint32_t seed) { Reseed(seed); }
    void Reseed(std::uint32_t seed) {
        std::uint32_t z = seed;
        // These mixing steps are invertible and z differs for each word, so at most one word can
        // be zero. With an all-zero state Next would return 0 forever.
        for (auto& w : s) {
            z += 0x9E3779B9u;
            std::uint32_t x = z;
            x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
            x = (x ^ (x >> 13)) * 0xC2B2AE35u;
            w = x ^ (x >> 16);
        }
    }
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t Next() {
        std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};
Generator& G() {
    static Generator g([] {
        std::random_device rd;
        return rd() ^ static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }());
    return g;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
    G().Reseed(seed);
}

std::uint32_t Random::NextUInt() {
    return G().Next();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, since the span from INT_MIN to INT_MAX does not fit an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Unbiased: reject the low part of the product that would over-represent some values.
    std::uint64_t m = static_cast<std::uint64_t>(G().Next()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, e.g. 4 for span 6, so low values 0 to 3 are redrawn. It is below
        // span, hence the cheaper test first.
        std::uint32_t threshold = static_cast<std::uint32_t>((0x1'0000'0000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(G().Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Value01() {
    // 24 random bits over 2^24 - 1, so that both 0 and 1 can be drawn.
    return static_cast<float>(G().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    float v = min + (max - min) * Value01();
    return v > max ? max : v;
}

}  // namespace qiv
