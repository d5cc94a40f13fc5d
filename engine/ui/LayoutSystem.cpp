/*
 * Finds layout controllers whose inputs changed and recomputes sizes and positions below them.
 * Groups and size fitters register on enable; RebuildDirty compares a hash of their state with the
 * stored one, climbs to the outermost connected group and rebuilds from there. A rebuild runs once
 * per axis, width first: CalcInputs gathers sizes from the children up, then SetLayouts hands out
 * sizes from the parent down. ComputeSizes merges an object's own elements into min, preferred and
 * flexible. The group and fitter methods further down are the steps these two passes call.
 */
#include "engine/ui/LayoutSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace qiv {

// ---- sizes ----

namespace {
// Min, preferred and flexible sizes in one pass over the object's layout elements.
void ComputeSizes(const Transform& rt, int axis, float out[3]) {
    out[0] = out[1] = out[2] = 0;
    const UINode& n = UINodeOf(rt.gameObject());
    if (!(n.allKinds & UIBehaviour::kLayoutElement)) return;
    bool any[3] = {false, false, false};
    int bestPriority[3] = {0, 0, 0};
    for (std::size_t i = 0; i < n.ui.size(); ++i) {
        unsigned k = n.kinds[i];
        UIBehaviour* u = n.ui[i];
        if (!(k & UIBehaviour::kLayoutElement) || !u->isActiveAndEnabled()) continue;
        float v[3] = {-1, -1, -1};
        int priority = 0;
        if (k & UIBehaviour::kLayoutOverride) {
            auto* le = static_cast<LayoutElement*>(u);
            priority = le->layoutPriority();
            v[0] = axis == 0 ? le->minWidth() : le->minHeight();
            v[1] = axis == 0 ? le->preferredWidth() : le->preferredHeight();
            v[2] = axis == 0 ? le->flexibleWidth() : le->flexibleHeight();
        } else if (k & UIBehaviour::kLayoutGroup) {
            auto* g = static_cast<LayoutGroup*>(u);
            v[0] = g->totalMin(axis);
            v[1] = g->totalPreferred(axis);
            v[2] = g->totalFlexible(axis);
        } else if (k & UIBehaviour::kText) {
            auto* t = static_cast<Text*>(u);
            v[0] = 0;
            v[1] = axis == 0 ? t->preferredWidth() : t->preferredHeight();
        } else if (k & UIBehaviour::kImage) {
            Vec2 s = static_cast<Image*>(u)->preferredSize();
            v[0] = 0;
            v[1] = axis == 0 ? s.x : s.y;
        }
        for (int p = 0; p < 3; ++p) {
            if (v[p] < 0) continue;
            // A higher priority replaces the value even if it is smaller; equal priorities keep
            // the larger. A text preferring 120 at priority 0 and a LayoutElement with 50 at
            // priority 1 give 50, whichever comes first.
            if (!any[p] || priority > bestPriority[p]) {
                out[p] = v[p];
                bestPriority[p] = priority;
                any[p] = true;
            } else if (priority == bestPriority[p] && v[p] > out[p]) {
                out[p] = v[p];
            }
        }
    }
    // Preferred does not stay below min: if that LayoutElement also asks for a min of 80, the 50
    // becomes 80.
    out[1] = std::max(out[0], out[1]);
}

bool IgnoresLayout(const Transform& t) {
    auto* le = FindUI<LayoutElement>(t.gameObject(), UIBehaviour::kLayoutOverride);
    return le && le->ignoreLayout();
}

LayoutGroup* GroupOf(const GameObject* g) {
    return FindUI<LayoutGroup>(g, UIBehaviour::kLayoutGroup);
}

ContentSizeFitter* FitterOf(const GameObject* g) {
    return FindUI<ContentSizeFitter>(g, UIBehaviour::kSizeFitter);
}

void CalcInputs(GameObject* g, int axis) {
    LayoutGroup* lg = GroupOf(g);
    // The walk stops at an object without a group, so a group deeper down is not reached from
    // here; RebuildDirty treats it as a root of its own.
    if (!lg) return;
    // Children first, since the group reads totals they have just stored.
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        GameObject* ch = g->GetChild(i);
        if (ch->activeInHierarchy()) CalcInputs(ch, axis);
    }
    lg->CalculateLayoutInput(axis);
}

