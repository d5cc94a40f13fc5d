#pragma once
// The selection bars of the word-search grid: idle bars in a pool, the bars kept for found answers, and the
// hint dots bound to their cells. Colours come from nine, handed out without repeat within a cycle.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "minigames/wordsearch/WordSearch_Line.h"
#include "minigames/wordsearch/WordSearch_PuzzleWord.h"

class WordSearch_LineManager : public qiv::Component {
    QIV_COMPONENT(WordSearch_LineManager)

  public:
    qiv::WeakRef<qiv::GameObject> linePrefab;

    std::vector<qiv::Color> lineColors;
    std::vector<qiv::Color> randColorPool;
    std::vector<qiv::WeakRef<WordSearch_Line>> linePool;
    std::vector<qiv::WeakRef<WordSearch_Line>> lines;
    // cell -> its hint bar
    std::vector<std::pair<qiv::WeakRef<WordSearch_PuzzleWord>, qiv::WeakRef<WordSearch_Line>>> lineDict;

    void Awake() override;
    // Every kept and bound bar back to the pool; the next bar opens a new colour cycle.
    void Init();
    // The cell's bound bar when it has one, else an idle or new bar under `parent` in the next colour.
    WordSearch_Line* GetLine(qiv::GameObject* parent, WordSearch_PuzzleWord* cell);
    // A bar under `parent` in the given colour, taken from no cycle.
    WordSearch_Line* GetLine(qiv::GameObject* parent, qiv::Color color);
    qiv::Color GetRandColor();
    void BindPuzzleWord(WordSearch_Line* bar, WordSearch_PuzzleWord* cell);
    void UnbindPuzzleWord(WordSearch_Line* bar, WordSearch_PuzzleWord* cell);
    // A bound cell's bar shrinks back to its dot; any other bar goes to the pool and hands its colour back.
    void ReleaseLine(WordSearch_Line* bar, WordSearch_PuzzleWord* cell);
    // Kept for a found answer, at alpha 0.5.
    void InLine(WordSearch_Line* bar);
    WordSearch_Line* BoundLine(const WordSearch_PuzzleWord* cell) const;

    QIV_FIELDS(WordSearch_LineManager, linePrefab)

  private:
    WordSearch_Line* TakeIdle(qiv::GameObject* parent);
    void ToPool(WordSearch_Line* bar);
};
