#pragma once
// Rich-text parsing into styled runs. Drawn tags: <color=#rrggbb>, <color=#rrggbbaa> (and a few colour
// names), <size=n>, <b>, <i>, each closed by </color>, </size>, </b>, </i>. Tags the engine does not draw
// (<font=...>, <voffset=...>, <u>, <material=...> and the like) are removed and ignored. An unclosed tag runs
// to the end; a stray closing tag is removed; anything else in angle brackets is kept as text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace qiv {

struct TextRun {
    std::string text;
    bool hasColor = false;  // false: the text's own colour
    Color color;
    float size = 0;  // 0: the text's own size
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Adjacent runs of the same style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text without its tags.
std::string StripRichText(std::string_view text);
// "#rgb", "#rrggbb" or "#rrggbbaa"; false when it is none of these.
bool ParseHtmlColor(std::string_view text, Color& out);

}  // namespace qiv
