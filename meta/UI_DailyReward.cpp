/*
 * Runs the seven-day reward screen. ReadyInUI reads the day index from the save record, fills the
 * cells and lists the coins that may fly; Claim then grants the reward, plays the effects, moves
 * the index on and closes after a delay; SuccessOutUI fires the flights. Days 1 to 6 share one
 * cell type and one reward each, while day 7 has its own block and three rewards, so most steps
 * branch on the index. The claim's multiplier is kept in power for the flight.
 */
#include "meta/UI_DailyReward.h"

#include "engine/platform/DeviceClock.h"
#include "engine/template/Registry.h"
#include "framework/Canvas_Mask.h"
#include "framework/Dot.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"

QIV_REGISTER_COMPONENT(UI_DailyReward)

namespace {
constexpr const char* kDay7Idle = "Item_DailyPrize_idle";
}  // namespace

const UI_DailyReward::DailyRewardInfo& UI_DailyReward::Config() {
    static const DailyRewardInfo none{};
    const Qiv_Config* config = Qiv_Config::GetInstance();
    return config ? config->m_Config_DailyReward : none;
}

// Covers days 1 to 6 only; day 7 holds several rewards in a separate struct, so it gets the empty
// default here, like an index out of range.
ResInfo UI_DailyReward::DayReward(int day) {
    const DailyRewardInfo& c = Config();
    switch (day) {
        case 1: return c.m_ResInfo1;
        case 2: return c.m_ResInfo2;
        case 3: return c.m_ResInfo3;
        case 4: return c.m_ResInfo4;
        case 5: return c.m_ResInfo5;
        case 6: return c.m_ResInfo6;
        default: return {};
    }
}

void UI_DailyReward::ReadyInUI(qiv::ValueList&) {
    // The screen can be opened again, so the state of the last claim is reset first. Otherwise
    // claimed_ would refuse the new claim and the list would still hold the earlier day's coins.
    m_GetResInfos.clear();
    power = 1;
    claimed_ = false;
    for (std::size_t i = 0; i < m_Array_DailyPrize.size() && i < 6; ++i) {
        const ResInfo reward = DayReward(static_cast<int>(i) + 1);
        if (Item_DailyPrize* cell = m_Array_DailyPrize[i].get())
            cell->Init(static_cast<int>(i) + 1, reward.m_E_ResType, reward.m_Int_ResCount);
    }
    const RewardInfoDay7& day7 = Config().m_RewardInfoDay7;
    auto setCount = [](const qiv::WeakRef<qiv::Text>& label, int count) {
        if (qiv::Text* text = label.get()) text->SetText("x" + std::to_string(count));
    };
    setCount(m_UTxMP_PropACountInDay7, day7.m_Int_Hint);
    setCount(m_UTxMP_PropBCountInDay7, day7.m_Int_Coin);
    setCount(m_UTxMP_PropCCountInDay7, day7.m_Int_LuckyLetter);
    if (qiv::Image* lucky = m_UImg_Day7LuckyLetter.get())
        lucky->SetSprite(Tool_Load::LoadLuckyLetterPropIcon(Qiv_LocalData::GetInstance().m_Char_LuckyLetter));

    SetToday(Qiv_LocalData::GetInstance().m_Int_DailyPrizeIndex);
    InitGetResInfos();

    // Doubling is offered only when the day gives coins, so this needs the list filled by
    // InitGetResInfos. Without the video button the claim button takes the position for standing
    // alone.
    bool coins = false;
    for (const ResInfo& r : m_GetResInfos) coins = coins || r.m_E_ResType == E_ResType::Gem;
    if (qiv::GameObject* doubleBtn = m_URTrans_DoubleBtn.get()) doubleBtn->SetActive(coins);
    if (qiv::GameObject* claim = m_URTrans_ReceiveBtn.get()) {
        claim->SetActive(true);
        claim->transform().SetAnchoredPosition(coins ? kClaimBesideVideo : kClaimAlone);
    }
}

