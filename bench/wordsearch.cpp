// One Word Search grid with its blanks filled, at the sizes the levels use.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "minigames/wordsearch/WordSearchLevelGeneration.h"

namespace {

// Times the making of one square puzzle from a given word list, and reports how often the
// generator returned a grid wider than the side asked for.
void BM_NewPuzzle(benchmark::State& state, int side, std::vector<std::string> words) {
    WordSearchLevelGeneration::Settings settings;
    settings.width = side;
    settings.height = side;
    long long grown = 0;
    for (auto _ : state) {
        auto grid = WordSearchLevelGeneration::newPuzzle(words, settings);
        // The comparison adds 1 for a grid that had to grow and 0 otherwise.
        grown += grid->width > side;
        benchmark::DoNotOptimize(grid);
    }
    // kAvgIterations divides the sum by the iterations, so 5 larger grids in 1000 show as 0.005.
    state.counters["grown"] = benchmark::Counter(static_cast<double>(grown), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_NewPuzzle, 6x6_5words, 6, {"APPLE", "PEAR", "PLUM", "LEMON", "MANGO"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NewPuzzle, 8x8_8words, 8,
                  {"SAW", "AXE", "DRILL", "HAMMER", "WRENCH", "PLIERS", "CHISEL", "LADDER"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NewPuzzle, 10x10_10words, 10,
                  {"GIANT", "WITCH", "TROLL", "FAIRY", "QUEEN", "DRAGON", "CASTLE", "WIZARD", "KNIGHT",
                   "PRINCESS"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
