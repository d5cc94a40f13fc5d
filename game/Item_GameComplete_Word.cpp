/*
 * Writes one character into the cell as a one-letter string.
 */
#include "game/Item_GameComplete_Word.h"

#include <string>

#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(Item_GameComplete_Word)

void Item_GameComplete_Word::Init(char letter) {
    if (qiv::Text* t = m_UTxMP_Word.get()) t->SetText(std::string(1, letter));
}
