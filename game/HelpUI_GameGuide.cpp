/*
 * Takes the lesson type from the opening arguments in ReadyInUI and passes it to the guide in
 * SuccessInUI, so ReadyInUI has to run first.
 */
#include "game/HelpUI_GameGuide.h"

#include "engine/core/Log.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(HelpUI_GameGuide)

void HelpUI_GameGuide::ReadyInUI(qiv::ValueList& args) {
    using Type = Component_Game_Guide::E_GuideType;
    // Reset before the checks, so a rejected argument leaves Normal and not the type of an earlier
    // opening.
    m_E_GuideType = Type::Normal;
    const qiv::Value::Kind kind = args.empty() ? qiv::Value::Kind::None : args[0].kind();
    if (kind != qiv::Value::Kind::Int && kind != qiv::Value::Kind::Enum) {
        qiv::LogWarning("HelpUI_GameGuide: opened without a lesson type; no lesson runs");
        return;
    }
    const int type = args[0].AsInt();
    // Checked before the cast, with both end values accepted.
    if (type < static_cast<int>(Type::Normal) || type > static_cast<int>(Type::ClickEvent)) {
        qiv::LogWarning("HelpUI_GameGuide: no lesson of type " + std::to_string(type));
        return;
    }
    m_E_GuideType = static_cast<Type>(type);
}

void HelpUI_GameGuide::SuccessInUI() {
    if (Component_Game_Guide* guide = m_Script_Guide.get()) guide->Register(m_E_GuideType);
}
