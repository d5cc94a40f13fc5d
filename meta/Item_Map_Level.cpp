/*
 * Dresses a map node from its type and difficulty. LookOf is the one table behind icon, label
 * height and label colour; Init stores the pair and applies the row, and SetType and SetSubType
 * rerun it with one half changed. SetIndexText sets the index apart from the look, and the tap
 * reads both that index and the stored type, so a node needs both calls.
 */
#include "meta/Item_Map_Level.h"

#include <optional>

#include "engine/template/Registry.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"

QIV_REGISTER_COMPONENT(Item_Map_Level)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {

// sprite and material are indexes into the template's icon and label colour lists; labelY is the
// label's anchored height.
struct Look {
    int sprite;
    float labelY;
    int material;
};

// Only Normal tells current from passed; the harder kinds share one open look. Hard with Select
// gives {2, 12, 3}: icon 2, label at 12, colour 3.
std::optional<Look> LookOf(Item_Map_Level::E_Type type, Item_Map_Level::E_SubType subType) {
    using T = Item_Map_Level::E_Type;
    using S = Item_Map_Level::E_SubType;
    switch (subType) {
        case S::Normal:
            if (type == T::Lock) return Look{1, 5, 1};
            if (type == T::Select) return Look{3, 12, 2};
            if (type == T::Unlock) return Look{4, 5, 4};
            return std::nullopt;
        case S::Hard:
            if (type == T::Lock) return Look{0, 12, 0};
            if (type == T::Select || type == T::Unlock) return Look{2, 12, 3};
            return std::nullopt;
        case S::SuperHard:
            if (type == T::Lock) return Look{5, 12, 1};
            if (type == T::Select || type == T::Unlock) return Look{6, 12, 5};
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string Item_Map_Level::LoadMapLevelIcon(E_Type type, E_SubType subType) const {
    const auto look = LookOf(type, subType);
    if (!look || static_cast<std::size_t>(look->sprite) >= m_Array_IconSprite.size()) return {};
    return m_Array_IconSprite[static_cast<std::size_t>(look->sprite)];
}

void Item_Map_Level::Init(E_Type type, E_SubType subType) {
    m_E_Type = type;
    m_E_SubType = subType;
    if (qiv::Image* icon = m_UImg_Icon.get()) {
        icon->SetSprite(LoadMapLevelIcon(type, subType));
        icon->SetNativeSize();
        icon->SetRaycastTarget(type != E_Type::Lock);
    }
    const auto look = LookOf(type, subType);
    // A pair outside the table leaves the label as it was, though the icon has already been given
    // an empty sprite name.
    if (!look) return;
    if (qiv::GameObject* label = m_URTrans_LevelIndex.get()) label->transform().SetAnchoredPosition({0, look->labelY});
    if (qiv::Text* text = m_UTxMP_LevelIndex.get())
        if (static_cast<std::size_t>(look->material) < m_Array_LevelIndexTextMaterial.size())
            text->SetColor(m_Array_LevelIndexTextMaterial[static_cast<std::size_t>(look->material)]);
}

void Item_Map_Level::SetIndexText(int index) {
    m_Int_LevelIndex = index;
    if (qiv::Text* text = m_UTxMP_LevelIndex.get()) text->SetText(std::to_string(index + 1));
}

void Item_Map_Level::OnClick_StartGame() {
    if (m_E_Type == E_Type::Lock) return;
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("Btn");
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    // Index 6 is the node labelled 7. Its tap leads to the lesson until the lucky-card flag is
    // set, and to the level from then on.
    if (m_Int_LevelIndex == kLuckyCardLessonLevel && !Qiv_LocalData::GetInstance().m_Bool_IsGetLuckyCard)
        ui.RetryOpenUI(E_UIType::LuckyLetter, E_UIKinds::UI, {qiv::Value(kLuckyLetterGuideEntry)});
    else
        ui.RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {qiv::Value(GameEntrance::Normal), qiv::Value(m_Int_LevelIndex)});
}
