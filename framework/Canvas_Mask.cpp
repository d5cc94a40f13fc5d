/*
 * Holds one flag per blocking reason and derives the backdrop colour, the loading figure and the
 * object's active state from those flags.
 */
#include "framework/Canvas_Mask.h"

#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(Canvas_Mask)

void Canvas_Mask::SetVisible(E_MaskType e_MaskType, bool bool_IsVisible) {
    const auto index = static_cast<std::size_t>(e_MaskType);
    // End and values beyond it are ignored; a negative value wraps to a huge index and is ignored
    // too.
    if (index >= m_Array_VisibleState.size()) return;
    m_Array_VisibleState[index] = bool_IsVisible;

    const bool sdk = IsSet(E_MaskType::SDK);
    if (qiv::Image* backdrop = m_UImg_Background.get())
        backdrop->SetColor(sdk ? qiv::Color{0, 0, 0, 0.6f} : qiv::Color{0, 0, 0, 0});
    if (qiv::GameObject* loading = m_UGObj_Loading.get()) loading->SetActive(sdk);

    // Clearing one reason while another is still set gets here with AnySet() true, so the object
    // stays active.
    if (bool_IsVisible != gameObject()->activeSelf()) gameObject()->SetActive(AnySet());
}

bool Canvas_Mask::IsSet(E_MaskType e_MaskType) const {
    const auto index = static_cast<std::size_t>(e_MaskType);
    return index < m_Array_VisibleState.size() && m_Array_VisibleState[index];
}

bool Canvas_Mask::AnySet() const {
    for (bool b : m_Array_VisibleState)
        if (b) return true;
    return false;
}