void SetLayouts(GameObject* g, int axis) {
    // The fitter resizes the object before its group divides that size among the children.
    if (ContentSizeFitter* f = FitterOf(g)) f->SetLayout(axis);
    LayoutGroup* lg = GroupOf(g);
    if (!lg) return;
    lg->SetLayout(axis);
    // Children come after their parent, because its group may just have given them their size.
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        GameObject* ch = g->GetChild(i);
        if (ch->activeInHierarchy()) SetLayouts(ch, axis);
    }
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // The shifted h makes the result depend on order, so two children that swap places give
    // another signature.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t Bits(float f) {
    std::uint32_t u;
    static_assert(sizeof u == sizeof f);
    __builtin_memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

float LayoutUtility::GetMinSize(const Transform& rt, int axis) {
    float s[3];
    ComputeSizes(rt, axis, s);
    return s[0];
}
float LayoutUtility::GetPreferredSize(const Transform& rt, int axis) {
    float s[3];
    ComputeSizes(rt, axis, s);
    return s[1];
}
float LayoutUtility::GetFlexibleSize(const Transform& rt, int axis) {
    float s[3];
    ComputeSizes(rt, axis, s);
    return s[2];
}
void LayoutUtility::GetSizes(const Transform& rt, int axis, float& min, float& preferred, float& flexible) {
    float s[3];
    ComputeSizes(rt, axis, s);
    min = s[0];
    preferred = s[1];
    flexible = s[2];
}

// ---- rebuilds ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform& rt) {
    UISystem::Get().layout().Rebuild(rt.gameObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(Transform& rt) {
    // Nothing is laid out now: the next RebuildDirty sees the new version in the signature of this
    // object's controller or of its parent's group.
    rt.BumpLayoutVersion();
}

void LayoutSystem::Register(UIBehaviour* c) {
    for (auto& it : items_)
        if (it.controller.get() == c) {
            // ~0 stands for no signature yet, so the next RebuildDirty takes the item as changed.
            it.signature = ~0ull;
            return;
        }
    items_.push_back({WeakRef<UIBehaviour>(c), ~0ull});
}

std::uint64_t LayoutSystem::Signature(UIBehaviour* c) const {
    GameObject* g = c->gameObject();
    const Transform& t = g->transform();
    std::uint64_t h = Mix(0, t.layoutVersion());
    Vec2 s = t.size();
    h = Mix(Mix(h, Bits(s.x)), Bits(s.y));
    // A group's result depends on which children it has, their order, whether they are active and
    // their layout versions. Controllers further down have signatures of their own.
    if (GroupOf(g)) {
        for (std::size_t i = 0; i < g->childCount(); ++i) {
            GameObject* ch = g->GetChild(i);
            h = Mix(h, reinterpret_cast<std::uintptr_t>(ch));
            h = Mix(h, ch->activeInHierarchy() ? 1 : 2);
            h = Mix(h, ch->transform().layoutVersion());
        }
    }
    return h;
}

void LayoutSystem::RebuildRoot(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    // Width has to be final before heights are asked: a flexible grid counts its rows from the
    // width, and a text's height can depend on it too.
    for (int axis = 0; axis < 2; ++axis) {
        CalcInputs(root, axis);
        SetLayouts(root, axis);
    }
}

void LayoutSystem::Rebuild(GameObject* root) {
    RebuildRoot(root);
    if (!root) return;
    // Signatures are taken again so that the next RebuildDirty does not repeat this work.
    for (auto& it : items_)
        if (it.controller && it.controller->isActiveAndEnabled() &&
            it.controller->gameObject()->IsChildOf(root))
            it.signature = Signature(it.controller.get());
}

void LayoutSystem::RebuildDirty() {
    // Disabled controllers go as well; OnEnable registers them again. After this the remaining
    // items can be used without a null check.
    items_.erase(
        std::remove_if(items_.begin(), items_.end(),
                       [](const Item& it) { return !it.controller || !it.controller->isActiveAndEnabled(); }),
        items_.end());
    if (items_.empty()) return;
    std::vector<GameObject*> roots;
    for (auto& it : items_) {
        UIBehaviour* c = it.controller.get();
        if (Signature(c) == it.signature) continue;
        // A changed size can change the parent group's totals, so climb while the parent has a
        // group. A fitted text in a column inside a row is rebuilt from the row.
        GameObject* root = c->gameObject();
        while (root->parent() && GroupOf(root->parent())) root = root->parent();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    if (roots.empty()) return;
    // Outer roots first: their sizes are inputs of roots nested deeper.
    auto depth = [](const GameObject* g) {
        int d = 0;
        for (; g; g = g->parent()) ++d;
        return d;
    };
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const GameObject* a, const GameObject* b) { return depth(a) < depth(b); });
    // Weak references let a root that is destroyed during an earlier rebuild be skipped.
    std::vector<WeakRef<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) RebuildRoot(r.get());
    // Taken once the last rebuild is done: placing children changes sizes that the signatures
    // hold, and earlier ones would look dirty again next time.
    for (auto& it : items_)
        if (it.controller && it.controller->isActiveAndEnabled())
            it.signature = Signature(it.controller.get());
}

