#pragma once
// Pointer and keyboard input as scripts poll it, and injection by screen point (tests, the player's back
// end).
//
// Screen points are pixels with the origin at the bottom-left, y up. Injected events queue up and are applied
// at the start of frames (Engine::Tick's input step): each frame takes the queued moves up to and including
// the next press or release, so a press and a release never fall into the same frame and every phase is seen.
//
// The first touch (GetFirstTouch) falls back to the mouse when there is no touch: button down = Began, held
// and moving = Moved, held still = Stationary, up = Ended.
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace qiv {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerSource { Mouse, Touch };

class Input {
  public:
    // Polling, for the current frame.
    static int touchCount();
    static Touch GetTouch(int index);
    // The first touch, or the mouse as one; false when neither is down (or just released).
    static bool GetFirstTouch(Touch& out);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();
    // Text typed this frame; "\b" is a backspace and "\n" the return key.
    static const std::string& inputString();

    // Injection.
    static void PointerDown(Vec2 screen, PointerSource source = PointerSource::Mouse);
    static void PointerMove(Vec2 screen, PointerSource source = PointerSource::Mouse);
    static void PointerUp(Vec2 screen);
    static void PointerCancel();
    static void Scroll(Vec2 delta);
    static void TypeText(std::string_view utf8);
    // Queues a press and a release at the centre of the object's rect (path from a scene root, as
    // Engine::Find takes it). False, with a log line, when there is no such active object.
    static bool Tap(std::string_view path);
    static bool Tap(const GameObject* object);
    // Queues a press and a release at a screen point.
    static void TapAt(Vec2 screen);
    static Vec2 CenterOf(const GameObject* object);
    static bool hasPendingEvents();
};

// The state behind Input, owned by UISystem.
class InputState {
  public:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel, Scroll, Text } kind;
        Vec2 point;
        PointerSource source = PointerSource::Mouse;
        std::string text;
    };
    void Queue(Event e) { queue_.push_back(std::move(e)); }
    bool pending() const { return !queue_.empty(); }
    void BeginFrame();

    // The pointer as the event system reads it.
    Vec2 position() const { return position_; }
    Vec2 delta() const { return position_ - previous_; }
    bool held() const { return held_; }
    bool pressedThisFrame() const { return pressed_; }
    bool releasedThisFrame() const { return released_; }
    bool canceled() const { return canceled_; }
    bool present() const { return present_; }  // a mouse that moved in, or a touch that is down
    PointerSource source() const { return source_; }
    Vec2 scroll() const { return scroll_; }
    const std::string& text() const { return text_; }

  private:
    std::deque<Event> queue_;
    Vec2 position_, previous_, scroll_;
    bool held_ = false, pressed_ = false, released_ = false, canceled_ = false, present_ = false;
    PointerSource source_ = PointerSource::Mouse;
    std::string text_;
};

}  // namespace qiv
