/*
 * Places the answers as chips in centred rows and puts coloured backgrounds behind them on
 * request. InitData gives the old chips and backgrounds back to the pool, makes a chip for each
 * answer, measures them, and applies what LayOut computes. LayOut touches no objects: it tries
 * smaller scales until the rows fit. The pairs of chip and background in answerBGDict link the
 * later add, find and remove calls.
 */
#include "minigames/wordsearch/InGallonsOrLitersBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "engine/ui/Image.h"
#include "framework/Qiv_Manager_Pool.h"

QIV_REGISTER_COMPONENT(InGallonsOrLitersBox)

namespace {
constexpr float kScaleStep = 0.05f;
constexpr float kBgScale = 0.32f;
constexpr float kBgHeight = 201;
constexpr float kBgPad = 100;

// The largest scale to try, by number of chips: 4 start at 1, 8 at 0.85 and 9 at 0.65. LayOut only
// goes down from here.
float StartScale(std::size_t n) {
    if (n < 5) return 1.0f;
    if (n <= 8) return 0.85f;
    return 0.65f;
}
}  // namespace

std::optional<InGallonsOrLitersBox::Layout> InGallonsOrLitersBox::LayOut(const std::vector<float>& widths, float W,
                                                                          float H) {
    const std::size_t n = widths.size();
    Layout out;
    if (n == 0) {
        out.scale = StartScale(0);
        return out;
    }
    const float gap = static_cast<float>(W_SPACE);
    // Repeated float steps may end at a tiny rest instead of 0; the limit keeps such a scale from
    // passing as a fit.
    for (float s = StartScale(n); s > 1e-4f; s -= kScaleStep) {
        // A chip wider than the box lowers the scale too.
        bool tooWide = false;
        for (float w : widths) tooWide = tooWide || s * w > W;
        // Past this check each chip fits a row by itself, so the first one always enters the first
        // row and no row is closed empty.
        if (tooWide) continue;
        std::vector<std::vector<int>> rows;
        std::vector<float> rowWidths;
        std::vector<int> cur;
        float r = 0;
        auto close = [&](float width) {
            rows.push_back(cur);
            rowWidths.push_back(width);
            cur.clear();
        };
        for (std::size_t j = 0; j < n; ++j) {
            const float sw = s * widths[j];
            const int jj = static_cast<int>(j);
            // At most five chips go in a row. r already holds a gap after each earlier chip, so r
            // + sw is the width up to this chip's right edge.
            if (cur.size() < 5 && r + sw <= W) {
                cur.push_back(jj);
                r += sw + gap;
            } else if (j + 1 < n) {
                close(r);
                cur = {jj};
                r = sw + gap;
            } else if (cur.size() >= 2) {
                // The last chip takes the one before it down with it.
                const float prev = s * widths[j - 1];
                cur.pop_back();
                // Takes the moved chip and its gap off the closed row's width. With six chips
                // where five would fit in a row, the rows become 4 and 2 instead of 5 and 1.
                close(r - prev - gap);
                cur = {jj - 1, jj};
                r = (prev + gap) + (sw + gap);
            } else {
                // The row above has a single chip, and moving that one down would leave its row
                // empty, so the last chip stands alone.
                close(r);
                cur = {jj};
                r = sw + gap;
            }
        }
        close(r);
        const float count = static_cast<float>(rows.size());
        // Only the chips shrink with s; the spaces between rows and chips keep their size at every
        // scale.
        const float B = static_cast<float>(H_SPACE) * (count - 1) + kRowHeight * s * count;
        if (B > H) continue;
        out.scale = s;
        out.rows = rows;
        out.positions.assign(n, {});
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const float fk = static_cast<float>(k);
            // Rows run down from the top of a block centred on 0. With two rows 40 high and a
            // space of 10, B is 90 and the centres are at 25 and -25.
            const float y = B / 2 - kRowHeight * s * (fk + 0.5f) - static_cast<float>(H_SPACE) * fk;
            // The stored width ends in a gap that must not count for centring. Two chips 100 wide
            // with a gap of 10 store 220, so x starts at -105 and the centres are at -55 and 55.
            float x = -(rowWidths[k] - gap) / 2;
            for (int j : rows[k]) {
                const float sw = s * widths[static_cast<std::size_t>(j)];
                out.positions[static_cast<std::size_t>(j)] = {x + sw / 2, y};
                x += sw + gap;
            }
        }
        return out;
    }
    return std::nullopt;
}

