#pragma once
// The holiday sale's icon: a sale badge, or the last day's count-down to midnight; it hides itself for good
// once the sale is over. Its tap does nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class UBtn_ChristmasIcon : public qiv::Component {
    QIV_COMPONENT(UBtn_ChristmasIcon)

  public:
    qiv::WeakRef<qiv::GameObject> m_UGObj_Sale;
    qiv::WeakRef<qiv::GameObject> m_UGObj_TimeBox;
    qiv::WeakRef<qiv::Text> m_UTxMP_Time;

    void Awake() override;
    void OnEnable() override;
    void UpdateTime();
    void OnClick_OpenSale();

    QIV_FIELDS(UBtn_ChristmasIcon, m_UGObj_Sale, m_UGObj_TimeBox, m_UTxMP_Time)
    QIV_HANDLERS(UBtn_ChristmasIcon, UpdateTime, OnClick_OpenSale)
};
