#include "game/Item_LevelList.h"

#include "engine/template/Registry.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Load.h"

QIV_REGISTER_COMPONENT(Item_LevelList)

using E_UIType = Qiv_UIHelper::E_UIType;

void Item_LevelList::Counts(int& found, int& total) const {
    found = static_cast<int>(Qiv_LocalData::GetInstance().GetLevelHideWords(levelIndex).size());
    auto level = Tool_Load::GetLevelData(levelIndex, E_UIType::Game);
    total = level ? level->hideWordCount : 0;
}

void Item_LevelList::InitData(int level, int row) {
    levelIndex = level;
    tag = row;
    if (qiv::Text* t = levelCountTx.get()) t->SetText("LEVEL " + std::to_string(level + 1));
    int found = 0, total = 0;
    Counts(found, total);
    if (qiv::Text* t = progressTx.get()) {
        t->SetText(std::to_string(found) + "/" + std::to_string(total));
        t->SetColor(found == total ? kAllFound : qiv::Color{1, 1, 1, 1});
    }
}

void Item_LevelList::UpdateUI() {
    if (levelIndex < 0) return;
    int found = 0, total = 0;
    Counts(found, total);
    if (qiv::Text* t = progressTx.get()) t->SetText(std::to_string(found) + "/" + std::to_string(total));
}

void Item_LevelList::Recovery() {
    tag = -1;
    qiv::GameObject* rect = rectTransform.get() ? rectTransform.get() : gameObject();
    rect->transform().SetAnchoredPosition({10000, 10000});
}

void Item_LevelList::OnClick_Play() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI,
                                         {GameEntrance::Normal, levelIndex});
}
