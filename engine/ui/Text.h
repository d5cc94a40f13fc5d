#pragma once
// A text label: content (rich text by default), font, size, style, colour, alignment, line spacing,
// wrapping. Layout() gives the lines and styled runs the back end draws; the preferred width and height use
// the same metrics, so layout by text width matches what is drawn.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMetrics.h"

namespace qiv {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextLayoutRun {
    std::string text;
    TextStyle style;
    Color color;  // the text's colour with the run's colour tag applied (before canvas-group alpha)
    float x = 0;  // from the rect's left edge
    float width = 0;
};

struct TextLayoutLine {
    std::vector<TextLayoutRun> runs;
    float width = 0;
    float top = 0;       // from the rect's top edge, downwards
    float height = 0;    // line height times the line spacing
    float baseline = 0;  // from the rect's top edge, downwards
};

struct TextLayout {
    std::vector<TextLayoutLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
};

class Text : public Graphic {
    QIV_COMPONENT(Text)
  public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    unsigned uiKind() const override { return kGraphic | kLayoutElement | kText; }

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    const std::string& font() const { return font_; }
    void SetFont(std::string f);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o);

    // The styled runs of the content.
    std::vector<TextRun> runs() const;
    // Lines for a given width limit (no limit: a negative width), before alignment.
    TextLayout GenerateLayout(float maxWidth) const;
    // Lines as drawn in the current rect: wrapped, aligned, truncated.
    TextLayout Layout() const;

    float preferredWidth() const;
    // At the current rect width when wrapping.
    float preferredHeight() const;

  private:
    void Changed();
    TextStyle BaseStyle() const;

    std::string text_;
    std::string font_;
    float fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;

    mutable std::uint64_t cachedVersion_ = ~0ull;
    mutable float cachedPrefWidth_ = 0;
    mutable float cachedHeightFor_ = -2;
    mutable float cachedPrefHeight_ = 0;
};

}  // namespace qiv
