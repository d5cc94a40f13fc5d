#pragma once
// The combine panel: while the Combine card hovers over the typed word it shows the candidate letter pairs,
// one 250-wide slot each, highlights the slot under the finger and, during a hint, marks the hint's pair
// with an arrow. It never changes the typed word.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/motion/Routine.h"
#include "engine/template/Fields.h"
#include "engine/ui/CanvasGroup.h"

class Item_Game_WordButton;

class Component_Game_CombineWordsInfo : public qiv::Component {
    QIV_COMPONENT(Component_Game_CombineWordsInfo)

  public:
    static constexpr float kFadeTime = 0.1f;

    qiv::WeakRef<qiv::CanvasGroup> m_CanvasGroup_My;
    qiv::WeakRef<qiv::GameObject> m_URTrans_My;  // own rectangle when unset
    qiv::WeakRef<qiv::GameObject> m_UGObj_JianTou;
    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_WordButtonPanel;
    std::int32_t m_WordButtonPanelCount = 0;
    std::int32_t m_Int_SelectIndex = -1;
    bool m_Bool_IsOpen = false;

    void Awake() override;

    void Open(const std::string& word, const std::vector<int>& pairs, const std::string& hint);
    int GetSelectIndex(qiv::Vec2 screenPoint) const;
    void Select(int index);
    void Close();

    // The slot's letter buttons ("Item_Game_WordButtonA", "Item_Game_WordButtonB"), or null.
    Item_Game_WordButton* SlotButton(int slot, bool second) const;

    QIV_FIELDS(Component_Game_CombineWordsInfo, m_CanvasGroup_My, m_URTrans_My, m_UGObj_JianTou,
               m_List_WordButtonPanel)

  private:
    void SetSlotEffect(int slot, bool on);
    qiv::RoutineId arrowRoutine_ = 0;
};
