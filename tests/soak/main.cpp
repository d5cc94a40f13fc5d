// soak: plays the whole game headless for a number of seeds and prints what it found.
//
//   soak [--seeds N] [--first-seed S] [--levels L|all] [--no-restarts] [--no-detours] [--no-packs] [--verbose]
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

double PerLevel(double seconds, int levels) { return levels > 0 ? seconds / levels : seconds; }

void PrintDetours(const SoakDetours& d) {
    std::printf("  detours: wrong letters %d, refused cards %d, pause pop-ups %d, retries %d, hints %d, hints bought "
                "%d, shop visits %d, purchases %d, offers bought %d, store answers %d, ads %d, chests %d, daily rewards "
                "%d, app pauses %d, days %d, "
                "pack levels won %d, button taps %d\n",
                d.wrongLetters, d.refusedCards, d.pausePopups, d.retries, d.hints, d.hintsBought, d.shopVisits,
                d.purchases, d.offersBought, d.purchasesAnswered, d.adsWatched, d.chestsClaimed, d.dailyRewards, d.appPauses, d.daysPassed,
                d.packLevelsWon, d.buttonTaps);
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 1, firstSeed = 1, levels = 10;
    bool verbose = false, restarts = true, detours = true, packs = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool ok = true;
        if (a == "--levels" && i + 1 < argc && std::string_view(argv[i + 1]) == "all") {
            levels = 0;
            ++i;
        } else if (a == "--seeds" && i + 1 < argc) ok = ParseInt(argv[++i], seeds);
        else if (a == "--first-seed" && i + 1 < argc) ok = ParseInt(argv[++i], firstSeed);
        else if (a == "--levels" && i + 1 < argc) ok = ParseInt(argv[++i], levels);
        else if (a == "--verbose") verbose = true;
        else if (a == "--no-restarts") restarts = false;
        else if (a == "--no-detours") detours = false;
        else if (a == "--no-packs") packs = false;
        else ok = false;
        if (!ok || seeds < 1 || levels < 0) {
            std::fprintf(stderr, "usage: soak [--seeds N] [--first-seed S] [--levels L|all] [--no-restarts] "
                                 "[--no-detours] [--no-packs] [--verbose]\n");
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
        options.detours = detours;
        options.packs = packs;
        SoakReport r = SoakPlayer(options).Run();
        const int won = r.levelsWon + r.detours.packLevelsWon;
        std::printf("seed %d: levels won %d, packs finished %d, restarts %d, soft-locks %d, error lines %d, "
                    "progress lost %d, negative balances %d, save mismatches %d, unanswered taps %d, game time %.0f s "
                    "(%.1f s per level), wall time %.1f s (%.2f s per level)\n",
                    s, r.levelsWon, r.packsFinished, r.restarts, r.softLocks, r.errorLines, r.progressLost,
                    r.negativeBalances, r.saveMismatches, r.unansweredTaps, r.gameSeconds, PerLevel(r.gameSeconds, won),
                    r.wallSeconds, PerLevel(r.wallSeconds, won));
        PrintDetours(r.detours);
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
        total.detours.packLevelsWon += r.detours.packLevelsWon;
    }
    const int won = total.levelsWon + total.detours.packLevelsWon;
    std::printf("soak: %d seeds, levels won %d (and %d in packs), packs finished %d, restarts %d, soft-locks %d, "
                "error lines %d, progress lost %d, game time %.0f s (%.1f s per level), wall time %.1f s (%.2f s per "
                "level), %d seeds failed\n",
                seeds, total.levelsWon, total.detours.packLevelsWon, total.packsFinished, total.restarts,
                total.softLocks, total.errorLines, total.progressLost, total.gameSeconds,
                PerLevel(total.gameSeconds, won), total.wallSeconds, PerLevel(total.wallSeconds, won), failed);
    return failed == 0 ? 0 : 1;
}
