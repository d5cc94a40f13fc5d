#pragma once
// A level node of a map: its number, its look by state (ahead, current, passed) and difficulty, the reward
// icon it carries, and its tap, which starts the level (the lucky-card lesson before level 7). The map page
// and the mini-game ladder both use it; it knows nothing of either.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Tool_Data.h"

enum class Item_Map_Level_E_Type : std::int32_t { Lock = 0, Select = 1, Unlock = 2 };
enum class Item_Map_Level_E_SubType : std::int32_t { Normal = 0, Hard = 1, SuperHard = 2 };
QIV_ENUM_NAMES(Item_Map_Level_E_Type, Lock, Select, Unlock)
QIV_ENUM_NAMES(Item_Map_Level_E_SubType, Normal, Hard, SuperHard)

class Item_Map_Level : public qiv::Component {
    QIV_COMPONENT(Item_Map_Level)

  public:
    using E_Type = Item_Map_Level_E_Type;
    using E_SubType = Item_Map_Level_E_SubType;

    // The level index of the lucky-card lesson and the lesson's entry of the lucky-letter screen.
    static constexpr int kLuckyCardLessonLevel = 6;
    static constexpr int kLuckyLetterGuideEntry = 1;

    // ---- Set in the template ----
    qiv::WeakRef<qiv::GameObject> m_URTrans_My;
    // The node's button image; it takes taps only while the node is not locked.
    qiv::WeakRef<qiv::Image> m_UImg_Icon;
    qiv::WeakRef<qiv::Text> m_UTxMP_LevelIndex;
    qiv::WeakRef<qiv::GameObject> m_URTrans_LevelIndex;
    // [0] locked hard, [1] locked normal, [2] open hard, [3] current normal, [4] passed normal,
    // [5] locked super hard, [6] open super hard.
    std::vector<std::string> m_Array_IconSprite;
    // The label's looks (its colour): [0] locked hard, [1] locked normal or super hard, [2] current normal,
    // [3] open hard, [4] passed normal, [5] open super hard.
    std::vector<qiv::Color> m_Array_LevelIndexTextMaterial;

    // ---- State ----
    MapLevelResIconType m_E_MapLevelResIconType = MapLevelResIconType::Normal;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Res;
    int m_Int_LevelIndex = 0;
    E_Type m_E_Type = E_Type::Lock;
    E_SubType m_E_SubType = E_SubType::Normal;

    void Init(E_Type type, E_SubType subType);
    void SetType(E_Type type) { Init(type, m_E_SubType); }
    void SetSubType(E_SubType subType) { Init(m_E_Type, subType); }
    // The label shows index + 1.
    void SetIndexText(int index);
    E_Type GetEType() const { return m_E_Type; }
    E_SubType GetESubType() const { return m_E_SubType; }
    // The sprite of that look; empty for a value outside the table.
    std::string LoadMapLevelIcon(E_Type type, E_SubType subType) const;
    // The node's tap: nothing while locked; else the level (passed ones are replayed).
    void OnClick_StartGame();

    QIV_FIELDS(Item_Map_Level, m_URTrans_My, m_UImg_Icon, m_UTxMP_LevelIndex, m_URTrans_LevelIndex,
               m_Array_IconSprite, m_Array_LevelIndexTextMaterial)
    QIV_HANDLERS(Item_Map_Level, OnClick_StartGame)
};
