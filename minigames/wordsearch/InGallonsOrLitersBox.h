#pragma once
// The word-search answer list: one chip per answer in rows of at most five, each row centred, the block
// centred on the box, scaled down for many answers and until the block fits the box. A hinted answer's chip
// gets a background in the hint's colour.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "minigames/wordsearch/WordSearch_AnswerTxMP.h"

class InGallonsOrLitersBox : public qiv::Component {
    QIV_COMPONENT(InGallonsOrLitersBox)

  public:
    static constexpr int W_SPACE = 40;
    static constexpr int H_SPACE = 10;
    static constexpr float kRowHeight = 84;
    static constexpr const char* AnswerTxMP_Key = "AnswerTxMP";
    static constexpr const char* AnswerBG_Key = "AnswerBG";

    qiv::WeakRef<qiv::GameObject> answerPrefab;
    qiv::WeakRef<qiv::GameObject> contentRTrans;  // the box's rectangle
    qiv::WeakRef<qiv::GameObject> answerBGPrefab;

    std::vector<qiv::WeakRef<WordSearch_AnswerTxMP>> answers;
    std::vector<std::pair<qiv::WeakRef<WordSearch_AnswerTxMP>, qiv::WeakRef<qiv::GameObject>>> answerBGDict;

    // Where the chips go: the scale, the chips of each row (indexes), and each chip's anchored position.
    struct Layout {
        float scale = 0;
        std::vector<std::vector<int>> rows;
        std::vector<qiv::Vec2> positions;
    };
    // The rows for chips of these widths in a box of W x H; nothing when no scale above 0 fits.
    static std::optional<Layout> LayOut(const std::vector<float>& widths, float W, float H);

    void InitData(const std::vector<std::string>& answerStrs);
    WordSearch_AnswerTxMP* GetAnswerTxMP(const std::string& answerStr) const;
    qiv::GameObject* AddAnswerBg(WordSearch_AnswerTxMP* answerTxMP, qiv::Color color);
    void RemoveAnswerBg(WordSearch_AnswerTxMP* answerTxMP);
    qiv::GameObject* GetAnswerBg(const WordSearch_AnswerTxMP* answerTxMP) const;
    // The scale of the last layout (0 when nothing was laid out).
    float GetScale() const { return scale_; }

    QIV_FIELDS(InGallonsOrLitersBox, answerPrefab, contentRTrans, answerBGPrefab)

  private:
    float scale_ = 0;
};
