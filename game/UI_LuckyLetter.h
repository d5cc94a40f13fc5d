#pragma once
// The lucky-letter chooser: one cell per letter A..Z and a large card showing the selected letter. Confirming
// stores the letter; a change costs 100 coins, except from the tutorial. What follows a confirmed choice
// depends on who opened it: the map page, the tutorial's start of level index 6, or the level screen's
// lucky card (which takes the letter back with a flight from the large card).
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::LuckyLetter, E_UIKinds::UI, {UI_LuckyLetter::E_Entry::Game});
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_LuckyLetter : public qiv::Component {
    QIV_COMPONENT(UI_LuckyLetter)

  public:
    enum class E_Entry : std::int32_t { Main = 0, Guide = 1, Game = 2 };

    static constexpr int kPrice = 100;
    // Seconds from a cell's tap to the new face (the card is turned meanwhile).
    static constexpr float kFaceDelay = 0.4f;
    // Seconds the confirm effect shows before the chooser goes.
    static constexpr float kConfirmTime = 0.5f;
    static constexpr const char* kFlipClip = "LuckyLetter_UImg_LuckyLetter_Flip";
    static constexpr const char* kOutClip = "LuckyLetterOut";
    static constexpr const char* kRateText = "{0} of players choose {1} as their lucky letter.";
    // The tutorial lesson of the lucky card (its lesson type).
    static constexpr int kLuckyCardLesson = 6;

    // ---- Template values ----
    qiv::WeakRef<qiv::Animator> m_Animator_My;
    qiv::WeakRef<qiv::Image> m_UImg_LuckyLetter;  // its parent marks where the letter flies from
    qiv::WeakRef<qiv::GameObject> m_URTrans_WordsLayout;  // cells named "A".."Z"
    qiv::WeakRef<qiv::Animator> m_Animator_LuckyLetter;
    qiv::WeakRef<qiv::GameObject> m_UGObj_GemPanelByStartBtn;
    qiv::WeakRef<qiv::GameObject> m_UGObj_OkTextByStartBtn;
    qiv::WeakRef<qiv::GameObject> m_UGObj_GetLuckyLetterEffect;
    qiv::WeakRef<qiv::Text> m_UTxMP_WelcomeRate;
    std::vector<std::string> m_Array_WordBackgroundSp;  // plain, selected, stored

    // ---- State ----
    char16_t m_Char_Word = 0;
    E_Entry m_E_Entry = E_Entry::Main;

    void Awake() override;
    void ReadyInUI(qiv::ValueList& args);
    void SuccessInUI();
    void OnClick_Word(const std::string& letter);
    void OnClick_Start();
    void OnClick_Back();
    void OnClick_Shop();

    void SetWord(char16_t letter);
    void UpdateCardUI();
    // The statistics line for a letter, or "" when the table has no row for it.
    static std::string RateText(char16_t letter);

    QIV_FIELDS(UI_LuckyLetter, m_Animator_My, m_UImg_LuckyLetter, m_URTrans_WordsLayout, m_Animator_LuckyLetter,
               m_UGObj_GemPanelByStartBtn, m_UGObj_OkTextByStartBtn, m_UGObj_GetLuckyLetterEffect,
               m_UTxMP_WelcomeRate, m_Array_WordBackgroundSp)
    QIV_HANDLERS(UI_LuckyLetter, ReadyInUI, SuccessInUI, OnClick_Word, OnClick_Start, OnClick_Back, OnClick_Shop)

  private:
    void SetCellLook(char16_t letter, int look);
    void Finish(char16_t letter);
    qiv::RoutineId m_Routine_Face = 0;
};

QIV_ENUM_NAMES(UI_LuckyLetter::E_Entry, Main, Guide, Game)
