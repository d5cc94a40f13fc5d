/*
 * Cuts text into views and checks or counts UTF-8 by the high bits of its bytes. Both Split
 * overloads share one loop, and the parts point into the caller's characters, so these must
 * outlive the result.
 */
#include "engine/core/Text.h"

namespace qiv {

namespace {

// The rest after the last separator is pushed even when empty: "a,,b," gives "a", "", "b", "". The
// separator's width is passed in because it may be a char or a string.
template <typename Separator>
std::vector<std::string_view> SplitBy(std::string_view text, Separator separator, std::size_t width) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + width;
    }
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
    return SplitBy(text, separator, 1);
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    // An empty separator matches at start with width 0, so the loop in SplitBy would never
    // advance.
    if (separator.empty()) return {text};
    return SplitBy(text, separator, separator.size());
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            n = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // Checks that all n continuation bytes exist before the loop reads them.
        if (text.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by n: the least code point that needs that many continuation bytes. C0 80
        // decodes to 0, below 0x80, so it is refused as overlong.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace qiv
