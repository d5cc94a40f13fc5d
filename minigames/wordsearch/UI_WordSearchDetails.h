#pragma once
// The Word Search level map: a scrolling column of level cells under the chest progress box. Only the cells
// in view exist; leaving cells wait in a pool. Coming back after the level in progress was won plays the
// advance: the reward flies into the chest box, the box fills, the column scrolls on and opens the next level.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/motion/Tween.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/ScrollRect.h"
#include "meta/ProgressBox.h"
#include "minigames/wordsearch/Item_WordSearch_Level.h"

class UI_WordSearchDetails : public qiv::Component {
    QIV_COMPONENT(UI_WordSearchDetails)

  public:
    struct ItemInfo {
        qiv::Vec2 tPoint;  // x 0, y the cell's top below the content's top
        qiv::Vec2 dPoint;  // x 0, y the cell's bottom
        int index = 0;
    };

    static constexpr int kChestLevels = 15;

    qiv::WeakRef<qiv::GameObject> itemPrefab;
    qiv::WeakRef<ProgressBox> progressBox;
    qiv::WeakRef<qiv::ScrollRect> scrollRect;
    qiv::WeakRef<qiv::GameObject> tuoWeiEffectPrefab;
    qiv::WeakRef<qiv::GameObject> burstEffectPrefab;
    qiv::WeakRef<qiv::GameObject> spreadEffectPrefab;

    int curLevel = 0;
    int m_Space = 40;
    int m_LevelH = 266;
    std::vector<ItemInfo> m_ItemInfoList;
    std::vector<qiv::WeakRef<qiv::GameObject>> scroItemList;
    std::vector<int> indexList;
    std::map<int, qiv::WeakRef<qiv::GameObject>> indexHash;
    std::vector<qiv::WeakRef<qiv::GameObject>> itemPool;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void ReadyInUI(qiv::ValueList& args);
    void OnClick_Back();
    void ReloadItemPoints();
    float GetMapContentYByLevel(int level) const;
    void SetMapContentYByLevel(int level);
    void UpdateScrollUI();
    qiv::GameObject* CreateItem(const ItemInfo& itemInfo, int index);
    // Whether the advance is playing (input held under LayerAnimation).
    bool IsAdvancing() const { return advancing_; }

    QIV_FIELDS(UI_WordSearchDetails, itemPrefab, progressBox, scrollRect, tuoWeiEffectPrefab, burstEffectPrefab,
               spreadEffectPrefab, m_Space, m_LevelH)
    QIV_HANDLERS(UI_WordSearchDetails, ReadyInUI, OnClick_Back, UpdateScrollUI)

  private:
    int Pitch() const { return m_Space + m_LevelH; }
    qiv::Transform* Content() const;
    bool ItemIsLegal(int index, float topY, float downY) const;
    void PlayAdvance();
    void EndAdvance();
    bool advancing_ = false;
};
