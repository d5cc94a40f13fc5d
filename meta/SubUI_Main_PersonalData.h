#pragma once
// The events page of the main menu: one card per theme pack of the pack table in two tabbed lists, the
// mini-game packs (tab 0) and the ordinary packs of puzzle levels (tab 1). Each activation sorts both lists
// (unlocked first, then by weight) and redraws the cards in their new order; packs newly unlocked since the
// last count raise Main_UnlockNewTheme, and a new ordinary pack marks its tab while the other tab shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "meta/Item_Event_MiniGame.h"
#include "meta/Item_Event_WinterTime.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "meta/UI_Main.h"

class SubUI_Main_PersonalData : public qiv::Component, public SubUI_Main_Page {
    QIV_COMPONENT(SubUI_Main_PersonalData)

  public:
    using ThemeInfo = SubUI_Main_PersonalData_ThemeInfo;
    using GameModel = SubUI_Main_PersonalData_GameModel;
    using EntryType = SubUI_Main_PersonalData_EntryType;
    using TimeType = SubUI_Main_PersonalData_TimeType;
    using UnlockType = SubUI_Main_PersonalData_UnlockType;
    using EntryCondition = SubUI_Main_PersonalData_EntryCondition;
    using LimitedTimeFree = SubUI_Main_PersonalData_LimitedTimeFree;
    using UnlockCondition = SubUI_Main_PersonalData_UnlockCondition;

    // ---- Set in the template ----
    qiv::WeakRef<qiv::GameObject> themeContent;      // mini-game cards
    qiv::WeakRef<qiv::GameObject> challengeContent;  // ordinary-pack cards
    std::vector<qiv::WeakRef<qiv::GameObject>> kindBtns;
    std::vector<qiv::WeakRef<qiv::GameObject>> kindContent;
    std::vector<std::string> kindSprites;  // [0] not selected, [1] selected
    qiv::WeakRef<qiv::GameObject> m_Prefab_WinterTime;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Challenge;

    // ---- State ----
    std::vector<std::shared_ptr<ThemeInfo>> themeInfos;
    std::vector<std::shared_ptr<ThemeInfo>> challengeInfos;
    std::vector<qiv::WeakRef<Item_Event_WinterTime>> themeWinterTimes;
    std::vector<qiv::WeakRef<Item_Event_WinterTime>> challengeWinterTimes;
    int selectKindType = 0;

    // SubUI_Main_Page: nothing to do when the strip comes to rest here.
    void Init() override {}
    // Bound to the tab buttons with their index.
    void SelectKind(int kind);
    void UpdateSort(std::vector<std::shared_ptr<ThemeInfo>>& infos,
                    std::vector<qiv::WeakRef<Item_Event_WinterTime>>& cards, int kind);
    void UpdateKindBtnUI(int index, bool isSelect);

    void Awake() override;
    void OnEnable() override;

    QIV_FIELDS(SubUI_Main_PersonalData, themeContent, challengeContent, kindBtns, kindContent, kindSprites,
               m_Prefab_WinterTime, m_Prefab_Challenge)
    QIV_HANDLERS(SubUI_Main_PersonalData, SelectKind)

  private:
    Item_Event_WinterTime* AddCard(qiv::GameObject* prefab, qiv::GameObject* parent);
    bool created_ = false;
};
