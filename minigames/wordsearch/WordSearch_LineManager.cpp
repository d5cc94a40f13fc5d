/*
 * Hands out the coloured bars that mark traced and found words, reusing idle ones before it
 * instantiates the prefab. GetLine shows a bar; afterwards InLine keeps it, ReleaseLine gives it
 * back, or BindPuzzleWord ties it to a cell. Init collects the bars in lines and lineDict, but not
 * one that was handed out and recorded in neither. The references are weak, so these lists do not
 * own the bars.
 */
#include "minigames/wordsearch/WordSearch_LineManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/template/Registry.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(WordSearch_LineManager)

void WordSearch_LineManager::Awake() {
    lineColors.clear();
    for (const char* html : {"#24b021", "#00aeff", "#315ccb", "#6409b9", "#d80033", "#d82323", "#e073ff", "#f07700",
                             "#ff73b5"})
        lineColors.push_back(Tool::ParseHtmlString(html));
}

void WordSearch_LineManager::ToPool(WordSearch_Line* bar) {
    if (!bar) return;
    bar->gameObject()->SetActive(false);
    // Init can meet the same bar in both lines and lineDict. A second pool entry would let
    // TakeIdle hand one bar to two callers.
    for (auto& b : linePool)
        if (b.get() == bar) return;
    linePool.emplace_back(bar);
}

void WordSearch_LineManager::Init() {
    for (auto& b : lines) ToPool(b.get());
    for (auto& [cell, b] : lineDict) ToPool(b.get());
    lines.clear();
    lineDict.clear();
    randColorPool.clear();
}

WordSearch_Line* WordSearch_LineManager::TakeIdle(qiv::GameObject* parent) {
    WordSearch_Line* bar = nullptr;
    // An entry whose reference gives null is dropped and the search goes on, so the prefab is used
    // only once the pool is exhausted.
    while (!linePool.empty() && !bar) {
        bar = linePool.front().get();
        linePool.erase(linePool.begin());
    }
    if (bar) {
        bar->gameObject()->SetParent(parent, false);
    } else if (const qiv::GameObject* prefab = linePrefab.get()) {
        qiv::GameObject* g = qiv::GameObject::Instantiate(prefab, parent);
        bar = g ? g->GetComponent<WordSearch_Line>() : nullptr;
    }
    if (!bar) {
        qiv::LogError("Word search: no bar template");
        return nullptr;
    }
    bar->gameObject()->SetActive(true);
    // With three kept bars the index is 3, and each further kept bar moves the next one up by one.
    bar->gameObject()->SetSiblingIndex(static_cast<int>(lines.size()));
    return bar;
}

WordSearch_Line* WordSearch_LineManager::GetLine(qiv::GameObject* parent, WordSearch_PuzzleWord* cell) {
    if (WordSearch_Line* bound = BoundLine(cell)) {
        bound->gameObject()->SetSiblingIndex(static_cast<int>(lines.size()));
        return bound;
    }
    WordSearch_Line* bar = TakeIdle(parent);
    if (bar) bar->SetColor(GetRandColor(), 1);
    return bar;
}

WordSearch_Line* WordSearch_LineManager::GetLine(qiv::GameObject* parent, qiv::Color color) {
    WordSearch_Line* bar = TakeIdle(parent);
    if (bar) bar->SetColor(color, 1);
    return bar;
}

qiv::Color WordSearch_LineManager::GetRandColor() {
    // The pool refills only when empty: nine draws use up the nine colours and the tenth starts
    // over. ReleaseLine can put a colour back earlier, while InLine leaves it out.
    if (randColorPool.empty()) randColorPool = lineColors;
    if (randColorPool.empty()) return {1, 1, 1, 1};
    const int i = qiv::Random::Range(0, static_cast<int>(randColorPool.size()));
    const qiv::Color c = randColorPool[static_cast<std::size_t>(i)];
    randColorPool.erase(randColorPool.begin() + i);
    return c;
}

WordSearch_Line* WordSearch_LineManager::BoundLine(const WordSearch_PuzzleWord* cell) const {
    if (!cell) return nullptr;
    for (auto& [c, b] : lineDict)
        if (c.get() == cell) return b.get();
    return nullptr;
}

void WordSearch_LineManager::BindPuzzleWord(WordSearch_Line* bar, WordSearch_PuzzleWord* cell) {
    if (!cell) return;
    for (auto it = lineDict.begin(); it != lineDict.end(); ++it)
        if (it->first.get() == cell) {
            // Rebinding a cell to the bar it already has must not hide that bar, so only a
            // different one is pooled.
            if (it->second.get() != bar) ToPool(it->second.get());
            lineDict.erase(it);
            break;
        }
    lineDict.emplace_back(qiv::WeakRef<WordSearch_PuzzleWord>(cell), qiv::WeakRef<WordSearch_Line>(bar));
}

void WordSearch_LineManager::UnbindPuzzleWord(WordSearch_Line*, WordSearch_PuzzleWord* cell) {
    std::erase_if(lineDict, [cell](const auto& e) { return e.first.get() == cell; });
}

void WordSearch_LineManager::ReleaseLine(WordSearch_Line* bar, WordSearch_PuzzleWord* cell) {
    if (!bar) return;
    // The bar of a bound cell stays visible and its colour is not put back into randColorPool; a
    // start and end at the same position reduce it to a dot.
    if (cell && BoundLine(cell)) {
        bar->SetPosition(cell->transform(), cell->transform().anchoredPosition());
        return;
    }
    randColorPool.push_back(bar->GetColor());
    ToPool(bar);
}

void WordSearch_LineManager::InLine(WordSearch_Line* bar) {
    if (!bar) return;
    bar->SetColor(bar->GetColor(), 0.5f);
    lines.emplace_back(bar);
}
