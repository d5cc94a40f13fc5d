#pragma once
// The holiday sale: 300 coins, 8 hints and 4 lucky cards for 2.99 until the end of 11 January 2021, with a
// count-down to midnight on the last day. It closes itself once the sale is over (never while its purchase
// waits for the store). Nothing in the game opens it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"

class UI_Christmas : public qiv::Component {
    QIV_COMPONENT(UI_Christmas)

  public:
    // Its parent is the timer box.
    qiv::WeakRef<qiv::Text> m_UTxMP_Time;
    // The bundle figure: "animation" once, then "Idle".
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra;
    bool m_Bool_IsFirstOpen = false;
    bool m_Bool_IsClose = false;
    int m_Int_GetGemCount = 0;

    void Awake() override;
    void ReadyInUI(qiv::ValueList& args);
    void UpdateTime();
    void OnClick_Buy();
    void OnClick_Close();
    void SuccessOut();

    QIV_FIELDS(UI_Christmas, m_UTxMP_Time, m_USkeGra)
    QIV_HANDLERS(UI_Christmas, ReadyInUI, UpdateTime, OnClick_Buy, OnClick_Close, SuccessOut)

  private:
    bool m_Bool_IsPaying = false;
};
