/*
 * Switches a button between its name and a countdown from a single value, Dot::GetAimerTime, where
 * -1 selects the name. The value is read again on enable and on every SecondUpdate event, so no
 * time is kept here.
 */
#include "meta/Item_AimerButton.h"

#include "engine/template/Registry.h"
#include "framework/Dot.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "meta/PopUI_Aimer.h"

QIV_REGISTER_COMPONENT(Item_AimerButton)

void Item_AimerButton::Awake() {
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::SecondUpdate, gameObject(),
                                              [this](const qiv::ValueList&) { UpdateAimerTime(); });
}

void Item_AimerButton::OnEnable() { UpdateAimerTime(); }

void Item_AimerButton::UpdateAimerTime() {
    const std::int64_t t = Dot::GetAimerTime();
    qiv::Text* time = m_UTxMP_Time.get();
    // The label's parent is what gets switched; a label without a parent leaves no group to
    // toggle.
    qiv::GameObject* group = time && time->gameObject()->parent() ? time->gameObject()->parent() : nullptr;
    if (group) group->SetActive(t != -1);
    if (qiv::GameObject* name = m_UGObj_Name.get()) name->SetActive(t == -1);
    if (time && t != -1) time->SetText(PopUI_Aimer::FormatTime(t));
}

void Item_AimerButton::OnClick_Aimer() {
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::Aimer, Qiv_Manager_UI::E_UIKinds::PopUi);
}
