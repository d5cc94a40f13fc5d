/*
 * Shows one answer as a chip and, once the answer is found, flies copies of its grid letters into
 * the chip before recolouring and bouncing it. InitData clears and lays out the chip and comes
 * before Complete, because the landing spots are measured from the chip's width. Complete only
 * starts the tweens and a delayed step, so the effect runs on after it returns.
 */
#include "minigames/wordsearch/WordSearch_AnswerTxMP.h"

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/TweenUI.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(WordSearch_AnswerTxMP)

namespace {
constexpr float kColorTime = 0.3f;
constexpr float kBounce = 1.2f;
constexpr float kBounceTime = 0.2f;
}  // namespace

void WordSearch_AnswerTxMP::InitData(const std::string& answerStr) {
    StopAllRoutines();
    qiv::KillTweens(gameObject());
    std::vector<qiv::GameObject*> children;
    // The children are listed first, so destroying them cannot disturb the walk by index.
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) children.push_back(gameObject()->GetChild(i));
    for (qiv::GameObject* c : children) {
        qiv::GameObject::Destroy(c);
    }
    if (qiv::Text* t = txMP.get()) {
        qiv::KillTweens(t);
        t->SetText(answerStr);
        t->SetColor({0, 0, 0, 1});
    }
    // Laying out at once lets GetWidth answer for the new text as soon as this returns.
    qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(transform());
}

std::string WordSearch_AnswerTxMP::GetText() const {
    const qiv::Text* t = txMP.get();
    return t ? t->text() : std::string();
}

float WordSearch_AnswerTxMP::GetWidth() const { return transform().rect().width; }

void WordSearch_AnswerTxMP::SetTextColor(qiv::Color c) {
    if (qiv::Text* t = txMP.get()) t->SetColor(c);
}

void WordSearch_AnswerTxMP::Complete(const std::vector<qiv::WeakRef<WordSearch_PuzzleWord>>& puzzleWords) {
    const qiv::GameObject* prefab = flyPuzzleWord.get();
    const qiv::Text* own = txMP.get();
    const WordSearch_PuzzleWord* first = puzzleWords.empty() ? nullptr : puzzleWords.front().get();
    // The first cell's font size is the divisor below, so zero must not pass. Leaving here also
    // skips the colour change and the bounce.
    if (!prefab || !own || !first || first->GetFontSize() <= 0) return;
    const float ratio = own->fontSize() / first->GetFontSize();
    const float chipScale = transform().localScale().x;
    float cursor = -GetWidth() / 2;
    float previousWidth = 0;
    std::vector<qiv::WeakRef<qiv::GameObject>> letters;
    for (std::size_t i = 0; i < puzzleWords.size(); ++i) {
        const WordSearch_PuzzleWord* cell = puzzleWords[i].get();
        if (!cell) continue;
        qiv::GameObject* letter = qiv::GameObject::Instantiate(prefab, gameObject());
        if (!letter) continue;
        letter->transform().SetPosition(cell->transform().position());
        // The letter is a child of the chip, so the chip's scale is divided out: cell 0.5 and chip
        // 2 give 0.25.
        const float s = chipScale != 0 ? cell->transform().localScale().x / chipScale : 1.0f;
        letter->transform().SetLocalScale({s, s, 1});
        if (auto* t = letter->GetComponent<qiv::Text>()) t->SetText(cell->GetText());
        qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(letter->transform());
        qiv::DoScale(letter, ratio, kFlyTime);
        const float width = letter->transform().rect().width;
        // The cursor is the letter's left edge in the finished row. With ratio 0.5, chip width 90
        // and letters 100 and 80 wide, the centres land at -20 and 25.
        if (i > 0) cursor += ratio * previousWidth;
        previousWidth = width;
        qiv::DoLocalMove(letter, qiv::Vec3{cursor + ratio * width / 2, 0, 0}, kFlyTime);
        letters.emplace_back(letter);
    }
    Delay(kFlyTime, [this, letters] {
        for (auto& l : letters)
            if (qiv::GameObject* g = l.get()) qiv::GameObject::Destroy(g);
        if (qiv::Text* t = txMP.get())
            qiv::DoColor(t, Tool::ParseHtmlString(kFoundColor), kColorTime).SetEase(qiv::Ease::Linear);
        // Read before the bounce starts, so the second tween can return to it: 1 grows to 1.2,
        // then shrinks to 1.
        const float x = transform().localScale().x;
        qiv::WeakRef<qiv::GameObject> self(gameObject());
        qiv::DoScale(gameObject(), qiv::Vec3{x * kBounce, x * kBounce, 1}, kBounceTime).OnComplete([self, x] {
            if (qiv::GameObject* g = self.get()) qiv::DoScale(g, qiv::Vec3{x, x, 1}, kBounceTime);
        });
    });
}
