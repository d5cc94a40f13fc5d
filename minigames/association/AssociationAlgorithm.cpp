/*
 * Holds the word entries and the look-alike table of the association game and draws from them.
 * Awake fills both, and it has to run before GetWords or AddConfuseWords can give anything.
 * GetWords draws random word and partner pairs from the entries, passing each through Usable so
 * that texts of unsuitable length drop out. AddConfuseWords works on whatever list the caller
 * hands in and uses only the table and maxLength.
 */
#include "minigames/association/AssociationAlgorithm.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/platform/Assets.h"
#include "engine/template/Registry.h"
#include "framework/AssociationConfuseConfig.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(AssociationAlgorithm)

namespace {
bool IsKey(const AssociationAlgorithm::Pairs& pairs, const std::string& text) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == text; });
}
}  // namespace

void AssociationAlgorithm::Awake() {
    if (!wordsAsset.empty()) {
        if (std::optional<std::string> text = qiv::Assets::LoadText(wordsAsset))
            Load(*text);
        else
            qiv::LogError("AssociationAlgorithm: word list \"" + wordsAsset + "\" is missing");
    }
    LoadSimilarWords();
}

void AssociationAlgorithm::Load(std::string_view text) {
    wordInfos.clear();
    for (std::string_view line : qiv::Split(text, '\n')) {
        const std::vector<std::string_view> fields = qiv::Split(line, ',');
        const int count = static_cast<int>(fields.size());
        // The length limits serve here as limits on the number of fields: with the defaults, a
        // line of 3 to 8 fields passes and others are skipped silently. The error below can
        // therefore appear only when minLength is set under 3. Fields after the third are ignored.
        if (count < minLength || count > maxLength) continue;
        if (count < 3) {
            qiv::LogError("AssociationAlgorithm: a line of \"" + wordsAsset +
                          "\" has fewer than three fields");
            continue;
        }
        // The fields are views into the text, which in Awake is a local, so the entries must own
        // copies.
        wordInfos.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
    }
}

void AssociationAlgorithm::LoadSimilarWords() {
    SimilarWordDict.clear();
    AssociationConfuseConfig* table = AssociationConfuseConfig::Instance();
    if (!table) return;
    for (const auto& row : table->dataArray) {
        const std::vector<std::string_view> items = qiv::Split(row.SimilarWords, '/');
        for (std::string_view s : items) {
            std::vector<std::string>& list = SimilarWordDict[std::string(s)];
            // Every item of a row gets the other items as its list: "A/B/C" gives A the list B, C
            // and B the list A, C. Clearing first is what lets a later row replace an earlier one
            // instead of adding to it.
            list.clear();
            for (std::string_view other : items)
                if (other != s) list.emplace_back(other);
        }
    }
}

bool AssociationAlgorithm::IsBeyondLength(const std::string& word) const {
    // Counts characters rather than bytes, so an accented letter is not counted twice. An empty
    // text has length 0 and is out of range for any positive minLength.
    const int length = static_cast<int>(qiv::Utf8Length(word));
    return length < minLength || length > maxLength;
}

AssociationAlgorithm::WordInfo AssociationAlgorithm::Usable(const WordInfo& info) const {
    auto keep = [this](const std::string& s) { return IsBeyondLength(s) ? std::string() : s; };
    return {keep(info.word), keep(info.synonym), keep(info.antonym)};
}

AssociationAlgorithm::Pairs AssociationAlgorithm::GetWords(int wordCount) const {
    Pairs pairs;
    const int n = static_cast<int>(wordInfos.size());
    // Each round adds one pair and takes two off the count, so 5 gives three pairs (5, 3, 1). The
    // check at the top of the round guarantees that the random search below has something to find;
    // an empty list fails it too.
    while (wordCount > 0) {
        // A pick is possible while some entry has a usable word and partner that are not keys yet.
        const bool possible = std::any_of(wordInfos.begin(), wordInfos.end(), [&](const WordInfo& info) {
            const WordInfo u = Usable(info);
            if (u.word.empty() || IsKey(pairs, u.word)) return false;
            return (!u.synonym.empty() && !IsKey(pairs, u.synonym)) ||
                   (!u.antonym.empty() && !IsKey(pairs, u.antonym));
        });
        if (!possible) {
            qiv::LogError("AssociationAlgorithm: the word list \"" + wordsAsset + "\" gives only " +
                          std::to_string(pairs.size()) + " pairs");
            return pairs;
        }
        while (true) {
            const WordInfo u = Usable(wordInfos[static_cast<std::size_t>(qiv::Random::Range(0, n))]);
            std::string partner;
            if (!u.synonym.empty() && !u.antonym.empty())
                partner = qiv::Random::Value01() > 0.5f ? u.synonym : u.antonym;
            else
                partner = u.synonym.empty() ? u.antonym : u.synonym;
            // A rejected pick is simply drawn again. If an entry's chosen partner is already a
            // key, a later draw may still take its other partner, which is why the check above
            // accepts either one.
            if (u.word.empty() || partner.empty() || IsKey(pairs, u.word) || IsKey(pairs, partner)) continue;
            pairs.emplace_back(u.word, partner);
            break;
        }
        wordCount -= 2;
    }
    return pairs;
}

std::vector<std::string>& AssociationAlgorithm::AddConfuseWords(std::vector<std::string>& words,
                                                                int confuseWordCount) {
    if (confuseWordCount <= 0) return words;
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) order.push_back(i);
    Tool::UpsetList(order);
    const std::size_t original = words.size();
    // Visits the given words in mixed order and makes at most one look-alike from each, so fewer
    // than asked may be added.
    for (int index : order) {
        if (confuseWordCount <= 0) break;
        if (static_cast<std::size_t>(index) >= original) continue;
        // A copy, not a reference: the push_back below can reallocate the vector while w is still
        // needed.
        const std::string w = words[static_cast<std::size_t>(index)];
        std::vector<std::size_t> positions;
        for (std::size_t p = 0; p < w.size(); ++p)
            if (SimilarWordDict.count(std::string(1, w[p]))) positions.push_back(p);
        Tool::UpsetList(positions);
        for (std::size_t p : positions) {
            // Refers to the stored list itself, so mixing it reorders the table's entry; its order
            // carries no meaning. The key is known to exist from the filter above, so nothing is
            // inserted.
            std::vector<std::string>& alike = SimilarWordDict[std::string(1, w[p])];
            Tool::UpsetList(alike);
            auto fit = std::find_if(alike.begin(), alike.end(), [&](const std::string& x) {
                // One byte is replaced by x, hence the minus 1. With maxLength 8, a two-letter x
                // fits a 7-letter word (2 + 7 - 1 = 8) but not an 8-letter one.
                return static_cast<int>(x.size() + w.size()) - 1 <= maxLength;
            });
            if (fit == alike.end()) continue;
            // For "CAT" at position 1 with the item "O" this joins "C", "O" and "T". New words go
            // behind the given ones.
            words.push_back(w.substr(0, p) + *fit + w.substr(p + 1));
            --confuseWordCount;
            break;
        }
    }
    return words;
}
