#pragma once
// The process-wide random source. Seeded from the system at start; Seed() makes it repeatable.
#include <cstdint>

namespace qiv {

class Random {
  public:
    static void Seed(std::uint32_t seed);
    // Uniform in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, max] (both ends included); min when max <= min.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float Value01();
    static std::uint32_t NextUInt();
};

}  // namespace qiv
