/*
 * Builds the on-screen letter grid from a generated puzzle and answers lookups by column and row.
 * InitData hands the old cells to the pool, works out one pitch for both axes, then fills the grid
 * column by column from the pool or the prefab. That pitch also gives the bounds of the cell
 * centres, so the getters describe the latest InitData call.
 */
#include "minigames/wordsearch/WordSearch_GameContent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_Pool.h"

QIV_REGISTER_COMPONENT(WordSearch_GameContent)

void WordSearch_GameContent::InitData(const WordSearchLevelGeneration::Puzzle& grid) {
    Qiv_Manager_Pool& pool = Qiv_Manager_Pool::GetInstance();
    for (auto& column : puzzleWords)
        for (auto& cell : column)
            if (WordSearch_PuzzleWord* c = cell.get()) pool.Add(c->gameObject(), puzzleWord_Key, false);
    // Reset before the size check, so an empty grid leaves no cells and all bounds at 0.
    puzzleWords.clear();
    pitch_ = 0;
    const int len0 = grid.height;
    const int len1 = grid.width;
    if (len0 <= 0 || len1 <= 0) return;
    const qiv::Vec2 size = transform().rect().size();
    // The tighter axis sets the pitch, which keeps cells square: a 1040 by 1050 view with 5
    // columns and 10 rows gives min(200, 100) = 100.
    const float b = std::min((size.x - 40) / static_cast<float>(len0), (size.y - 50) / static_cast<float>(len1));
    pitch_ = b;
    const float scale = b / kCellSize;
    puzzleWords.assign(static_cast<std::size_t>(len0), {});
    for (int i = 0; i < len0; ++i) {
        auto& column = puzzleWords[static_cast<std::size_t>(i)];
        for (int j = 0; j < len1; ++j) {
            WordSearch_PuzzleWord* cell = nullptr;
            // Pooled objects without the cell component are passed over until one fits or the pool
            // runs out.
            while (!cell) {
                qiv::GameObject* g = pool.Pop(puzzleWord_Key);
                if (!g) break;
                cell = g->GetComponent<WordSearch_PuzzleWord>();
            }
            if (!cell) {
                const qiv::GameObject* prefab = puzzleWordPrefab.get();
                qiv::GameObject* g = prefab ? qiv::GameObject::Instantiate(prefab, gameObject()) : nullptr;
                cell = g ? g->GetComponent<WordSearch_PuzzleWord>() : nullptr;
            }
            if (!cell) {
                qiv::LogError("Word search: no letter cell template");
                // An empty entry holds the place, so later cells keep their row index.
                column.emplace_back();
                continue;
            }
            cell->InitData(grid.cell(i, j), i, j);
            // Centres the grid on the anchor: 5 columns at pitch 100 run from -200 to 200, and row
            // 0 gets the highest y.
            cell->transform().SetAnchoredPosition({b * static_cast<float>(i) - b * static_cast<float>(len0 - 1) / 2,
                                                   b * static_cast<float>(len1 - 1) / 2 - b * static_cast<float>(j)});
            cell->SetScale(scale);
            column.emplace_back(cell);
        }
    }
}

WordSearch_PuzzleWord* WordSearch_GameContent::GetPuzzleWord(int x, int y) const {
    if (x < 0 || y < 0 || x >= GetColumns() || y >= GetRows()) return nullptr;
    return puzzleWords[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}

float WordSearch_GameContent::GetMinW() const { return -GetMaxW(); }
float WordSearch_GameContent::GetMaxW() const {
    // Centres span one pitch fewer than there are columns, hence the minus 1.
    return GetColumns() > 0 ? pitch_ * static_cast<float>(GetColumns() - 1) / 2 : 0.0f;
}
float WordSearch_GameContent::GetMinH() const { return -GetMaxH(); }
float WordSearch_GameContent::GetMaxH() const {
    return GetRows() > 0 ? pitch_ * static_cast<float>(GetRows() - 1) / 2 : 0.0f;
}
