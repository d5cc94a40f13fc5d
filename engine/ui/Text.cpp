/*
 * Breaks styled text into positioned lines and measures it for layout. GenerateLayout turns the
 * runs into pieces, flows the pieces into lines and merges neighbours back into runs. Layout adds
 * truncation and alignment for the current rect. The preferred sizes come from the same
 * GenerateLayout and are cached until the text or the metrics change.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UISystem.h"

namespace qiv {

namespace {

// Smallest unit the line breaker moves around. The width is 0 until GenerateLayout measures it,
// and a newline piece has no text.
struct Piece {
    std::string text;
    TextStyle style;
    Color color;
    float width = 0;
    bool space = false;
    bool newline = false;
};

// FixedWidthMetrics::Width uses the same bound for full-width characters, so the two should change
// together.
bool IsWide(char32_t c) {
    return c >= 0x2E80;
}

// Splits a run into words, spaces, newlines and single wide characters (which break anywhere).
void Tokenise(const std::string& s, const TextStyle& st, Color col, std::vector<Piece>& out) {
    // Tabs count as spaces, and a row of them forms one piece: "ab  cd" gives "ab", two spaces and
    // "cd".
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t start = i;
        char32_t c = DecodeUtf8(s, i);
        if (c == '\n') {
            out.push_back({"", st, col, 0, false, true});
            continue;
        }
        if (c == ' ' || c == '\t') {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
            out.push_back({s.substr(start, i - start), st, col, 0, true, false});
            continue;
        }
        if (!IsWide(c)) {
            std::size_t j = i;
            while (j < s.size()) {
                // k looks one character ahead, and j follows only if that character belongs to the
                // word. The one that ends it is left for the next round.
                std::size_t k = j;
                char32_t d = DecodeUtf8(s, k);
                if (d == '\n' || d == ' ' || d == '\t' || IsWide(d)) break;
                j = k;
            }
            i = j;
        }
        out.push_back({s.substr(start, i - start), st, col, 0, false, false});
    }
}

}  // namespace

void Text::Changed() {
    SetDirty();
    // The text's size may have changed, so layout has to measure it again, not just redraw.
    if (gameObject()) transform().BumpLayoutVersion();
}

void Text::SetText(std::string t) {
    if (text_ == t) return;
    text_ = std::move(t);
    Changed();
}
void Text::SetFont(std::string f) {
    if (font_ == f) return;
    font_ = std::move(f);
    Changed();
}
void Text::SetFontSize(float s) {
    if (fontSize_ == s) return;
    fontSize_ = s;
    Changed();
}
void Text::SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    Changed();
}
void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    Changed();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    // Alignment shifts lines inside the rect without changing the preferred size, so the layout
    // version is left alone.
    SetDirty();
}
void Text::SetSupportRichText(bool v) {
    richText_ = v;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalOverflow o) {
    hOverflow_ = o;
    Changed();
}
void Text::SetVerticalOverflow(VerticalOverflow o) {
    vOverflow_ = o;
    Changed();
}

TextStyle Text::BaseStyle() const {
    TextStyle s;
    s.font = font_;
    s.size = fontSize_;
    s.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    s.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    return s;
}

std::vector<TextRun> Text::runs() const {
    if (richText_) return ParseRichText(text_);
    if (text_.empty()) return {};
    TextRun r;
    // With rich text off, tags stay in the text as ordinary characters.
    r.text = text_;
    return {r};
}

TextLayout Text::GenerateLayout(float maxWidth) const {
    TextMetrics& m = UISystem::Get().textMetrics();
    TextStyle base = BaseStyle();
    Color own = color();
    std::vector<Piece> pieces;
    for (auto& r : runs()) {
        TextStyle st = base;
        // A size of 0 or less means the run sets none, and the label's own size stays.
        if (r.size > 0) st.size = r.size;
        // Tags can add bold or italic but can't remove what the label itself sets.
        st.bold = st.bold || r.bold;
        st.italic = st.italic || r.italic;
        // A colour tag replaces the RGB but multiplies the alpha: 0.5 in the tag and 0.5 in the
        // label give 0.25.
        Color c = r.hasColor ? Color{r.color.r, r.color.g, r.color.b, r.color.a * own.a} : own;
        Tokenise(r.text, st, c, pieces);
    }
    for (auto& p : pieces)
        if (!p.newline) p.width = m.Width(p.text, p.style);

    TextLayout out;
    std::vector<std::vector<Piece>> lines(1);
    float x = 0;
    // Closes the current line without its trailing spaces, which would otherwise count in its
    // width and shift centred or right-aligned text.
    auto newLine = [&] {
        while (!lines.back().empty() && lines.back().back().space) lines.back().pop_back();
        lines.emplace_back();
        x = 0;
    };
    bool wrap = maxWidth >= 0;
    for (auto& p : pieces) {
        if (p.newline) {
            newLine();
            continue;
        }
        if (p.space) {
            if (wrap && lines.size() > 1 && lines.back().empty() && x == 0)
                continue;  // no leading space after a wrap
            lines.back().push_back(p);
            x += p.width;
            continue;
        }
        // Only a line that already holds something is broken, or an overlong word would leave an
        // empty line before it. The tolerance lets a word that fits exactly stay despite rounding.
        if (wrap && x + p.width > maxWidth + 0.001f && !lines.back().empty()) newLine();
        if (wrap && p.width > maxWidth + 0.001f) {
            // A word wider than the line: break it between characters.
            std::size_t i = 0;
            std::string seg;
            float segW = 0;
            while (i < p.text.size()) {
                std::size_t j = i;
                DecodeUtf8(p.text, j);
                std::string ch = p.text.substr(i, j - i);
                // Measures the whole segment and not a sum of characters, so metrics in which
                // neighbours affect each other still come out right.
                float w = m.Width(seg + ch, p.style);
                // A segment takes at least one character, so the loop ends even at width 0. With
                // characters 5 wide and a limit of 25, "abcdefgh" splits into "abcde" and "fgh".
                if (!seg.empty() && x + w > maxWidth + 0.001f) {
                    lines.back().push_back({seg, p.style, p.color, segW, false, false});
                    newLine();
                    seg.clear();
                    w = m.Width(ch, p.style);
                }
                seg += ch;
                segW = w;
                i = j;
            }
            if (!seg.empty()) {
                lines.back().push_back({seg, p.style, p.color, segW, false, false});
                // The last part leaves the line open, so following text can continue beside it.
                x += segW;
            }
            continue;
        }
        lines.back().push_back(p);
        x += p.width;
    }
    while (!lines.back().empty() && lines.back().back().space && wrap) lines.back().pop_back();

    float top = 0;
    for (auto& pl : lines) {
        TextLayoutLine line;
        // An empty line takes the label's own metrics, so blank lines keep their height.
        float lh = m.LineHeight(base), asc = m.Ascent(base);
        if (!pl.empty()) {
            // A line with text is sized by its own runs alone, so it may be lower than the base
            // style if all of them are smaller.
            lh = 0;
            asc = 0;
        }
        for (auto& p : pl) {
            lh = std::max(lh, m.LineHeight(p.style));
            asc = std::max(asc, m.Ascent(p.style));
            // Joins neighbours of equal style and colour into one run, which is measured again as
            // a whole below.
            if (!line.runs.empty() && line.runs.back().style == p.style && line.runs.back().color == p.color)
                line.runs.back().text += p.text;
            else
                line.runs.push_back({p.text, p.style, p.color, 0, 0});
        }
        float rx = 0;
        for (auto& r : line.runs) {
            r.x = rx;
            r.width = m.Width(r.text, r.style);
            rx += r.width;
        }
        line.width = rx;
        line.top = top;
        line.height = lh * lineSpacing_;
        // Line spacing is not applied to the ascent, so extra spacing falls below the text of a
        // line.
        line.baseline = top + asc;
        top += line.height;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
    }
    out.height = top;
    return out;
}

TextLayout Text::Layout() const {
    Rect r = transform().rect();
    TextLayout lay = GenerateLayout(hOverflow_ == HorizontalOverflow::Wrap ? r.width : -1);
    int a = static_cast<int>(alignment_);
    // Relies on TextAnchor being listed row by row, three to a row. LowerCenter is 7: 7 % 3 = 1
    // gives 0.5 across and 7 / 3 = 2 gives 1 down.
    float hx = (a % 3) * 0.5f, vy = (a / 3) * 0.5f;
    if (vOverflow_ == VerticalOverflow::Truncate && lay.height > r.height) {
        std::size_t keep = 0;
        while (keep < lay.lines.size() && lay.lines[keep].top + lay.lines[keep].height <= r.height + 0.001f)
            ++keep;
        // Only whole lines are kept, but at least the first, even in a rect too low for it.
        // GenerateLayout returns one line or more, so back() is valid.
        lay.lines.resize(std::max<std::size_t>(keep, 1));
        lay.height = lay.lines.back().top + lay.lines.back().height;
    }
    // Negative when the text is taller than the rect: middle alignment then spills equally above
    // and below, lower alignment only above.
    float dy = (r.height - lay.height) * vy;
    for (auto& line : lay.lines) {
        float dx = (r.width - line.width) * hx;
        for (auto& run : line.runs) run.x += dx;
        line.top += dy;
        line.baseline += dy;
    }
    return lay;
}

float Text::preferredWidth() const {
    // Mixes both versions into one key, so a change in either the component or the metrics makes
    // the cache stale.
    std::uint64_t key = version() * 1000003u + UISystem::Get().metricsVersion();
    if (cachedVersion_ != key) {
        cachedVersion_ = key;
        cachedPrefWidth_ = GenerateLayout(-1).width;
        // Marks the height as unknown: -2 is neither the "no limit" value -1 nor a normal rect
        // width.
        cachedHeightFor_ = -2;
    }
    return cachedPrefWidth_;
}

float Text::preferredHeight() const {
    float w = hOverflow_ == HorizontalOverflow::Wrap ? transform().rect().width : -1;
    preferredWidth();  // refreshes the cache key
    // The wrapped height depends on the width, so it is computed again when the rect's width
    // changes.
    if (cachedHeightFor_ != w) {
        cachedHeightFor_ = w;
        cachedPrefHeight_ = GenerateLayout(w).height;
    }
    return cachedPrefHeight_;
}

}  // namespace qiv
