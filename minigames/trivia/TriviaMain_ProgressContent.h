#pragma once
// The ten-level bar of a Trivia run: the fill, a tag with the levels won sliding along it, the bronze chest
// half way and the gold chest at the end with their highlights, and a bubble previewing a chest's prizes.
//
//   bar->Init();                                   // empty, tag at the start
//   bar->MoveToProgress(5, [this] { Next(); });    // 0.5 s slide
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ResInfo.h"

class TriviaMain_ProgressContent : public qiv::Component {
    QIV_COMPONENT(TriviaMain_ProgressContent)

  public:
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kEffectTime = 1.0f;
    // The tag's x at no and at ten won levels, set and slid.
    static constexpr float kTagStartX = -390, kTagEndX = 390;
    static constexpr float kMoveStartX = -388, kMoveEndX = 388;
    // The tag's child label that shows the number.
    static constexpr const char* kTagLabelName = "UTxMP_Progress";

    // Template values.
    qiv::WeakRef<qiv::GameObject> progressTagRTrans;
    qiv::WeakRef<qiv::Image> progressImg;               // filled
    qiv::WeakRef<qiv::GameObject> rewardPreviewRTrans;  // its child "UImg_Arrow" points at the chest
    qiv::WeakRef<qiv::GameObject> coinContent;
    qiv::WeakRef<qiv::GameObject> hintContent;
    qiv::WeakRef<qiv::Text> coinCountTxMP;
    qiv::WeakRef<qiv::Text> hintCountTxMP;
    // [0] the bronze chest's highlight, [1] the gold chest's.
    std::vector<qiv::WeakRef<qiv::GameObject>> chestEffectGObjs;

    // 0 no bubble, 1 the bronze chest's prizes, 2 the gold chest's.
    int rewardPreviewType = 0;

    void Init();
    void SetProgressTagText(int p);
    void MoveToProgress(int p, std::function<void()> func = {});
    void PlayChestEffect(bool isGoldChest);
    void OnEnable() override;
    void OnClick_SmallChest();
    void OnClick_BigChest();
    void SetRewardPreviewVisible(int type);
    void UpdateRewardPreviewUI(const std::vector<ResInfo>& resInfos);

    QIV_FIELDS(TriviaMain_ProgressContent, progressTagRTrans, progressImg, rewardPreviewRTrans, coinContent,
               hintContent, coinCountTxMP, hintCountTxMP, chestEffectGObjs)
    QIV_HANDLERS(TriviaMain_ProgressContent, OnClick_SmallChest, OnClick_BigChest)

  private:
    void PlaceBubble(qiv::Vec2 bubble, qiv::Vec2 arrow);
};
