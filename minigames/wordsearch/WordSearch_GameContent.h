#pragma once
// The word-search grid view: one pooled letter cell per grid cell, fitted into the view's rectangle and
// centred on its anchor. The generator's grid [y, x] is laid out with its first index along the screen's x
// axis: puzzleWords[i][j] is screen column i, screen row j (0 = top).
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "minigames/wordsearch/WordSearchLevelGeneration.h"
#include "minigames/wordsearch/WordSearch_PuzzleWord.h"

class WordSearch_GameContent : public qiv::Component {
    QIV_COMPONENT(WordSearch_GameContent)

  public:
    static constexpr const char* puzzleWord_Key = "WordSearch_PuzzleWord";
    static constexpr float kCellSize = 240;

    qiv::WeakRef<qiv::GameObject> puzzleWordPrefab;
    std::vector<std::vector<qiv::WeakRef<WordSearch_PuzzleWord>>> puzzleWords;

    void InitData(const WordSearchLevelGeneration::Puzzle& grid);
    // The cell at screen column x and row y, or null outside the grid.
    WordSearch_PuzzleWord* GetPuzzleWord(int x, int y) const;
    int GetColumns() const { return static_cast<int>(puzzleWords.size()); }
    int GetRows() const { return puzzleWords.empty() ? 0 : static_cast<int>(puzzleWords.front().size()); }
    float GetPitch() const { return pitch_; }
    // The bounds of the cell centres in the view's local coordinates.
    float GetMinW() const;
    float GetMaxW() const;
    float GetMinH() const;
    float GetMaxH() const;

    QIV_FIELDS(WordSearch_GameContent, puzzleWordPrefab)

  private:
    float pitch_ = 0;
};