void InGallonsOrLitersBox::InitData(const std::vector<std::string>& answerStrs) {
    Qiv_Manager_Pool& pool = Qiv_Manager_Pool::GetInstance();
    for (auto& [chip, bg] : answerBGDict)
        if (qiv::GameObject* g = bg.get()) pool.Add(g, AnswerBG_Key, false);
    answerBGDict.clear();
    for (auto& chip : answers)
        if (WordSearch_AnswerTxMP* c = chip.get()) pool.Add(c->gameObject(), AnswerTxMP_Key, false);
    answers.clear();
    qiv::GameObject* parent = contentRTrans.get() ? contentRTrans.get() : gameObject();
    qiv::Transform* content = &parent->transform();
    for (const std::string& answer : answerStrs) {
        WordSearch_AnswerTxMP* chip = nullptr;
        // Pooled objects without the chip component are passed over; an empty pool ends the search
        // and a new chip is made.
        while (!chip) {
            qiv::GameObject* g = pool.Pop(AnswerTxMP_Key);
            if (!g) break;
            chip = g->GetComponent<WordSearch_AnswerTxMP>();
        }
        if (!chip) {
            const qiv::GameObject* prefab = answerPrefab.get();
            qiv::GameObject* g = prefab ? qiv::GameObject::Instantiate(prefab, parent) : nullptr;
            chip = g ? g->GetComponent<WordSearch_AnswerTxMP>() : nullptr;
        }
        if (!chip) {
            qiv::LogError("Word search: no answer chip template");
            return;
        }
        chip->InitData(answer);
        answers.emplace_back(chip);
    }
    // Widths, chips and positions share one index, so their order must stay the same until the
    // positions are applied.
    std::vector<float> widths;
    for (auto& chip : answers) widths.push_back(chip->GetWidth());
    const qiv::Vec2 size = content->rect().size();
    auto layout = LayOut(widths, size.x, size.y);
    // A scale of 0 records that no layout was found.
    scale_ = layout ? layout->scale : 0.0f;
    if (!layout) {
        qiv::LogError("Word search: the answers do not fit the answer box");
        return;
    }
    for (std::size_t j = 0; j < answers.size(); ++j) {
        qiv::Transform& t = answers[j]->transform();
        t.SetAnchoredPosition(layout->positions[j]);
        t.SetLocalScale({layout->scale, layout->scale, 1});
    }
}

WordSearch_AnswerTxMP* InGallonsOrLitersBox::GetAnswerTxMP(const std::string& answerStr) const {
    // The first chip with the text wins, and chips that no longer exist are skipped.
    for (auto& chip : answers)
        if (WordSearch_AnswerTxMP* c = chip.get(); c && c->GetText() == answerStr) return c;
    return nullptr;
}

qiv::GameObject* InGallonsOrLitersBox::GetAnswerBg(const WordSearch_AnswerTxMP* answerTxMP) const {
    for (auto& [chip, bg] : answerBGDict)
        if (chip.get() == answerTxMP) return bg.get();
    return nullptr;
}

qiv::GameObject* InGallonsOrLitersBox::AddAnswerBg(WordSearch_AnswerTxMP* answerTxMP, qiv::Color color) {
    if (!answerTxMP) return nullptr;
    qiv::GameObject* parent = contentRTrans.get() ? contentRTrans.get() : gameObject();
    qiv::GameObject* bg = Qiv_Manager_Pool::GetInstance().Pop(AnswerBG_Key);
    if (!bg) {
        const qiv::GameObject* prefab = answerBGPrefab.get();
        bg = prefab ? qiv::GameObject::Instantiate(prefab, parent) : nullptr;
    }
    if (!bg) {
        qiv::LogError("Word search: no answer background template");
        return nullptr;
    }
    answerTxMP->SetTextColor({1, 1, 1, 1});
    // The background follows the chip's own scale, so InitData must have placed and scaled the
    // chip first.
    const float s = answerTxMP->transform().localScale().x;
    bg->transform().SetPosition(answerTxMP->transform().position());
    // The size is set before scaling, so the width is divided by kBgScale to cancel it, while the
    // pad shrinks. A chip 160 wide at scale 1 gives 500 + 100 = 600, shown as 192.
    bg->transform().SetSizeDelta({answerTxMP->GetWidth() / kBgScale + kBgPad, kBgHeight});
    bg->transform().SetLocalScale({s * kBgScale, s * kBgScale, 1});
    if (auto* image = bg->GetComponent<qiv::Image>()) image->SetColor(color);
    // Keeps one pair per chip, since GetAnswerBg and RemoveAnswerBg stop at the first match.
    std::erase_if(answerBGDict, [answerTxMP](const auto& e) { return e.first.get() == answerTxMP; });
    answerBGDict.emplace_back(qiv::WeakRef<WordSearch_AnswerTxMP>(answerTxMP), qiv::WeakRef<qiv::GameObject>(bg));
    return bg;
}

void InGallonsOrLitersBox::RemoveAnswerBg(WordSearch_AnswerTxMP* answerTxMP) {
    if (!answerTxMP) return;
    // Undoes the white text from AddAnswerBg, and does so even when the chip has no background.
    answerTxMP->SetTextColor({0, 0, 0, 1});
    for (auto it = answerBGDict.begin(); it != answerBGDict.end(); ++it)
        if (it->first.get() == answerTxMP) {
            if (qiv::GameObject* g = it->second.get()) Qiv_Manager_Pool::GetInstance().Add(g, AnswerBG_Key, false);
            // Erasing makes the iterator invalid, so the method has to return before the loop
            // steps on.
            answerBGDict.erase(it);
            return;
        }
}
