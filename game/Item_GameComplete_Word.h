#pragma once
// One letter cell of the solved word on the level-complete screen.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class Item_GameComplete_Word : public qiv::Component {
    QIV_COMPONENT(Item_GameComplete_Word)

  public:
    qiv::WeakRef<qiv::Text> m_UTxMP_Word;

    void Init(char letter);

    QIV_FIELDS(Item_GameComplete_Word, m_UTxMP_Word)
};
