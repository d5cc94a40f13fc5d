#include "minigames/trivia/TriviaAlgorithm.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Assets.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(TriviaAlgorithm)

namespace {
// The pieces between separators, empty ones included.
std::vector<std::string> SplitAll(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}
}  // namespace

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
    for (const std::string& line : SplitAll(text, '\n')) {
        std::vector<std::string> fields = SplitAll(line, '|');
        if (fields.size() < 3) break;
        wordInfos.push_back({fields[1], SplitAll(fields[2], '@'), fields[0]});
    }
    if (std::none_of(wordInfos.begin(), wordInfos.end(), IsAskable))
        qiv::LogError("TriviaAlgorithm: the question file \"" + wordsAsset +
                      "\" holds no question with three wrong answers");
}

int TriviaAlgorithm::GetWordInfoId(std::vector<int>& alreadySolveIds) const {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<int> open;
        for (int i = 0; i < static_cast<int>(wordInfos.size()); ++i)
            if (IsAskable(wordInfos[static_cast<std::size_t>(i)]) &&
                std::find(alreadySolveIds.begin(), alreadySolveIds.end(), i) == alreadySolveIds.end())
                open.push_back(i);
        if (!open.empty())
            return open[static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(open.size())))];
        if (alreadySolveIds.empty()) break;
        qiv::LogWarning("TriviaAlgorithm: every question was asked; asking them again");
        alreadySolveIds.clear();
    }
    return -1;
}

const TriviaAlgorithm::WordInfo& TriviaAlgorithm::GetWordInfo(int id) const {
    static const WordInfo kNone;
    if (id < 0 || id >= static_cast<int>(wordInfos.size())) return kNone;
    return wordInfos[static_cast<std::size_t>(id)];
}
