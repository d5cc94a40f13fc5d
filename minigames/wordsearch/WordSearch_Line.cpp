/*
 * Stretches a bar between two points by setting its midpoint, length and rotation, and gives
 * access to its image's colour and opacity separately.
 */
#include "minigames/wordsearch/WordSearch_Line.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(WordSearch_Line)

void WordSearch_Line::SetPosition(const qiv::Transform& a, qiv::Vec2 entPosition) {
    const qiv::Vec2 start = a.anchoredPosition();
    qiv::Transform& t = transform();
    t.SetAnchoredPosition({(start.x + entPosition.x) / 2, (start.y + entPosition.y) / 2});
    const float dx = start.x - entPosition.x;
    const float dy = start.y - entPosition.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float sx = t.localScale().x;
    // Local scale also stretches the size, so it is divided out: distance 300 at scale 0.5 needs
    // 600. The added DefaultSize carries the bar half a thickness past both ends.
    t.SetSizeDelta({(sx != 0 ? distance / sx : 0) + DefaultSize, DefaultSize});
    t.SetLocalRotationZ(distance > 0 ? std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float> : 0.0f);
}

void WordSearch_Line::SetColor(qiv::Color color, float a) {
    if (qiv::Image* i = image.get()) i->SetColor({color.r, color.g, color.b, a});
}

qiv::Color WordSearch_Line::GetColor() const {
    const qiv::Image* i = image.get();
    if (!i) return {1, 1, 1, 1};
    qiv::Color c = i->color();
    // Alpha is forced to opaque here; GetAlpha reports the real one.
    c.a = 1;
    return c;
}

float WordSearch_Line::GetAlpha() const {
    const qiv::Image* i = image.get();
    return i ? i->color().a : 0.0f;
}
