#pragma once
// The aimer button of the map page and the level screen: its name, or the running aimer's time left as
// mm:ss, refreshed every second while it shows; a tap opens the aimer pop-up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class Item_AimerButton : public qiv::Component {
    QIV_COMPONENT(Item_AimerButton)

  public:
    // The countdown label; its parent is the countdown group.
    qiv::WeakRef<qiv::Text> m_UTxMP_Time;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Name;

    void Awake() override;
    void OnEnable() override;
    void UpdateAimerTime();
    void OnClick_Aimer();

    QIV_FIELDS(Item_AimerButton, m_UTxMP_Time, m_UGObj_Name)
    QIV_HANDLERS(Item_AimerButton, UpdateAimerTime, OnClick_Aimer)
};
