/*
 * Shared steps for pop-ups that sell a strategy item: reading it from the opening arguments,
 * closing only their own screen, and filling labels.
 */
#include "meta/OfferPopups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Manager_UI.h"
#include "sdk/QivOPSItem.h"

namespace OfferPopups {

std::shared_ptr<QivOPSItem> ItemArgument(const qiv::ValueList& args, const char* who) {
    // The type is tested before the value is read; an empty list, another type or a null pointer
    // all end in the warning.
    if (!args.empty() && args[0].Is<std::shared_ptr<QivOPSItem>>())
        if (auto item = args[0].Get<std::shared_ptr<QivOPSItem>>()) return item;
    qiv::LogWarning(std::string(who) + ": opened without its strategy item");
    return nullptr;
}

bool IsOpenOnTop(const qiv::Component* popup) {
    const qiv::GameObject* g = popup ? popup->gameObject() : nullptr;
    if (!g || !g->activeInHierarchy()) return false;
    const auto* ui = g->GetComponentInParent<Qiv_Component_UI>();
    // Screens are matched by UI type, not by object identity.
    return ui && Qiv_Manager_UI::GetInstance().GetTopInUIType() == ui->m_E_UiType;
}

void CloseIfOnTop(const qiv::Component* popup) {
    if (IsOpenOnTop(popup)) Qiv_Manager_UI::GetInstance().CloseTopInUI();
}

std::string PriceText(const QivOPSItem* item) {
    // A missing item or model leaves a bare "$".
    return "$" + (item && item->m_QivOPSItemModel ? item->m_QivOPSItemModel->PRICE : std::string());
}

void SetText(const qiv::WeakRef<qiv::Text>& label, const std::string& text) {
    if (qiv::Text* t = label.get()) t->SetText(text);
}

}  // namespace OfferPopups
