// Boot-sized template work: 39 screen templates of about 300 objects each, loaded (parsed and built into
// prototypes) and instantiated once each, as the boot does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qiv;

namespace {

// Times the loading and instantiating of generated screen templates, apart and together, and an
// idle frame with them cached. MakeTemplate writes each screen as JSON, Templates keeps the texts
// for the whole run, and LoadAll feeds them to the shared TemplateCache under the keys from
// PathOf, which Instantiate then looks up. BenchScreen is the component those texts name: its
// listed fields and its click handler must match the names in the JSON. Engine::Reset comes before
// loading, so each measurement starts from a fresh engine.
class BenchScreen : public Component {
    QIV_COMPONENT(BenchScreen)
  public:
    std::vector<WeakRef<Text>> m_List_Texts;
    WeakRef<GameObject> m_UGObj_Panel;
    int m_Int_Clicks = 0;
    void OnClick_Button(int index) { m_Int_Clicks += index; }
    QIV_FIELDS(BenchScreen, m_List_Texts, m_UGObj_Panel)
    QIV_HANDLERS(BenchScreen, OnClick_Button)
};
QIV_REGISTER_COMPONENT(BenchScreen)

constexpr int kTemplates = 39;
constexpr int kGroups = 20;        // each group: a panel, an image, a text and a button with its image
constexpr int kRowsPerGroup = 14;  // 20 * (1 + 14) ~ 300 objects

// A screen: root with a canvas and the screen class, panels of rows with images, texts and bound buttons.
std::string MakeTemplate(int n) {
    // Text paths are gathered across all groups, while rows starts empty in each. With 14 rows the
    // r % 3 switch yields 5 images, 5 texts and 4 buttons a group, so a screen's list holds 100
    // paths.
    std::string refs;
    std::string groups;
    for (int g = 0; g < kGroups; ++g) {
        std::string rows;
        for (int r = 0; r < kRowsPerGroup; ++r) {
            std::string name = "Row" + std::to_string(r);
            std::string path = "Group" + std::to_string(g) + "/" + name;
            // JSON allows no trailing comma, so the separator goes in front of every entry but the
            // first.
            if (!rows.empty()) rows += ",";
            switch (r % 3) {
                case 0:
                    rows += R"({"name": ")" + name + R"(", "transform": {"anchoredPosition": [0, )" +
                            std::to_string(-40 * r) + R"(], "sizeDelta": [600, 36]},
                        "components": [{"type": "Image", "fields": {"sprite": "ResIcon/Gem", "color": "#ffffff"}}]})";
                    break;
                case 1:
                    rows += R"({"name": ")" + name +
                            R"(", "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                        "components": [{"type": "Text", "fields": {"text": "Row )" +
                            std::to_string(r) + R"(", "fontSize": 36, "alignment": "MiddleLeft"}}]})";
                    if (!refs.empty()) refs += ",";
                    refs += "\"" + path + "\"";
                    break;
                default:
                    // The value is the row number, which matches the int parameter of
                    // OnClick_Button.
                    rows += R"({"name": ")" + name + R"(", "components": [{"type": "Image"},
                        {"type": "Button", "fields": {"onClick": [{"target": "", "component": "BenchScreen",
                         "method": "OnClick_Button", "value": )" +
                            std::to_string(r) + R"(}]}}]})";
            }
        }
        if (!groups.empty()) groups += ",";
        groups += R"({"name": "Group)" + std::to_string(g) + R"(", "transform": {"anchoredPosition": [0, )" +
                  std::to_string(100 * g) + R"(]}, "children": [)" + rows + "]}";
    }
    // The root's components stand before its children in the text, yet name rows inside them. That
    // is why refs and groups are both finished before the document is joined.
    return R"({"root": {"name": "Canvas_Bench)" + std::to_string(n) + R"(",
        "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}},
                       {"type": "BenchScreen", "fields": {"m_List_Texts": [)" +
           refs + R"(], "m_UGObj_Panel": "Group0"}}],
        "children": [)" +
           groups + "]}}";
}

const std::vector<std::string>& Templates() {
    // A function-local static is built on the first call only; later calls return the same
    // strings, so references to them stay valid.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 0; i < kTemplates; ++i) t.push_back(MakeTemplate(i));
        return t;
    }();
    return texts;
}

// Loading and instantiating both go through this key, so the two can't drift apart.
std::string PathOf(int i) {
    return "Canvas_UI/Canvas_Bench" + std::to_string(i);
}

void LoadAll() {
    auto& cache = TemplateCache::Get();
    for (int i = 0; i < kTemplates; ++i) cache.LoadFromText(PathOf(i), Templates()[i]);
}

void BM_LoadTemplates(benchmark::State& state) {
    // Builds the texts before the loop, so the timing leaves out the making of the strings.
    Templates();
    for (auto _ : state) {
        // The reset is inside the timed part here, so its cost counts with the load;
        // BM_BootTemplates pauses the clock around it.
        Engine::Reset();
        LoadAll();
    }
    // 39 * (1 + 20 * 15) = 11,739 objects, counting each root.
    state.counters["objects"] = kTemplates * (1 + kGroups * (1 + kRowsPerGroup));
}
BENCHMARK(BM_LoadTemplates)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplates(benchmark::State& state) {
    Engine::Reset();
    LoadAll();
    auto& cache = TemplateCache::Get();
    GameObject* holder = GameObject::Create("Safe Area");
    for (auto _ : state) {
        for (int i = 0; i < kTemplates; ++i) benchmark::DoNotOptimize(cache.Instantiate(PathOf(i), holder));
        // Clearing up isn't part of the figure. Without it the holder would gain 39 screens per
        // iteration.
        state.PauseTiming();
        // Counting upwards relies on Destroy leaving the child list as it is until the frame run
        // below; if the list shrank at once, every second child would be skipped.
        for (std::size_t k = 0; k < holder->childCount(); ++k) GameObject::Destroy(holder->GetChild(k));
        Engine::Instance().RunFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplates)->Unit(benchmark::kMillisecond);

// The boot's whole template work: load every template and instantiate each once.
void BM_BootTemplates(benchmark::State& state) {
    Templates();
    for (auto _ : state) {
        state.PauseTiming();
        // The reset comes first and the holder is made anew after it, so no pointer into the
        // previous engine state is used.
        Engine::Reset();
        GameObject* holder = GameObject::Create("Safe Area");
        state.ResumeTiming();
        LoadAll();
        for (int i = 0; i < kTemplates; ++i) TemplateCache::Get().Instantiate(PathOf(i), holder);
    }
}
BENCHMARK(BM_BootTemplates)->Unit(benchmark::kMillisecond);

// One frame of an idle scene while the 39 prototypes sit in the cache (their components never run).
void BM_FrameWithLoadedTemplates(benchmark::State& state) {
    Engine::Reset();
    // Argument 0 leaves the cache unfilled and 1 loads it, so the difference between the two
    // results is what the prototypes cost a frame.
    if (state.range(0)) LoadAll();
    GameObject::Create("Scene");
    for (auto _ : state) Engine::Instance().Tick(1.0f / 60);
}
BENCHMARK(BM_FrameWithLoadedTemplates)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
