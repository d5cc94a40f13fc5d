#include "game/PopUI_HowToPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"

QIV_REGISTER_COMPONENT(PopUI_HowToPlay)

void PopUI_HowToPlay::Awake() {
    qiv::WeakRef<PopUI_HowToPlay> self(this);
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::ScrollMoveEnd, gameObject(),
                                              [self](const qiv::ValueList& a) {
                                                  if (self) self->OnScrollMoveEnd(a);
                                              });
}

void PopUI_HowToPlay::OnDestroy() {
    Qiv_Manager_Event::GetInstance().Unregister(gameObject());
}

void PopUI_HowToPlay::SetDot(int page, bool current) {
    const auto i = static_cast<std::size_t>(page);
    const std::size_t sprite = current ? 0 : 1;
    if (i >= m_Array_WhitePointImg.size() || sprite >= m_Array_WhitePointSp.size()) return;
    if (qiv::Image* dot = m_Array_WhitePointImg[i].get()) dot->SetSprite(m_Array_WhitePointSp[sprite]);
}

void PopUI_HowToPlay::ReadyInUI(qiv::ValueList&) {
    SetDot(m_Int_Index, false);
    m_Int_Index = 0;
    if (qiv::GameObject* strip = m_URTrans_Content.get()) {
        qiv::KillTweens(strip);
        strip->transform().SetAnchoredPosition({0, 0});
    }
    if (qiv::Text* label = m_UTxMP_Btn.get()) label->SetText("Next");
    SetDot(0, true);
}

void PopUI_HowToPlay::OnClick_Next() {
    if (m_Int_Index == MAX_PAGE) {
        Qiv_Manager_UI::GetInstance().CloseTopInUI();
        return;
    }
    ToCoursePage(m_Int_Index + 1);
}

void PopUI_HowToPlay::OnClick_Close() {
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}

void PopUI_HowToPlay::OnScrollMoveEnd(const qiv::ValueList& args) {
    // Other paged views fire the same event.
    if (args.empty() || !m_QivScroll || args[0].AsComponent() != m_QivScroll.get()) return;
    qiv::GameObject* strip = m_URTrans_Content.get();
    if (!strip) return;
    const float x = strip->transform().anchoredPosition().x;
    const float target = -kPageWidth * static_cast<float>(m_Int_Index);
    if (std::fabs(target - x) > kTurnDistance)
        ToCoursePage(target - x < 0 ? m_Int_Index - 1 : m_Int_Index + 1);
    else
        ToCoursePage(m_Int_Index);
}

void PopUI_HowToPlay::ToCoursePage(int page) {
    if (page != m_Int_Index) {
        SetDot(m_Int_Index, false);
        m_Int_Index = page;
    }
    m_Int_Index = std::clamp(m_Int_Index, 0, MAX_PAGE);
    SetDot(m_Int_Index, true);
    if (qiv::GameObject* strip = m_URTrans_Content.get()) {
        const float x = strip->transform().anchoredPosition().x;
        if (x >= -kPageWidth * MAX_PAGE && x <= 0)
            qiv::DoLocalMoveX(strip, -kPageWidth * static_cast<float>(m_Int_Index), kTurnTime)
                .SetEase(qiv::Ease::OutExpo);
    }
    if (qiv::Text* label = m_UTxMP_Btn.get()) label->SetText(m_Int_Index == MAX_PAGE ? "Ok" : "Next");
}
