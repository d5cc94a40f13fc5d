#pragma once
// A scroll view: drags move the content inside the viewport (its own rect when none is set) along the
// enabled axes. Movement types: unrestricted, elastic (pulled past the edges with resistance, springing
// back) and clamped (never past the edges). After a drag the content glides on with its velocity, slowed by
// the deceleration rate per second. normalizedPosition is 0..1 per axis (0 = left or bottom edge shown).
// The drag handlers are virtual so that a subclass can take over or share a drag.
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

namespace qiv {

class ScrollRect : public UIBehaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
    QIV_COMPONENT(ScrollRect)
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Transform* content() const { return content_ ? &content_->transform() : nullptr; }
    void SetContent(GameObject* g) { content_ = g; }
    Transform* viewport() const { return viewport_ ? &viewport_->transform() : nullptr; }
    void SetViewport(GameObject* g) { viewport_ = g; }
    // The viewport, or this object's rect.
    Transform& viewRect() const;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // Fires with the normalised position whenever the content's position or size, or the view, changed.
    Event<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

  protected:
    void SetContentAnchoredPosition(Vec2 p);
    void UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void SetNormalizedPosition(float value, int axis);
    Bounds ContentBounds() const;
    void UpdatePrevData();

    WeakRef<GameObject> content_;
    WeakRef<GameObject> viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Event<Vec2> onValueChanged_;

    Vec2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    mutable Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace qiv
