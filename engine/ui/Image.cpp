#include "engine/ui/Image.h"

#include "engine/ui/UISystem.h"

namespace qiv {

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
    t.SetAnchorMax(t.anchorMin());
    t.SetSizeDelta(s);
    SetDirty();
}

Vec2 Image::preferredSize() const {
    Vec2 s;
    return GetSpriteSize(s) ? s : Vec2{};
}

}  // namespace qiv
