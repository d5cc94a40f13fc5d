#pragma once
// One answer chip of the word-search answer list: its text on its own object, sized to the text. A found
// answer's letters fly from the grid into it and it turns grey-blue.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"
#include "minigames/wordsearch/WordSearch_PuzzleWord.h"

class WordSearch_AnswerTxMP : public qiv::Component {
    QIV_COMPONENT(WordSearch_AnswerTxMP)

  public:
    static constexpr float kFlyTime = 0.6f;
    static constexpr const char* kFoundColor = "#99ADC4";

    qiv::WeakRef<qiv::Text> txMP;
    qiv::WeakRef<qiv::GameObject> flyPuzzleWord;

    // Drops letters left from an earlier fly-in, sets the text in black and fits the chip to it at once.
    void InitData(const std::string& answerStr);
    std::string GetText() const;
    float GetWidth() const;
    void SetTextColor(qiv::Color c);
    // The found answer's letters fly from their cells into the chip; then it turns grey-blue and bounces.
    void Complete(const std::vector<qiv::WeakRef<WordSearch_PuzzleWord>>& puzzleWords);

    QIV_FIELDS(WordSearch_AnswerTxMP, txMP, flyPuzzleWord)
};
