#pragma once
// The Words Association word list and pair draw. The list is set on the screen's template, one entry a line,
//
//   WORD,SYNONYM,ANTONYM
//
// split on LF and at every comma; a line is used when its field count lies in [minLength, maxLength]. A word,
// synonym or antonym whose length lies outside [minLength, maxLength] never goes on the board.
//
//   auto pairs = algorithm->GetWords(12);   // six word/partner pairs in the order drawn
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class AssociationAlgorithm : public qiv::Component {
    QIV_COMPONENT(AssociationAlgorithm)

  public:
    struct WordInfo {
        std::string word;
        std::string synonym;
        std::string antonym;
    };
    // Word and partner pairs in the order they were drawn.
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Template values.
    std::string wordsAsset;
    int minLength = 3;
    int maxLength = 8;

    std::vector<WordInfo> wordInfos;
    // The look-alike table: an item and the items that may take its place.
    std::map<std::string, std::vector<std::string>> SimilarWordDict;

    void Awake() override;
    // Replaces the list with the entries of the text.
    void Load(std::string_view text);
    // Fills the look-alike table from the configuration (a later row wins for an item in two rows).
    void LoadSimilarWords();
    // ceil(wordCount / 2) pairs, no word twice as a key and no partner that is already a key. When no entry
    // can give another such pair the draw stops there with a data error naming the list.
    Pairs GetWords(int wordCount) const;
    // Appends up to confuseWordCount look-alike words made from the given ones; 0 leaves the list alone.
    std::vector<std::string>& AddConfuseWords(std::vector<std::string>& words, int confuseWordCount);
    bool IsBeyondLength(const std::string& word) const;

    QIV_FIELDS(AssociationAlgorithm, wordsAsset, minLength, maxLength)

  private:
    // The entry's word and partners with unusable ones emptied.
    WordInfo Usable(const WordInfo& info) const;
};
