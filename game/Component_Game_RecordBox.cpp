/*
 * Shows each recorded move as a row in a scrolling list and folds that list open and shut. AddStep
 * takes a row from the pool or builds one, fills it, appends it to m_List_Step and then resizes
 * the content and moves the older rows, so the layout always uses the new row count. Clear hands
 * the rows back to the pool under the same key.
 */
#include "game/Component_Game_RecordBox.h"

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"
#include "game/GameRules.h"
#include "game/Item_Game_Step.h"

QIV_REGISTER_COMPONENT(Component_Game_RecordBox)

namespace {
void PlaySound(const char* name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}
}  // namespace

void Component_Game_RecordBox::Clear() {
    for (const auto& ref : m_List_Step)
        if (qiv::GameObject* row = ref.get())
            Qiv_Manager_Pool::GetInstance().Add(row, STR_POOL_GAME_STEP_KEY, false);
    m_List_Step.clear();
}

float Component_Game_RecordBox::GetStepPointY(int index) const {
    return GameRules::StepPointY(index, static_cast<int>(m_List_Step.size()));
}

void Component_Game_RecordBox::UpdateContentSize() {
    if (qiv::GameObject* content = m_URTrans_Content.get())
        content->transform().SetSizeDelta(GameRules::RecordContentSize(static_cast<int>(m_List_Step.size())));
}

void Component_Game_RecordBox::AddStep(const GameCardOperationRecord& record) {
    qiv::GameObject* content = m_URTrans_Content.get();
    // A pooled row is preferred; a new one is built only when the pool gives none and both the
    // template and the content object are set. Without a row the step is not shown.
    qiv::GameObject* row = Qiv_Manager_Pool::GetInstance().Pop(STR_POOL_GAME_STEP_KEY);
    if (!row && m_Prefab_Step.get() && content)
        row = qiv::GameObject::Instantiate(m_Prefab_Step.get(), content);
    if (!row) return;
    if (content && row->parent() != content) row->SetParent(content, false);
    row->SetAsFirstSibling();
    auto* step = row->GetComponent<Item_Game_Step>();
    if (step) step->Init(record);

    // The new row stays at scale zero for 0.2 seconds, the time the older rows take to slide away
    // from its place. The first row has nothing to wait for.
    if (!m_List_Step.empty()) {
        row->transform().SetLocalScale({0, 0, 0});
        Tool::IE_DelayTimeFunc(this, 0.2f, [ref = qiv::WeakRef<qiv::GameObject>(row)] {
            qiv::GameObject* r = ref.get();
            if (!r) return;
            r->transform().SetLocalScale({1, 1, 1});
            if (auto* s = r->GetComponent<Item_Game_Step>()) s->Show();
        });
    } else {
        row->transform().SetLocalScale({1, 1, 1});
        if (step) step->Show();
    }
    m_List_Step.emplace_back(row);
    UpdateContentSize();
    const int rows = static_cast<int>(m_List_Step.size());
    for (int i = 0; i + 1 < rows; ++i)
        if (qiv::GameObject* older = m_List_Step[static_cast<std::size_t>(i)].get())
            qiv::DoAnchorPosY(older, GetStepPointY(i), 0.2f);
    // Set directly rather than tweened, since the newest row always takes the same y.
    row->transform().SetAnchoredPosition({0, GetStepPointY(rows - 1)});
}

bool Component_Game_RecordBox::IsOpen() const {
    const qiv::ScrollRect* scroll = m_UScrRect_Record.get();
    return scroll && scroll->enabled();
}

void Component_Game_RecordBox::OnClick_Show() {
    if (qiv::Animator* animator = m_Animator_Game.get()) {
        animator->SetEnabled(true);
        animator->Play(kOpenClip);
    }
    if (qiv::GameObject* button = m_UGObj_ShowButton.get()) button->SetActive(false);
    // This enabled flag is also the open state that IsOpen reads, so without a scroll view the box
    // counts as closed.
    if (qiv::ScrollRect* scroll = m_UScrRect_Record.get()) scroll->SetEnabled(true);
    PlaySound(kSound);
}

void Component_Game_RecordBox::OnClick_Hide() {
    if (qiv::Animator* animator = m_Animator_Game.get()) {
        animator->SetEnabled(true);
        animator->Play(kCloseClip);
    }
    if (qiv::GameObject* button = m_UGObj_ShowButton.get()) button->SetActive(true);
    if (qiv::ScrollRect* scroll = m_UScrRect_Record.get()) scroll->SetEnabled(false);
    // Undoes any scrolling, so the next opening starts from the newest rows.
    if (qiv::GameObject* content = m_URTrans_Content.get()) qiv::DoAnchorPosY(content, 0, 0.1f);
    PlaySound(kSound);
}
