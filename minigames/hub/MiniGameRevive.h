#pragma once
// The revive offered when a mini-game run is out of hearts, shared by the revive pop-ups: one heart for
// Qiv_Config::m_Int_AssociationContinueCoin coins, or for a rewarded video on "v_revive".
//
//   if (MiniGameRevive::Buy()) ContinueGame();          // short of coins: the shop opens above
//   MiniGameRevive::WatchVideo(this, [this] { ContinueGame(); });
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/template/Value.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

namespace MiniGameRevive {

using GameModel = SubUI_Main_PersonalData_GameModel;

// The price of one revive in coins.
int Price();
// Spends the price; true when paid. When the balance is short nothing is spent and the stand-alone shop
// opens as a full screen over the pop-up.
bool Buy();
// Starts the rewarded video on the owner's object; onSuccess runs only after a watched video.
void WatchVideo(qiv::Component* owner, std::function<void()> onSuccess);
// One heart more for the run.
void AddHeart();
// The argument at index as a mini-game kind; fallback (logged) when it is missing or of another type.
GameModel ModelArg(const qiv::ValueList& args, std::size_t index, GameModel fallback);
// "text_2" of the run's analytics: "association", "collect", "triviaQuiz", "wordSort"; empty for other kinds.
std::string AnalyticsName(GameModel model);

}  // namespace MiniGameRevive
