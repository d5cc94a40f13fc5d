#pragma once
// The Trivia question bank: the question file set on the screen's template, one question a line,
//
//   question|right answer|wrong 1@wrong 2@wrong 3
//
// lines split on LF only (a CR stays on the line), wrong answers split at "@" (empty pieces count), fields
// after the third ignored; the first line of fewer than three fields ends the bank. Questions with fewer than
// three wrong answers are kept but never asked.
//
//   int id = bank->GetWordInfoId(asked);   // an eligible question not asked yet, -1 for none
//   const TriviaAlgorithm::WordInfo& q = bank->GetWordInfo(id);
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class TriviaAlgorithm : public qiv::Component {
    QIV_COMPONENT(TriviaAlgorithm)

  public:
    static constexpr std::size_t kShownWrongAnswers = 3;

    struct WordInfo {
        std::string rightAnswer;
        std::vector<std::string> errorAnswers;  // in file order
        std::string questions;
    };

    // Template value: the question file's asset path.
    std::string wordsAsset;
    std::vector<WordInfo> wordInfos;

    void Awake() override;
    // Replaces the bank with the questions of the text. A bank without an askable question is a data error.
    void Load(std::string_view text);
    // Draws uniformly among the askable questions not in alreadySolveIds. When every one was asked, logs a
    // warning, empties the list and draws again; -1 when the bank has no askable question.
    int GetWordInfoId(std::vector<int>& alreadySolveIds) const;
    // The question at the index; an empty record outside the bank.
    const WordInfo& GetWordInfo(int id) const;
    // At least three wrong answers.
    static bool IsAskable(const WordInfo& info) { return info.errorAnswers.size() >= kShownWrongAnswers; }

    QIV_FIELDS(TriviaAlgorithm, wordsAsset)
};
