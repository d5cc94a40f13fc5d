/*
 * Turns a screen type into its name and template path by searching the list that QIV_ENUM_NAMES
 * declares beside the enum.
 */
#include "framework/Qiv_UIHelper.h"

std::string Qiv_UIHelper::GetName(E_UIType type) {
    const auto value = static_cast<long long>(type);
    for (const auto& [name, v] : QivEnumNames(static_cast<const E_UIType*>(nullptr)))
        if (v == value) return name;
    return std::to_string(value);
}

std::string Qiv_UIHelper::GetTemplatePath(E_UIType type) {
    return "Canvas_UI/Canvas_" + GetName(type);
}
