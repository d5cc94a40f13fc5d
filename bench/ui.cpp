// Hit tests and layout over a screen of about 2,000 UI objects: 10 masked pages, each a vertical group of
// 20 rows, each row a horizontal group of 9 images and texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace qiv;

namespace {

// Times hit tests, layout passes and draw list building on one large screen. Each benchmark calls
// Build, which resets the engine, creates the same object tree and runs a frame so that the first
// layout is done before timing starts. The benchmarks then drive the shared UISystem directly
// instead of running whole frames, which isolates the step being measured. The page pointers are
// plain pointers to engine objects, so they are used only until the Engine::Reset that ends each
// benchmark.
struct ScreenOf2000 {
    std::vector<GameObject*> pages;
    int objects = 0;
};

ScreenOf2000 Build() {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    ScreenOf2000 s;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    // The canvas is the first object. Ten pages of 1 + 20 * (1 + 9) objects bring the total to
    // 2011.
    s.objects = 1;
    for (int p = 0; p < 10; ++p) {
        GameObject* page = GameObject::Create("Page" + std::to_string(p), canvas);
        // Anchors and pivot all sit at the top-left corner, so the position below is that corner's
        // offset, with negative y going down.
        page->transform().SetAnchors({0, 1}, {0, 1});
        page->transform().SetPivot({0, 1});
        page->transform().SetSizeDelta({1000, 1800});
        // Each page is shifted by only (3, -5) from the one before, so the pages overlap heavily
        // and one point can lie over many of them.
        page->transform().SetAnchoredPosition({40.0f + p * 3, -60.0f - p * 5});
        page->AddComponent<RectMask2D>();
        // Pages 0, 3, 6 and 9 get a group, so the screen mixes pages with and without one.
        if (p % 3 == 0) page->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        auto* v = page->AddComponent<VerticalLayoutGroup>();
        v->SetSpacing(6);
        v->SetChildControlHeight(true);
        v->SetChildControlWidth(true);
        v->SetChildForceExpandHeight(false);
        // Height follows the preferred size of the rows, so the 1800 set above is only a starting
        // value.
        page->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        ++s.objects;
        for (int r = 0; r < 20; ++r) {
            GameObject* row = GameObject::Create("Row" + std::to_string(r), page);
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            h->SetSpacing(4);
            h->SetPadding({8, 8, 4, 4});
            h->SetChildControlWidth(true);
            h->SetChildControlHeight(true);
            h->SetChildForceExpandWidth(false);
            row->AddComponent<Image>();
            row->AddComponent<Button>();
            ++s.objects;
            for (int k = 0; k < 9; ++k) {
                GameObject* c = GameObject::Create("C" + std::to_string(k), row);
                // Odd positions are texts and even ones images: 4 texts and 5 images per row.
                if (k % 2) {
                    auto* t = c->AddComponent<Text>();
                    t->SetFontSize(28);
                    // Child 3 carries a colour tag, so measuring text includes marked-up strings
                    // too.
                    t->SetText(k == 3 ? "<color=#ff0000>Lv</color> " + std::to_string(r)
                                      : "Item " + std::to_string(k));
                } else {
                    c->AddComponent<Image>();
                }
                ++s.objects;
            }
        }
        s.pages.push_back(page);
    }
    Engine::Instance().RunFrames(1);
    return s;
}

void BM_UIHitTest(benchmark::State& state) {
    ScreenOf2000 s = Build();
    UISystem& ui = UISystem::Get();
    std::vector<RaycastResult> hits;
    int i = 0;
    for (auto _ : state) {
        // Walks a fixed, repeatable path of points, x from 60 to 959 and y from 200 to 1799. Step
        // 30 gives x = 60 + 1110 % 900 = 270 and y = 200 + 1590 = 1790.
        Vec2 p{static_cast<float>(60 + (i * 37) % 900), static_cast<float>(200 + (i * 53) % 1600)};
        ui.RaycastAll(p, hits);
        benchmark::DoNotOptimize(hits.data());
        ++i;
    }
    state.counters["objects"] = s.objects;
    Engine::Reset();
}
BENCHMARK(BM_UIHitTest)->Unit(benchmark::kMicrosecond);

// Every page laid out from scratch (all text measured, every row placed).
void BM_UILayoutPassFull(benchmark::State& state) {
    ScreenOf2000 s = Build();
    UISystem& ui = UISystem::Get();
    for (auto _ : state)
        for (GameObject* p : s.pages) ui.layout().Rebuild(p);
    state.counters["objects"] = s.objects;
    Engine::Reset();
}
BENCHMARK(BM_UILayoutPassFull)->Unit(benchmark::kMicrosecond);

// A frame's layout step when one label changed: the dirty check over every group, one page rebuilt.
void BM_UILayoutPassOneChange(benchmark::State& state) {
    ScreenOf2000 s = Build();
    UISystem& ui = UISystem::Get();
    // Child 3 of a row is a text. An even index would pick an image, and GetComponent would find
    // no Text to change.
    Text* label = s.pages[4]->GetChild(7)->GetChild(3)->GetComponent<Text>();
    int i = 0;
    for (auto _ : state) {
        // The number differs from the one before on every step, also at the wrap from 999 to 0, so
        // there is a real change to lay out each time.
        label->SetText("Lv " + std::to_string(i++ % 1000));
        ui.layout().RebuildDirty();
    }
    state.counters["objects"] = s.objects;
    Engine::Reset();
}
BENCHMARK(BM_UILayoutPassOneChange)->Unit(benchmark::kMicrosecond);

// A hit test and a full layout pass together, as the figure asks.
void BM_UIHitTestAndLayout(benchmark::State& state) {
    ScreenOf2000 s = Build();
    UISystem& ui = UISystem::Get();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        for (GameObject* p : s.pages) ui.layout().Rebuild(p);
        // The point is fixed, so from one iteration to the next the work stays the same.
        ui.RaycastAll({500, 900}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["objects"] = s.objects;
    Engine::Reset();
}
BENCHMARK(BM_UIHitTestAndLayout)->Unit(benchmark::kMicrosecond);

void BM_UIDrawList(benchmark::State& state) {
    ScreenOf2000 s = Build();
    UISystem& ui = UISystem::Get();
    DrawList list;
    for (auto _ : state) {
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["objects"] = s.objects;
    // Read after the loop, so this is the length of the last list built.
    state.counters["items"] = static_cast<double>(list.size());
    Engine::Reset();
}
BENCHMARK(BM_UIDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
