#pragma once
// The details screen of one ordinary theme pack (screen type LevelBagDetails, opened with [pack id]): the
// pack title spelled in letter pictures, a scrolling grid of level cells, the progress with its bar and the
// chest's taken mark. Back from a won pack level it plays the award: the level's letter flies into the
// title, the bar fills, the next cell lights up; after the last level the pack chest opens.
//
// The pack record (Qiv_LocalData::GetLevelBag) is fetched afresh at every step: the reference it returns
// ends when another pack's record is created.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "framework/LevelBagsConfig.h"
#include "meta/Item_LevelBag_Level.h"
#include "meta/LevelBag_TargetWordContent.h"

class UI_LevelBagDetails : public qiv::Component {
    QIV_COMPONENT(UI_LevelBagDetails)

  public:
    static constexpr const char* kPoolKey = "level_bag_details";
    // The child label hidden for the one pack that has none to show.
    static constexpr const char* kTipName = "UTxMP_Tip";
    static constexpr int kPackWithoutTip = 6;
    static constexpr float kBarFactor = 0.93f;

    // ---- Set in the template ----
    qiv::WeakRef<qiv::Text> m_UTxMP_Progress;
    qiv::WeakRef<qiv::Image> m_UImg_Progress;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Level;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Content;
    qiv::WeakRef<qiv::GameObject> m_UGObj_TargetWordContent;
    std::shared_ptr<qiv::Material> m_Material_Gray;
    qiv::WeakRef<qiv::GameObject> m_Effect_Tuowei;
    qiv::WeakRef<qiv::GameObject> m_Effect_TiLiang;
    qiv::WeakRef<qiv::GameObject> m_Effect_KuoSan;
    qiv::WeakRef<qiv::GameObject> m_Effect_CardTiLiang;
    qiv::WeakRef<qiv::GameObject> m_UGObj_ChestIcon;
    qiv::WeakRef<qiv::SkeletonAnimation> m_SkeletonGraphic_Ok;
    qiv::WeakRef<LevelBag_TargetWordContent> targetWordContentScript;

    // ---- State ----
    int m_Int_LevelId = -1;
    int m_Int_CurLevelIndex = 0;
    LevelBagsConfigData m_LevelBagsConfigData;
    std::vector<qiv::WeakRef<Item_LevelBag_Level>> m_List_Level;

    // Screen hook: [pack id].
    void ReadyInUI(qiv::ValueList& args);
    void UpdateProgress();
    void UpdateTargetWordContent();
    void UpdateChestState(bool isPlayAnimation);
    void SetMapContentYByLevel(int level);
    qiv::Transform* GetTargetWord(int index) const;
    // Bound to the back button.
    void OnClick_Back();

    // The bar's fill for index of count: index / count, scaled by 0.93 until the pack is complete.
    static float BarFill(int index, int count);
    // Whether the award sequence is running (input is held meanwhile).
    bool IsAwarding() const { return awarding_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    QIV_FIELDS(UI_LevelBagDetails, m_UTxMP_Progress, m_UImg_Progress, m_Prefab_Level, m_UGObj_Content,
               m_UGObj_TargetWordContent, m_Material_Gray, m_Effect_Tuowei, m_Effect_TiLiang, m_Effect_KuoSan,
               m_Effect_CardTiLiang, m_UGObj_ChestIcon, m_SkeletonGraphic_Ok, targetWordContentScript)
    QIV_HANDLERS(UI_LevelBagDetails, ReadyInUI, OnClick_Back)

  private:
    void PlayAward(int k, int n);
    void EndAward();
    qiv::GameObject* Effect(const qiv::WeakRef<qiv::GameObject>& prefab, bool shown);
    std::vector<qiv::WeakRef<qiv::GameObject>> effects_;  // alive during the award
    bool awarding_ = false;
};
