#pragma once
// Shared set-up of the fuzz targets: every input starts on a fresh engine, as every test does, with the log
// silenced (its lines are still formatted, only not printed).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/core/Random.h"

namespace qivfuzz {

inline void Fresh() {
    qiv::Engine::Reset();
    qiv::Host::Reset();
    qiv::Prefs::OpenInMemory();
    qiv::DeviceClock::Reset();
    qiv::Platform::Reset();
    qiv::Assets::Reset();
    qiv::Random::Seed(20240101);
}

inline void Quiet() {
    static bool once = [] {
        qiv::SetLogHandler([](qiv::LogLevel, const std::string&) {});
        return true;
    }();
    (void)once;
}

// Fresh engine at the start of an input, and again at its end so nothing it built outlives it.
class Round {
  public:
    Round() {
        Quiet();
        Fresh();
    }
    ~Round() { Fresh(); }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input split at newlines (the last piece may be empty).
inline std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

// Stops the run as a finding when a property of the code under test does not hold.
#define QIV_FUZZ_CHECK(cond)                                                                    \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            __builtin_trap();                                                                   \
        }                                                                                       \
    } while (0)

}  // namespace qivfuzz
