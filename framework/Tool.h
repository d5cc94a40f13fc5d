#pragma once
// The game's toolkit: the timed routines through which every delay and frame wait is written, the input
// mask switch, animator playback with a completion call, vibration, the top banner, the screenshot, first-touch
// input, and small conversions, curves and shuffles shared by every screen.
//
// Timed routines run on a scene object of the caller's choice and stop silently, without their action, when
// that object is deactivated or destroyed or the routine is stopped. A Hold says what the routine keeps until
// it ends either way:
//
//   Tool::IE_DelayTimeFunc(this, 0.5f, [this] { Next(); },
//                          {.onCancel = [this] { Reset(); }, .mask = Canvas_Mask::E_MaskType::Animation});
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Routine.h"
#include "engine/platform/DeviceClock.h"
#include "framework/Canvas_Mask.h"

// What a timed routine of the toolkit holds until it ends (Tool::Hold).
struct ToolHold {
    // Runs instead of the action when the routine ends without it: at the moment its object is
    // deactivated or destroyed or Tool::StopRoutine stops it; a routine stopped any other way (the
    // engine's own stop, the starting component destroyed) runs it at the next frame. A routine that
    // cannot start (its object is not active) runs it at once. Never together with the action.
    std::function<void()> onCancel{};
    // Raised when the routine starts, cleared when it ends, just before the action or onCancel runs (so a
    // reason they raise again stays up).
    std::optional<Canvas_Mask::E_MaskType> mask{};
};

class Tool {
  public:
    using Action = std::function<void()>;
    using Hold = ToolHold;
    // A callable taking one screen position in pixels.
    using InputFunc = std::function<void(qiv::Vec2)>;

    // The object a routine runs on; given a component, the routine also ends when that component is
    // destroyed.
    struct Owner {
        qiv::GameObject* object = nullptr;
        qiv::Component* by = nullptr;
        Owner(qiv::GameObject* g) : object(g) {}  // NOLINT: implicit on purpose
        Owner(qiv::Component* c) : object(c ? c->gameObject() : nullptr), by(c) {}  // NOLINT
    };

    // Calls func after float_Delaytime seconds of scaled engine time (0: on the next frame, never at once).
    // Returns the routine's id, 0 when it could not start.
    static qiv::RoutineId IE_DelayTimeFunc(Owner owner, float float_Delaytime, Action func, Hold hold = {});
    // Calls action_Func two frames later.
    static qiv::RoutineId IE_WaitFrameFunc(Owner owner, Action action_Func, Hold hold = {});
    // Stops a routine started here; its cancel runs now.
    static void StopRoutine(qiv::RoutineId id);

    // Clears the mask reason when bool_IsCanClick is set, raises it otherwise (on the frame manager's mask).
    static void SetCanClick(Canvas_Mask::E_MaskType reason, bool bool_IsCanClick);
    // Whether the mask object is active, that is whether some reason is set.
    static bool MaskIsVisible();

    // Seconds of the first clip of that name in the animator's controller; 0 when there is none.
    static float GetLengthByName(const qiv::Animator* animator, std::string_view name);
    // Enables the animator and plays the state from its start; after the clip's length and two more frames
    // disables the animator and calls func. Returns the length; an animator whose object is not active gives 0
    // and no call (the hold's cancel runs at once).
    static float PlayAnimarion(qiv::Component* host, qiv::Animator* animator, const std::string& str_AnimationName,
                               Action func = {}, Hold hold = {});

    // Sends the host the vibration request with the grade while vibration is on in the save record.
    static void Vibrate(int grade);

    // Shows the frame manager's top banner under parent with the text (rich-text colours allowed) and the
    // "W" mark when asked: in, 2 s, out, hidden. Ignored while the banner is showing.
    static void ShowTopBanner(qiv::Transform* parent, const std::string& str_Des, bool bool_IsShowW);

    // At the end of the frame writes the screen to the data folder as "Screenshot.png"; two frames later, on
    // the frame manager, plays "CameraShot" and the capture flash, then asks the host to share the file with
    // the text and calls callFunc.
    static qiv::RoutineId IE_ScreenCapture(Owner owner, Action callFunc, const std::string& str_ShareText,
                                           Hold hold = {});
    // The data folder's screenshot file.
    static std::string ScreenshotPath();

    // First-touch dispatch, called every frame by its users (the mouse is that touch in the player): began
    // -> start, moved -> move, stationary -> nothing, ended or cancelled -> move then end. Further touches
    // are ignored; fId is not used.
    static void InputHandle(const InputFunc& startTouchFunc, const InputFunc& moveTouchFunc,
                            const InputFunc& endTouchFunc, int fId = 0);

    // The rectangle on the screen in pixels: from the screen point of its bottom-left corner to that of its
    // top-right one.
    static qiv::Rect RectTransToScreenPos(const qiv::Transform& rt);

    enum class Dir {
        up = 0,
        down = 1,
        right = 2,
        left = 3,
        leftUp = 4,
        rightUp = 5,
        leftDown = 6,
        rightDown = 7
    };

    // A flat JSON object {"key":"value",...} in the given order; quotes, backslashes and control
    // characters in keys and values are escaped, everything else is copied byte for byte.
    static std::string GetJsonStr(const std::vector<std::pair<std::string, std::string>>& datas);

    // segmentNum points of the quadratic curve at t = i / segmentNum, i = 1 ... segmentNum; the start point
    // is left out and the end point comes last.
    static std::vector<qiv::Vec3> GetBeizerList(qiv::Vec3 startPoint, qiv::Vec3 controlPoint,
                                                qiv::Vec3 endPoint, int segmentNum);
    // The quadratic Bezier point (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static qiv::Vec3 CalculateCubicBezierPoint(float t, qiv::Vec3 p0, qiv::Vec3 p1, qiv::Vec3 p2);

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha 1 when not given); all components 0 otherwise.
    static qiv::Color ParseHtmlString(std::string_view colorStr);

    // Direction of an angle in degrees; a boundary angle goes to the first sector that holds it.
    static Dir GetDir(float angle);

    // The leg of a right isosceles triangle with hypotenuse bevelEdge; the angle is not used.
    static float getFoot(float angel, float bevelEdge);

    // Whole seconds from 1970-01-01 00:00:00 to the given date and time, without time-zone conversion
    // (callers pass the local clock); milliseconds are dropped.
    static std::int64_t GetTimeStamp(const qiv::CivilTime& time);

    // Count-down text: "hh:mm" below one day, "N Day" from one day on.
    static std::string GetDataByStap(std::int64_t space);

    // Shuffles in place: each index from 0 upward is exchanged with a uniformly drawn index of the whole
    // list (qiv::Random).
    template <class T>
    static void UpsetList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            using std::swap;
            swap(list[static_cast<std::size_t>(qiv::Random::Range(0, count))],
                 list[static_cast<std::size_t>(i)]);
        }
    }
};
