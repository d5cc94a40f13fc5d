#pragma once
// The full-screen input blocker. Input is blocked while any reason is set; while the SDK reason is set the
// backdrop darkens the screen and the loading figure shows. The reasons are plain flags: one clear undoes
// any number of sets.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"

class Canvas_Mask : public qiv::Component {
    QIV_COMPONENT(Canvas_Mask)

  public:
    enum class E_MaskType : std::int32_t { Game = 0, Animation = 1, Guide = 2, Main = 3, SDK = 4, LayerAnimation = 5, End = 6 };

    // Scene values.
    qiv::WeakRef<qiv::GameObject> m_UGObj_Loading;
    qiv::WeakRef<qiv::Image> m_UImg_Background;

    std::array<bool, static_cast<std::size_t>(E_MaskType::End)> m_Array_VisibleState{};

    // Sets (true) or clears (false) one reason; the mask object is active exactly while some reason is set.
    void SetVisible(E_MaskType e_MaskType, bool bool_IsVisible);
    bool IsSet(E_MaskType e_MaskType) const;
    bool AnySet() const;

    QIV_FIELDS(Canvas_Mask, m_UGObj_Loading, m_UImg_Background)
};

QIV_ENUM_NAMES(Canvas_Mask::E_MaskType, Game, Animation, Guide, Main, SDK, LayerAnimation, End)
