// Outside texts of 100,000 entries: a {key=value} list, a JSON object, a strategy document and a
// decision over a rule of that many items. Each must stay linear (well under a second).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/platform/Prefs.h"
#include "sdk/QivOPSNode.h"
#include "sdk/QivOPStrategy.h"
#include "sdk/QivUtil.h"

namespace {

std::string DicText(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? ",{k" : "{k") + std::to_string(i) + "=" + std::to_string(i % 7) + "}";
    return text;
}

std::string WideObject(int n) {
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void BM_ParseDic(benchmark::State& state) {
    const std::string text = DicText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(QivUtil::ParseDic(text));
}
BENCHMARK(BM_ParseDic)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ParseWideJsonObject(benchmark::State& state) {
    const std::string text = WideObject(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(qiv::ParseJson(text));
}
BENCHMARK(BM_ParseWideJsonObject)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

// A strategy document whose top level carries 100,000 unknown keys besides its lists.
void BM_LoadWideStrategyDocument(benchmark::State& state) {
    std::string text = WideObject(static_cast<int>(state.range(0)));
    text.back() = ',';
    text += R"("OPSITEMLIST":[{"ID":"a","STYLE":"promotion"}],"OPSNODE":[{"NODE":"n","STRATEGY":"{a=1}"}]})";
    qiv::Engine::Reset();
    for (auto _ : state) benchmark::DoNotOptimize(QivOPStrategy::Instance().Load(text));
    qiv::Engine::Reset();
}
BENCHMARK(BM_LoadWideStrategyDocument)->Arg(100000)->Unit(benchmark::kMillisecond);

// One decision on a rule naming 100,000 items, most of them unknown.
void BM_DecisionOverALongRule(benchmark::State& state) {
    qiv::Engine::Reset();
    qiv::Prefs::OpenInMemory();
    const std::string doc = R"({"OPSITEMLIST":[{"ID":"k5","STYLE":"promotion"}],"OPSNODE":[{"NODE":"n","STRATEGY":")" +
                            DicText(static_cast<int>(state.range(0))) + R"("}]})";
    QivOPStrategy::Instance().Load(doc);
    for (auto _ : state) benchmark::DoNotOptimize(QivOPSNode().GetOPSItem("n"));
    qiv::Engine::Reset();
}
BENCHMARK(BM_DecisionOverALongRule)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
