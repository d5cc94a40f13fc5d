#pragma once
// One row of the level list: the level's name, its found / total hidden words (green when all are found) and
// Play. Rows are placed on a list row by the list and parked far away while idle.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class Item_LevelList : public qiv::Component {
    QIV_COMPONENT(Item_LevelList)

  public:
    static constexpr qiv::Color kAllFound{0.4039216f, 0.8980393f, 0.007843138f, 1};

    qiv::WeakRef<qiv::GameObject> rectTransform;  // own rectangle when unset
    qiv::WeakRef<qiv::Text> levelCountTx;
    qiv::WeakRef<qiv::Text> progressTx;
    int levelIndex = -1;
    int tag = -1;

    void InitData(int level, int row);
    void UpdateUI();
    void Recovery();
    int GetTag() const { return tag; }
    void OnClick_Play();

    QIV_FIELDS(Item_LevelList, rectTransform, levelCountTx, progressTx)
    QIV_HANDLERS(Item_LevelList, OnClick_Play)

  private:
    // The found and total hidden words of the row's level.
    void Counts(int& found, int& total) const;
};
