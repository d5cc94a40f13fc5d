#pragma once
// Base of what a canvas draws: colour, material, ray-cast target. The back end reads graphics through the
// draw list (UISystem::BuildDrawList); version() changes whenever something drawn changes.
#include <cstdint>
#include <memory>

#include "engine/ui/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace qiv {

class Canvas;

class Graphic : public UIBehaviour {
  public:
    unsigned uiKind() const override { return kGraphic; }

    Color color() const { return color_; }
    void SetColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        SetDirty();
    }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { SetColor({color_.r, color_.g, color_.b, a}); }

    // A multiplier set by widgets (a button's pressed tint, a toggle's check mark), apart from the colour so
    // that colour tweens and tints do not fight.
    Color tint() const { return tint_; }
    void SetTint(Color c) {
        if (tint_ == c) return;
        tint_ = c;
        SetDirty();
    }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    bool maskable() const { return maskable_; }
    void SetMaskable(bool v) { maskable_ = v; }

    // Null means the default look.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        SetDirty();
    }

    Canvas* canvas() const;
    // Whether the screen point hits this graphic (inside its rect, and a valid location).
    bool Raycast(Vec2 screenPoint) const;
    // A further test for points inside the rect (a custom hit shape); every point by default.
    virtual bool IsRaycastLocationValid(Vec2 /*screenPoint*/) const { return true; }
    // False for a graphic that draws nothing but still takes pointer events.
    virtual bool drawsMesh() const { return true; }

    std::uint64_t version() const { return version_; }
    void SetDirty() { ++version_; }

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    bool maskable_ = true;
    std::shared_ptr<Material> material_;
    std::uint64_t version_ = 0;
};

}  // namespace qiv