// ---- content size fitter ----

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    horizontal_ = m;
    if (gameObject()) transform().BumpLayoutVersion();
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
    vertical_ = m;
    if (gameObject()) transform().BumpLayoutVersion();
}

void ContentSizeFitter::OnEnable() {
    UISystem::Get().layout().Register(this);
}

void ContentSizeFitter::SetLayout(int axis) {
    FitMode m = axis == 0 ? horizontal_ : vertical_;
    if (m == FitMode::Unconstrained) return;
    Transform& t = transform();
    // The totals of a group on the same object come from CalcInputs, so a column fitted to its
    // preferred height ends up as tall as its content.
    float s =
        m == FitMode::MinSize ? LayoutUtility::GetMinSize(t, axis) : LayoutUtility::GetPreferredSize(t, axis);
    t.SetSizeWithCurrentAnchors(axis, s);
}

// ---- layout groups ----

void LayoutGroup::OnEnable() {
    UISystem::Get().layout().Register(this);
}

void LayoutGroup::SetDirty() {
    if (gameObject()) transform().BumpLayoutVersion();
}

std::vector<Transform*> LayoutGroup::rectChildren() const {
    std::vector<Transform*> out;
    GameObject* g = gameObject();
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        GameObject* ch = g->GetChild(i);
        if (ch->activeInHierarchy() && !IgnoresLayout(ch->transform())) out.push_back(&ch->transform());
    }
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // TextAnchor counts row by row, three to a row, so a % 3 is the column and a / 3 the row.
    // Value 5 gives 1 across, the right edge, and 0.5 down, the middle.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = axis == 0 ? transform().size().x : transform().size().y;
    // Negative when the content is too big, which then sticks out according to the alignment.
    // Width 300, padding 10 and 10, content 200, centred: surplus 80, start 10 + 40 = 50.
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Transform& child, int axis, float pos, float size) {
    Vec2 amin = child.anchorMin(), amax = child.anchorMax();
    // Both anchors go to the group's left or top edge, so sizeDelta is the child's size and
    // positions count from that edge.
    if (axis == 0) {
        amin.x = amax.x = 0;
    } else {
        amin.y = amax.y = 1;
    }
    child.SetAnchors(amin, amax);
    Vec2 sd = child.sizeDelta();
    if (size >= 0) {
        if (axis == 0)
            sd.x = size;
        else
            sd.y = size;
        child.SetSizeDelta(sd);
    }
    float s = axis == 0 ? sd.x : sd.y;
    Vec2 ap = child.anchoredPosition();
    Vec2 pv = child.pivot();
    // The anchored position is that of the pivot, and y points up while pos runs down. With pos
    // 10, size 40 and pivot 0.5, x is 30 and y is -30.
    if (axis == 0)
        ap.x = pos + s * pv.x;
    else
        ap.y = -pos - s * (1 - pv.y);
    child.SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const Transform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // A child the group does not control counts with the size it has, as both min and preferred.
    if (!control_[axis]) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float tMin = pad, tPref = pad, tFlex = 0;
    // True for the cross axis: a column on axis 0, or a row on axis 1.
    bool alongOther = isVertical ^ (axis == 1);
    auto children = rectChildren();
    for (Transform* ch : children) {
        float mn, pf, fx;
        GetChildSizes(*ch, axis, mn, pf, fx);
        if (alongOther) {
            tMin = std::max(mn + pad, tMin);
            tPref = std::max(pf + pad, tPref);
            tFlex = std::max(fx, tFlex);
        } else {
            tMin += mn + spacing_;
            tPref += pf + spacing_;
            tFlex += fx;
        }
    }
    // Spacing was added once per child, one more than there are gaps. Padding 20 in sum, spacing 5
    // and children of 50 and 70 make 20 + 55 + 75 - 5 = 145.
    if (!alongOther && !children.empty()) {
        tMin -= spacing_;
        tPref -= spacing_;
    }
    tPref = std::max(tMin, tPref);
    SetLayoutInputForAxis(tMin, tPref, tFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = axis == 0 ? transform().size().x : transform().size().y;
    float align = GetAlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    auto children = rectChildren();
    if (reverse_) std::reverse(children.begin(), children.end());
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    if (alongOther) {
        float inner = size - pad;
        for (Transform* ch : children) {
            float mn, pf, fx;
            GetChildSizes(*ch, axis, mn, pf, fx);
            // A flexible child may fill the inner size, another stops at its preferred size, and
            // neither goes below min. Inner 180 and preferred 100 give 180 when flexible, 100
            // otherwise.
            float mx = fx > 0 ? size : pf;
            float required = inner < mn ? mn : inner > mx ? mx : inner;
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(*ch, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside the slot it would have filled.
                float own = axis == 0 ? ch->sizeDelta().x : ch->sizeDelta().y;
                SetChildAlongAxis(*ch, axis, start + (required - own) * align);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float mult = 0;
    // Relies on the totals CalculateLayoutInput stored for this axis, so that step must have run
    // since the children last changed.
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // With nothing flexible the whole block is aligned; pad comes off because GetStartOffset
        // adds it again. Otherwise free space is shared by weight: surplus 100 and weights 1 and 3
        // give mult 25, so 25 and 75 extra.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - pad);
        else if (totalFlexible_[axis] > 0)
            mult = surplus / totalFlexible_[axis];
    }
    float lerp = 0;
    // Between the min and preferred totals the children shrink together: totals 100 and 200 in a
    // size of 150 put them halfway. Equal totals are skipped, as the division would be by zero.
    // Below the min total lerp stays 0 and the children overflow.
    if (totalMin_[axis] != totalPreferred_[axis])
        lerp = Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (Transform* ch : children) {
        float mn, pf, fx;
        GetChildSizes(*ch, axis, mn, pf, fx);
        float s = Lerp(mn, pf, lerp) + fx * mult;
        if (control_[axis]) {
            SetChildAlongAxis(*ch, axis, pos, s);
        } else {
            float own = axis == 0 ? ch->sizeDelta().x : ch->sizeDelta().y;
            SetChildAlongAxis(*ch, axis, pos + (s - own) * align);
        }
        pos += s + spacing_;
    }
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int n = static_cast<int>(rectChildren().size());
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minCols = prefCols = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            // Division rounded up: 10 cells in 3 rows take (10 + 2) / 3 = 4 columns.
            minCols = prefCols = (n + constraintCount_ - 1) / constraintCount_;
        } else {
            minCols = 1;
            prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        float pad = static_cast<float>(padding_.horizontal());
        // One spacing comes off, as the last column has none after it.
        SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minCols - spacing_.x,
                              pad + (cellSize_.x + spacing_.x) * prefCols - spacing_.x, -1, 0);
        return;
    }
    int minRows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = (n + constraintCount_ - 1) / constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // In a rebuild the horizontal pass came first, so this width is final. 320 wide with cells
        // of 100 and spacing 10 fits (320 + 10) / 110 = 3 columns; 0.001 keeps a rounding error
        // from losing the last one.
        float width = transform().size().x;
        int cols =
            std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = (n + cols - 1) / cols;
    }
    float space = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = rectChildren();
    int n = static_cast<int>(children.size());
    // Also guards the clamps below, whose upper bound n must not be under 1.
    if (n == 0) return;
    Vec2 size = transform().size();
    int countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        if (n > countX) countY = n / countX + (n % countX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        if (n > countY) countX = n / countY + (n % countY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would fit cells without limit; 1 << 30 stands in for that and
        // leaves room in int for the n added to it below.
        countX =
            cellSize_.x + spacing_.x <= 0
                ? 1 << 30
                : std::max(
                      1, static_cast<int>(std::floor((size.x - padding_.horizontal() + spacing_.x + 0.001f) /
                                                     (cellSize_.x + spacing_.x))));
        countY =
            cellSize_.y + spacing_.y <= 0
                ? 1 << 30
                : std::max(1,
                           static_cast<int>(std::floor((size.y - padding_.vertical() + spacing_.y + 0.001f) /
                                                       (cellSize_.y + spacing_.y))));
    }
    int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
    // The actual counts cover the cells in use, so a partly filled grid is aligned by its content:
    // 5 cells with 3 per row use 3 columns and at most 2 rows.
    int perMain, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
    }
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                  actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    float start = GetStartOffset(axis, axis == 0 ? required.x : required.y);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Starting from the right or the bottom mirrors the index: cell 3 of a grid three columns
        // wide has px 0, which becomes 2 and, at a step of 110, sits 220 from start.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        if (axis == 0)
            SetChildAlongAxis(*children[i], 0, start + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        else
            SetChildAlongAxis(*children[i], 1, start + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace qiv
