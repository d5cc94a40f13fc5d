// The level editor's word list for a ten-letter board on the shipped word list and dictionaries.
#include <benchmark/benchmark.h>

#include "editor/LevelEditor.h"

namespace {

void BM_UpdateWordsContent(benchmark::State& state) {
    LevelEditor editor;
    editor.levelEditorConfig.m_EditorModel = LevelEditorConfig::E_EditorModel::关卡包;
    if (!editor.Start()) {
        state.SkipWithError("the shipped dictionaries did not load");
        return;
    }
    for (int card : {1, 2, 3, 8}) editor.SetPropToggle(card, true);
    editor.CharPanText = "SARAFDIETN";
    for (auto _ : state) {
        editor.UpdateWordsContent();
        benchmark::DoNotOptimize(editor.WordItems.data());
    }
    state.counters["words"] = static_cast<double>(editor.CreatedWordList.size());
    state.counters["rows"] = static_cast<double>(editor.WordItems.size());
}
BENCHMARK(BM_UpdateWordsContent)->Unit(benchmark::kMicrosecond);

}  // namespace
