#include "game/Item_Game_WordButton.h"

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_Button.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Item_Game_WordButton)

namespace {
constexpr float kMoveTime = 0.2f;
}

void Item_Game_WordButton::Awake() {
    if (!m_RTrans_My.get()) m_RTrans_My = qiv::WeakRef<qiv::GameObject>(gameObject());
    if (m_Bool_IsResident) {
        m_Vec2_ResidentPoint = transform().anchoredPosition();
        m_UTrans_ResidentParent = qiv::WeakRef<qiv::GameObject>(gameObject()->parent());
    }
}

void Item_Game_WordButton::ShowSprite(std::size_t index) {
    qiv::Image* background = m_UImg_Background.get();
    if (!background || index >= m_Array_StateBackground.size()) return;
    background->SetSprite(m_Array_StateBackground[index]);
    background->SetNativeSize();
}

void Item_Game_WordButton::Init(char letter) {
    SetWord(letter);
    SetState(E_State::Normal);
    ShowSprite(static_cast<std::size_t>(m_E_State));  // also clears a highlight left from the last level
    SetRestScale(kBoardScale);
}

void Item_Game_WordButton::SetState(E_State state) {
    if (state == m_E_State) return;
    m_E_State = state;
    ShowSprite(static_cast<std::size_t>(state));
    if (qiv::Image* background = m_UImg_Background.get())
        background->SetRaycastTarget(state != E_State::NoCanTouch);
}

void Item_Game_WordButton::SetWord(char letter) {
    m_Char_Word = letter;
    if (qiv::Text* text = m_UTxMP_Word.get()) text->SetText(std::string(1, letter));
}

void Item_Game_WordButton::SetHighlight(bool on) {
    ShowSprite(on ? kSpriteHighlight : static_cast<std::size_t>(m_E_State));
}

void Item_Game_WordButton::SetEffectActive(E_EffectState effect, bool on) {
    const bool echo = effect == E_EffectState::Echo;
    qiv::WeakRef<qiv::GameObject>& instance =
        echo ? m_UGObj_EffectButtonFaguang : m_UGObj_EffectButtonFaguang1;
    if (!instance.get()) {
        if (!on) return;
        const qiv::GameObject* prefab =
            (echo ? m_Prefab_EffectButtonFaguang : m_Prefab_EffectButtonFaguang1).get();
        if (!prefab) return;
        qiv::GameObject* made = qiv::GameObject::Instantiate(prefab, gameObject());
        if (made) made->SetAsFirstSibling();  // a glow behind the tile, not over its letter
        instance = qiv::WeakRef<qiv::GameObject>(made);
    }
    if (qiv::GameObject* g = instance.get()) g->SetActive(on);
}

void Item_Game_WordButton::SetRestScale(float scale) {
    if (auto* button = gameObject()->GetComponent<Qiv_Button>()) button->m_Float_DefauleScale = scale;
}

void Item_Game_WordButton::BackToSlotParent(bool keepWorldPosition) {
    // A row layout tween still running would pull the button back towards its row place.
    qiv::KillTweens(gameObject());
    if (qiv::GameObject* slotParent = m_UTrans_ResidentParent.get())
        gameObject()->SetParent(slotParent, keepWorldPosition);
}

bool Item_Game_WordButton::ReductionByAnimation() {
    if (!m_Bool_IsResident) return false;
    SetRestScale(kBoardScale);
    BackToSlotParent(true);
    qiv::DoAnchorPos(gameObject(), m_Vec2_ResidentPoint, kMoveTime);
    qiv::DoScale(gameObject(), 1.0f, kMoveTime);
    SetState(E_State::Normal);
    SetEffectActive(E_EffectState::Echo, false);
    return true;
}

bool Item_Game_WordButton::Reduction() {
    if (!m_Bool_IsResident) return false;
    BackToSlotParent(false);
    transform().SetAnchoredPosition(m_Vec2_ResidentPoint);
    transform().SetLocalScale({0, 0, 0});
    qiv::DoScale(gameObject(), 1.0f, kMoveTime);
    SetState(E_State::Normal);
    SetEffectActive(E_EffectState::Echo, false);
    SetRestScale(kBoardScale);
    return true;
}

void Item_Game_WordButton::PlayOutLightEffect() {
    qiv::Image* light = m_UImg_Light.get();
    if (!light) return;
    light->gameObject()->SetActive(true);
    light->SetAlpha(0);
    qiv::DoFade(light, 1, 0.2f);
    qiv::WeakRef<qiv::Image> weak(light);
    Tool::IE_DelayTimeFunc(this, 0.7f, [weak] {
        if (qiv::Image* l = weak.get())
            qiv::DoFade(l, 0, 0.4f).OnComplete([weak] {
                if (qiv::Image* g = weak.get()) g->gameObject()->SetActive(false);
            });
    });
}

void Item_Game_WordButton::OnClick_Word() {
    Tool::Vibrate(1);
    auto& bus = Qiv_Manager_Event::GetInstance();
    using Id = Qiv_EventHelper::E_EventId;
    switch (m_E_State) {
        case E_State::Normal: {
            const qiv::Text* text = m_UTxMP_Word.get();
            bus.Fire(Id::Game_InputWord, {text ? text->text() : std::string(1, m_Char_Word), this});
            break;
        }
        case E_State::Selected:
            if (m_Bool_IsResident) bus.Fire(Id::Game_CancelInputWord, {this});
            break;
        case E_State::NoCanTouchByInputPanel:
            bus.Fire(Id::Game_ShowTopBanner, {this});
            break;
        default:
            break;
    }
}