// Paints the days relative to today, i. With i = 3, cells 1 and 2 are received, 3 is today, 4 is
// tomorrow, and 5 and 6 are not received yet. With i = 7 all six cells are received and the day 7
// block is lit.
void UI_DailyReward::SetToday(int i) {
    for (std::size_t k = 1; k <= m_Array_DailyPrize.size() && k <= 6; ++k) {
        Item_DailyPrize* cell = m_Array_DailyPrize[k - 1].get();
        if (!cell) continue;
        const int day = static_cast<int>(k);
        cell->SetState(day == i       ? Item_DailyPrize::E_State::Today
                       : day < i      ? Item_DailyPrize::E_State::Received
                       : day == i + 1 ? Item_DailyPrize::E_State::Tomorrw
                                      : Item_DailyPrize::E_State::NotReceived);
    }
    qiv::Image* block = m_UImg_BackgroundInDay7.get();
    qiv::Animator* animator = m_Animator_BackgroundInDay7.get();
    auto blockSprite = [this, block](std::size_t n) {
        if (block && n < m_Array_BackgroundInDay7.size()) block->SetSprite(m_Array_BackgroundInDay7[n]);
    };
    if (qiv::GameObject* tomorrow = m_UGObj_ComeTomorrwBackgroundDay7.get()) tomorrow->SetActive(i == 6);
    if (i == 7) {
        blockSprite(1);
        if (animator) {
            animator->SetEnabled(true);
            animator->Play(kDay7Idle, 0);
        }
    } else {
        if (animator) {
            // The scale is reset after the animator is switched off, so the block does not keep a
            // size left by its idle animation.
            animator->SetEnabled(false);
            animator->transform().SetLocalScale({1, 1, 1});
        }
        blockSprite(0);
    }
    // These figures stay hidden until a day 7 claim turns them on.
    for (auto& skeleton : m_Day7SkeletonGraphics)
        if (qiv::SkeletonAnimation* s = skeleton.get()) s->gameObject()->SetActive(false);
}

// Lists what the coin button and the flight need, not what is granted: Claim works the reward out
// itself. That is why day 7 enters only its coins and leaves out hints and lucky cards.
void UI_DailyReward::InitGetResInfos() {
    const int i = Qiv_LocalData::GetInstance().m_Int_DailyPrizeIndex;
    if (i >= 1 && i <= 6) m_GetResInfos.push_back(DayReward(i));
    if (i == 7) m_GetResInfos.push_back({E_ResType::Gem, Config().m_RewardInfoDay7.m_Int_Coin});
}

// Remembers each effect so that the delayed close can destroy it; the effects hang under the
// cells' images and would otherwise remain for the next opening.
qiv::GameObject* UI_DailyReward::AddClaimEffect(qiv::GameObject* under) {
    qiv::GameObject* prefab = m_Prefab_ClaimEffect.get();
    if (!prefab || !under) return nullptr;
    qiv::GameObject* effect = qiv::GameObject::Instantiate(prefab, under);
    effects_.emplace_back(effect);
    return effect;
}

void UI_DailyReward::OnClick_Claim() { Claim(1); }

void UI_DailyReward::OnClick_DoubleGems() {
    // Checked before the video starts and again in Claim, since the other button may have claimed
    // by the time the callback runs.
    if (claimed_) return;
    Dot::IE_WatchVideo(this, QivCOPSNode::v_dailyVideo, [this](bool) { Claim(2); });
}

