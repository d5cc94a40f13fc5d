/*
 * Reads the question file into wordInfos on Awake and hands out questions by index. GetWordInfoId
 * picks an index, the caller adds it to its own list of asked ones, and GetWordInfo turns it into
 * the record. The bank itself keeps no memory of what was asked.
 */
#include "minigames/trivia/TriviaAlgorithm.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/platform/Assets.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(TriviaAlgorithm)

void TriviaAlgorithm::Awake() {
    if (wordsAsset.empty()) {
        qiv::LogWarning("TriviaAlgorithm: no question file is set");
        return;
    }
    std::optional<std::string> text = qiv::Assets::LoadText(wordsAsset);
    if (!text) {
        qiv::LogError("TriviaAlgorithm: question file \"" + wordsAsset + "\" is missing");
        return;
    }
    Load(*text);
}

void TriviaAlgorithm::Load(std::string_view text) {
    wordInfos.clear();
    // pieces between separators, empty ones included
    for (std::string_view line : qiv::Split(text, '\n')) {
        const std::vector<std::string_view> fields = qiv::Split(line, '|');
        // A file that ends in LF gives a last empty piece with one field, which stops the loop
        // here.
        if (fields.size() < 3) break;
        WordInfo info{std::string(fields[1]), {}, std::string(fields[0])};
        for (std::string_view wrong : qiv::Split(fields[2], '@')) info.errorAnswers.emplace_back(wrong);
        wordInfos.push_back(std::move(info));
    }
    if (std::none_of(wordInfos.begin(), wordInfos.end(), IsAskable))
        qiv::LogError("TriviaAlgorithm: the question file \"" + wordsAsset +
                      "\" holds no question with three wrong answers");
}

int TriviaAlgorithm::GetWordInfoId(std::vector<int>& alreadySolveIds) const {
    // Two passes are enough: the first may empty the list, and the second then sees every askable
    // question as open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<int> open;
        for (int i = 0; i < static_cast<int>(wordInfos.size()); ++i)
            if (IsAskable(wordInfos[static_cast<std::size_t>(i)]) &&
                std::find(alreadySolveIds.begin(), alreadySolveIds.end(), i) == alreadySolveIds.end())
                open.push_back(i);
        if (!open.empty())
            return open[static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(open.size())))];
        // With nothing asked and still nothing open, the bank has no askable question, so another
        // pass would not help.
        if (alreadySolveIds.empty()) break;
        qiv::LogWarning("TriviaAlgorithm: every question was asked; asking them again");
        alreadySolveIds.clear();
    }
    return -1;
}

const TriviaAlgorithm::WordInfo& TriviaAlgorithm::GetWordInfo(int id) const {
    // Static, because the method returns a reference that must outlive the call.
    static const WordInfo kNone;
    if (id < 0 || id >= static_cast<int>(wordInfos.size())) return kNone;
    // The reference points into wordInfos, so Load makes it stale; UI_TriviaGame keeps a copy.
    return wordInfos[static_cast<std::size_t>(id)];
}
