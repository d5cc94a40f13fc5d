#include "game/UI_LuckyLetter.h"

#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "framework/LuckyLetterStatisticsConfig.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Data.h"
#include "framework/Tool_Load.h"
#include "sdk/QivCResUseTo.h"
#include "sdk/QivDEvent.h"

QIV_REGISTER_COMPONENT(UI_LuckyLetter)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;

namespace {

bool IsLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }

std::string Letter(char16_t c) { return std::string(1, static_cast<char>(c)); }

void PlaySound(const std::string& name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

void UI_LuckyLetter::Awake() {
    Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get();
    if (qiv::GameObject* bg = gameObject()->FindChild("UImg_Background"); adaptation && bg)
        adaptation->AdaptBackground(&bg->transform());
}

void UI_LuckyLetter::ReadyInUI(qiv::ValueList& args) {
    m_E_Entry = E_Entry::Main;
    if (!args.empty() && (args[0].kind() == qiv::Value::Kind::Int || args[0].kind() == qiv::Value::Kind::Enum)) {
        const int entry = args[0].AsInt();
        if (entry >= 0 && entry <= 2)
            m_E_Entry = static_cast<E_Entry>(entry);
        else
            qiv::LogWarning("Lucky-letter chooser: unknown entry " + std::to_string(entry) + "; opened as Main");
    } else {
        qiv::LogWarning("Lucky-letter chooser: opened without an entry; opened as Main");
    }
    SetShown(m_UGObj_GetLuckyLetterEffect.get(), false);
    SetWord(Qiv_LocalData::GetInstance().m_Char_LuckyLetter);
    UpdateCardUI();
}

void UI_LuckyLetter::SuccessInUI() {
    if (m_E_Entry == E_Entry::Guide)
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI, {kLuckyCardLesson});
}

std::string UI_LuckyLetter::RateText(char16_t letter) {
    if (!IsLetter(letter)) return "";
    LuckyLetterStatisticsConfig* table = LuckyLetterStatisticsConfig::Instance();
    const std::size_t row = static_cast<std::size_t>(letter - u'A');
    if (!table || row >= table->dataArray.size()) return "";
    std::string text = kRateText;
    text.replace(text.find("{0}"), 3, table->dataArray[row].Statistics);
    text.replace(text.find("{1}"), 3, Letter(letter));
    return text;
}

void UI_LuckyLetter::SetCellLook(char16_t letter, int look) {
    qiv::GameObject* layout = m_URTrans_WordsLayout.get();
    qiv::GameObject* cell = layout && IsLetter(letter) ? layout->FindChild(Letter(letter)) : nullptr;
    if (!cell || look < 0 || static_cast<std::size_t>(look) >= m_Array_WordBackgroundSp.size()) return;
    if (auto* image = cell->GetComponent<qiv::Image>()) image->SetSprite(m_Array_WordBackgroundSp[static_cast<std::size_t>(look)]);
}

void UI_LuckyLetter::SetWord(char16_t letter) {
    const char16_t stored = Qiv_LocalData::GetInstance().m_Char_LuckyLetter;
    // 1.
    if (m_Char_Word != 0) SetCellLook(m_Char_Word, m_Char_Word == stored ? 2 : 0);
    // 2.
    m_Char_Word = letter;
    SetCellLook(letter, 1);
    // 3. A stored letter outside A..Z has no row: the line stays hidden.
    qiv::Text* rate = m_UTxMP_WelcomeRate.get();
    if (!rate) return;
    const std::string text = letter == stored && m_E_Entry != E_Entry::Guide ? RateText(letter) : "";
    if (!text.empty()) rate->SetText(text);
    rate->gameObject()->SetActive(!text.empty());
}