void UI_DailyReward::Claim(int int_Power) {
    if (claimed_) return;  // one claim per opening
    claimed_ = true;
    power = int_Power;
    const QivCResGetFrom reason = power == 1 ? QivCResGetFrom::daily : QivCResGetFrom::dailyVideo;
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // A copy of the index taken before it moves on; the grant and the effects below must both
    // refer to the day being claimed. An index outside 1 to 7 grants nothing, but the screen still
    // closes.
    const int index = data.m_Int_DailyPrizeIndex;
    if (index >= 1 && index <= 6) {
        const ResInfo reward = DayReward(index);
        data.AddResCount(reward.m_E_ResType, reward.m_Int_ResCount * power, reason);
    } else if (index == 7) {
        const RewardInfoDay7& day7 = Config().m_RewardInfoDay7;
        // The multiplier applies to all three rewards of day 7, not just the coins.
        data.AddResCount(E_ResType::Gem, day7.m_Int_Coin * power, reason);
        data.AddResCount(E_ResType::Hint, day7.m_Int_Hint * power, reason);
        data.AddResCount(E_ResType::LuckyCard, day7.m_Int_LuckyLetter * power, reason);
    }

    // The reward is already saved by the time this wait starts, so a cancelled wait loses only the
    // closing animation, not the goods.
    auto closeLater = [this](float delay) {
        Tool::IE_DelayTimeFunc(
            this, delay,
            [this] {
                Qiv_Manager_UI::GetInstance().CloseTopInUI();
                for (auto& effect : effects_)
                    if (qiv::GameObject* g = effect.get()) qiv::GameObject::Destroy(g);
                effects_.clear();
            },
            // Hidden before it closes itself (another screen opened as root): input must not stay blocked.
            {.onCancel = [] { Tool::SetCanClick(Canvas_Mask::E_MaskType::Animation, true); }});
    };
    if (index == 7) {
        if (qiv::Image* block = m_UImg_BackgroundInDay7.get(); block && m_Array_BackgroundInDay7.size() > 1)
            block->SetSprite(m_Array_BackgroundInDay7[1]);
        for (auto& image : m_Day7ResImg)
            if (qiv::Image* img = image.get()) AddClaimEffect(img->gameObject());
        for (auto& skeleton : m_Day7SkeletonGraphics) {
            qiv::SkeletonAnimation* s = skeleton.get();
            if (!s) continue;
            s->gameObject()->SetActive(true);
            // Clearing the tracks makes the one-shot animation start afresh, whatever the figure
            // played before.
            s->ClearTracks();
            s->SetAnimation(0, "animation", false);
        }
        closeLater(kCloseDelayDay7);
    } else if (index >= 1 && static_cast<std::size_t>(index) <= m_Array_DailyPrize.size()) {
        if (Item_DailyPrize* cell = m_Array_DailyPrize[static_cast<std::size_t>(index) - 1].get()) {
            cell->SetState(Item_DailyPrize::E_State::Received);
            if (qiv::Image* mask = cell->m_UImg_Mask.get()) mask->SetColor({0, 0, 0, 0});
            if (qiv::Image* icon = cell->m_UImg_ResIcon.get()) AddClaimEffect(icon->gameObject());
            cell->PlayBinGoAni();
        }
        closeLater(kCloseDelay);
    } else {
        closeLater(kCloseDelay);
    }
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) {
        sound->PlayAudioEffect("BoxClaim");
        sound->PlayAudioEffect("correct");
    }

    // The index moves on at the claim, not at the next opening, and wraps after the last day: 6
    // becomes 7, and 7 becomes 8 and then 1. The local calendar date is stored with it, without
    // the time of day.
    data.m_Int_DailyPrizeIndex += 1;
    const qiv::CivilTime today = qiv::DeviceClock::ToCivil(qiv::DeviceClock::LocalNowSeconds());
    data.m_DailyPrizeLastTime = {today.year, today.month, today.day};
    if (data.m_Int_DailyPrizeIndex > 7) data.m_Int_DailyPrizeIndex = 1;

    // Blocks taps while the delayed close is pending, so nothing else can be pressed during the
    // effects.
    Tool::SetCanClick(Canvas_Mask::E_MaskType::Animation, false);
}

// Uses the list made at opening, because the saved index already points to the next day.
// Multiplying by power matches the flight to the grant: 50 coins claimed with the video fly as
// 100.
void UI_DailyReward::SuccessOutUI() {
    for (const ResInfo& r : m_GetResInfos)
        if (r.m_E_ResType == E_ResType::Gem)
            Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::FlyCoin, {r.m_Int_ResCount * power});
}
