/*
 * Takes the figure for a game kind from RAMData and moves it under this card, or shows the
 * description when there is none.
 */
#include "meta/Item_Event_MiniGame.h"

#include "engine/template/Registry.h"
#include "meta/RAMData.h"

QIV_REGISTER_COMPONENT(Item_Event_MiniGame)

void Item_Event_MiniGame::Init(const SubUI_Main_PersonalData_ThemeInfo& themeInfo) {
    if (qiv::GameObject* a = aniObj.get()) a->SetActive(false);
    qiv::GameObject* figure = RAMData::GetEventItemAn(themeInfo.gameModel);
    qiv::Text* des = desTxMP.get();
    if (!figure) {
        if (des) {
            des->SetText(themeInfo.describe);
            des->gameObject()->SetActive(true);
        }
        return;
    }
    figure->SetParent(gameObject(), false);
    figure->SetActive(true);
    // The figure may arrive from another card, so its scale and position are set afresh.
    figure->transform().SetLocalScale({1, 1, 1});
    figure->transform().SetLocalPosition({0, 0, 0});
    if (des) des->gameObject()->SetActive(false);
}
