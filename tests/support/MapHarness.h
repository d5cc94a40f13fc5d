#pragma once
// The main menu with its real map page on a level list of the test's making: chapter ends, and per level a
// difficulty and a reward icon, on one playable record. Stand-ins for every screen the page opens.
//
//   MapHarness m(MapHarness::Record(8), {10, 20, 30});
//   m.Open();  // the menu as the title screen opens it, intro to its end
//   EXPECT_EQ(m.map->m_UTxMP_CurLevel->text(), "LEVEL 9");
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/Host.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"

#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "meta/SubUI_Main_MapLevel.h"
#include "support/MenuHarness.h"

namespace qiv::test {

class MapHarness {
  public:
    struct Spec {
        int difficulty = 0;
        MapLevelResIconType icon = MapLevelResIconType::Normal;
    };
    using Specs = std::function<Spec(int index)>;
    // The SDK on a scripted Android phone with the shipped strategy, these placement nodes replaced
    // (node, strategy) and rewarded videos available.
    struct Sdk {
        std::vector<std::pair<std::string, std::string>> nodes;
    };

    // A record at that level with that many keys, past the lucky-card lesson.
    static Qiv_LocalData Record(int level, int keys = 0) {
        Qiv_LocalData r = MenuHarness::NewRecord();
        r.m_Int_CurLevel = level;
        r.m_Int_MapLevelKeyCount = keys;
        r.m_Bool_IsGetLuckyCard = true;
        return r;
    }
    // One playable level record with that difficulty and icon.
    static std::string LevelText(Spec s) {
        return "HAPPY,PASD,,0|0|1|0|0|0|0|0|0|0|0|0|0,0|SAD|UPSET|HAPPY||||,SAD|2*|0*|0*|0*&SAD|0*|0*|0*|0*&SAD|"
               "2*|0*|0*|0*&SAD|2*|0*|0*|0*&SAD|2*|0*|0*|0*," +
               std::to_string(s.difficulty) + "," + std::to_string(static_cast<int>(s.icon)) + ",0";
    }

    MenuHarness h;
    SubUI_Main_MapLevel* map = nullptr;
    UI_Main* menu = nullptr;
    std::shared_ptr<ScriptedHost> host;

    // chapters: the level numbers at each chapter's end; the last is the level count.
    MapHarness(Qiv_LocalData record, std::vector<int> chapters, const Specs& specs = {}, const Sdk* sdk = nullptr)
        : h(sdk ? RuntimePlatform::Android : RuntimePlatform::Other, record) {
        if (sdk) {
            host = ScriptedHost::Install();
            host->Answer(QivInternalCode::UT_GET_ONLINE_CONFIG, Strategy(sdk->nodes));
            host->Answer(QivCode::UT_GET_UTC_TIME, std::to_string(DeviceClock::UtcNowSeconds()));
            host->Answer(QivInternalCode::AD_V_HAS, "true");
            GameObject* bridge = Engine::Instance().Find("QivGameSDK");
            if (!bridge->GetComponent<QivGameSDK>()) bridge->AddComponent<QivGameSDK>();
            QivGameSDK::Init("a0", "");
            Qiv_LocalData::SetInstance(record);
        }
        Qiv_Config* config = Qiv_Config::GetInstance();
        config->m_Int_MapLevelKeyMaxCount = 3;
        config->m_List_MapLevelChapter = chapters;
        config->m_Int_LevelCount = chapters.empty() ? 0 : chapters.back();
        config->m_List_LevelInfo.clear();
        for (int i = 0; i < config->m_Int_LevelCount; ++i) {
            LevelInfo info;
            info.m_Int_Id = i;
            info.m_Str_LevelConfig = LevelText(specs ? specs(i) : Spec{});
            info.m_Str_AssetName = "fixture level " + std::to_string(i);
            config->m_List_LevelInfo.push_back(info);
        }
        config->m_List_LevelInfoTemplate = config->m_List_LevelInfo;
        h.Mount(E_UIType::Main);
        menu = h.Screen<UI_Main>(E_UIType::Main);
        map = h.Screen<SubUI_Main_MapLevel>(E_UIType::Main);
        for (E_UIType t : {E_UIType::Game, E_UIType::LuckyLetter, E_UIType::DailyReward, E_UIType::WordsChest,
                           E_UIType::OpenChest, E_UIType::LevelChest, E_UIType::RemoveAds, E_UIType::StarterBundle,
                           E_UIType::Valentine, E_UIType::Shop})
            h.Stub(t);
    }
    ~MapHarness() {
        if (host) Host::Reset();
    }
    static std::string Strategy(const std::vector<std::pair<std::string, std::string>>& replaced) {
        std::ifstream in(Assets::DefaultRoot() + "/QivConfig/OP_STRATEGY.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json doc = nlohmann::json::parse(text.str());
        nlohmann::json nodes = nlohmann::json::array();
        for (auto& row : doc["OPSNODE"]) {
            bool keep = true;
            for (auto& [node, strategy] : replaced) keep = keep && row.value("NODE", "") != node;
            if (keep) nodes.push_back(row);
        }
        for (auto& [node, strategy] : replaced)
            nodes.push_back({{"NODE", node}, {"CONDITION", ""}, {"CALCULATION", ""}, {"STRATEGY", strategy}});
        doc["OPSNODE"] = nodes;
        return doc.dump();
    }
    // The menu opened as root (its intro when it was not in the chain), run to rest; the log taken.
    void Open(qiv::ValueList args = {}, float settle = 1.5f) {
        h.Manager().OpenRootUI(E_UIType::Main, std::move(args));
        h.Run(settle);
        h.TakeLog();
    }
};

}  // namespace qiv::test
