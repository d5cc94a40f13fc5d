/*
 * Shows what a purchase granted and holds its effects back until the pop-up has closed. ReadyInUI
 * copies the grants and the optional action into members, and SuccessOutUI works from those
 * copies.
 */
#include "meta/PopUI_BuySuccess.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Load.h"

QIV_REGISTER_COMPONENT(PopUI_BuySuccess)

using ResList = std::vector<ResInfo>;

void PopUI_BuySuccess::ReadyInUI(qiv::ValueList& args) {
    // Both members are reset first, so an opening without arguments neither shows old grants nor
    // runs an old action.
    m_List_ResInfo.clear();
    m_CallFunc = {};
    if (!args.empty() && args[0].Is<std::shared_ptr<ResList>>()) {
        // A null list passes the type test and leaves the grants empty without a warning.
        if (auto list = args[0].Get<std::shared_ptr<ResList>>()) m_List_ResInfo = *list;
    } else {
        qiv::LogWarning("PopUI_BuySuccess: opened without its list of grants");
    }
    if (args.size() > 1 && args[1].Is<std::function<void()>>()) m_CallFunc = args[1].Get<std::function<void()>>();

    // Blocks lit by an earlier list are hidden before the current ones are shown.
    for (auto& block : m_Array_PropContent)
        if (qiv::GameObject* g = block.get()) g->SetActive(false);
    for (const ResInfo& info : m_List_ResInfo) {
        // The enum value doubles as the block index; a type beyond the array or without a live
        // block is skipped.
        const auto index = static_cast<std::size_t>(info.m_E_ResType);
        qiv::GameObject* block = index < m_Array_PropContent.size() ? m_Array_PropContent[index].get() : nullptr;
        if (!block) continue;
        block->SetActive(true);
        // Coins read as "50", other resources as "x3".
        if (qiv::GameObject* label = block->Find("UTxMP_PropCount"))
            if (auto* text = label->GetComponent<qiv::Text>())
                text->SetText(info.m_E_ResType == E_ResType::Gem ? std::to_string(info.m_Int_ResCount)
                                                                 : "x" + std::to_string(info.m_Int_ResCount));
        if (info.m_E_ResType == E_ResType::LuckyCard)
            if (qiv::Image* icon = m_UImg_LuckyLetterIcon.get())
                icon->SetSprite(Tool_Load::LoadLuckyLetterPropIcon(Qiv_LocalData::GetInstance().m_Char_LuckyLetter));
    }
}

void PopUI_BuySuccess::OnClick_Ok() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void PopUI_BuySuccess::SuccessOutUI() {
    if (m_CallFunc) {
        // Runs a copy, because the action may open this pop-up again and ReadyInUI would then
        // replace m_CallFunc during its own call.
        auto run = m_CallFunc;
        run();
    }
    for (const ResInfo& info : m_List_ResInfo)
        if (info.m_E_ResType == E_ResType::Gem)
            Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::FlyCoin, {info.m_Int_ResCount});
}
