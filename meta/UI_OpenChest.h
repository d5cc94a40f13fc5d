#pragma once
// The chest screen: every chest of the game is opened here. It shows the chest's prizes in the layout of
// their number, claims them once (or, after a rewarded video, with the coins doubled), records the chest as
// taken and grants it; once it has gone the coins fly into the counters, and the mini-game chests lead back
// to the main menu.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi,
//                                        {UI_OpenChest::E_ChestType::LevelBagChest, packId});
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "framework/MainMenuServices.h"
#include "framework/ResInfo.h"
#include "meta/Chest.h"
#include "sdk/QivCResGetFrom.h"

class QivOPSItem;

class UI_OpenChest : public qiv::Component {
    QIV_COMPONENT(UI_OpenChest)

  public:
    using E_ChestType = UI_OpenChest_E_ChestType;

    // Where the claim button stands beside the video button, and alone.
    static constexpr qiv::Vec2 kClaimBesideVideo{-255, -535};
    static constexpr qiv::Vec2 kClaimAlone{0, -535};

    // What each kind of chest is: its prizes, look, video node, reasons and whether closing it leads back
    // to the main menu. The pack chest's prizes come from its pack row instead.
    struct KindInfo {
        std::vector<ResInfo> prizes;
        Chest::ChestType look = Chest::ChestType::Normal;
        std::string videoNode;
        QivCResGetFrom reason = QivCResGetFrom::none;
        QivCResGetFrom videoReason = QivCResGetFrom::none;
        bool backToMenu = false;
    };
    static KindInfo GetKindInfo(E_ChestType type);

    // Template values.
    qiv::WeakRef<Chest> chestScript;
    qiv::WeakRef<qiv::GameObject> m_UGObj_LowerPartChest;
    qiv::WeakRef<qiv::GameObject> m_URTrans_Claim;
    qiv::WeakRef<qiv::GameObject> m_URTrans_WatchAds;

    std::vector<ResInfo> m_List_ChestResInfo;
    E_ChestType m_E_ChestType = E_ChestType::WordsChest;
    int m_Int_Id = 0;
    int m_Int_ClaimPower = 0;
    std::shared_ptr<QivOPSItem> qivOPSItem;

    // Screen hooks: [E_ChestType] or [LevelBagChest, pack id].
    void ReadyInUI(qiv::ValueList& args);
    void SuccessOutUI();

    void OnClick_Claim();
    void OnClick_DoubleGems();
    void ClaimReward(int power);

    // Events of the opening clip.
    void EventFunc_ShowLowerPartChest();
    void EventFunc_ChestOpenAudioEffect();

    // Coins last, then by resource type; equal prizes keep their order.
    static void SortPrizes(std::vector<ResInfo>& prizes);

    QIV_FIELDS(UI_OpenChest, chestScript, m_UGObj_LowerPartChest, m_URTrans_Claim, m_URTrans_WatchAds)
    QIV_HANDLERS(UI_OpenChest, ReadyInUI, SuccessOutUI, OnClick_Claim, OnClick_DoubleGems, ClaimReward,
                 EventFunc_ShowLowerPartChest, EventFunc_ChestOpenAudioEffect)

  private:
    void FillLayout(qiv::GameObject* layout);
    bool claimed_ = false;
};
