#pragma once
// One level cell of the Word Search level map: the level number and title, its background by state, the
// marker on the level in progress, and the lock (grey, faded, untappable) on levels not reached yet.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

class Item_WordSearch_Level : public qiv::Component {
    QIV_COMPONENT(Item_WordSearch_Level)

  public:
    enum class State { Complete = 0, InProgress = 1, Lock = 2 };

    qiv::WeakRef<qiv::Text> levelIndexTxMP;
    qiv::WeakRef<qiv::Text> titleTxMP;
    qiv::WeakRef<qiv::GameObject> lockGObj;
    qiv::WeakRef<qiv::GameObject> effectStartPointGObj;
    qiv::WeakRef<qiv::CanvasGroup> m_CanvasGroup;
    qiv::WeakRef<qiv::GameObject> m_UBtn_Claim;
    std::shared_ptr<const qiv::Material> m_Material_Gray;
    std::vector<std::string> m_Array_BackgroundSp;  // by state
    qiv::WeakRef<qiv::Image> m_UImg_Background;

    int m_Int_LevelIndex = 0;
    State m_State = State::Lock;

    void InitData(int levelIndex, const std::string& titleStr, State state);
    void SetState(State state);
    void OnClick_Start();

    QIV_FIELDS(Item_WordSearch_Level, levelIndexTxMP, titleTxMP, lockGObj, effectStartPointGObj, m_CanvasGroup,
               m_UBtn_Claim, m_Material_Gray, m_Array_BackgroundSp, m_UImg_Background)
    QIV_HANDLERS(Item_WordSearch_Level, OnClick_Start)
};