void UI_LuckyLetter::UpdateCardUI() {
    if (qiv::Image* card = m_UImg_LuckyLetter.get()) {
        card->SetSprite(Tool_Load::LoadLuckyLetterPropIcon(m_Char_Word));
        card->SetNativeSize();
    }
    const bool free = m_Char_Word == Qiv_LocalData::GetInstance().m_Char_LuckyLetter || m_E_Entry == E_Entry::Guide;
    SetShown(m_UGObj_OkTextByStartBtn.get(), free);
    SetShown(m_UGObj_GemPanelByStartBtn.get(), !free);
}

void UI_LuckyLetter::OnClick_Word(const std::string& letter) {
    if (letter.empty() || !IsLetter(static_cast<char16_t>(letter[0]))) return;
    SetWord(static_cast<char16_t>(letter[0]));
    if (qiv::Animator* card = m_Animator_LuckyLetter.get()) {
        card->SetEnabled(true);
        card->Play(kFlipClip);
    }
    PlaySound("CardSwitch");
    if (m_Routine_Face) StopRoutine(m_Routine_Face);
    m_Routine_Face = Delay(kFaceDelay, [this] {
        m_Routine_Face = 0;
        UpdateCardUI();
    });
}

void UI_LuckyLetter::OnClick_Start() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    const char16_t letter = m_Char_Word;
    if (!IsLetter(letter)) return;
    if (m_E_Entry != E_Entry::Guide) {
        // 2.
        if (letter == data.m_Char_LuckyLetter) {
            Qiv_Manager_UI::GetInstance().CloseTopInUI();
            return;
        }
        // 1.
        if (!data.AddResCount(E_ResType::Gem, -kPrice, QivCResUseTo::chooseLucky)) {
            OnClick_Shop();
            return;
        }
    }
    // 3.
    QivDEvent::Instance().processOn("chooseLuckyLetter", Letter(letter));
    // 4.
    Tool::SetCanClick(Mask::Animation, false);
    // 5.
    SetCellLook(data.m_Char_LuckyLetter, 0);
    data.m_Char_LuckyLetter = letter;
    // 6.
    SetShown(m_UGObj_GetLuckyLetterEffect.get(), true);
    PlaySound(m_E_Entry == E_Entry::Game ? "LuckyConfirm" : "MapLuckyConfirm");
    // 7.
    Delay(kConfirmTime, [this, letter] { Finish(letter); });
}

void UI_LuckyLetter::Finish(char16_t letter) {
    SetShown(m_UGObj_GetLuckyLetterEffect.get(), false);
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    switch (m_E_Entry) {
        case E_Entry::Main:
            Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::Main_LuckyLetter);
            ui.CloseTopInUI();
            Tool::SetCanClick(Mask::Animation, true);
            break;
        case E_Entry::Game: {
            // The large card's parent is where the level screen's card starts its way back.
            auto done = [letter, self = qiv::WeakRef<UI_LuckyLetter>(this)] {
                qiv::Vec3 from{};
                if (self && self->m_UImg_LuckyLetter)
                    if (qiv::GameObject* parent = self->m_UImg_LuckyLetter->gameObject()->parent())
                        from = parent->transform().position();
                Qiv_Manager_UI::GetInstance().CloseTopInUI();
                Tool::SetCanClick(Mask::Animation, true);
                Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::Game_LuckyLetter,
                                                      {static_cast<char>(letter), from});
            };
            qiv::Animator* my = m_Animator_My.get();
            if (!my || Tool::PlayAnimarion(this, my, kOutClip, done) <= 0) {
                qiv::LogWarning("Lucky-letter chooser: no exit clip " + std::string(kOutClip));
                done();
            }
            break;
        }
        case E_Entry::Guide:
            Qiv_LocalData::GetInstance().m_Bool_IsGetLuckyCard = true;
            ui.CloseTopInUI();
            Tool::SetCanClick(Mask::Animation, true);
            ui.OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal});
            break;
    }
}

void UI_LuckyLetter::OnClick_Back() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void UI_LuckyLetter::OnClick_Shop() { Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Shop, E_UIKinds::UI); }
