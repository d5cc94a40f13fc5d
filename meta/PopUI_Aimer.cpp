/*
 * Shows the running countdown, or else the choice between using stock and watching a video.
 * ReadyInUI picks the section, and SecondUpdate events then refresh the countdown until the time
 * turns negative, when the section is picked again.
 */
#include "meta/PopUI_Aimer.h"

#include "engine/template/Registry.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"

QIV_REGISTER_COMPONENT(PopUI_Aimer)

namespace {
void Show(const qiv::WeakRef<qiv::GameObject>& g, bool on) {
    if (qiv::GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

std::string PopUI_Aimer::FormatTime(std::int64_t seconds) {
    // 65 seconds give "01:05" and 720 give "12:00"; from 100 minutes on the first part simply
    // grows wider.
    auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 60) + ":" + two(seconds % 60);
}

void PopUI_Aimer::Awake() {
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::SecondUpdate, gameObject(),
                                              [this](const qiv::ValueList&) { UpdateAimerTime(); });
}

void PopUI_Aimer::ReadyInUI(qiv::ValueList&) {
    UpdateUI();
    // Must follow UpdateUI, which decides whether the time section is active; this fills the label
    // at once instead of at the next tick.
    UpdateAimerTime();
}

void PopUI_Aimer::UpdateUI() {
    const std::int64_t t = Dot::GetAimerTime();
    if (t > 0) {
        Show(m_UGObj_Time, true);
        Show(m_UGObj_FreeBuy, false);
        Show(m_UGObj_AdsBuy, false);
        return;
    }
    Show(m_UGObj_Time, false);
    const int stock = Qiv_LocalData::GetInstance().m_Int_AimerCount;
    // The two conditions are opposites, so one offer is switched on and the other off; a negative
    // stock counts as empty.
    Show(m_UGObj_FreeBuy, stock > 0);
    Show(m_UGObj_AdsBuy, stock <= 0);
    if (qiv::Text* count = m_UTxMP_AimerCount.get(); count && stock > 0) count->SetText(std::to_string(stock));
}

void PopUI_Aimer::UpdateAimerTime() {
    qiv::GameObject* section = m_UGObj_Time.get();
    // Ticks that arrive while no countdown is displayed stop here.
    if (!section || !section->activeSelf()) return;
    const std::int64_t t = Dot::GetAimerTime();
    // Zero is still written as "00:00"; the section changes only below zero.
    if (t >= 0) {
        if (qiv::Text* time = m_UTxMP_Time.get()) time->SetText(FormatTime(t));
    } else {
        UpdateUI();
    }
}

void PopUI_Aimer::OnClick_FreeBuy() {
    Dot::UseAimer();
    OnClick_Close();
}

void PopUI_Aimer::OnClick_AdsBuy() {
    Dot::IE_WatchVideo(this, QivCOPSNode::v_autoWord, [this](bool) {
        Qiv_LocalData::GetInstance().m_Int_AimerCount += 1;
        Dot::UseAimer();
        OnClick_Close();
    });
}

void PopUI_Aimer::OnClick_Time() { OnClick_Close(); }

void PopUI_Aimer::OnClick_Close() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }
