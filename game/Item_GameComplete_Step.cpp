/*
 * Fills one line of the level-complete list from a move record and plays its entrance. Init
 * chooses between the card layout and the hidden-word text; Show only starts the clip, so Init
 * should come first.
 */
#include "game/Item_GameComplete_Step.h"

#include <cctype>
#include <string>

#include "engine/template/Registry.h"
#include "framework/Tool.h"
#include "framework/Tool_Data.h"
#include "framework/Tool_Load.h"

QIV_REGISTER_COMPONENT(Item_GameComplete_Step)

void Item_GameComplete_Step::Init(const GameCardOperationRecord& record) {
    const bool hidden = record.m_Bool_HiddenWord;
    // Both layouts are switched on every call, one on and the other off, so a line can be filled
    // again with the other kind of record.
    if (qiv::GameObject* step = gameObject()->FindChild("PropStep")) step->SetActive(!hidden);
    if (qiv::Text* h = m_UTxMP_HiddenWord3.get()) h->gameObject()->SetActive(hidden);
    if (hidden) {
        if (qiv::Text* h = m_UTxMP_HiddenWord3.get())
            h->SetText("Hidden Word:  <color=#47719B>" + record.m_Str_ShowGainText + "</color>");
        return;
    }
    if (qiv::Text* t = m_UTxMP_Word1.get()) t->SetText(record.m_Str_InputText);
    if (qiv::Text* t = m_UTxMP_Word2.get()) t->SetText(record.m_Str_ShowGainText);
    const bool lucky = record.m_E_ProType == E_PropType::LuckyLetter;
    if (qiv::Image* icon = m_UImg_PropIcon.get()) {
        // The lucky icon depends on the first letter gained: "E" asks for the E icon, and an empty
        // text falls back to A.
        if (lucky)
            icon->SetSprite(Tool_Load::LoadLuckyLetterPropIcon(
                record.m_Str_GainText.empty() ? u'A' : static_cast<char16_t>(record.m_Str_GainText[0])));
        else
            icon->SetSprite(Tool_Load::LoadPropIcon(record.m_E_ProType));
        icon->SetNativeSize();
    }
    if (qiv::GameObject* arrow = m_UGObj_LeftArrow.get()) arrow->SetActive(!lucky);
    std::string name = Tool_Data::GetPropName(record.m_E_ProType);
    // The unsigned cast matters because toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (qiv::Text* t = m_UTxMP_PropName.get()) t->SetText(name);
}

void Item_GameComplete_Step::Show() {
    if (qiv::Animator* a = m_Animator_My.get()) Tool::PlayAnimarion(this, a, kStepIn);
}
