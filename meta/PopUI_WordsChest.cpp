/*
 * Fills the note's description, bar and count from the configured chest size and the saved word
 * count, and passes its two buttons on to the UI manager.
 */
#include "meta/PopUI_WordsChest.h"

#include <algorithm>
#include <string>

#include "engine/template/Registry.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"

QIV_REGISTER_COMPONENT(PopUI_WordsChest)

namespace {
int MaxWords() {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    return config ? config->m_Int_MaxWordsChest : 0;
}
}  // namespace

void PopUI_WordsChest::Awake() {
    Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get();
    if (qiv::GameObject* mask = gameObject()->FindChild("UImg_MaskBackground"); adaptation && mask)
        adaptation->AdaptBackground(&mask->transform());
}

void PopUI_WordsChest::OnEnable() {
    // The text depends only on the configured maximum, so it is written on the first enabling and
    // kept.
    if (m_Bool_DesSet) return;
    m_Bool_DesSet = true;
    if (qiv::Text* text = m_UTxMP_Des.get())
        text->SetText("<color=#FFCC00>Collect " + std::to_string(MaxWords()) + " hidden words</color> from");
}

void PopUI_WordsChest::ReadyInUI(qiv::ValueList&) {
    const int max = MaxWords();
    // A saved count above the maximum is capped: 12 of 10 shows as "10/10" with a full bar.
    // Without a config the maximum is 0 and the bar stays empty.
    const int n = std::min(Qiv_LocalData::GetInstance().m_Int_WordsChestCount, max);
    if (qiv::Image* bar = m_UImg_Progress.get())
        bar->SetFillAmount(max > 0 ? static_cast<float>(n) / max : 0.f);
    if (qiv::Text* text = m_UTxMP_Progress.get())
        text->SetText(std::to_string(n) + "/" + std::to_string(max));
}

void PopUI_WordsChest::OnClick_CloseUI() {
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}

void PopUI_WordsChest::OnClick_LevelList() {
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::LevelList, Qiv_Manager_UI::E_UIKinds::UI);
}
