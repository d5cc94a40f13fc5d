#pragma once
// A picture held in memory (a screenshot shown by a raw image): RGBA8 rows from the top.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qiv {

struct Texture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, or empty when only the path is known
    std::string path;                // where it came from, if anywhere
    std::uint64_t version = 0;       // bumped by whoever changes the pixels
};

}  // namespace qiv
