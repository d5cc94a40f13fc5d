#pragma once
// Small text helpers shared by the readers of records and configs.
#include <cstddef>
#include <string_view>
#include <vector>

namespace qiv {

// Splits at every occurrence of the separator; empty parts count, so "" gives one empty part. An empty
// string separator gives the whole text as one part.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

// True when the text is well-formed UTF-8 (no stray or missing continuation bytes, no overlong forms,
// no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Characters of a well-formed UTF-8 text (every byte but the continuation bytes starts one).
std::size_t Utf8Length(std::string_view text);

}  // namespace qiv
