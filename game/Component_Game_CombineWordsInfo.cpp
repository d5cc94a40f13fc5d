/*
 * Fills a row of slots with candidate letter pairs and tracks which slot is selected. Open must
 * come first: it sets the slot count that GetSelectIndex passes to the game rules. The caller
 * turns a screen point into an index with GetSelectIndex and hands it to Select, which moves the
 * highlight. Close undoes the selection and the arrow and allows the next Open.
 */
#include "game/Component_Game_CombineWordsInfo.h"

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TweenUI.h"
#include "framework/Tool.h"
#include "game/GameRules.h"
#include "game/Item_Game_WordButton.h"

QIV_REGISTER_COMPONENT(Component_Game_CombineWordsInfo)

void Component_Game_CombineWordsInfo::Awake() {
    if (!m_URTrans_My.get()) m_URTrans_My = qiv::WeakRef<qiv::GameObject>(gameObject());
    for (int i = 0; i < static_cast<int>(m_List_WordButtonPanel.size()); ++i)
        for (bool second : {false, true})
            if (Item_Game_WordButton* b = SlotButton(i, second)) b->SetHighlight(true);
}

// Gives null for a slot outside the list, a missing panel or a missing child, so callers can pass
// an index unchecked.
Item_Game_WordButton* Component_Game_CombineWordsInfo::SlotButton(int slot, bool second) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_List_WordButtonPanel.size()) return nullptr;
    qiv::GameObject* panel = m_List_WordButtonPanel[static_cast<std::size_t>(slot)].get();
    qiv::GameObject* child =
        panel ? panel->FindChild(second ? "Item_Game_WordButtonB" : "Item_Game_WordButtonA") : nullptr;
    return child ? child->GetComponent<Item_Game_WordButton>() : nullptr;
}

void Component_Game_CombineWordsInfo::Open(const std::string& word, const std::vector<int>& pairs,
                                           const std::string& hint) {
    // A second Open while the panel is showing is ignored; new pairs need a Close first.
    if (m_Bool_IsOpen) return;
    m_Bool_IsOpen = true;
    m_WordButtonPanelCount = 0;
    if (qiv::CanvasGroup* group = m_CanvasGroup_My.get()) {
        // Stops a fade still running from the last Close, which would otherwise pull against this
        // one.
        qiv::PauseTweens(group);
        qiv::DoFade(group, 1, kFadeTime);
    }
    // An index outside the word shows as a space.
    auto letter = [&word](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < word.size()
                   ? word[static_cast<std::size_t>(index)]
                   : ' ';
    };
    // Pairs lie flat as two word indexes each, and a leftover single index is dropped: five
    // entries make two pairs.
    const int pairCount = static_cast<int>(pairs.size() / 2);
    int hinted = -1;
    for (int i = 0; i < static_cast<int>(m_List_WordButtonPanel.size()); ++i) {
        qiv::GameObject* panel = m_List_WordButtonPanel[static_cast<std::size_t>(i)].get();
        if (!panel) continue;
        if (i >= pairCount) {
            panel->SetActive(false);
            continue;
        }
        ++m_WordButtonPanelCount;
        panel->SetActive(true);
        const char first = letter(pairs[static_cast<std::size_t>(2 * i)]);
        const char second = letter(pairs[static_cast<std::size_t>(2 * i + 1)]);
        // The buttons show the pair swapped. For the word "CAT" and the indexes 0 and 1, button A
        // gets 'A' and button B gets 'C'.
        if (Item_Game_WordButton* a = SlotButton(i, false)) a->SetWord(second);
        if (Item_Game_WordButton* b = SlotButton(i, true)) b->SetWord(first);
        // The hint matches in either order. If several slots match, the last one gets the arrow.
        if (hint.size() >= 2 &&
            ((first == hint[0] && second == hint[1]) || (first == hint[1] && second == hint[0])))
            hinted = i;
    }
    if (hinted < 0) return;
    // The arrow is placed from a routine, not here, so the panel's position is read when the
    // routine runs. The id is kept so that Close can cancel it.
    arrowRoutine_ = Tool::IE_DelayTimeFunc(this, 0, [this, hinted] {
        arrowRoutine_ = 0;
        qiv::GameObject* arrow = m_UGObj_JianTou.get();
        qiv::GameObject* panel = m_List_WordButtonPanel[static_cast<std::size_t>(hinted)].get();
        if (!arrow || !panel) return;
        arrow->SetActive(true);
        arrow->SetParent(gameObject()->parent(), true);
        arrow->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        arrow->transform().SetPosition(panel->transform().position() + qiv::Vec3{0, 10, 0});
    });
}

int Component_Game_CombineWordsInfo::GetSelectIndex(qiv::Vec2 screenPoint) const {
    // Without a rectangle the screen point itself is used.
    qiv::Vec2 local = screenPoint;
    if (qiv::GameObject* rect = m_URTrans_My.get()) rect->transform().ScreenPointToLocal(screenPoint, local);
    return GameRules::CombineSlotIndex(local.x, qiv::Screen::width(), m_WordButtonPanelCount);
}

void Component_Game_CombineWordsInfo::SetSlotEffect(int slot, bool on) {
    for (bool second : {false, true})
        if (Item_Game_WordButton* b = SlotButton(slot, second))
            b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, on);
}

void Component_Game_CombineWordsInfo::Select(int index) {
    if (index == m_Int_SelectIndex) return;
    // At most one slot carries the highlight: the old one is switched off before the new one is
    // lit, and -1 means none.
    if (m_Int_SelectIndex != -1) SetSlotEffect(m_Int_SelectIndex, false);
    m_Int_SelectIndex = index;
    if (index != -1) SetSlotEffect(index, true);
}

void Component_Game_CombineWordsInfo::Close() {
    if (!m_Bool_IsOpen) return;
    // A pending arrow would otherwise appear after the panel had closed.
    if (arrowRoutine_) Tool::StopRoutine(arrowRoutine_);
    arrowRoutine_ = 0;
    if (qiv::GameObject* arrow = m_UGObj_JianTou.get()) arrow->SetActive(false);
    Select(-1);
    m_Bool_IsOpen = false;
    if (qiv::CanvasGroup* group = m_CanvasGroup_My.get()) {
        qiv::PauseTweens(group);
        qiv::DoFade(group, 0, kFadeTime);
    }
}
