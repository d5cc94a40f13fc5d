#pragma once
// Pointer events onto the topmost ray-cast target. Each event goes to the first object from the hit upwards
// that has a component handling it (enter and exit go to every object entered or left). A press starts a
// possible drag on the first drag handler upwards; the drag begins once the pointer has moved the threshold
// from the press point, and goes on to that object wherever the pointer goes. A click is sent when the
// release happens over the object that took the press and no drag took it over.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qiv {

class InputState;

struct PointerEventData {
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;
    WeakRef<GameObject> pointerEnter;           // object under the pointer
    WeakRef<GameObject> pointerPress;           // object that took the press
    WeakRef<GameObject> rawPointerPress;        // object hit at the press
    WeakRef<GameObject> pointerDrag;            // object that takes the drag
    WeakRef<GameObject> pointerCurrentRaycast;  // hit now
    WeakRef<GameObject> pointerPressRaycast;    // hit at the press
    std::vector<WeakRef<GameObject>> hovered;   // entered objects, from the hit upwards
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
    void Use() { used = true; }
};

struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct DeselectHandler {
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Keyboard or controller confirm; the pointer never raises it.
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

class EventSystem {
  public:
    static EventSystem& current();

    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }
    // Turns pointer dispatch off and on (the pointer's hover and press are dropped when off).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* g);

    // Whether the pointer is over a ray-cast target.
    bool IsPointerOverGameObject() const { return pointer_.pointerEnter.get() != nullptr; }
    const PointerEventData& pointer() const { return pointer_; }

    // First object from g upwards with an enabled component implementing H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* g) {
        for (; g; g = g->parent())
            if (HasHandler<H>(g)) return g;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const GameObject* g) {
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // Calls fn on every enabled component of g implementing H; false when there was none.
    template <class H, class Fn>
    static bool Execute(GameObject* g, Fn&& fn) {
        if (!g) return false;
        std::vector<WeakRef<Component>> list;
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
        for (auto& r : list)
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
        return !list.empty();
    }
    // Execute on the first handler from g upwards; returns the object that handled it.
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* g, Fn&& fn) {
        GameObject* h = GetEventHandler<H>(g);
        if (h) Execute<H>(h, fn);
        return h;
    }

    // One frame of pointer dispatch (UISystem's input step).
    void Process(const InputState& input);

  private:
    void UpdateHover(GameObject* target);
    void Press(GameObject* target);
    void Release(GameObject* target);
    void Cancel();
    // Forgets the press, its drag and its click.
    void ClearPress();

    PointerEventData pointer_;
    WeakRef<GameObject> selected_;
    int dragThreshold_ = 10;
    bool enabled_ = true;
    bool pressed_ = false;
    WeakRef<GameObject> lastPress_;
};

}  // namespace qiv
