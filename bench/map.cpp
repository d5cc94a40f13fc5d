// The map page's scroll handling on a 270-level map (ten repetitions of the node template, a key on every
// fifth level and a card on every seventh), headless without drawing: one scroll step of 37 units, and the
// whole traversal from the bottom end to the top end and back in such steps. Nodes and icons come from
// their pools; the counter is the live node count at the end.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/template/TemplateCache.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"
#include "meta/SubUI_Main_MapLevel.h"

using namespace qiv;

namespace {

constexpr int kLevels = 270;
constexpr float kStep = 37;

std::string LevelText(int i) {
    const int icon = i % 5 == 2 ? 1 : i % 7 == 3 ? 3 : 0;
    return "HAPPY,PASD,,0|0|1|0|0|0|0|0|0|0|0|0|0,0|SAD|UPSET|HAPPY||||,SAD|2*|0*|0*|0*&SAD|0*|0*|0*|0*&SAD|"
           "2*|0*|0*|0*&SAD|2*|0*|0*|0*&SAD|2*|0*|0*|0*,0," +
           std::to_string(icon) + ",0";
}

// The menu open on the long map; null when the scene or the page is missing.
SubUI_Main_MapLevel* OpenLongMap() {
    Engine::Reset();
    Platform::Set(RuntimePlatform::Other);
    Prefs::OpenInMemory();
    Qiv_LocalData record;
    record.m_Bool_IsFirstLogin = false;
    Qiv_LocalData::SetInstance(record);
    if (TemplateCache::Get().LoadScene("Scenes/Start").empty()) return nullptr;
    if (GameObject* sign = Engine::Instance().Find("Canvas_Sign")) sign->SetActive(false);
    Qiv_Config* config = Qiv_Config::GetInstance();
    config->m_List_MapLevelChapter = {kLevels};
    config->m_Int_LevelCount = kLevels;
    config->m_List_LevelInfo.clear();
    for (int i = 0; i < kLevels; ++i) {
        LevelInfo info;
        info.m_Int_Id = i;
        info.m_Str_LevelConfig = LevelText(i);
        info.m_Str_AssetName = "bench level " + std::to_string(i);
        config->m_List_LevelInfo.push_back(info);
    }
    auto& ui = Qiv_Manager_UI::GetInstance();
    GameObject* menu =
        TemplateCache::Get().Instantiate(Qiv_UIHelper::GetTemplatePath(Qiv_UIHelper::E_UIType::Main), ui.m_Canvas_UIs.get());
    if (!menu) return nullptr;
    ui.Register(Qiv_UIHelper::E_UIType::Main, menu->GetComponent<Qiv_Component_UI>());
    ui.OpenUI(Qiv_UIHelper::E_UIType::Main, Qiv_Manager_UI::E_UIKinds::UI);
    Engine::Instance().RunFor(1.5f);
    return menu->GetComponentInChildren<SubUI_Main_MapLevel>(true);
}

void ScrollTo(SubUI_Main_MapLevel* map, float a) {
    map->m_URTrans_MapContent->transform().SetAnchoredPosition({0, a});
    map->EventFunc_MapContentPosChange();
}

void BM_MapScrollStep(benchmark::State& state) {
    LogHandler previous = SetLogHandler([](LogLevel, const std::string&) {});
    SubUI_Main_MapLevel* map = OpenLongMap();
    if (!map) {
        SetLogHandler(previous);
        state.SkipWithError("no map page");
        return;
    }
    const float bottom = map->ContentHeight() - map->ViewHeight();
    float a = bottom, dir = -1;
    for (auto _ : state) {
        a += dir * kStep;
        if (a < 0 || a > bottom) {
            dir = -dir;
            a += 2 * dir * kStep;
        }
        ScrollTo(map, a);
    }
    state.counters["live_nodes"] = static_cast<double>(map->m_List_LevelScript.size());
    SetLogHandler(previous);
}
BENCHMARK(BM_MapScrollStep);

void BM_MapTraversal(benchmark::State& state) {
    LogHandler previous = SetLogHandler([](LogLevel, const std::string&) {});
    SubUI_Main_MapLevel* map = OpenLongMap();
    if (!map) {
        SetLogHandler(previous);
        state.SkipWithError("no map page");
        return;
    }
    const float bottom = map->ContentHeight() - map->ViewHeight();
    for (auto _ : state) {
        for (float a = bottom; a > 0; a -= kStep) ScrollTo(map, a);
        for (float a = 0; a < bottom; a += kStep) ScrollTo(map, a);
    }
    state.counters["steps"] = 2 * bottom / kStep;
    state.counters["live_nodes"] = static_cast<double>(map->m_List_LevelScript.size());
    SetLogHandler(previous);
}
BENCHMARK(BM_MapTraversal)->Unit(benchmark::kMillisecond);

}  // namespace
