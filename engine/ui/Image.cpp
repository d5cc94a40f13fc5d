/*
 * Holds the drawing settings of a sprite or plain colour and parses the border text. Setters store
 * a value and call SetDirty; a change of sprite also bumps the layout version, because
 * preferredSize, and so the layout around the image, follows the sprite. Sprite sizes are asked
 * from UISystem when needed rather than kept here.
 */
#include "engine/ui/Image.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

namespace qiv {

std::optional<SpriteBorder> ParseBorder(std::string_view text) {
    std::vector<float> v;
    std::size_t i = 0;
    // Commas are plain gaps, so "4,,4 8 8" still gives four numbers.
    auto gap = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; };
    while (i < text.size()) {
        if (gap(text[i])) {
            ++i;
            continue;
        }
        float x = 0;
        auto r = std::from_chars(text.data() + i, text.data() + text.size(), x);
        // from_chars accepts "inf" and "nan", so isfinite has to refuse them; it takes no leading
        // '+', so "+4" fails as well.
        if (r.ec != std::errc() || !std::isfinite(x) || x < 0) return std::nullopt;
        v.push_back(x);
        i = static_cast<std::size_t>(r.ptr - text.data());
    }
    if (v.size() != 4) return std::nullopt;
    return SpriteBorder{v[0], v[1], v[2], v[3]};
}

void Image::SetBorder(std::optional<SpriteBorder> b) {
    border_ = b;
    SetDirty();
}

void Image::SetBorderText(std::string text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return SetBorder(std::nullopt);
    auto b = ParseBorder(text);
    if (!b) {
        LogWarning("Image: unreadable border \"" + text + "\" (the sprite's own is used)");
        return SetBorder(std::nullopt);
    }
    SetBorder(b);
}

void Image::SetSprite(std::string path) {
    if (sprite_ == path) return;
    sprite_ = std::move(path);
    SetDirty();
    transform().BumpLayoutVersion();
}
void Image::SetType(Type t) {
    type_ = t;
    SetDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetDirty();
}
void Image::SetFillOrigin(int o) {
    fillOrigin_ = o;
    SetDirty();
}
void Image::SetFillAmount(float v) {
    v = Clamp01(v);
    if (fillAmount_ == v) return;
    fillAmount_ = v;
    SetDirty();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetDirty();
}
void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetDirty();
}

bool Image::GetSpriteSize(Vec2& out) const {
    return hasSprite() && UISystem::Get().SpriteSize(sprite_, out);
}

void Image::SetNativeSize() {
    Vec2 s;
    if (!GetSpriteSize(s)) return;
    Transform& t = transform();
    // With both anchors on one point, sizeDelta is the size itself and not a difference from the
    // parent's.
    t.SetAnchorMax(t.anchorMin());
    t.SetSizeDelta(s);
    SetDirty();
}

Vec2 Image::preferredSize() const {
    Vec2 s;
    // An unknown size gives zero, which the layout takes as an answer; a negative value would mean
    // no say.
    return GetSpriteSize(s) ? s : Vec2{};
}

}  // namespace qiv
