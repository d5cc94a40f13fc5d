/*
 * Turns a folder of word lists into a board in two phases: it draws six words per row, each row
 * from a different group, then deals the words that do not start home so that none lands in its
 * own row. Load fills wordArrs, and the generator only reads it. One set of the words already on
 * the board goes through every draw and keeps a word from appearing twice. A deal that reaches a
 * dead end drops the whole board and starts afresh, up to kMaxStarts times; a lasting failure goes
 * through Fail.
 */
#include "minigames/sort/SortAlgorithm.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/platform/Assets.h"
#include "engine/template/Registry.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(SortAlgorithm)

namespace {
// The length counts characters, not bytes, so an accented letter counts once.
bool IsUsable(const std::string& word, const std::set<std::string>& onBoard) {
    return !word.empty() && qiv::Utf8Length(word) <= static_cast<std::size_t>(SortAlgorithm::kMaxLetters) && !onBoard.contains(word);
}
}  // namespace

// Difficulty 1 scatters 3 x (6 - 2) = 12 words, 2 scatters 3 x 5 = 15 and 3 scatters 4 x 5 = 20. A
// value outside 1 to 3 gets the same board size as 3.
SortAlgorithm::Difficulty SortAlgorithm::GetDifficulty(int difficulty) {
    switch (difficulty) {
        case 1: return {3, 2};
        case 2: return {3, 1};
        default: return {4, 1};
    }
}

void SortAlgorithm::Awake() {
    // Groups loaded before Awake are kept.
    if (wordArrs.empty()) Load(kFolder);
}

void SortAlgorithm::Load(std::string_view folder) {
    folder_ = std::string(folder);
    wordArrs.clear();
    for (const qiv::Assets::Entry& entry : qiv::Assets::LoadFolder(folder)) {
        std::vector<std::string> lines;
        for (std::string_view line : qiv::Split(entry.content, '\n')) lines.emplace_back(line);
        int empty = 0;
        for (const std::string& l : lines) empty += l.empty() ? 1 : 0;
        // Only logged: the empty lines stay in the group and IsUsable passes over them at each
        // draw.
        if (empty > 0)
            qiv::LogError(folder_ + "/" + entry.name + ": " + std::to_string(empty) +
                          " empty line(s); they hold no word");
        wordArrs.push_back(std::move(lines));
    }
}

// Counts distinct words, so APPLE, APPLE, PEAR gives 2. RandomGetWords skips repeats in the same
// way, so a group counted at six or more can fill a row.
int SortAlgorithm::Usable(const std::vector<std::string>& words, const std::set<std::string>& onBoard) {
    int n = 0;
    std::set<std::string> seen;
    for (const std::string& w : words)
        if (IsUsable(w, onBoard) && seen.insert(w).second) ++n;
    return n;
}

std::vector<SortAlgorithm::SortWordInfo> SortAlgorithm::RandomGetWords(const std::vector<std::string>& words,
                                                                       int count, int id,
                                                                       std::set<std::string>& wFindTable) const {
    std::vector<std::size_t> usable;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (IsUsable(words[i], wFindTable)) usable.push_back(i);
    std::vector<SortWordInfo> out;
    // Each draw is uniform over the usable lines not taken yet, as drawing lines and skipping the others is.
    while (static_cast<int>(out.size()) < count && !usable.empty()) {
        const auto k = static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(usable.size())));
        const std::string& word = words[usable[k]];
        // The line is removed before the repeat check, so each pass shortens the list and the loop
        // ends even when every line left is a repeat.
        usable.erase(usable.begin() + static_cast<long>(k));
        if (wFindTable.contains(word)) continue;  // the same word twice in one group
        out.push_back({word, id});
        wFindTable.insert(word);
    }
    if (static_cast<int>(out.size()) < count) {
        // Takes back this call's words, so a failed draw leaves the table as it was.
        for (const SortWordInfo& w : out) wFindTable.erase(w.word);
        return {};
    }
    return out;
}

