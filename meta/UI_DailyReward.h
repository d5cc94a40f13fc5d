#pragma once
// The daily reward: a seven-day cycle, one claim per calendar day. Six day cells and the day-7 block show
// what was received, today and tomorrow; the claim grants today's reward (doubled after a rewarded video on
// coin days and on day 7), moves the cycle on a day, stores today's local date and closes a moment later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MainMenuServices.h"
#include "framework/ResInfo.h"
#include "meta/Item_DailyPrize.h"

class UI_DailyReward : public qiv::Component {
    QIV_COMPONENT(UI_DailyReward)

  public:
    using DailyRewardInfo = UI_DailyReward_DailyRewardInfo;
    using RewardInfoDay7 = UI_DailyReward_RewardInfoDay7;

    static constexpr qiv::Vec2 kClaimBesideVideo{-256, -698};
    static constexpr qiv::Vec2 kClaimAlone{0, -698};
    static constexpr float kCloseDelay = 1.2f;
    static constexpr float kCloseDelayDay7 = 1.5f;

    // Template values.
    std::vector<qiv::WeakRef<Item_DailyPrize>> m_Array_DailyPrize;
    qiv::WeakRef<qiv::Image> m_UImg_BackgroundInDay7;
    std::vector<std::string> m_Array_BackgroundInDay7;  // [0] normal, [1] today
    qiv::WeakRef<qiv::Animator> m_Animator_BackgroundInDay7;
    qiv::WeakRef<qiv::GameObject> m_UGObj_ComeTomorrwBackgroundDay7;
    qiv::WeakRef<qiv::Text> m_UTxMP_PropACountInDay7;
    qiv::WeakRef<qiv::Text> m_UTxMP_PropBCountInDay7;
    qiv::WeakRef<qiv::Text> m_UTxMP_PropCCountInDay7;
    qiv::WeakRef<qiv::Image> m_UImg_Day7LuckyLetter;
    std::vector<qiv::WeakRef<qiv::Image>> m_Day7ResImg;
    std::vector<qiv::WeakRef<qiv::SkeletonAnimation>> m_Day7SkeletonGraphics;
    qiv::WeakRef<qiv::GameObject> m_Prefab_ClaimEffect;
    qiv::WeakRef<qiv::GameObject> m_URTrans_ReceiveBtn;
    qiv::WeakRef<qiv::GameObject> m_URTrans_DoubleBtn;

    std::vector<ResInfo> m_GetResInfos;
    int power = 1;

    // Screen hooks (no arguments).
    void ReadyInUI(qiv::ValueList& args);
    void SuccessOutUI();

    void OnClick_Claim();
    void OnClick_DoubleGems();
    void Claim(int int_Power);

    void SetToday(int int_DayIndex);
    void InitGetResInfos();

    QIV_FIELDS(UI_DailyReward, m_Array_DailyPrize, m_UImg_BackgroundInDay7, m_Array_BackgroundInDay7,
               m_Animator_BackgroundInDay7, m_UGObj_ComeTomorrwBackgroundDay7, m_UTxMP_PropACountInDay7,
               m_UTxMP_PropBCountInDay7, m_UTxMP_PropCCountInDay7, m_UImg_Day7LuckyLetter, m_Day7ResImg,
               m_Day7SkeletonGraphics, m_Prefab_ClaimEffect, m_URTrans_ReceiveBtn, m_URTrans_DoubleBtn)
    QIV_HANDLERS(UI_DailyReward, ReadyInUI, SuccessOutUI, OnClick_Claim, OnClick_DoubleGems, Claim)

  private:
    static const DailyRewardInfo& Config();
    static ResInfo DayReward(int day);
    qiv::GameObject* AddClaimEffect(qiv::GameObject* under);
    std::vector<qiv::WeakRef<qiv::GameObject>> effects_;
    bool claimed_ = false;
};
