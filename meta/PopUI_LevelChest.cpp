/*
 * Fits the background mask when the pop-up wakes and writes the chest's target level into the text
 * when it is opened.
 */
#include "meta/PopUI_LevelChest.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Data.h"

QIV_REGISTER_COMPONENT(PopUI_LevelChest)

void PopUI_LevelChest::Awake() {
    Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get();
    // With no mask or no adaptation object the background keeps its own layout.
    if (qiv::GameObject* mask = gameObject()->FindChild("UImg_MaskBackground"); adaptation && mask)
        adaptation->AdaptBackground(&mask->transform());
}

void PopUI_LevelChest::ReadyInUI(qiv::ValueList&) {
    // A target of 20 reads "Reach to level 20 to open", with only "level 20" coloured.
    if (qiv::Text* text = m_UTxMP_TargetLevelDes.get())
        text->SetText("Reach to <color=#FFCC00>level " + std::to_string(Tool_Data::GetTargetLevelChest()) +
                      "</color> to open");
}

void PopUI_LevelChest::OnClick_CloseUI() {
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}
