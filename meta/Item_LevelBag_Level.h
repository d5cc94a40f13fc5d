#pragma once
// One level cell of the pack details screen: the level's letter, its number, and its state (won, current,
// locked); a tap on a reachable cell opens the level screen on that pack level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

enum class Item_LevelBag_Level_State : std::int32_t { Complete = 0, InProgress = 1, Lock = 2 };

class Item_LevelBag_Level : public qiv::Component {
    QIV_COMPONENT(Item_LevelBag_Level)

  public:
    using State = Item_LevelBag_Level_State;

    // ---- Set in the template ----
    qiv::WeakRef<qiv::CanvasGroup> m_CanvasGroup;
    qiv::WeakRef<qiv::Image> m_UImg_Background;
    qiv::WeakRef<qiv::Image> m_UImg_Letter;
    qiv::WeakRef<qiv::Text> m_UTxMP_LevelIndex;
    qiv::WeakRef<qiv::GameObject> m_UBtn_Claim;  // the play mark on the current level
    std::shared_ptr<qiv::Material> m_Material_Gray;
    std::vector<std::string> m_Array_BackgroundSp;  // by state

    // ---- State ----
    int m_Int_LevelId = 0;
    int m_Int_LevelIndex = 0;
    State m_State = State::Lock;

    void InitData(int levelId, int levelIndex, char letter, State state);
    void SetState(State state);
    // Bound to the cell.
    void OnClick_Play();

    QIV_FIELDS(Item_LevelBag_Level, m_CanvasGroup, m_UImg_Background, m_UImg_Letter, m_UTxMP_LevelIndex,
               m_UBtn_Claim, m_Material_Gray, m_Array_BackgroundSp)
    QIV_HANDLERS(Item_LevelBag_Level, OnClick_Play)
};