SortAlgorithm::Board SortAlgorithm::Fail(std::string cause) {
    lastError_ = folder_ + ": " + std::move(cause);
    qiv::LogError("Words Sort: " + lastError_);
    return {};
}

SortAlgorithm::Board SortAlgorithm::GetSortWordInfoArrs(int difficulty) {
    lastError_.clear();
    if (difficulty < 1 || difficulty > 3) qiv::LogError("Words Sort: difficulty " + std::to_string(difficulty));
    const Difficulty d = GetDifficulty(difficulty);
    // Each row has F places for home words, then M open ones: difficulty 1 gives R = 3, F = 2, M =
    // 4.
    const int R = d.rows, F = d.home, M = kRowLength - F;
    for (int start = 0; start < kMaxStarts; ++start) {
        // 1.-2.
        Board board;
        std::set<std::string> onBoard;
        std::set<std::size_t> used;
        while (static_cast<int>(board.size()) < R) {
            std::vector<std::size_t> candidates;
            // Counted again for each row, because words placed in earlier rows can bring a group
            // below six.
            for (std::size_t g = 0; g < wordArrs.size(); ++g)
                if (!used.contains(g) && Usable(wordArrs[g], onBoard) >= kRowLength) candidates.push_back(g);
            // A group serves one row only, so with one of three rows filled at least two
            // candidates must be left. Too few ends the search at once, with no fresh start.
            if (static_cast<int>(candidates.size()) < R - static_cast<int>(board.size()))
                return Fail(std::to_string(candidates.size()) + " group(s) with " + std::to_string(kRowLength) +
                            " usable words left for " + std::to_string(R - static_cast<int>(board.size())) +
                            " row(s) still to fill (" + std::to_string(wordArrs.size()) + " groups in all)");
            const std::size_t g =
                candidates[static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(candidates.size())))];
            used.insert(g);
            // The row id is the board's size before the push: 0 for the first row.
            board.push_back(RandomGetWords(wordArrs[g], kRowLength, static_cast<int>(board.size()), onBoard));
            if (board.back().empty()) return Fail("a group gave fewer words than it holds");
        }
        // 3.
        std::vector<SortWordInfo> pool;
        // The words were drawn at random, so taking the last M of each row favours none.
        for (const auto& row : board)
            for (int i = F; i < kRowLength; ++i) pool.push_back(row[static_cast<std::size_t>(i)]);
        // 4.
        std::vector<std::vector<SortWordInfo>> grid(static_cast<std::size_t>(R),
                                                     std::vector<SortWordInfo>(static_cast<std::size_t>(M)));
        bool dead = false;
        // Deals one column at a time across the rows, shuffling the pool before each pick and
        // taking the first word that belongs to another row.
        for (int c = 0; c < M && !dead; ++c)
            for (int r = 0; r < R && !dead; ++r) {
                Tool::UpsetList(pool);
                auto it = std::find_if(pool.begin(), pool.end(), [r](const SortWordInfo& w) { return w.id != r; });
                // Only this row's own words are left. This can happen at the last place, in row R
                // - 1, when the one remaining word belongs to that row.
                if (it == pool.end()) {
                    dead = true;
                    break;
                }
                grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = *it;
                pool.erase(it);
            }
        if (dead) continue;
        // 5.-6.
        for (int r = 0; r < R; ++r) {
            auto& row = board[static_cast<std::size_t>(r)];
            // The grid holds copies, so writing over the row loses no word.
            for (int c = 0; c < M; ++c)
                row[static_cast<std::size_t>(F + c)] = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Two home words would sit side by side in slots 0 and 1; the swap puts them in slots
            // 0 and 3.
            if (F == 2) std::swap(row[1], row[3]);
        }
        return board;
    }
    return Fail("no board after " + std::to_string(kMaxStarts) + " fresh starts");
}
