// soak: plays the whole game headless for a number of seeds and prints what it found.
//
//   soak [--seeds N] [--first-seed S] [--levels L] [--no-restarts] [--verbose]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "soak/SoakPlayer.h"

namespace {

bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 1, firstSeed = 1, levels = 10;
    bool verbose = false, restarts = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool ok = true;
        if (a == "--seeds" && i + 1 < argc) ok = ParseInt(argv[++i], seeds);
        else if (a == "--first-seed" && i + 1 < argc) ok = ParseInt(argv[++i], firstSeed);
        else if (a == "--levels" && i + 1 < argc) ok = ParseInt(argv[++i], levels);
        else if (a == "--verbose") verbose = true;
        else if (a == "--no-restarts") restarts = false;
        else ok = false;
        if (!ok || seeds < 1 || levels < 1) {
            std::fprintf(stderr, "usage: soak [--seeds N] [--first-seed S] [--levels L] [--no-restarts] [--verbose]\n");
            return 2;
        }
    }
    int failed = 0;
    SoakReport total;
    for (int s = firstSeed; s < firstSeed + seeds; ++s) {
        SoakOptions options;
        options.seed = static_cast<std::uint32_t>(s);
        options.levels = levels;
        options.verbose = verbose;
        options.restarts = restarts;
        SoakReport r = SoakPlayer(options).Run();
        std::printf("seed %d: levels won %d, packs finished %d, restarts %d, soft-locks %d, error lines %d, "
                    "progress lost %d, negative balances %d, save mismatches %d, game time %.0f s, "
                    "wall time per level %.2f s\n",
                    s, r.levelsWon, r.packsFinished, r.restarts, r.softLocks, r.errorLines, r.progressLost,
                    r.negativeBalances, r.saveMismatches, r.gameSeconds,
                    r.levelsWon ? r.wallSeconds / r.levelsWon : r.wallSeconds);
        for (const std::string& f : r.failures) std::printf("  %s\n", f.c_str());
        if (!r.ok()) ++failed;
        total.levelsWon += r.levelsWon;
        total.packsFinished += r.packsFinished;
        total.restarts += r.restarts;
        total.softLocks += r.softLocks;
        total.errorLines += r.errorLines;
        total.progressLost += r.progressLost;
        total.gameSeconds += r.gameSeconds;
        total.wallSeconds += r.wallSeconds;
    }
    std::printf("soak: %d seeds, levels won %d, packs finished %d, restarts %d, soft-locks %d, error lines %d, "
                "progress lost %d, game time %.0f s, wall time %.1f s, %d seeds failed\n",
                seeds, total.levelsWon, total.packsFinished, total.restarts, total.softLocks, total.errorLines,
                total.progressLost, total.gameSeconds, total.wallSeconds, failed);
    return failed == 0 ? 0 : 1;
}
