#pragma once
// The Words Collect word list and group draw. The list is set on the screen's template, one group a line,
//
//   HEAD,RELATED1,RELATED2,...
//
// split on LF and at every comma. A draw takes groups from distinct lines with no text twice over the board;
// the unrelated words are any other texts of the list.
//
//   auto groups = algorithm->GetWords(2, 4);          // two groups, head first, at most four related each
//   algorithm->IncreaseConfusionWord(board, 15 - n);  // fills the board up with unrelated words
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class CollectAlgorithm : public qiv::Component {
    QIV_COMPONENT(CollectAlgorithm)

  public:
    using Group = std::vector<std::string>;

    // Template value.
    std::string wordsAsset;

    // The list's lines.
    std::vector<std::string> wordInfoArr;

    void Awake() override;
    // Replaces the lines with those of the text. An empty line, or one without a related word, is a data
    // error and left out.
    void Load(std::string_view text);
    // wordCount groups from distinct lines, each its head and at most maxRelationCount related words; no text
    // twice over all groups. When no unused line is left the draw stops there with a data error.
    std::vector<Group> GetWords(int wordCount, int maxRelationCount) const;
    // Appends confusionWordCount texts of the list not yet in words. When every text of the list is in words
    // it stops there with a data error.
    void IncreaseConfusionWord(std::vector<std::string>& words, int confusionWordCount) const;

    QIV_FIELDS(CollectAlgorithm, wordsAsset)
};
