/*
 * Spells a word as a centred row of letter sprites. The first pass collects widths and right
 * edges; only then is the total known, so positions and scale follow afterwards.
 */
#include "meta/LevelBag_TargetWordContent.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(LevelBag_TargetWordContent)

void LevelBag_TargetWordContent::InitData(const std::string& word) {
    wordsStr = word;
    std::size_t c = 0;
    int gap = 0;
    std::vector<float> right, width;
    for (char ch : word) {
        if (ch == ' ') {
            gap += kSpaceGap;
            continue;
        }
        // Creates an image when the word outgrows the pool, or replaces a dead reference in place
        // so that indexes keep matching letters.
        if (c >= wordImgs.size() || !wordImgs[c].get()) {
            qiv::GameObject* o = qiv::GameObject::Create("word" + std::to_string(c), gameObject());
            o->transform().SetLocalScale({1, 1, 1});
            auto* image = o->AddComponent<qiv::Image>();
            image->SetRaycastTarget(false);
            if (c < wordImgs.size())
                wordImgs[c] = qiv::WeakRef<qiv::Image>(image);
            else
                wordImgs.emplace_back(image);
        }
        qiv::Image* image = wordImgs[c].get();
        image->gameObject()->SetActive(true);
        image->SetSprite(std::string("WORD/") +
                         static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        image->SetNativeSize();
        const float w = image->transform().sizeDelta().x;
        // Widths 100 and 80 with one space between give right edges 100 and 100 + 89 + 80 = 269.
        // Leading and trailing spaces add nothing.
        right.push_back(c == 0 ? w : right.back() + static_cast<float>(gap) + w);
        width.push_back(w);
        gap = 0;
        ++c;
    }
    // Hides images left over from a longer earlier word.
    for (std::size_t j = c; j < wordImgs.size(); ++j)
        if (qiv::Image* image = wordImgs[j].get()) image->gameObject()->SetActive(false);
    // Also keeps the division by the total below from meeting zero.
    if (c == 0 || right.back() <= 0) {
        qiv::LogError("LevelBag_TargetWordContent: \"" + word + "\" has no letter to lay out");
        return;
    }
    const float total = right.back();
    for (std::size_t j = 0; j < c; ++j)
        if (qiv::Image* image = wordImgs[j].get())
            image->transform().SetAnchoredPosition({right[j] - width[j] / 2 - total / 2, 0});
    // A total of 269 gives a scale of about 3.42; long words shrink, short ones grow.
    const float s = kWidth / total;
    transform().SetLocalScale({s, s, 1});
}
