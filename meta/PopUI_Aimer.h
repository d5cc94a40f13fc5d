#pragma once
// Starts the aimer (a 720-second period in which the level screen collects the puzzle's letters by itself)
// from the player's stock, or after a rewarded video when the stock is empty, and shows the time left while
// one runs. The aimer lives in the save record only, read and started through the SDK facade.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"

class PopUI_Aimer : public qiv::Component {
    QIV_COMPONENT(PopUI_Aimer)

  public:
    qiv::WeakRef<qiv::GameObject> m_UGObj_FreeBuy;
    qiv::WeakRef<qiv::GameObject> m_UGObj_AdsBuy;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Time;
    qiv::WeakRef<qiv::Text> m_UTxMP_Time;
    qiv::WeakRef<qiv::Text> m_UTxMP_AimerCount;

    // "mm:ss" of a count of seconds.
    static std::string FormatTime(std::int64_t seconds);

    void Awake() override;
    void ReadyInUI(qiv::ValueList& args);
    void UpdateUI();
    void UpdateAimerTime();
    void OnClick_FreeBuy();
    void OnClick_AdsBuy();
    void OnClick_Time();
    void OnClick_Close();

    QIV_FIELDS(PopUI_Aimer, m_UGObj_FreeBuy, m_UGObj_AdsBuy, m_UGObj_Time, m_UTxMP_Time, m_UTxMP_AimerCount)
    QIV_HANDLERS(PopUI_Aimer, ReadyInUI, UpdateUI, UpdateAimerTime, OnClick_FreeBuy, OnClick_AdsBuy, OnClick_Time,
                 OnClick_Close)
};
