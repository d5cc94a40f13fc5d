#pragma once
// The guide screen's own class: takes the lesson type from the opening and starts the lesson once the screen
// is shown.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "game/Component_Game_Guide.h"

class HelpUI_GameGuide : public qiv::Component {
    QIV_COMPONENT(HelpUI_GameGuide)

  public:
    qiv::WeakRef<Component_Game_Guide> m_Script_Guide;
    Component_Game_Guide::E_GuideType m_E_GuideType = Component_Game_Guide::E_GuideType::Normal;

    void ReadyInUI(qiv::ValueList& args);
    void SuccessInUI();

    QIV_FIELDS(HelpUI_GameGuide, m_Script_Guide)
    QIV_HANDLERS(HelpUI_GameGuide, ReadyInUI, SuccessInUI)
};
