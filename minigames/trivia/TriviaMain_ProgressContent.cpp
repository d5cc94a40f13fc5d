/*
 * Draws a run's progress and the chest previews. Levels won become a share of the bar, which sets
 * both the fill and the tag's place. SetProgressTagText jumps to a state, while MoveToProgress
 * slides there and then calls it to settle the end state before running the caller's callback. The
 * chest taps go through SetRewardPreviewVisible, which toggles one shared bubble and fills it from
 * the config.
 */
#include "minigames/trivia/TriviaMain_ProgressContent.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_Config.h"
#include "framework/Tool.h"
#include "meta/RAMData.h"

QIV_REGISTER_COMPONENT(TriviaMain_ProgressContent)

namespace {
float Share(int p) {
    // Both sides are cast, since integer division would give 0 until the last level. With ten
    // levels, 5 won gives 0.5.
    return static_cast<float>(p) / static_cast<float>(RAMData::TriviaLevelCount);
}
float Lerp(float a, float b, float t) {
    // The clamp keeps the tag on the bar when the share leaves 0 to 1.
    return a + (b - a) * qiv::Clamp01(t);
}

void SetShown(const qiv::WeakRef<qiv::GameObject>& g, bool on) {
    if (qiv::GameObject* o = g.get()) o->SetActive(on);
}

// Returns a copy, because the list may belong to the local defaults used when no config is loaded.
// Types other than 2 give the bronze prizes.
std::vector<ResInfo> Prizes(int type) {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    const Qiv_Config defaults;
    const Qiv_Config& c = config ? *config : defaults;
    return type == 2 ? c.m_Config_TriviaGoldChestPrize : c.m_Config_TriviaBronzeChestPrize;
}
}  // namespace

void TriviaMain_ProgressContent::Init() {
    if (qiv::Image* fill = progressImg.get()) fill->SetFillAmount(0);
    SetProgressTagText(0);
}

void TriviaMain_ProgressContent::SetProgressTagText(int p) {
    qiv::GameObject* tag = progressTagRTrans.get();
    if (qiv::GameObject* label = tag ? tag->FindChild(kTagLabelName) : nullptr)
        if (auto* text = label->GetComponent<qiv::Text>()) text->SetText(std::to_string(p));
    if (qiv::Image* fill = progressImg.get()) fill->SetFillAmount(Share(p));
    if (tag) {
        qiv::Vec2 pos = tag->transform().anchoredPosition();
        pos.x = Lerp(kTagStartX, kTagEndX, Share(p));
        tag->transform().SetAnchoredPosition(pos);
    }
}

void TriviaMain_ProgressContent::MoveToProgress(int p, std::function<void()> func) {
    if (qiv::Image* fill = progressImg.get()) Own(qiv::DoFillAmount(fill, Share(p), kMoveTime));
    qiv::GameObject* tag = progressTagRTrans.get();
    if (!tag) {
        // No tag to wait on: the end state at once.
        SetProgressTagText(p);
        if (func) func();
        return;
    }
    // The slide and the set position use slightly different ends. For 6 of 10 the slide stops at
    // -388 + 776 * 0.6 = 77.6, and SetProgressTagText then puts the tag at 78. The number on the
    // tag also changes only then.
    Own(qiv::DoLocalMoveX(tag, Lerp(kMoveStartX, kMoveEndX, Share(p)), kMoveTime))
        .OnComplete([this, p, func = std::move(func)] {
            SetProgressTagText(p);
            if (func) func();
        });
}

void TriviaMain_ProgressContent::PlayChestEffect(bool isGoldChest) {
    const std::size_t i = isGoldChest ? 1 : 0;
    if (i >= chestEffectGObjs.size()) return;
    // The timer holds its own weak reference, so it needs neither the list nor a highlight that
    // still exists.
    qiv::WeakRef<qiv::GameObject> effect = chestEffectGObjs[i];
    SetShown(effect, true);
    Tool::IE_DelayTimeFunc(this, kEffectTime, [effect] { SetShown(effect, false); });
}

void TriviaMain_ProgressContent::OnEnable() {
    rewardPreviewType = 0;
    SetShown(rewardPreviewRTrans, false);
}

void TriviaMain_ProgressContent::OnClick_SmallChest() {
    SetRewardPreviewVisible(1);
    PlaceBubble({0, 312}, {0, -111});
}

void TriviaMain_ProgressContent::OnClick_BigChest() {
    SetRewardPreviewVisible(2);
    PlaceBubble({300, 312}, {86, -111});
}

void TriviaMain_ProgressContent::SetRewardPreviewVisible(int type) {
    qiv::GameObject* bubble = rewardPreviewRTrans.get();
    // A second tap on the same chest hides the bubble; a tap on the other chest keeps it open and
    // swaps the prizes.
    const bool show = !(bubble && bubble->activeSelf() && rewardPreviewType == type);
    if (bubble) bubble->SetActive(show);
    if (!show) {
        rewardPreviewType = 0;
        return;
    }
    rewardPreviewType = type;
    UpdateRewardPreviewUI(Prizes(type));
}

void TriviaMain_ProgressContent::UpdateRewardPreviewUI(const std::vector<ResInfo>& resInfos) {
    // Both rows start hidden, so a prize missing from this list does not keep showing the last
    // chest's count.
    SetShown(coinContent, false);
    SetShown(hintContent, false);
    for (const ResInfo& prize : resInfos) {
        if (prize.m_E_ResType == E_ResType::Gem) {
            SetShown(coinContent, true);
            if (qiv::Text* t = coinCountTxMP.get()) t->SetText(std::to_string(prize.m_Int_ResCount));
        } else if (prize.m_E_ResType == E_ResType::Hint) {
            SetShown(hintContent, true);
            if (qiv::Text* t = hintCountTxMP.get()) t->SetText("x" + std::to_string(prize.m_Int_ResCount));
        }
    }
}

void TriviaMain_ProgressContent::PlaceBubble(qiv::Vec2 bubble, qiv::Vec2 arrow) {
    qiv::GameObject* g = rewardPreviewRTrans.get();
    if (!g) return;
    g->transform().SetAnchoredPosition(bubble);
    if (qiv::GameObject* a = g->FindChild("UImg_Arrow")) a->transform().SetAnchoredPosition(arrow);
}
