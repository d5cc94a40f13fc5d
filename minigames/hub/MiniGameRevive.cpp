/*
 * Holds the revive steps shared by Continue and PopUI_LivesOut. Paying and granting are separate:
 * Buy and WatchVideo only tell the caller of success, and the caller then runs AddHeart. No state
 * is kept here; the hearts live in RAMData and the price in Qiv_Config.
 */
#include "minigames/hub/MiniGameRevive.h"

#include "engine/core/Log.h"
#include "framework/Dot.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "meta/RAMData.h"
#include "sdk/QivCOPSNode.h"
#include "sdk/QivCResUseTo.h"

namespace MiniGameRevive {

int Price() {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    // Without a configuration instance a default-constructed one supplies the price, so the label
    // and Buy still use the same number.
    return config ? config->m_Int_AssociationContinueCoin : Qiv_Config().m_Int_AssociationContinueCoin;
}

bool Buy() {
    // The price goes in negated, as a change to the balance: a price of 100 is passed as -100.
    if (Qiv_LocalData::GetInstance().AddResCount(E_ResType::Gem, -Price(), QivCResUseTo::packRevie))
        return true;
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::Shop, Qiv_Manager_UI::E_UIKinds::UI);
    return false;
}

void WatchVideo(qiv::Component* owner, std::function<void()> onSuccess) {
    Dot::IE_WatchVideo(owner, QivCOPSNode::v_revive, [onSuccess = std::move(onSuccess)](bool success) {
        if (success && onSuccess) onSuccess();
    });
}

void AddHeart() {
    RAMData::Get().MiniGameVitality += 1;
}

GameModel ModelArg(const qiv::ValueList& args, std::size_t index, GameModel fallback) {
    // The bounds test comes first, so a short list reaches the fallback instead of being indexed
    // past its end.
    if (index < args.size() && args[index].Is<GameModel>()) return args[index].Get<GameModel>();
    qiv::LogWarning("mini-game pop-up: argument " + std::to_string(index) + " is not a mini-game kind");
    return fallback;
}

std::string AnalyticsName(GameModel model) {
    switch (model) {
        case GameModel::Association:
            return "association";
        case GameModel::Collect:
            return "collect";
        case GameModel::Trivia:
            return "triviaQuiz";
        case GameModel::Sort:
            return "wordSort";
        default:
            return {};
    }
}

}  // namespace MiniGameRevive
