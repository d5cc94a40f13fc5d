#pragma once
// A scrolling list of every reached level that has hidden words, with its found / total count and Play.
// Only the rows in view have an object; row objects are placed on rows as the list scrolls and reused.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::LevelList, E_UIKinds::UI);
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "game/Item_LevelList.h"

class UI_LevelList : public qiv::Component {
    QIV_COMPONENT(UI_LevelList)

  public:
    static constexpr int itemH = 139;
    static constexpr int space = 30;
    static constexpr int startY = 270;
    static constexpr int kPitch = itemH + space;
    static constexpr int kHalfRow = 69;

    // ---- Template values ----
    qiv::WeakRef<qiv::GameObject> scrollRTrans;   // the viewport
    qiv::WeakRef<qiv::GameObject> contentRTrans;  // the scrolled content
    qiv::WeakRef<qiv::GameObject> m_Prefab_Item;  // the row template

    std::vector<int> levelIndexs;
    std::vector<bool> indexTags;
    std::vector<qiv::WeakRef<Item_LevelList>> items;

    void ReadyInUI(qiv::ValueList& args);
    void UpdateScrollUI();
    void UpdateUI();
    void OnClick_Close();
    // The row at a distance from the content's top, clamped to the rows.
    int GetIndex(float distance) const;

    QIV_FIELDS(UI_LevelList, scrollRTrans, contentRTrans, m_Prefab_Item)
    QIV_HANDLERS(UI_LevelList, ReadyInUI, UpdateScrollUI, UpdateUI, OnClick_Close)
};
