#pragma once
// The hidden words of one level (found ones in gold, missing ones as question marks) and the words chest's
// progress, with Claim once the chest is full. The rows come from the shared pool "hidden_words" and go back
// to it at the next opening.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::HiddenWords, E_UIKinds::PopUi, {level});
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PopUI_HiddenWords : public qiv::Component {
    QIV_COMPONENT(PopUI_HiddenWords)

  public:
    static constexpr const char* STR_POOL_HIDDEN_WORDS_KEY = "hidden_words";
    static constexpr const char* kFoundColour = "<color=#FFCC00>";
    static constexpr const char* kHeader = "Hidden words in this level: <color=#FFF9D4>";

    // ---- Template values ----
    qiv::WeakRef<qiv::Image> m_UImg_Progress;
    qiv::WeakRef<qiv::Text> m_UTxMP_Progress;
    qiv::WeakRef<qiv::Text> m_UTxMP_HintWords;
    qiv::WeakRef<qiv::GameObject> m_URTans_Box;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Word;  // the row template beside the box
    qiv::WeakRef<qiv::GameObject> m_UObj_ProgressContent;
    qiv::WeakRef<qiv::GameObject> m_UObj_ClaimBtn;

    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_HiddenWords;

    void Awake() override;
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_CloseUI();
    void OnClick_Claim();

    // The text of one row: the word in gold when found, else one "?" per letter.
    static std::string RowText(const std::string& word, bool found);

    QIV_FIELDS(PopUI_HiddenWords, m_UImg_Progress, m_UTxMP_Progress, m_UTxMP_HintWords, m_URTans_Box, m_Prefab_Word,
               m_UObj_ProgressContent, m_UObj_ClaimBtn)
    QIV_HANDLERS(PopUI_HiddenWords, ReadyInUI, OnClick_CloseUI, OnClick_Claim)
};
