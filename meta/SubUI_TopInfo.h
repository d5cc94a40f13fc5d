#pragma once
// The top bar: the coin balance with its add-coins button and the settings button. Each bar knows the screen
// it stands on; it keeps its label in step with the save record and flies granted coins into its coin icon
// while its screen is on top. A rise on its own screen (or on a pop-up right above it) is left to the coins
// of the grant's flight, which count the label up to the new balance.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_UIHelper.h"

class SubUI_TopInfo : public qiv::Component {
    QIV_COMPONENT(SubUI_TopInfo)

  public:
    static constexpr const char* kCoinName = "CoinsAn(Clone)";
    static constexpr int kFlyCoinCount = 10;
    static constexpr float kFlySpread = 7;
    static constexpr float kFlyStep = 0.045f;

    qiv::WeakRef<qiv::Text> m_TxMP_GemCount;
    qiv::WeakRef<qiv::Animator> m_Animator;  // "TopInfo_In", "TopInfo_Out"
    Qiv_UIHelper::E_UIType m_E_UIType = Qiv_UIHelper::E_UIType::None;
    // The coin icon, "UBtn_AddGem/UImg_GemIcon": the flights' target.
    qiv::WeakRef<qiv::GameObject> m_UTrans_CoinIcon;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateGemCountUI();
    void PlayAnimation_In();
    void PlayAnimation_Out();
    void OnClick_Setting();
    void OnClick_Shop();

    QIV_FIELDS(SubUI_TopInfo, m_TxMP_GemCount, m_Animator, m_E_UIType)
    QIV_HANDLERS(SubUI_TopInfo, UpdateGemCountUI, PlayAnimation_In, PlayAnimation_Out, OnClick_Setting,
                 OnClick_Shop)

  private:
    void OnGemChange(const qiv::ValueList& args);
    void OnFlyCoin(const qiv::ValueList& args);
    bool registered_ = false;
};
