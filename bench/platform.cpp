// Preferences and asset loading costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Assets.h"
#include "engine/platform/Prefs.h"

namespace fs = std::filesystem;

namespace {

// A temporary directory that lives as long as the object. Whatever still uses the directory must
// let go of it before the object is destroyed.
struct Scratch {
    std::string path;
    Scratch() {
        // mkdtemp replaces the X's in the buffer it is given, so the pattern has to be a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "qivbench-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~Scratch() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// 10,000 preference writes (mixed types, as a save record and the SDK profile do) and one save.
void BM_PrefsTenThousandWritesAndSave(benchmark::State& state) {
    Scratch dir;
    qiv::Prefs::Open(dir.path);
    int round = 0;
    for (auto _ : state) {
        qiv::Prefs& p = qiv::Prefs::Instance();
        // Shifts the values in each pass, so a key does not receive the same data again: for i = 0
        // the int is 1, then 2.
        ++round;
        for (int i = 0; i < 10'000; ++i) {
            // There are 2,500 distinct keys, each written four times a pass. As 2,500 is a
            // multiple of 4, a key keeps its type: key_0 is written at i = 0, 2500, 5000 and 7500,
            // always as an int.
            std::string key = "key_" + std::to_string(i % 2500);
            switch (i % 4) {
                case 0:
                    p.SetInt(key + "_i", i + round);
                    break;
                case 1:
                    p.SetFloat(key + "_f", static_cast<float>(i) * 0.5f + static_cast<float>(round));
                    break;
                default:
                    p.SetString(key + "_s", "{\"value\":\"" + std::to_string(i + round) + "\"}");
                    break;
            }
        }
        if (!p.Save()) state.SkipWithError("save failed");
    }
    // Moves the global store off the directory before Scratch deletes it.
    qiv::Prefs::OpenInMemory();
}
BENCHMARK(BM_PrefsTenThousandWritesAndSave)->Unit(benchmark::kMillisecond);

// Reopening a store of 10,000 entries (start-up cost).
void BM_PrefsOpenTenThousand(benchmark::State& state) {
    Scratch dir;
    qiv::Prefs::Open(dir.path);
    for (int i = 0; i < 10'000; ++i) qiv::Prefs::Instance().SetString("k" + std::to_string(i), "value");
    // The entries must be on disk first, since the loop measures opening them from there.
    qiv::Prefs::Instance().Save();
    for (auto _ : state) {
        qiv::Prefs::Open(dir.path);
        benchmark::DoNotOptimize(qiv::Prefs::Instance().size());
    }
    qiv::Prefs::OpenInMemory();
}
BENCHMARK(BM_PrefsOpenTenThousand)->Unit(benchmark::kMillisecond);

// Points the global asset root at a generated folder. The destructor body resets the root before
// the member dir is destroyed, so the root is released while the files still exist.
struct AssetTree {
    Scratch dir;
    AssetTree() {
        fs::create_directories(dir.path + "/LevelConfig");
        // Fifty groups of twenty files: i = 0 gives 1-1.txt, i = 19 gives 1-20.txt, i = 20 gives
        // 2-1.txt and i = 999 gives 50-20.txt.
        for (int i = 0; i < 1000; ++i)
            std::ofstream(dir.path + "/LevelConfig/" + std::to_string(i / 20 + 1) + "-" +
                          std::to_string(i % 20 + 1) + ".txt")
                << "5,WORD,W_RD,1|2|3,Synonym,0,0,0," << i << "\n";
        qiv::Assets::SetRoot(dir.path);
    }
    ~AssetTree() { qiv::Assets::Reset(); }
};

// 1,000 small text assets loaded one by one by path.
void BM_AssetsLoadThousandTexts(benchmark::State& state) {
    AssetTree tree;
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int i = 0; i < 1000; ++i) {
            // Rebuilds the names made by AssetTree, without the extension; the two formulas must
            // stay in step.
            auto text = qiv::Assets::LoadText("LevelConfig/" + std::to_string(i / 20 + 1) + "-" +
                                              std::to_string(i % 20 + 1));
            // A text that fails to load counts as zero bytes and does not stop the run.
            bytes += text ? text->size() : 0;
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_AssetsLoadThousandTexts)->Unit(benchmark::kMillisecond);

// The same 1,000 texts as one folder load.
void BM_AssetsLoadFolderThousand(benchmark::State& state) {
    AssetTree tree;
    for (auto _ : state) benchmark::DoNotOptimize(qiv::Assets::LoadFolder("LevelConfig").size());
}
BENCHMARK(BM_AssetsLoadFolderThousand)->Unit(benchmark::kMillisecond);

}  // namespace
