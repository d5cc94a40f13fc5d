#pragma once
// One card button of the card bar: the card's icon, its tip bubble, the lucky-card badge, and the select,
// return, use (dissolve) and come-back animations. Taps, holds and drags arrive from the touch detector on
// the same object and go out as bus events; the level screen decides what follows.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "framework/Tool_Data.h"

class Item_Game_PropBtn : public qiv::Component {
    QIV_COMPONENT(Item_Game_PropBtn)

  public:
    enum class E_State : std::int32_t { Nomal = 0, NoClick = 1, Back = 2 };
    enum class E_SubState : std::int32_t { NoSelect = 0, Select = 1 };

    static constexpr float kMoveTime = 0.2f;
    static constexpr float kSelectScale = 1.4f;
    static constexpr float kTipScale = 0.71428573f;  // 1 / kSelectScale
    static constexpr float kTipLift = 160;
    static constexpr float kTipMargin = 12;  // world units kept between a tip and the screen's edge
    static constexpr float kEffectScale = 1.8166f;
    static constexpr float kHideTime = 0.45f;
    static constexpr float kDissolveTime = 0.55f;
    static constexpr float kBurstTime = 1.7f;
    static constexpr float kShowTime = 0.3f;
    static constexpr const char* kTipIn = "Item_Game_PropTip_In";
    static constexpr const char* kTipOut = "Item_Game_PropTip_Out";
    static constexpr const char* kUseSound = "CardUse_01";

    qiv::WeakRef<qiv::GameObject> m_URTrans_My;  // own rectangle when unset
    qiv::WeakRef<qiv::GameObject> m_UGObj_PropTip;
    qiv::WeakRef<qiv::Animator> m_Animator_PropTip;
    qiv::WeakRef<qiv::Text> m_UTxMP_TipName;
    qiv::WeakRef<qiv::Text> m_UTxMP_TipDes;
    qiv::WeakRef<qiv::GameObject> m_URTrans_ChangeLuckyLetter;
    qiv::WeakRef<qiv::GameObject> m_UGObj_RedPoint;
    qiv::WeakRef<qiv::Text> m_UTxMP_PropCount;
    qiv::WeakRef<qiv::Image> m_UImg_Icon;
    std::shared_ptr<qiv::Material> m_UMat_Gray;
    qiv::WeakRef<qiv::Image> m_UImg_BackBackground;
    qiv::WeakRef<qiv::Image> m_UImg_PropBtn;
    qiv::Vec2 m_Vec2_DefalutPoint;
    qiv::Vec3 m_Vec3_DefalutRotation;
    qiv::Vec2 m_Vec2_SelectPoint;
    qiv::Vec2 m_Vec2_InStartPoint;
    qiv::WeakRef<qiv::GameObject> m_UGObj_NewCard;
    qiv::WeakRef<qiv::Animator> breathAnimator;
    qiv::WeakRef<qiv::GameObject> m_Prefab_EffectCardShow;
    qiv::WeakRef<qiv::GameObject> m_UGObj_EffectCardShow;
    std::shared_ptr<qiv::Material> m_Meterial_Dissolve;
    bool m_Bool_IsFirst = false;
    qiv::WeakRef<qiv::GameObject> m_UGObj_LiuGuangEffect;
    E_PropType m_E_PropType = E_PropType::LuckyLetter;
    E_State m_E_State = E_State::Nomal;
    E_SubState m_E_SubState = E_SubState::NoSelect;
    float m_Float_DissolveAmount = 0;

    void Awake() override;
    void Update() override;

    void Init(E_PropType type);
    void SetState(E_State state);
    E_PropType GetPropType() const { return m_E_PropType; }
    E_SubState GetSubState() const { return m_E_SubState; }
    E_State GetState() const { return m_E_State; }

    void Select(qiv::GameObject* effect);
    void CancelSelect();
    void CancelSelectByMove(qiv::GameObject* effect);
    void Undo();
    void ShowPropTip();
    void HidePropTip();
    // Starts the dissolve; the level screen waits the returned seconds.
    float PlayHideAnimation();
    void PlayShowAnimation();
    void PlayBreathAnimation();
    void StopBreathAnimation();
    bool IsContainsChangeLuckyLetter(qiv::Vec2 screenPoint) const;
    void OnClickChangeLuckyLetter();

    // The touch detector's gestures.
    void OnClick();
    void OnClick_OpenPropTip();
    void OnClick_Move(qiv::Vec2 screenPoint);

    // The tip's description of a card; the empty text for a value outside 0..12.
    static std::string TipDescription(E_PropType type);
    bool dissolving() const { return dissolving_; }

    QIV_FIELDS(Item_Game_PropBtn, m_URTrans_My, m_UGObj_PropTip, m_Animator_PropTip, m_UTxMP_TipName,
               m_UTxMP_TipDes, m_URTrans_ChangeLuckyLetter, m_UGObj_RedPoint, m_UTxMP_PropCount, m_UImg_Icon,
               m_UMat_Gray, m_UImg_BackBackground, m_UImg_PropBtn, m_Vec2_DefalutPoint,
               m_Vec3_DefalutRotation, m_Vec2_SelectPoint, m_Vec2_InStartPoint, m_UGObj_NewCard,
               breathAnimator, m_Prefab_EffectCardShow, m_Meterial_Dissolve)
    QIV_HANDLERS(Item_Game_PropBtn, OnClick, OnClick_OpenPropTip, OnClick_Move, OnClickChangeLuckyLetter)

  private:
    void AttachEffect(qiv::GameObject* effect);
    void KeepOnScreen(qiv::GameObject* tip);
    void HideTipNow();
    bool dissolving_ = false;
    qiv::Vec3 restScale_{1, 1, 1};  // the scale the template gives the card in its bar
};

QIV_ENUM_NAMES(Item_Game_PropBtn::E_State, Nomal, NoClick, Back)
QIV_ENUM_NAMES(Item_Game_PropBtn::E_SubState, NoSelect, Select)
