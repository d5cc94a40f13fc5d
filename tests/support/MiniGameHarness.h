#pragma once
// The start scene with the mini-game run's screens mounted from their shipped templates (the run pop-ups, the
// ladder, the Trivia hub, the chest screen), stand-ins for the main menu and the shop, a stand-in game per
// play screen, and the SDK on a scripted Android phone recording analytics.
//
//   MiniGameHarness m;
//   m.h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {false, 2});
//   m.Game(E_UIType::TriviaGame)->Win();
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "fixtures/minigames/StubMiniGame.h"
#include "meta/RAMData.h"
#include "support/RewardHarness.h"

namespace qiv::test {

struct MiniGameHarness : RewardHarness {
    using GameModel = SubUI_Main_PersonalData_GameModel;
    std::map<E_UIType, StubMiniGame*> games;

    explicit MiniGameHarness(Qiv_LocalData record = MenuHarness::NewRecord())
        : RewardHarness(std::move(record)) {
        for (E_UIType t :
             {E_UIType::Continue, E_UIType::QuitAndFail, E_UIType::LivesOut, E_UIType::TriviaContinue,
              E_UIType::MiniGameTrivia_Main, E_UIType::MiniGame_Main, E_UIType::OpenChest})
            h.Mount(t);
        h.Stub(E_UIType::Main);
        h.Stub(E_UIType::Shop);
        games[E_UIType::AssociationGame] =
            StubMiniGame::Create(E_UIType::AssociationGame, GameModel::Association);
        games[E_UIType::CollectGame] = StubMiniGame::Create(E_UIType::CollectGame, GameModel::Collect);
        games[E_UIType::SortGame] = StubMiniGame::Create(E_UIType::SortGame, GameModel::Sort);
        games[E_UIType::TriviaGame] = StubMiniGame::Create(E_UIType::TriviaGame, GameModel::Trivia);
        h.Manager().OpenRootUI(E_UIType::Main);
        h.Run(0.5f);
        h.TakeLog();
        host->ClearCalls();
    }
    StubMiniGame* Game(E_UIType type) { return games.at(type); }
    RAMData& State() { return RAMData::Get(); }
    template <class T>
    T* Screen(E_UIType type) {
        return h.Screen<T>(type);
    }
    GameObject* Root(E_UIType type) {
        auto* ui = h.Manager().GetComponentUI(type);
        return ui ? ui->gameObject() : nullptr;
    }
    // "lvQuit 2 wordSort" for each level event since the last call ("-" for no "text_2").
    std::string TakeLevelEvents() {
        std::string out;
        for (const auto& text : host->TextsOf(QivInternalCode::GA_EVENT)) {
            auto j = nlohmann::json::parse(text);
            const std::string id = j.value("event_id", "");
            if (id != "lvStart" && id != "lvComplete" && id != "lvQuit") continue;
            std::string lv =
                j.contains("lv") ? (j["lv"].is_string() ? j["lv"].get<std::string>() : j["lv"].dump()) : "?";
            out += (out.empty() ? "" : ", ") + id + " " + lv + " " + j.value("text_2", "-");
        }
        host->ClearCalls();
        return out;
    }
    static bool Blocked() { return Mask(Canvas_Mask::E_MaskType::Animation); }
};

}  // namespace qiv::test
