/*
 * Turns each frame's input into hover, press, drag, click, scroll and selection callbacks on game
 * objects. Process ray-casts once, then updates hover, handles a press, advances a drag, and
 * finally handles a release and scrolling, in that order. The steps share one PointerEventData,
 * which is also what handlers receive, so changes they make to it affect later steps. Objects are
 * held through weak references because a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"

namespace qiv {

EventSystem& EventSystem::current() {
    return UISystem::Get().eventSystem();
}

void EventSystem::SetEnabled(bool e) {
    if (enabled_ == e) return;
    if (!e) Cancel();
    enabled_ = e;
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    if (selected_.get() == g) return;
    WeakRef<GameObject> old = selected_;
    // Stored before the callbacks run, so handlers already see the new selection and selecting the
    // same object again from one returns early.
    selected_ = g;
    if (old) Execute<DeselectHandler>(old.get(), [](DeselectHandler& h) { h.OnDeselect(); });
    if (g) Execute<SelectHandler>(g, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(const InputState& input) {
    if (!enabled_) return;
    PointerEventData& p = pointer_;
    p.position = input.position();
    p.delta = input.delta();
    p.scrollDelta = input.scroll();
    if (input.canceled()) {
        Cancel();
        return;
    }
    GameObject* hit = input.present() ? UISystem::Get().Raycast(p.position) : nullptr;
    p.pointerCurrentRaycast = hit;
    UpdateHover(hit);
    if (input.pressedThisFrame()) Press(hit);

    if (pressed_ && p.pointerDrag) {
        if (!p.dragging) {
            Vec2 d = p.position - p.pressPosition;
            float t = static_cast<float>(dragThreshold_);
            // Compares squared lengths to avoid a square root: with the default threshold of 10, a
            // move of (6, 8) gives 100 and starts the drag.
            if (!p.useDragThreshold || d.x * d.x + d.y * d.y >= t * t) {
                p.dragging = true;
                Execute<BeginDragHandler>(p.pointerDrag.get(),
                                          [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
                // When the drag belongs to another object, such as a scrolling parent of a button,
                // the pressed one gets its pointer-up now and loses the click. An object that
                // takes both keeps its press, and a release over it can still click.
                if (p.pointerPress && p.pointerPress != p.pointerDrag) {
                    Execute<PointerUpHandler>(p.pointerPress.get(),
                                              [&](PointerUpHandler& h) { h.OnPointerUp(p); });
                    p.eligibleForClick = false;
                    p.pointerPress.reset();
                    p.rawPointerPress.reset();
                }
            }
        }
        // The frame that begins the drag also delivers its movement. The target is checked again
        // because OnBeginDrag may have destroyed it.
        if (p.dragging && p.delta != Vec2{} && p.pointerDrag)
            Execute<DragHandler>(p.pointerDrag.get(), [&](DragHandler& h) { h.OnDrag(p); });
    }

    if (input.releasedThisFrame()) {
        Release(hit);
        // A lifted finger no longer points at anything, so whatever it hovered is left.
        if (input.source() == PointerSource::Touch) UpdateHover(nullptr);
    }
    if (p.scrollDelta != Vec2{} && hit)
        ExecuteHierarchy<ScrollHandler>(hit, [&](ScrollHandler& h) { h.OnScroll(p); });
}

void EventSystem::UpdateHover(GameObject* target) {
    PointerEventData& p = pointer_;
    GameObject* cur = p.pointerEnter.get();
    // With no old or no new target there is no shared ancestor to keep, so everything hovered is
    // left. The list is moved out first, so exit handlers see the hover state already cleared.
    if (!target || !cur) {
        auto hovered = std::move(p.hovered);
        p.hovered.clear();
        p.pointerEnter.reset();
        for (auto& h : hovered)
            if (h) Execute<PointerExitHandler>(h.get(), [&](PointerExitHandler& x) { x.OnPointerExit(p); });
        if (!target) return;
        cur = nullptr;
    }
    if (cur == target) return;
    // Finds the nearest ancestor shared by both targets; it and its parents stay hovered and get
    // no event. Moving from a row's label to its icon exits the label and enters the icon, but not
    // the row.
    GameObject* common = nullptr;
    if (cur)
        for (GameObject* a = cur; a && !common; a = a->parent())
            if (target->IsChildOf(a)) common = a;
    if (cur) {
        std::vector<GameObject*> leaving;
        for (GameObject* t = cur; t && t != common; t = t->parent()) leaving.push_back(t);
        for (GameObject* t : leaving) {
            p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(),
                                           [t](const WeakRef<GameObject>& r) { return !r || r.get() == t; }),
                            p.hovered.end());
        }
        // Weak references let the loop skip objects destroyed by an earlier exit handler.
        std::vector<WeakRef<GameObject>> refs(leaving.begin(), leaving.end());
        for (auto& r : refs)
            if (r) Execute<PointerExitHandler>(r.get(), [&](PointerExitHandler& x) { x.OnPointerExit(p); });
    }
    p.pointerEnter = target;
    std::vector<WeakRef<GameObject>> entering;
    for (GameObject* t = target; t && t != common; t = t->parent()) entering.emplace_back(t);
    for (auto& r : entering) {
        if (!r) continue;
        p.hovered.push_back(r);
        Execute<PointerEnterHandler>(r.get(), [&](PointerEnterHandler& x) { x.OnPointerEnter(p); });
    }
}

void EventSystem::Press(GameObject* hit) {
    PointerEventData& p = pointer_;
    pressed_ = true;
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    p.used = false;
    p.pressPosition = p.position;
    p.pointerPressRaycast = hit;
    GameObject* selectable = hit ? GetEventHandler<SelectHandler>(hit) : nullptr;
    // Happens before pointer-down is sent; pressing where nothing upwards is selectable clears the
    // selection.
    if (selectable != selected_.get()) SetSelectedGameObject(selectable);
    GameObject* pressed =
        hit ? ExecuteHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(p); })
            : nullptr;
    // Without a pointer-down handler, the object that would receive the click takes the press,
    // since Release compares the two.
    if (!pressed && hit) pressed = GetEventHandler<PointerClickHandler>(hit);
    float now = Time::unscaledTime();
    // Counts quick presses on the same object, each timed from the previous press: presses at 1.0,
    // 1.2 and 1.6 count 1, 2, then 1 again.
    if (pressed && pressed == lastPress_.get() && now - p.clickTime < 0.3f)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    lastPress_ = pressed;
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.pointerDrag = hit ? GetEventHandler<DragHandler>(hit) : nullptr;
    // Sent before any movement is tested, so the handler can clear useDragThreshold, which each
    // press resets, and have the drag begin at once.
    if (p.pointerDrag)
        Execute<InitializePotentialDragHandler>(
            p.pointerDrag.get(), [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Release(GameObject* hit) {
    PointerEventData& p = pointer_;
    if (!pressed_) return;
    if (p.pointerPress)
        Execute<PointerUpHandler>(p.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* upHandler = hit ? GetEventHandler<PointerClickHandler>(hit) : nullptr;
    // The click needs the release to resolve to the same object as the press. It comes after
    // pointer-up and before end-drag, while the press data is still intact.
    if (p.pointerPress && p.pointerPress.get() == upHandler && p.eligibleForClick)
        Execute<PointerClickHandler>(p.pointerPress.get(),
                                     [&](PointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.pointerDrag && p.dragging)
        Execute<EndDragHandler>(p.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(p); });
    ClearPress();
}

// Leaves lastPress_, clickTime and clickCount alone, because the next press needs them to
// recognise a multiple click.
void EventSystem::ClearPress() {
    PointerEventData& p = pointer_;
    pressed_ = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
}

// Ends the interaction as a release would, with pointer-up and end-drag so that handlers can
// restore their state, but sends no click. Hover is dropped as well.
void EventSystem::Cancel() {
    PointerEventData& p = pointer_;
    if (pressed_) {
        if (p.pointerPress)
            Execute<PointerUpHandler>(p.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(p); });
        if (p.pointerDrag && p.dragging)
            Execute<EndDragHandler>(p.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(p); });
    }
    ClearPress();
    UpdateHover(nullptr);
}

}  // namespace qiv
