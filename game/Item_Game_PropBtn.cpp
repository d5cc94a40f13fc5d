/*
 * Drives one card through two separate states: m_E_State says whether it can be used, m_E_SubState
 * whether it is selected. The gesture handlers change neither; they fire bus events, and Select,
 * CancelSelect, CancelSelectByMove and Undo do the work when called. Awake records the resting
 * scale those returns rely on, and Init gives the card its type and resting look.
 * PlayHideAnimation only arms the dissolve, which Update then advances each frame;
 * PlayShowAnimation slides the card back in.
 */
#include "game/Item_Game_PropBtn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Qiv_UIHelper.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"

QIV_REGISTER_COMPONENT(Item_Game_PropBtn)

namespace {
using Id = Qiv_EventHelper::E_EventId;

// The null test lets callers pass the result of a weak reference's get() directly.
void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// Takes components and switches the whole object that holds them; a GameObject pointer picks the
// plain overload above.
template <class C>
void SetShown(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void Item_Game_PropBtn::Awake() {
    if (!m_URTrans_My.get()) m_URTrans_My = qiv::WeakRef<qiv::GameObject>(gameObject());
    // Read before any selection, because Select enlarges the card and a later reading could record
    // 1.4 as the resting size.
    restScale_ = transform().localScale();
}

std::string Item_Game_PropBtn::TipDescription(E_PropType type) {
    switch (type) {
        case E_PropType::LuckyLetter:
            return "Get your lucky letter directly!";
        case E_PropType::Synonym:
            return "Find a similar word";
        case E_PropType::Antonym:
            return "Find an opposite word";
        case E_PropType::Homonym:
            return "Find a homonym word";
        case E_PropType::Mirror:
            return "Flip one letter up or down";
        case E_PropType::Rotate:
            return "Rotate one letter into another";
        case E_PropType::Separate:
            return "Separate one letter into two";
        case E_PropType::Combine:
            return "Combine two letters into one";
        case E_PropType::Love:
            return "Get a word of the favorite thing";
        case E_PropType::Hate:
            return "Get a word of the hated thing";
        case E_PropType::StrongSynonym:
            return "Find the similar word of a word with more than 3 letters";
        case E_PropType::StrongAntonym:
            return "Find the opposite word of a word with more than 3 letters";
        case E_PropType::Need:
            return "Get a word of the necessary thing";
        default:
            return "";
    }
}

void Item_Game_PropBtn::Init(E_PropType type) {
    // A card used just before a new set-up comes back whole (its return wait ended with the old level).
    dissolving_ = false;
    // Clearing the flag stops Update from finishing a dissolve, so its material is taken off here,
    // and the face that a finished dissolve hides is shown again.
    if (qiv::Image* icon = m_UImg_Icon.get()) icon->SetMaterial(nullptr);
    SetShown(m_UImg_PropBtn.get(), true);
    SetShown(m_UImg_BackBackground.get(), false);
    // Off by default, so a card that was a lucky letter before does not keep its badge; the branch
    // below turns it on again.
    SetShown(m_UGObj_RedPoint.get(), false);
    m_E_SubState = E_SubState::NoSelect;
    m_E_PropType = type;
    transform().SetAnchoredPosition(m_Vec2_DefalutPoint);
    transform().SetLocalRotationZ(m_Vec3_DefalutRotation.z);
    HideTipNow();
    if (qiv::Text* name = m_UTxMP_TipName.get()) name->SetText(Tool_Data::GetPropName(type));
    SetShown(m_URTrans_ChangeLuckyLetter.get(), false);

    const std::string description = TipDescription(type);
    // An empty description means the type has no tip text; the icon, tip text and badge are then
    // not filled in, though the name and states are still set.
    if (!description.empty()) {
        std::string icon = Tool_Load::LoadPropIcon(type);
        if (type == E_PropType::LuckyLetter) {
            Qiv_LocalData& data = Qiv_LocalData::GetInstance();
            // The lucky card shows the saved letter's icon in place of the general one for its
            // type.
            icon = Tool_Load::LoadLuckyLetterPropIcon(data.m_Char_LuckyLetter);
            const int cards = data.GetResCount(E_ResType::LuckyCard);
            if (cards > 0) {
                SetShown(m_UGObj_RedPoint.get(), true);
                if (qiv::Text* count = m_UTxMP_PropCount.get()) count->SetText(std::to_string(cards));
            }
            SetShown(m_URTrans_ChangeLuckyLetter.get(), true);
        }
        if (type == E_PropType::Separate)
            if (qiv::Text* name = m_UTxMP_TipName.get()) name->SetText("Separate");
        if (qiv::Image* image = m_UImg_Icon.get()) image->SetSprite(icon);
        if (qiv::Text* des = m_UTxMP_TipDes.get()) des->SetText(description);
    }
    // Runs after the sprite is set, since the native size comes from the sprite.
    if (qiv::Image* image = m_UImg_Icon.get()) image->SetNativeSize();
    // Nomal does not touch the badge, so the choice made above stays.
    SetState(E_State::Nomal);
    StopBreathAnimation();
}

// Only Nomal lets the face take raycasts. NoClick keeps the icon but grays it, while Back hides
// the icon and badge, shows the card's back and closes the tip without a clip. Leaving Back does
// not show the badge again; Init does that.
void Item_Game_PropBtn::SetState(E_State state) {
    m_E_State = state;
    qiv::Image* face = m_UImg_PropBtn.get();
    qiv::Image* icon = m_UImg_Icon.get();
    if (face) face->SetRaycastTarget(state == E_State::Nomal);
    if (state == E_State::Back) {
        SetShown(icon, false);
        SetShown(m_UImg_BackBackground.get(), true);
        SetShown(m_UGObj_RedPoint.get(), false);
        HideTipNow();
        return;
    }
    SetShown(m_UImg_BackBackground.get(), false);
    SetShown(icon, true);
    if (icon) icon->SetMaterial(state == E_State::NoClick ? m_UMat_Gray : nullptr);
}

void Item_Game_PropBtn::AttachEffect(qiv::GameObject* effect) {
    qiv::GameObject* current = m_UGObj_LiuGuangEffect.get();
    // The remembered effect counts only while it is active and still a child of this card, as it
    // may have been moved elsewhere or switched off.
    if (current && current->parent() == gameObject() && current->activeSelf()) return;
    if (!effect) return;
    m_UGObj_LiuGuangEffect = qiv::WeakRef<qiv::GameObject>(effect);
    // Parented first, because the position, rotation and scale below are relative to the new
    // parent.
    effect->SetParent(gameObject(), false);
    effect->transform().SetLocalPosition({0, 0, 0});
    effect->transform().SetLocalRotationZ(0);
    effect->transform().SetLocalScale({kEffectScale, kEffectScale, kEffectScale});
    effect->SetActive(true);
}

// Moves, enlarges and straightens the card together over 0.2 seconds. The tip waits for the
// rotation to end, and ShowPropTip checks the sub-state again then, so a card deselected meanwhile
// does not open it.
void Item_Game_PropBtn::Select(qiv::GameObject* effect) {
    AttachEffect(effect);
    m_E_SubState = E_SubState::Select;
    // Later siblings are drawn on top, so the enlarged card is not covered by its neighbours.
    gameObject()->SetAsLastSibling();
    qiv::DoAnchorPos(gameObject(), m_Vec2_SelectPoint, kMoveTime).SetEase(qiv::Ease::Linear);
    qiv::DoScale(gameObject(), kSelectScale, kMoveTime).SetEase(qiv::Ease::Linear);
    Own(qiv::DoLocalRotateZ(gameObject(), 0, kMoveTime).SetEase(qiv::Ease::Linear)).OnComplete([this] {
        ShowPropTip();
        qiv::GameObject* tip = m_UGObj_PropTip.get();
        qiv::GameObject* panel = gameObject()->parent();
        if (tip && panel) {
            // The height is worked out in the panel's space and then turned into world space: a
            // select point at y 50 puts the tip at panel height 210. Only y is used; the tip keeps
            // its own x and z.
            const qiv::Vec2 above = panel->transform().TransformPoint({0, m_Vec2_SelectPoint.y + kTipLift});
            const qiv::Vec3 at = tip->transform().position();
            tip->transform().SetPosition({at.x, above.y, at.z});
            // Undoes the card's enlargement, since 1.4 times 0.71428573 is about 1. It comes
            // before KeepOnScreen, which measures the tip's rectangle.
            tip->transform().SetLocalScale({kTipScale, kTipScale, kTipScale});
            KeepOnScreen(tip);
        }
    });
    Qiv_Manager_Event::GetInstance().Fire(Id::Guide_SelectPropBtn);
}

// A tip over a card at the bar's end is moved sideways so it is not cut by the screen's edge.
void Item_Game_PropBtn::KeepOnScreen(qiv::GameObject* tip) {
    // Climbs to the topmost object, whose rectangle stands for the screen.
    const qiv::GameObject* top = gameObject();
    while (top->parent()) top = top->parent();
    const qiv::Rect screen = top->transform().worldRect();
    const qiv::Rect r = tip->transform().worldRect();
    // Nothing is moved when a rectangle has no width or the tip cannot fit between the margins; on
    // a screen 1080 wide the limit is 1056.
    if (screen.width <= 0 || r.width <= 0 || r.width > screen.width - 2 * kTipMargin) return;
    float dx = 0;
    // With a screen from 0 to 1080, a left edge at -20 gives a shift of 32, and a right edge at
    // 1100 gives -32. Either way the tip ends 12 units inside.
    if (r.xMin() < screen.xMin() + kTipMargin) dx = screen.xMin() + kTipMargin - r.xMin();
    else if (r.xMax() > screen.xMax() - kTipMargin) dx = screen.xMax() - kTipMargin - r.xMax();
    if (dx == 0) return;
    const qiv::Vec3 p = tip->transform().position();
    tip->transform().SetPosition({p.x + dx, p.y, p.z});
}

// Tweens the card back to its place, scale and tilt. The sub-state changes before HidePropTip is
// called, because that method refuses to act while the card is still selected.
void Item_Game_PropBtn::CancelSelect() {
    if (qiv::GameObject* effect = m_UGObj_LiuGuangEffect.get()) effect->SetActive(false);
    m_E_SubState = E_SubState::NoSelect;
    qiv::DoAnchorPos(gameObject(), m_Vec2_DefalutPoint, kMoveTime).SetEase(qiv::Ease::Linear);
    qiv::DoScale(gameObject(), restScale_, kMoveTime).SetEase(qiv::Ease::Linear);
    qiv::DoLocalRotateZ(gameObject(), m_Vec3_DefalutRotation.z, kMoveTime).SetEase(qiv::Ease::Linear);
    HidePropTip();
    Qiv_Manager_Event::GetInstance().Fire(Id::Guide_CancelPropBtn);
}

// Does the same return at once and without firing the cancel event.
void Item_Game_PropBtn::Undo() {
    if (qiv::GameObject* effect = m_UGObj_LiuGuangEffect.get()) effect->SetActive(false);
    m_E_SubState = E_SubState::NoSelect;
    // Tweens still running would overwrite the values set below, so they are killed first.
    qiv::KillTweens(gameObject());
    transform().SetAnchoredPosition(m_Vec2_DefalutPoint);
    transform().SetLocalScale(restScale_);
    transform().SetLocalRotationZ(m_Vec3_DefalutRotation.z);
    HideTipNow();
}

// Marks the card unselected and closes its tip, yet keeps it enlarged, upright and lit by the
// effect. No position tween is started, which leaves the place to the caller.
void Item_Game_PropBtn::CancelSelectByMove(qiv::GameObject* effect) {
    AttachEffect(effect);
    m_E_SubState = E_SubState::NoSelect;
    qiv::DoScale(gameObject(), kSelectScale, kMoveTime).SetEase(qiv::Ease::Linear);
    qiv::DoLocalRotateZ(gameObject(), 0, kMoveTime).SetEase(qiv::Ease::Linear);
    HidePropTip();
}

void Item_Game_PropBtn::HideTipNow() {
    SetShown(m_UGObj_PropTip.get(), false);
}

void Item_Game_PropBtn::ShowPropTip() {
    qiv::GameObject* tip = m_UGObj_PropTip.get();
    // An open tip is left alone, so its entrance does not restart.
    if (m_E_SubState != E_SubState::Select || !tip || tip->activeSelf()) return;
    tip->SetActive(true);
    // The new-card mark appears on the first opening only; the flag is cleared straight after it
    // is used.
    SetShown(m_UGObj_NewCard.get(), m_Bool_IsFirst);
    m_Bool_IsFirst = false;
    if (qiv::Animator* animator = m_Animator_PropTip.get()) {
        animator->SetEnabled(true);
        animator->Play(kTipIn);
    }
}

void Item_Game_PropBtn::HidePropTip() {
    qiv::GameObject* tip = m_UGObj_PropTip.get();
    if (m_E_SubState != E_SubState::NoSelect || !tip || !tip->activeSelf()) return;
    qiv::Animator* animator = m_Animator_PropTip.get();
    if (!animator) {
        tip->SetActive(false);
        return;
    }
    // A closing clip already under way is left to finish, so it neither restarts nor gets a second
    // callback.
    if (animator->enabled() && animator->GetCurrentStateInfo().IsName(kTipOut)) return;
    // The tip is held weakly because it may be destroyed before the clip ends.
    Tool::PlayAnimarion(this, animator, kTipOut, [ref = qiv::WeakRef<qiv::GameObject>(tip), this] {
        if (qiv::GameObject* t = ref.get()) t->SetActive(false);
        // Selected again while the tip was closing: it opens again rather than staying away.
        if (m_E_SubState == E_SubState::Select) ShowPropTip();
    });
}

float Item_Game_PropBtn::PlayHideAnimation() {
    if (qiv::Image* icon = m_UImg_Icon.get()) {
        // A clone is used so that the dissolve amount is not written into the material other cards
        // may share.
        auto material =
            m_Meterial_Dissolve ? m_Meterial_Dissolve->Clone() : qiv::Material::Create("Dissolve");
        material->SetFloat("_DissolveAmount", 0);
        icon->SetMaterial(material);
    }
    m_Float_DissolveAmount = 0;
    dissolving_ = true;
    // The burst is created on first use and kept as a child for later ones.
    if (!m_UGObj_EffectCardShow.get() && m_Prefab_EffectCardShow.get())
        m_UGObj_EffectCardShow = qiv::WeakRef<qiv::GameObject>(
            qiv::GameObject::Instantiate(m_Prefab_EffectCardShow.get(), gameObject()));
    if (qiv::GameObject* burst = m_UGObj_EffectCardShow.get()) {
        burst->SetActive(true);
        Tool::IE_DelayTimeFunc(this, kBurstTime, [ref = qiv::WeakRef<qiv::GameObject>(burst)] {
            if (qiv::GameObject* b = ref.get()) b->SetActive(false);
        });
    }
    // The returned 0.45 seconds is shorter than the 0.55-second dissolve, so a caller that waits
    // for it goes on while the last part still plays.
    return kHideTime;
}

void Item_Game_PropBtn::Update() {
    if (!dissolving_) return;
    qiv::Image* icon = m_UImg_Icon.get();
    // m_Float_DissolveAmount counts elapsed seconds, not a fraction. At 0.275 seconds t is 0.5 and
    // the shader value is 0.6; the min keeps a long frame from going past 1.5.
    if (m_Float_DissolveAmount < kDissolveTime) {
        m_Float_DissolveAmount += qiv::Time::deltaTime();
        const float t = std::min(1.0f, m_Float_DissolveAmount / kDissolveTime);
        if (icon && icon->material())
            icon->material()->SetFloat("_DissolveAmount", qiv::Lerp(-0.3f, 1.5f, t));
        if (icon) icon->SetDirty();
        return;
    }
    // Reached on the update after the time has run out: the icon drops the clone and the face
    // stays hidden until Init or PlayShowAnimation shows it.
    if (icon) icon->SetMaterial(nullptr);
    SetShown(m_UImg_PropBtn.get(), false);
    dissolving_ = false;
}

void Item_Game_PropBtn::PlayShowAnimation() {
    SetShown(m_UImg_PropBtn.get(), true);
    // Killed before placing the card, so that an older move cannot pull it away from the start
    // point.
    qiv::KillTweens(gameObject());
    transform().SetAnchoredPosition(m_Vec2_InStartPoint);
    transform().SetLocalScale(restScale_);
    transform().SetLocalRotationZ(m_Vec3_DefalutRotation.z);
    qiv::DoAnchorPos(gameObject(), m_Vec2_DefalutPoint, kShowTime);
}

void Item_Game_PropBtn::PlayBreathAnimation() {
    qiv::Animator* breath = breathAnimator.get();
    if (!breath) return;
    breath->SetEnabled(true);
}

void Item_Game_PropBtn::StopBreathAnimation() {
    qiv::Animator* breath = breathAnimator.get();
    if (!breath) return;
    breath->SetEnabled(false);
    // The animator can stop at any point of its cycle, so the scale is put back to 1 by hand.
    breath->gameObject()->transform().SetLocalScale({1, 1, 1});
}

bool Item_Game_PropBtn::IsContainsChangeLuckyLetter(qiv::Vec2 screenPoint) const {
    const qiv::GameObject* area = m_URTrans_ChangeLuckyLetter.get();
    // The area counts only while it and its parents are active; Init shows it for the lucky letter
    // alone.
    return area && area->activeInHierarchy() && area->transform().ContainsScreenPoint(screenPoint);
}

void Item_Game_PropBtn::OnClickChangeLuckyLetter() {
    // The lucky-letter chooser, entered from the level screen (its entry Game).
    constexpr int kEntryGame = 2;
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::LuckyLetter, Qiv_Manager_UI::E_UIKinds::UI,
                                         {kEntryGame});
}

void Item_Game_PropBtn::OnClick() {
    if (m_E_State != E_State::Nomal) return;
    StopBreathAnimation();
    Tool::Vibrate(1);
    auto& bus = Qiv_Manager_Event::GetInstance();
    // The sub-state decides the event but is not changed here. Selecting sends the card itself and
    // plays the sound; cancelling sends only the type.
    if (m_E_SubState == E_SubState::NoSelect) {
        bus.Fire(Id::Game_SelectProp, {this});
        if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(kUseSound);
    } else {
        bus.Fire(Id::Game_CanelSelectProp, {m_E_PropType});
    }
}

void Item_Game_PropBtn::OnClick_OpenPropTip() {
    // Unlike a tap, this gesture never cancels: on a selected card it does nothing.
    if (m_E_State != E_State::Nomal || m_E_SubState != E_SubState::NoSelect) return;
    Qiv_Manager_Event::GetInstance().Fire(Id::Game_SelectProp, {this});
}

void Item_Game_PropBtn::OnClick_Move(qiv::Vec2 screenPoint) {
    // The card goes along with the point, so the listener knows which one is being dragged.
    Qiv_Manager_Event::GetInstance().Fire(Id::Game_MoveSelectProp, {this, screenPoint});
}
