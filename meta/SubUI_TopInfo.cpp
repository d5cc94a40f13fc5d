/*
 * Shows the saved gem count in a label and plays coin flights into the icon of the add button.
 * Event handlers registered on the first enable drive both: GemChange rewrites the label from the
 * save record unless a flight is expected to do so, and FlyCoin starts that flight. With several
 * bars alive, each compares its m_E_UIType with the manager's top screen to decide whether an
 * event concerns it.
 */
#include "meta/SubUI_TopInfo.h"

#include <string>

#include "engine/motion/Routine.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Display.h"

QIV_REGISTER_COMPONENT(SubUI_TopInfo)

using E_EventId = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;

void SubUI_TopInfo::Awake() {
    if (qiv::GameObject* add = gameObject()->FindChild("UBtn_AddGem"))
        m_UTrans_CoinIcon = add->FindChild("UImg_GemIcon");
}

void SubUI_TopInfo::OnEnable() {
    // The bar can be enabled many times; the flag keeps the handlers from being registered again,
    // which would start two flights for one FlyCoin. The label is refreshed on each enable
    // regardless.
    if (!registered_) {
        registered_ = true;
        Qiv_Manager_Event& bus = Qiv_Manager_Event::GetInstance();
        bus.Register(E_EventId::GemChange, gameObject(), [this](const qiv::ValueList& a) { OnGemChange(a); });
        bus.Register(E_EventId::FlyCoin, gameObject(), [this](const qiv::ValueList& a) { OnFlyCoin(a); });
    }
    UpdateGemCountUI();
}

void SubUI_TopInfo::OnDisable() {
    // Coins still in flight go with the bar.
    qiv::GameObject* icon = m_UTrans_CoinIcon.get();
    qiv::GameObject* parent = icon ? icon->parent() : nullptr;
    if (!parent) return;
    // Coins are found by name among the icon's siblings. Walking from the last child down keeps
    // the remaining indexes valid even if a destroyed child leaves the list at once.
    for (std::size_t i = parent->childCount(); i-- > 0;) {
        qiv::GameObject* child = parent->GetChild(i);
        if (child && child->name() == kCoinName) qiv::GameObject::Destroy(child);
    }
}

void SubUI_TopInfo::UpdateGemCountUI() {
    if (qiv::Text* label = m_TxMP_GemCount.get())
        label->SetText(std::to_string(Qiv_LocalData::GetInstance().GetResCount(E_ResType::Gem)));
}

void SubUI_TopInfo::PlayAnimation_In() {
    if (qiv::Animator* a = m_Animator.get()) a->Play("TopInfo_In", 0);
}

void SubUI_TopInfo::PlayAnimation_Out() {
    if (qiv::Animator* a = m_Animator.get()) a->Play("TopInfo_Out", 0);
}

void SubUI_TopInfo::OnClick_Setting() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Setting, Qiv_Manager_UI::E_UIKinds::PopUi, {});
}

void SubUI_TopInfo::OnClick_Shop() {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("Btn");
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    // The choice goes by the screen on top, not by m_E_UIType: the main menu is told by event to
    // turn to its own shop page, while other screens open the stand-alone one.
    if (ui.m_E_TopInUIType == E_UIType::Main)
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::Main_ToStore);
    else
        ui.OpenUI(E_UIType::Shop, Qiv_Manager_UI::E_UIKinds::UI, {});
}

void SubUI_TopInfo::OnGemChange(const qiv::ValueList& args) {
    // Only a true first argument counts as a rise. A drop, or an event without arguments, skips
    // the screen checks and updates the label at once, since no flight will count it down.
    const bool rose = !args.empty() && args[0].AsBool();
    if (rose) {
        Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
        const E_UIType top = ui.m_E_TopInUIType;
        if (top == m_E_UIType) return;
        const Qiv_Component_UI* topUI = ui.GetComponentUI(top);
        if (topUI && topUI->m_E_PrevUiType == m_E_UIType) return;
    }
    UpdateGemCountUI();
}

void SubUI_TopInfo::OnFlyCoin(const qiv::ValueList& args) {
    if (m_E_UIType != Qiv_Manager_UI::GetInstance().m_E_TopInUIType) return;
    const int amount = args.empty() ? 0 : args[0].AsInt();
    qiv::GameObject* icon = m_UTrans_CoinIcon.get();
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    if (!icon || !fm) return;
    const qiv::Vec3 target = icon->transform().position();
    const qiv::Vec2 corner = qiv::Transform::ScreenToWorld({0, 0});
    // The flight starts at the world position of screen point (0, 0), but with the icon's z, so
    // start and target lie at the same depth.
    const qiv::Vec3 start{corner.x, corner.y, target.z};
    StartRoutine(Tool_Display::PlayFlyCoin(kFlyCoinCount, fm->m_Prefab_Coin.get(), start, target,
                                           &icon->transform(), m_TxMP_GemCount.get(), amount, kFlySpread,
                                           kFlyStep));
}
