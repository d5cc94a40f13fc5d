/*
 * Finds the words a letter board can spell by counting its characters in a table with one entry
 * per byte value.
 */
#include "editor/WordsDB.h"

#include <algorithm>
#include <array>

// Repeated letters need repeated tiles: "ALL" against "LAB" fails at the second L, whose count
// drops from 0 to -1. An empty word passes.
bool WordsDB::IsContain(std::string_view sWord, std::string_view tChars) {
    std::array<int, 256> left{};
    // A plain char may be signed; without the cast a byte above 127 could index before the table.
    for (char c : tChars) ++left[static_cast<unsigned char>(c)];
    for (char c : sWord)
        if (--left[static_cast<unsigned char>(c)] < 0) return false;
    return true;
}

std::vector<std::string> WordsDB::ContainWords(std::string_view tChars) const {
    std::array<int, 256> board{};
    for (char c : tChars) ++board[static_cast<unsigned char>(c)];
    std::vector<std::string> found;
    for (const std::string& word : Words) {
        if (word.size() < static_cast<std::size_t>(MinLength) || word.size() > tChars.size()) continue;
        // Take the letters from the board, then put back those taken.
        std::size_t taken = 0;
        bool ok = true;
        while (taken < word.size()) {
            if (--board[static_cast<unsigned char>(word[taken++])] < 0) {
                ok = false;
                break;
            }
        }
        // taken already counts the letter that failed, so its decrement is undone as well and the
        // board is whole again for the next word.
        for (std::size_t i = 0; i < taken; ++i) ++board[static_cast<unsigned char>(word[i])];
        if (ok) found.push_back(word);
    }
    std::sort(found.begin(), found.end());
    return found;
}
