/*
 * Reads comma-separated word groups and draws random boards from them. Awake loads the list
 * through Load, GetWords then picks groups from it, and IncreaseConfusionWord tops a board up with
 * further texts. Both draws pick at random and retry on a text or line already used, so each first
 * checks that something unused is left; without that check the retry loop would not end.
 */
#include "minigames/collect/CollectAlgorithm.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/platform/Assets.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(CollectAlgorithm)

namespace {
std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> out;
    for (std::string_view f : qiv::Split(line, ',')) out.emplace_back(f);
    return out;
}
}  // namespace

void CollectAlgorithm::Awake() {
    if (wordsAsset.empty()) return;
    if (std::optional<std::string> text = qiv::Assets::LoadText(wordsAsset))
        Load(*text);
    else
        qiv::LogError("CollectAlgorithm: word list \"" + wordsAsset + "\" is missing");
}

void CollectAlgorithm::Load(std::string_view text) {
    wordInfoArr.clear();
    // Counts skipped lines too, so the number in the error is the line's place in the text,
    // starting at 1.
    int number = 0;
    for (std::string_view line : qiv::Split(text, '\n')) {
        ++number;
        // Lines kept here hold at least one comma and so split into two or more fields, which lets
        // IncreaseConfusionWord index into them without an emptiness test.
        if (line.empty() || line.find(',') == std::string_view::npos) {
            qiv::LogError("CollectAlgorithm: line " + std::to_string(number) + " of \"" + wordsAsset +
                          "\" has no related word");
            continue;
        }
        wordInfoArr.emplace_back(line);
    }
}

std::vector<CollectAlgorithm::Group> CollectAlgorithm::GetWords(int wordCount, int maxRelationCount) const {
    std::vector<Group> result;
    // Line numbers and texts share one set of used keys.
    std::set<std::string> used;
    const int lines = static_cast<int>(wordInfoArr.size());
    for (int g = 0; g < wordCount; ++g) {
        // Each round adds one group and uses up one line, so the result's size is also the number
        // of lines used. With 2 lines and 3 groups asked for, the third round stops here and two
        // groups are returned; an empty list stops in the first round.
        if (static_cast<int>(result.size()) >= lines) {
            qiv::LogError("CollectAlgorithm: the word list \"" + wordsAsset + "\" has only " +
                          std::to_string(lines) + " lines");
            break;
        }
        int index = 0;
        do index = qiv::Random::Range(0, lines);
        while (used.count(std::to_string(index)));
        Group group;
        // A text used by an earlier group or repeated in its line is dropped, so a group can come
        // out shorter than its line, even empty.
        for (std::string& field : Fields(wordInfoArr[static_cast<std::size_t>(index)]))
            if (used.insert(field).second) group.push_back(std::move(field));
        // Erases at random from position 1 on, so the first text stays. With maxRelationCount 4, a
        // group of 8 texts loses 3 and keeps 5. The erased texts remain in used and do not turn up
        // in later groups.
        while (static_cast<int>(group.size()) > maxRelationCount + 1)
            group.erase(group.begin() + qiv::Random::Range(1, static_cast<int>(group.size())));
        result.push_back(std::move(group));
        used.insert(std::to_string(index));
    }
    return result;
}

void CollectAlgorithm::IncreaseConfusionWord(std::vector<std::string>& words, int confusionWordCount) const {
    // A board that is already full gives a count of zero or less and is left alone.
    if (confusionWordCount <= 0) return;
    std::set<std::string> taken(words.begin(), words.end());
    std::vector<std::vector<std::string>> lines;
    std::set<std::string> all;
    for (const std::string& line : wordInfoArr) {
        lines.push_back(Fields(line));
        all.insert(lines.back().begin(), lines.back().end());
    }
    for (int i = 0; i < confusionWordCount; ++i) {
        // At least one free text must exist for the retry below to end. For an empty list this
        // test is true as well, so no index is drawn from an empty range.
        if (std::all_of(all.begin(), all.end(), [&](const std::string& t) { return taken.count(t) != 0; })) {
            qiv::LogError("CollectAlgorithm: the word list \"" + wordsAsset + "\" has only " +
                          std::to_string(all.size()) + " texts");
            return;
        }
        std::string pick;
        do {
            // Picks a line first and then a field in it, so a text from a short line comes up more
            // often than one from a long line.
            const auto& fields = lines[static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(lines.size())))];
            pick = fields[static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(fields.size())))];
        } while (taken.count(pick));
        // Copies pick into taken before the move below empties it.
        taken.insert(pick);
        words.push_back(std::move(pick));
    }
}
