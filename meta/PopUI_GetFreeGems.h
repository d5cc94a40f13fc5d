#pragma once
// Pop-up classes that no screen type names and nothing opens. The invite pop-up shows its coin reward the
// first time it becomes active; the others hold nothing.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class PopUI_GetFreeGems : public qiv::Component {
    QIV_COMPONENT(PopUI_GetFreeGems)

  public:
    qiv::WeakRef<qiv::Text> m_UTxMP_GemCount;

    void OnEnable() override;
    void OnClick_CloseUI();
    void OnClick_Invite() {}

    QIV_FIELDS(PopUI_GetFreeGems, m_UTxMP_GemCount)
    QIV_HANDLERS(PopUI_GetFreeGems, OnClick_CloseUI, OnClick_Invite)

  private:
    bool shown_ = false;
};

class PopUI_WatchAdsChangeLuckyLetter : public qiv::Component {
    QIV_COMPONENT(PopUI_WatchAdsChangeLuckyLetter)
};

class PopUI_InviteRewards : public qiv::Component {
    QIV_COMPONENT(PopUI_InviteRewards)
};

class PopUI_Sent : public qiv::Component {
    QIV_COMPONENT(PopUI_Sent)
};

class UI_SpecailWindows : public qiv::Component {
    QIV_COMPONENT(UI_SpecailWindows)
};
