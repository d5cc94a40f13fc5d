#pragma once
// The editor's word list and the words a letter board can spell.
#include <string>
#include <string_view>
#include <vector>

class WordsDB {
  public:
    std::vector<std::string> Words;  // in file order
    static constexpr int MinLength = 2;

    WordsDB() = default;
    explicit WordsDB(std::vector<std::string> words) : Words(std::move(words)) {}

    // Every word of at least MinLength characters that tChars can spell, in ascending text order.
    std::vector<std::string> ContainWords(std::string_view tChars) const;
    // True when sWord can be spelled using each character of tChars at most once (exact compare).
    static bool IsContain(std::string_view sWord, std::string_view tChars);
};
