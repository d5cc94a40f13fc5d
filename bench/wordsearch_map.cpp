// One scroll step of the Word Search level map over a table of 1,000 levels: the content moves by a few
// units and UpdateScrollUI recycles the cells that left the window and shows those that entered it (about
// one cell in six steps). The aim is under 50 us a step.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefs.h"
#include "engine/template/TemplateCache.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"
#include "minigames/wordsearch/UI_WordSearchDetails.h"
#include "minigames/wordsearch/WordSearchConfigManager.h"

using namespace qiv;

namespace {

void BM_WordSearchMapScrollStep(benchmark::State& state) {
    Engine::Reset();
    Assets::Reset();
    Prefs::OpenInMemory();
    Qiv_LocalData record;
    record.m_Bool_IsFirstLogin = false;
    record.m_WordSearchLevelCount = 500;
    Qiv_LocalData::SetInstance(record);
    TemplateCache::Get().LoadScene("Scenes/Start");
    if (GameObject* sign = Engine::Instance().Find("Canvas_Sign")) sign->SetActive(false);
    auto& table = WordSearchConfigManager::GetInstance().levelInfos;
    table.clear();
    for (int i = 0; i < 1000; ++i) table.push_back({6, 6, "Set " + std::to_string(i + 1), {"CAT", "DOG"}});
    auto& ui = Qiv_Manager_UI::GetInstance();
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_WordSearchDetails", ui.m_Canvas_UIs.get());
    auto* component = screen ? screen->GetComponent<Qiv_Component_UI>() : nullptr;
    auto* map = screen ? screen->GetComponent<UI_WordSearchDetails>() : nullptr;
    if (!component || !map) {
        state.SkipWithError("no map template");
        return;
    }
    ui.Register(Qiv_UIHelper::E_UIType::WordSearchDetails, component);
    ui.OpenUI(Qiv_UIHelper::E_UIType::WordSearchDetails, Qiv_Manager_UI::E_UIKinds::UI);
    Engine::Instance().RunFor(1.0f);
    Transform* content = map->scrollRect->content();
    const float end = content->rect().height - map->scrollRect->viewRect().rect().height;
    float y = 0, step = 53;
    for (auto _ : state) {
        y += step;
        if (y > end || y < 0) {
            step = -step;
            y += 2 * step;
        }
        content->SetAnchoredPosition({0, y});
        map->UpdateScrollUI();
        benchmark::DoNotOptimize(map->indexList.data());
    }
    state.counters["cells"] = static_cast<double>(map->scroItemList.size() + map->itemPool.size());
    Engine::Reset();
}

BENCHMARK(BM_WordSearchMapScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
