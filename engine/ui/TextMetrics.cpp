/*
 * Decodes UTF-8 one character at a time and uses that to estimate text width without a real font.
 */
#include "engine/ui/TextMetrics.h"

namespace qiv {

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes after the lead byte, or -1 if this byte can't start a
    // character.
    int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (n == 0) {
        ++i;
        return b;
    }
    if (n < 0 || i + n >= s.size()) {
        // Bad or cut-off input advances one byte, so callers' loops still end.
        ++i;
        return 0xFFFD;
    }
    char32_t cp = b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += n + 1;
    return cp;
}

float FixedWidthMetrics::Width(std::string_view utf8, const TextStyle& style) {
    float w = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = DecodeUtf8(utf8, i);
        if (c == '\n') continue;
        bool wide = c >= 0x2E80;
        // At size 10, "ab" measures 10, as does one wide character.
        w += style.size * (wide ? 1.0f : 0.5f);
    }
    return w;
}

}  // namespace qiv
