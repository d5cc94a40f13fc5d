// soak: plays the whole game headless for a number of seeds and prints what it found.
//
//   soak [--seeds N] [--first-seed S] [--levels L|all] [--no-restarts] [--no-detours] [--no-packs] [--verbose]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "soak/SoakPlayer.h"

namespace {

// from_chars stops at the first character that is not part of the number, so the end check is what
// refuses "12x", although out then already holds 12. Empty text, a leading "+" and a value too big
// for an int fail by the error code and leave out as it was.
bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// With nothing won the whole time is returned, which avoids a division by zero: 90 s over 0 levels
// prints as 90.
double PerLevel(double seconds, int levels) { return levels > 0 ? seconds / levels : seconds; }

// Each detour's name in the figures.
constexpr std::pair<const char*, int SoakDetours::*> kDetours[] = {
    {"wrong letters", &SoakDetours::wrongLetters},   {"refused cards", &SoakDetours::refusedCards},
    {"pause pop-ups", &SoakDetours::pausePopups},    {"retries", &SoakDetours::retries},
    {"hints", &SoakDetours::hints},                  {"hints bought", &SoakDetours::hintsBought},
    {"shop visits", &SoakDetours::shopVisits},       {"purchases", &SoakDetours::purchases},
    {"offers bought", &SoakDetours::offersBought},   {"goods arrived", &SoakDetours::purchasesAnswered},
    {"ads", &SoakDetours::adsWatched},               {"chests", &SoakDetours::chestsClaimed},
    {"daily rewards", &SoakDetours::dailyRewards},   {"app pauses", &SoakDetours::appPauses},
    {"days", &SoakDetours::daysPassed},              {"pack levels won", &SoakDetours::packLevelsWon},
    {"button taps", &SoakDetours::buttonTaps},
};

void PrintDetours(const SoakDetours& d) {
    std::string line = "  detours:";
    for (const auto& [name, field] : kDetours) line += std::string(" ") + name + " " + std::to_string(d.*field) + ",";
    // Every entry ends in a comma, so the last one is cut off here. With an empty table this would
    // eat the colon instead.
    line.pop_back();
    std::printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 1, firstSeed = 1, levels = 10;
    bool verbose = false, restarts = true, detours = true, packs = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool ok = true;
        // Must come before the numeric --levels branch below, where ParseInt would refuse "all".
        // Zero stands for every level, so "--levels 0" means the same.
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
        // Checked after each argument, so the first bad one ends the program before any seed is
        // played. An option whose value is missing at the end of the line falls through to the
        // last else and lands here too.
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
        // Each seed gets its own player, which is destroyed at the end of this statement, before
        // the next seed starts; only the report outlives it.
        SoakReport r = SoakPlayer(options).Run();
        // Pack levels take game time as well, so they count in the averages: 10 main-line and 5
        // pack wins in 300 s give 20.0 s per level.
        const int won = r.levelsWon + r.detours.packLevelsWon;
        std::printf("seed %d: levels won %d, packs finished %d, restarts %d, soft-locks %d, error lines %d, "
                    "progress lost %d, negative balances %d, save mismatches %d, unanswered taps %d, game time %.0f s "
                    "(%.1f s per level), wall time %.1f s (%.2f s per level)\n",
                    s, r.levelsWon, r.packsFinished, r.restarts, r.softLocks, r.errorLines, r.progressLost,
                    r.negativeBalances, r.saveMismatches, r.unansweredTaps, r.gameSeconds, PerLevel(r.gameSeconds, won),
                    r.wallSeconds, PerLevel(r.wallSeconds, won));
        PrintDetours(r.detours);
        for (const std::string& f : r.failures) std::printf("  %s\n", f.c_str());
        // Shows a finished seed's lines at once even when the output goes to a pipe or file, and
        // keeps them if a later seed crashes.
        std::fflush(stdout);
        // ok() looks only at the failure texts, so a counter alone does not fail a seed.
        if (!r.ok()) ++failed;
        // The total holds just the figures the closing line prints. Its failures list stays empty,
        // so the verdict must come from failed, not from total.ok().
        total.levelsWon += r.levelsWon;
        total.packsFinished += r.packsFinished;
        total.restarts += r.restarts;
        total.softLocks += r.softLocks;
        total.errorLines += r.errorLines;
        total.progressLost += r.progressLost;
        total.gameSeconds += r.gameSeconds;
        total.wallSeconds += r.wallSeconds;
        // A new row in kDetours is enough to have a detour printed, summed and watched for never
        // being taken.
        for (const auto& [name, field] : kDetours) total.detours.*field += r.detours.*field;
    }
    const int won = total.levelsWon + total.detours.packLevelsWon;
    std::printf("soak: %d seeds, levels won %d (and %d in packs), packs finished %d, restarts %d, soft-locks %d, "
                "error lines %d, progress lost %d, game time %.0f s (%.1f s per level), wall time %.1f s (%.2f s per "
                "level), %d seeds failed\n",
                seeds, total.levelsWon, total.detours.packLevelsWon, total.packsFinished, total.restarts,
                total.softLocks, total.errorLines, total.progressLost, total.gameSeconds,
                PerLevel(total.gameSeconds, won), total.wallSeconds, PerLevel(total.wallSeconds, won), failed);
    // A detour no seed took tests nothing (a renamed button, a screen the player no longer reaches).
    std::string never;
    for (const auto& [name, field] : kDetours)
        if (total.detours.*field == 0) never += std::string(never.empty() ? "" : ", ") + name;
    // This is a notice only and leaves the exit status alone.
    if (!never.empty()) std::printf("soak: never taken: %s\n", never.c_str());
    return failed == 0 ? 0 : 1;
}
