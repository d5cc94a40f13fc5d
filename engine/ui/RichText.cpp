/*
 * Turns tagged text into styled runs in one left-to-right pass: plain bytes gather in a pending
 * string, and a tag that changes the visible style first flushes them as a run in the style held
 * until then. Colour and size keep stacks of earlier styles for their closing tags, while bold and
 * italic are depth counters. A tag that is not understood stays in the text, so bad markup is no
 * error. Stripping joins the runs of the same parser, so both agree on what a tag is.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace qiv {

namespace {

// Gives -1 for a non-hex character, which ParseHtmlColor uses to reject the string before any
// arithmetic.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The match is exact, so the caller lowers the name first; out is untouched when nothing matches.
bool NamedColor(std::string_view n, Color& out) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named table[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (auto& e : table)
        if (n == e.name) {
            out = e.c;
            return true;
        }
    return false;
}

// Tags removed from the text but not drawn.
bool IgnoredTag(std::string_view name) {
    static const char* names[] = {
        "font",        "voffset",     "material",  "sprite",    "quad",      "u",      "s",      "mark",
        "sup",         "sub",         "align",     "alpha",     "cspace",    "mspace", "indent", "link",
        "line-height", "line-indent", "pos",       "rotate",    "space",     "style",  "width",  "margin",
        "nobr",        "gradient",    "lowercase", "uppercase", "smallcaps", "allcaps"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// Bold and italic count open tags: after two opening b tags and one closing, text is still bold.
struct Style {
    bool hasColor = false;
    Color color;
    float size = 0;
    int bold = 0, italic = 0;
};

std::string Lower(std::string_view s) {
    std::string r(s);
    // The inner cast is needed because tolower is undefined for negative values, which bytes above
    // 127 have where char is signed.
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

bool ParseHtmlColor(std::string_view t, Color& out) {
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        t = t.substr(1, t.size() - 2);
    if (t.empty()) return false;
    if (t[0] != '#') return NamedColor(Lower(t), out);
    t.remove_prefix(1);
    for (char c : t)
        if (Hex(c) < 0) return false;
    auto byte = [&](std::size_t i) { return (Hex(t[i]) * 16 + Hex(t[i + 1])) / 255.0f; };
    if (t.size() == 3 || t.size() == 4) {
        float v[4] = {1, 1, 1, 1};
        // Multiplying by 17 repeats the digit: 8 becomes 0x88, 136 of 255. Without a fourth digit
        // alpha stays 1.
        for (std::size_t i = 0; i < t.size(); ++i) v[i] = Hex(t[i]) * 17 / 255.0f;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (t.size() != 6 && t.size() != 8) return false;
    out = {byte(0), byte(2), byte(4), t.size() == 8 ? byte(6) : 1.0f};
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Style> colorStack, sizeStack;
    Style cur;
    std::string pending;
    // Extends the last run when the style is equal: with an empty bold pair between a and b, both
    // letters end in one run.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r{pending, cur.hasColor, cur.color, cur.size, cur.bold > 0, cur.italic > 0};
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.hasColor == r.hasColor && (!r.hasColor || last.color == r.color) &&
                last.size == r.size && last.bold == r.bold && last.italic == r.italic) {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        runs.push_back(std::move(r));
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch != '<') {
            pending += ch;
            ++i;
            continue;
        }
        std::size_t close = text.find('>', i + 1);
        std::size_t nextOpen = text.find('<', i + 1);
        // A '<' with no '>' ahead, or with another '<' before it, is plain text, so a less-than
        // sign survives in front of a real tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            pending += ch;
            ++i;
            continue;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        bool closing = !body.empty() && body[0] == '/';
        if (closing) body.remove_prefix(1);
        std::size_t eq = body.find('=');
        // npos is the largest value, so min takes whichever of '=' and space comes first, or the
        // whole body when neither occurs.
        std::string name = Lower(body.substr(0, std::min(eq, body.find(' '))));
        std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        bool handled = true;
        Style next = cur;
        if (name == "color" || name == "colour") {
            if (closing) {
                if (!colorStack.empty()) {
                    next.hasColor = colorStack.back().hasColor;
                    next.color = colorStack.back().color;
                    colorStack.pop_back();
                }
            } else {
                Color c;
                if (ParseHtmlColor(value, c)) {
                    // The whole style is pushed but only its colour is read back, so bold opened
                    // inside stays on after the colour closes.
                    colorStack.push_back(cur);
                    next.hasColor = true;
                    next.color = c;
                } else {
                    handled = false;
                }
            }
        } else if (name == "size") {
            if (closing) {
                if (!sizeStack.empty()) {
                    next.size = sizeStack.back().size;
                    sizeStack.pop_back();
                }
            } else {
                std::string_view v = value;
                if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
                while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
                // from_chars ignores the process's locale (strtof would stop at the "." under a comma).
                float s = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
                // Zero is refused because size 0 means the text's own size. Characters after the
                // number are ignored: 30px gives 30.
                if (ec == std::errc() && end != v.data() && std::isfinite(s) && s > 0) {
                    sizeStack.push_back(cur);
                    next.size = s;
                } else {
                    handled = false;
                }
            }
        } else if (name == "b" && eq == std::string_view::npos) {
            next.bold = closing ? std::max(0, cur.bold - 1) : cur.bold + 1;
        } else if (name == "i" && eq == std::string_view::npos) {
            next.italic = closing ? std::max(0, cur.italic - 1) : cur.italic + 1;
        } else if (!IgnoredTag(name)) {
            handled = false;
        }
        if (!handled) {
            // Only the '<' is added here; the loop then copies the rest of the rejected tag as
            // ordinary text.
            pending += ch;
            ++i;
            continue;
        }
        // Bold depth going from 1 to 2 changes nothing visible, so it does not split the run.
        bool changes = next.hasColor != cur.hasColor || !(next.color == cur.color) || next.size != cur.size ||
                       (next.bold > 0) != (cur.bold > 0) || (next.italic > 0) != (cur.italic > 0);
        // Must come before cur is replaced, since flush stamps the pending text with cur.
        if (changes) flush();
        cur = next;
        i = close + 1;
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace qiv
