/*
 * Turns queued pointer, scroll and text events into per-frame input state and answers polls from
 * it. The injection functions append to the queue of the one InputState that UISystem owns.
 * BeginFrame applies events up to the next press, release or cancel, and the polling functions
 * then read the flags, positions and text it left. An injected event therefore shows in the polled
 * state only after a later BeginFrame has reached it.
 */
#include "engine/ui/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

namespace qiv {

void InputState::BeginFrame() {
    previous_ = position_;
    pressed_ = released_ = canceled_ = false;
    scroll_ = {};
    text_.clear();
    // A lifted finger stays present through its release frame and goes here, one frame later.
    if (!held_ && source_ == PointerSource::Touch) present_ = false;
    // A Tap queues Down and Up: one frame takes Down and stops, the next takes Up, so
    // GetFirstTouch reports Began, then Ended.
    while (!queue_.empty()) {
        Event e = std::move(queue_.front());
        queue_.pop_front();
        bool stop = false;
        switch (e.kind) {
            case Event::Kind::Move:
                if (!held_ && e.source == PointerSource::Touch) break;  // a lifted finger has no position
                // A pointer that just appeared gets no delta from where the last one was.
                if (!present_) previous_ = e.point;
                position_ = e.point;
                present_ = true;
                if (!held_) source_ = e.source;
                break;
            case Event::Kind::Down:
                if (held_) break;
                // A finger can land far from the last touch, so its press starts with a zero
                // delta. A mouse already present keeps the delta of its move.
                if (!present_ || e.source == PointerSource::Touch) previous_ = e.point;
                position_ = e.point;
                source_ = e.source;
                held_ = pressed_ = present_ = true;
                stop = true;
                break;
            case Event::Kind::Up:
                if (!held_) break;
                position_ = e.point;
                held_ = false;
                released_ = true;
                stop = true;
                break;
            case Event::Kind::Cancel:
                if (!held_) break;
                held_ = false;
                // A cancel counts as a release too, so code waiting for the pointer to go up still
                // ends; position_ stays where it was.
                released_ = canceled_ = true;
                stop = true;
                break;
            case Event::Kind::Scroll:
                scroll_ += e.point;
                break;
            case Event::Kind::Text:
                text_ += e.text;
                break;
        }
        if (stop) break;
    }
}

namespace {
InputState& State() {
    return UISystem::Get().input();
}
}  // namespace

int Input::touchCount() {
    const InputState& s = State();
    // The release frame still counts, or a caller that loops over touchCount would miss the Ended
    // phase.
    return s.source() == PointerSource::Touch && (s.held() || s.releasedThisFrame()) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Touch t;
    // No touch gives a default Touch, whose phase reads Began; check touchCount first.
    if (index != 0 || touchCount() == 0) return t;
    GetFirstTouch(t);
    return t;
}

bool Input::GetFirstTouch(Touch& out) {
    const InputState& s = State();
    if (!s.held() && !s.releasedThisFrame()) return false;
    out.fingerId = 0;
    out.position = s.position();
    out.deltaPosition = s.delta();
    // The order matters: a cancel sets released_ too, so Canceled is tested before Ended.
    if (s.pressedThisFrame())
        out.phase = TouchPhase::Began;
    else if (s.canceled())
        out.phase = TouchPhase::Canceled;
    else if (s.releasedThisFrame())
        out.phase = TouchPhase::Ended;
    else if (s.delta() != Vec2{})
        out.phase = TouchPhase::Moved;
    else
        out.phase = TouchPhase::Stationary;
    return true;
}

bool Input::GetMouseButton(int button) {
    const InputState& s = State();
    return button == 0 && s.source() == PointerSource::Mouse && s.held();
}
bool Input::GetMouseButtonDown(int button) {
    const InputState& s = State();
    return button == 0 && s.source() == PointerSource::Mouse && s.pressedThisFrame();
}
bool Input::GetMouseButtonUp(int button) {
    const InputState& s = State();
    return button == 0 && s.source() == PointerSource::Mouse && s.releasedThisFrame();
}
Vec2 Input::mousePosition() {
    return State().position();
}
Vec2 Input::mouseScrollDelta() {
    return State().scroll();
}
// The reference is to the live buffer, which the next BeginFrame clears; copy the text to keep it.
const std::string& Input::inputString() {
    return State().text();
}

void Input::PointerDown(Vec2 p, PointerSource source) {
    State().Queue({InputState::Event::Kind::Down, p, source, {}});
}
void Input::PointerMove(Vec2 p, PointerSource source) {
    State().Queue({InputState::Event::Kind::Move, p, source, {}});
}
void Input::PointerUp(Vec2 p) {
    // The source is a filler here: BeginFrame does not read it for Up or Cancel.
    State().Queue({InputState::Event::Kind::Up, p, State().source(), {}});
}
void Input::PointerCancel() {
    State().Queue({InputState::Event::Kind::Cancel, {}, State().source(), {}});
}
void Input::Scroll(Vec2 d) {
    State().Queue({InputState::Event::Kind::Scroll, d, PointerSource::Mouse, {}});
}
void Input::TypeText(std::string_view utf8) {
    State().Queue({InputState::Event::Kind::Text, {}, PointerSource::Mouse, std::string(utf8)});
}
bool Input::hasPendingEvents() {
    return State().pending();
}

Vec2 Input::CenterOf(const GameObject* g) {
    if (!g) return {};
    Vec2 c[4];
    g->transform().GetWorldCorners(c);
    return Transform::WorldToScreen((c[0] + c[2]) * 0.5f);
}

void Input::TapAt(Vec2 p) {
    PointerDown(p);
    PointerUp(p);
}

bool Input::Tap(const GameObject* g) {
    if (!g || !g->activeInHierarchy()) {
        LogWarning("Input::Tap: no active object to tap");
        return false;
    }
    // The point is fixed now; if the object moves before the queue is applied, the press lands at
    // the old place.
    Vec2 p = CenterOf(g);
    PointerDown(p);
    PointerUp(p);
    return true;
}

bool Input::Tap(std::string_view path) {
    GameObject* g = Engine::Instance().Find(path);
    if (!g) {
        LogWarning("Input::Tap: no active object at '" + std::string(path) + "'");
        return false;
    }
    return Tap(g);
}

}  // namespace qiv
