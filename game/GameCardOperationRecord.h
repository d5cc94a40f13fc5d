#pragma once
// One step of a play: a card that changed the typed word, a lucky letter, or a hidden word found. The level
// screen keeps them in order; the step panel shows them and the level-complete screen lists them.
#include <string>

#include "framework/Tool_Data.h"

struct GameCardOperationRecord {
    std::string m_Str_InputText;  // the typed word before; empty for a lucky letter or hidden word
    E_PropType m_E_ProType =
        E_PropType::End;             // the card (hard cards record Synonym or Antonym); End: hidden word
    std::string m_Str_GainText;      // the typed word after, the lucky letter, or the hidden word
    std::string m_Str_ShowGainText;  // the result as shown (letters of the puzzle word coloured)
    bool m_Bool_HiddenWord = false;
};
