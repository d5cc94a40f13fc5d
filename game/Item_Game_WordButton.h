#pragma once
// One letter button: a fixed button of the letter board (resident) or a letter a card made in the typed-word
// row. It shows its state by its background sprite, reports taps through the event bus and flies between
// its board slot and the row; the level screen decides what a tap means.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Item_Game_WordButton : public qiv::Component {
    QIV_COMPONENT(Item_Game_WordButton)

  public:
    enum class E_State : std::int32_t {
        Normal = 0,
        Selected = 1,
        NoCanTouchByInputPanel = 2,
        NoCanTouch = 3
    };
    enum class E_EffectState : std::int32_t { Echo = 0, Highlight = 1 };

    // Background sprites: 0..3 by state, then the highlight and the error look.
    static constexpr std::size_t kSpriteHighlight = 4;
    static constexpr float kBoardScale = 1.0f;
    static constexpr float kRowScale = 0.45f;

    qiv::WeakRef<qiv::GameObject> m_RTrans_My;  // own rectangle when unset
    qiv::WeakRef<qiv::Image> m_UImg_Background;
    qiv::WeakRef<qiv::Image> m_UImg_Light;
    qiv::WeakRef<qiv::Text> m_UTxMP_Word;
    std::vector<std::string> m_Array_StateBackground;
    qiv::WeakRef<qiv::Animator> m_Animator_My;
    qiv::WeakRef<qiv::GameObject> m_Prefab_EffectButtonFaguang;   // Echo
    qiv::WeakRef<qiv::GameObject> m_Prefab_EffectButtonFaguang1;  // Highlight
    qiv::WeakRef<qiv::GameObject> m_UGObj_EffectButtonFaguang;
    qiv::WeakRef<qiv::GameObject> m_UGObj_EffectButtonFaguang1;
    bool m_Bool_IsResident = false;
    qiv::Vec2 m_Vec2_ResidentPoint;
    qiv::WeakRef<qiv::GameObject> m_UTrans_ResidentParent;
    char m_Char_Word = 0;
    E_State m_E_State = E_State::Normal;

    void Awake() override;

    void Init(char letter);
    void SetState(E_State state);
    void SetWord(char letter);
    E_State GetState() const { return m_E_State; }
    char GetLetter() const { return m_Char_Word; }
    void SetHighlight(bool on);
    void SetEffectActive(E_EffectState effect, bool on);
    // Resident buttons only (false otherwise): back to the board slot, flying there or at once.
    bool ReductionByAnimation();
    bool Reduction();
    void PlayOutLightEffect();
    // The rest scale of the press animation.
    void SetRestScale(float scale);

    // Bound to the button's click.
    void OnClick_Word();

    QIV_FIELDS(Item_Game_WordButton, m_RTrans_My, m_UImg_Background, m_UImg_Light, m_UTxMP_Word,
               m_Array_StateBackground, m_Animator_My, m_Prefab_EffectButtonFaguang,
               m_Prefab_EffectButtonFaguang1, m_UGObj_EffectButtonFaguang, m_UGObj_EffectButtonFaguang1,
               m_Bool_IsResident, m_Char_Word, m_E_State)
    QIV_HANDLERS(Item_Game_WordButton, OnClick_Word)

  private:
    void ShowSprite(std::size_t index);
    void BackToSlotParent(bool keepWorldPosition);
};

QIV_ENUM_NAMES(Item_Game_WordButton::E_State, Normal, Selected, NoCanTouchByInputPanel, NoCanTouch)
QIV_ENUM_NAMES(Item_Game_WordButton::E_EffectState, Echo, Highlight)
