/*
 * Declares the groups that place child objects in a row, a column or a grid. A rebuild calls
 * CalculateLayoutInput(axis), which stores the group's own min, preferred and flexible totals, and
 * then SetLayout(axis), which places the children and may read those totals. Axis 0 is horizontal
 * and 1 vertical, and both steps finish for axis 0 before axis 1 starts. The setters bump the
 * layout version through SetDirty, so several changes before the next rebuild are handled
 * together.
 */
#pragma once
// Layout groups: place the active children (not ignoring layout) of their object. Positions are set by
// anchoring each child to the group's top-left corner; sizes only where the group controls them.
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace qiv {

struct RectOffset {
    // Aggregate order is left, right, top, bottom, unlike SpriteBorder's left, top, right, bottom.
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public UIBehaviour {
  public:
    unsigned uiKind() const override { return kLayoutGroup | kLayoutElement; }

    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p) {
        padding_ = p;
        SetDirty();
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) {
        childAlignment_ = a;
        SetDirty();
    }

    // Layout input computed by the last rebuild.
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    // Negative means no say on this size, which is what the grid reports; a row or column gives
    // the sum or the maximum of its children's values.
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }

    // An override has to hand over its totals through SetLayoutInputForAxis, since a parent group
    // or size fitter reads them from there.
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    // The children this group places.
    std::vector<Transform*> rectChildren() const;
    void SetDirty();
    // Registers with LayoutSystem, which drops disabled controllers and so needs this on each
    // enable; an override that skips it loses automatic rebuilds.
    void OnEnable() override;

  protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // A negative size keeps the child's sizeDelta and just places it.
    static void SetChildAlongAxis(Transform& child, int axis, float pos, float size = -1);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) {
        spacing_ = s;
        SetDirty();
    }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) {
        forceExpand_[0] = v;
        SetDirty();
    }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) {
        forceExpand_[1] = v;
        SetDirty();
    }
    bool childControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool v) {
        control_[0] = v;
        SetDirty();
    }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) {
        control_[1] = v;
        SetDirty();
    }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) {
        reverse_ = v;
        SetDirty();
    }

  protected:
    // isVertical names the group's main axis; together with axis it tells whether sizes add up
    // (main) or the largest one counts (cross).
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(const Transform& child, int axis, float& min, float& preferred, float& flexible) const;
    float spacing_ = 0;
    // Index 0 is width, 1 height. Expanding gives a child a flexible share of at least 1, so it
    // receives free space even where control_ is off; then its slot grows and the child keeps its
    // size inside it.
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {false, false};
    bool reverse_ = false;
};

// A row: widths add up, and the tallest child decides the height.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    QIV_COMPONENT(HorizontalLayoutGroup)
  public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

// A column: heights add up, and the widest child decides the width.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    QIV_COMPONENT(VerticalLayoutGroup)
  public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

class GridLayoutGroup : public LayoutGroup {
    QIV_COMPONENT(GridLayoutGroup)
  public:
    // The order is used as arithmetic: value % 2 is 1 for the right side, value / 2 is 1 for the
    // lower one, so LowerLeft, which is 2, gives 0 and 1.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 v) {
        cellSize_ = v;
        SetDirty();
    }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 v) {
        spacing_ = v;
        SetDirty();
    }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) {
        startCorner_ = c;
        SetDirty();
    }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) {
        startAxis_ = a;
        SetDirty();
    }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) {
        constraint_ = c;
        SetDirty();
    }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) {
        // At least 1, because the count is used as a divisor.
        constraintCount_ = n < 1 ? 1 : n;
        SetDirty();
    }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

  private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace qiv
