/*
 * Fills one row of the record box and plays its entrance. Init shows either the hidden-word text
 * alone or the typed word, arrows and result; Show starts the clip separately.
 */
#include "game/Item_Game_Step.h"

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Item_Game_Step)

namespace {
void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void SetShown(qiv::Text* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

void Item_Game_Step::Awake() {
    if (!m_URTrans_My.get()) m_URTrans_My = qiv::WeakRef<qiv::GameObject>(gameObject());
}

void Item_Game_Step::Init(const GameCardOperationRecord& record) {
    // This branch and the one below switch the same parts in opposite ways, so a reused row keeps
    // nothing from its last record.
    if (record.m_Bool_HiddenWord) {
        SetShown(m_UTxMP_Word3.get(), true);
        if (qiv::Text* t = m_UTxMP_Word3.get())
            t->SetText("Hidden Word:  <color=#617A7F>" + record.m_Str_ShowGainText + "</color>");
        SetShown(m_UGObj_Jian1.get(), false);
        SetShown(m_UGObj_Jian2.get(), false);
        SetShown(m_UTxMP_Word1.get(), false);
        SetShown(m_UTxMP_Word2.get(), false);
        SetShown(m_UGObj_Lucky.get(), false);
        return;
    }
    SetShown(m_UTxMP_Word3.get(), false);
    SetShown(m_UGObj_Jian1.get(), true);
    SetShown(m_UGObj_Jian2.get(), true);
    SetShown(m_UTxMP_Word2.get(), true);
    if (qiv::Text* t = m_UTxMP_Word1.get()) t->SetText(record.m_Str_InputText);
    if (qiv::Text* t = m_UTxMP_Word2.get()) t->SetText(record.m_Str_ShowGainText);
    const bool lucky = record.m_E_ProType == E_PropType::LuckyLetter;
    // The lucky mark and the typed word exclude each other: a lucky-letter row shows the mark
    // where other rows show the word.
    SetShown(m_UGObj_Lucky.get(), lucky);
    SetShown(m_UTxMP_Word1.get(), !lucky);
}

void Item_Game_Step::Show() {
    if (qiv::Animator* animator = m_Animator_My.get()) {
        // Enabled before Play, so the clip also runs when the animator had been switched off.
        animator->SetEnabled(true);
        animator->Play(kInClip);
    }
}
