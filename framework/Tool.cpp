/*
 * Implements the toolkit on top of the engine's routine scheduler, adding a record to each routine
 * so that it ends exactly once, by its action or by its cancel. Begin creates the record, raises
 * the mask and starts the routine; a guard component on the owner object keeps the record and
 * cancels it when the object is disabled or destroyed. Animator playback, the banner and the
 * screenshot are chains of these routines, each step starting the next from its action. The
 * remaining functions are stateless conversions and curves.
 */
#include "framework/Tool.h"

#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_LocalData.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivUtil.h"

namespace {

// A routine started through the toolkit, until it ends with its action or without it.
struct Pending {
    // Stays 0 until the scheduler has accepted the routine.
    qiv::RoutineId id = 0;
    Tool::Hold hold;
    // Set before any callback runs, so a callback that stops its own routine or disables the
    // object cannot end it a second time.
    bool ended = false;
};

// The toolkit's routines that have not ended yet, by id.
struct ToolRoutines : qiv::EngineSystem {
    // Weak, because the guard's list owns the records; this table only lets StopRoutine find one
    // by id.
    std::unordered_map<qiv::RoutineId, std::weak_ptr<Pending>> live;
};

void Forget(qiv::RoutineId id) {
    if (qiv::Engine* e = qiv::Engine::Live())
        if (auto* sys = e->FindSystem<ToolRoutines>()) sys->live.erase(id);
}

// Ends a routine without its action: clears its mask reason, then runs its cancel.
void Cancel(const std::shared_ptr<Pending>& p) {
    if (p->ended) return;
    p->ended = true;
    // The id leaves the table and the scheduler before any outside code runs, so onCancel already
    // sees the routine as gone.
    Forget(p->id);
    if (qiv::Engine* e = qiv::Engine::Live())
        if (auto* r = e->FindSystem<qiv::RoutineScheduler>()) r->Stop(p->id);
    if (p->hold.mask) Tool::SetCanClick(*p->hold.mask, true);
    if (p->hold.onCancel) {
        // Moved out first, so the record no longer holds the captures while the callback runs.
        auto fn = std::move(p->hold.onCancel);
        fn();
    }
}

// Put on each object that runs toolkit routines: notices when they end without their action.
class ToolRoutineGuard : public qiv::Component {
  public:
    const char* TypeName() const override { return "ToolRoutineGuard"; }
    // A copy of the object starts with no routines of its own.
    std::unique_ptr<qiv::Component> Clone() const override { return std::make_unique<ToolRoutineGuard>(); }

    void Track(std::shared_ptr<Pending> p) { pending_.push_back(std::move(p)); }

    // Stopped some other way (the engine's stop, the starting component gone): noticed a frame later.
    void Update() override {
        auto& routines = qiv::Routines();
        // Works on a copy: a cancel callback may start another routine on this object, and its
        // Track would grow pending_ during the loop.
        auto list = pending_;
        for (auto& p : list)
            if (!p->ended && !routines.IsRunning(p->id)) Cancel(p);
        // Also drops the records whose action has run, since the action wrapper marks them ended
        // but leaves them in the list.
        Prune();
    }
    void OnDisable() override { CancelAll(); }
    void OnDestroy() override { CancelAll(); }

  private:
    void CancelAll() {
        // The list is taken over before the callbacks run, so a nested call finds it empty and
        // each record is handled once. OnDestroy after OnDisable then has nothing left to cancel.
        auto list = std::move(pending_);
        pending_.clear();
        for (auto& p : list) Cancel(p);
    }
    void Prune() {
        std::erase_if(pending_, [](const std::shared_ptr<Pending>& p) { return p->ended; });
    }
    std::vector<std::shared_ptr<Pending>> pending_;
};

// One guard serves all routines of an object; it is added with the first one.
ToolRoutineGuard* GuardOf(qiv::GameObject* g) {
    if (auto* guard = g->GetComponent<ToolRoutineGuard>()) return guard;
    return g->AddComponent<ToolRoutineGuard>();
}

// owner.object is null when the Owner was built from a null component. An object already being
// destroyed is refused too, as a routine on it could not finish.
bool CanRun(const Tool::Owner& owner) {
    qiv::GameObject* g = owner.object;
    return g && g->activeInHierarchy() && !g->destroying();
}

// Starts a routine through `start` (given the action wrapper) with the hold's cancel and mask.
qiv::RoutineId Begin(const Tool::Owner& owner, Tool::Action func, Tool::Hold hold,
                     const std::function<qiv::RoutineId(std::function<void()>)>& start) {
    if (!CanRun(owner)) {
        qiv::LogWarning(std::string("Tool: routine not started, its object '") +
                        (owner.object ? owner.object->name() : std::string("null")) + "' is not active");
        // The mask has not been raised yet, so only the cancel is due.
        if (hold.onCancel) hold.onCancel();
        return 0;
    }
    auto p = std::make_shared<Pending>();
    p->hold = std::move(hold);
    // Raised before the start; if the scheduler then refuses with id 0, Cancel below lowers it
    // again.
    if (p->hold.mask) Tool::SetCanClick(*p->hold.mask, false);
    // The closure holds the record weakly: once the guard has let go of it, a late call finds
    // nothing and does nothing.
    std::weak_ptr<Pending> weak = p;
    p->id = start([weak, func = std::move(func)] {
        auto pending = weak.lock();
        if (!pending || pending->ended) return;
        // From here on the routine counts as finished, so func may stop this id or deactivate the
        // owner without setting off onCancel.
        pending->ended = true;
        Forget(pending->id);
        pending->hold.onCancel = nullptr;
        if (pending->hold.mask) Tool::SetCanClick(*pending->hold.mask, true);
        if (func) func();
    });
    if (p->id == 0) {
        Cancel(p);
        return 0;
    }
    // The id is known only now, so start must not run the action synchronously: the wrapper would
    // forget id 0, and the entry made here would stay behind.
    qiv::Engine::Instance().System<ToolRoutines>().live[p->id] = p;
    GuardOf(owner.object)->Track(p);
    return p->id;
}

}  // namespace

qiv::RoutineId Tool::IE_DelayTimeFunc(Owner owner, float float_Delaytime, Action func, Hold hold) {
    // Capturing by reference is fine because Begin calls this lambda before it returns and does
    // not keep it.
    return Begin(owner, std::move(func), std::move(hold), [&](std::function<void()> fn) {
        return qiv::Routines().Delay(owner.object, float_Delaytime, std::move(fn), false,
                                                        owner.by);
    });
}

qiv::RoutineId Tool::IE_WaitFrameFunc(Owner owner, Action action_Func, Hold hold) {
    return Begin(owner, std::move(action_Func), std::move(hold), [&](std::function<void()> fn) {
        return qiv::Routines().WaitFrames(owner.object, 2, std::move(fn), owner.by);
    });
}

void Tool::StopRoutine(qiv::RoutineId id) {
    // 0 is what a refused start returns, so callers can pass their stored id unchecked.
    if (id == 0) return;
    qiv::Engine& e = qiv::Engine::Instance();
    auto& live = e.System<ToolRoutines>().live;
    auto it = live.find(id);
    // No record means the id has already ended or was not started through Begin; it then goes
    // straight to the scheduler, with no cancel to run.
    std::shared_ptr<Pending> p = it == live.end() ? nullptr : it->second.lock();
    if (p)
        Cancel(p);
    else
        qiv::Routines().Stop(id);
}

// The flag is inverted on its way to the mask: true lowers the reason, false raises it. Without a
// frame manager or mask the call has no effect.
void Tool::SetCanClick(Canvas_Mask::E_MaskType reason, bool bool_IsCanClick) {
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    Canvas_Mask* mask = fm ? fm->m_Script_Mask.get() : nullptr;
    if (mask) mask->SetVisible(reason, !bool_IsCanClick);
}

bool Tool::MaskIsVisible() {
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    Canvas_Mask* mask = fm ? fm->m_Script_Mask.get() : nullptr;
    return mask && mask->gameObject()->activeSelf();
}

float Tool::GetLengthByName(const qiv::Animator* animator, std::string_view name) {
    return animator ? animator->ClipLength(name) : 0.0f;
}

float Tool::PlayAnimarion(qiv::Component* host, qiv::Animator* animator, const std::string& str_AnimationName,
                          Action func, Hold hold) {
    if (!animator || !animator->gameObject()->activeInHierarchy()) {
        if (hold.onCancel) hold.onCancel();
        return 0;
    }
    // Needed because each completed playback leaves the animator disabled.
    animator->SetEnabled(true);
    animator->Play(str_AnimationName, 0);
    const float length = GetLengthByName(animator, str_AnimationName);

    // The mask is held across both waits; either wait ending early cancels the whole playback.
    auto mask = hold.mask;
    // Shared because the cancel closure is copied into the holds of both waits, and both copies
    // must reach the same callback.
    auto onCancel = std::make_shared<Action>(std::move(hold.onCancel));
    auto cancel = [mask, onCancel] {
        if (mask) SetCanClick(*mask, true);
        if (*onCancel) (*onCancel)();
    };
    // Raised by hand rather than passed in the holds: the first wait would lower it on ending,
    // before the second wait begins. Every way out must therefore lower it, either through cancel
    // or in the last action.
    if (mask) SetCanClick(*mask, false);
    qiv::WeakRef<qiv::Animator> anim(animator);
    qiv::WeakRef<qiv::Component> hostRef(host);
    // With a null or inactive host this runs cancel at once, yet the clip length is still
    // returned.
    IE_DelayTimeFunc(
        host, length,
        [hostRef, anim, mask, cancel, func = std::move(func)]() mutable {
            qiv::Component* h = hostRef.get();
            // The host is looked up again because it may have been destroyed during the delay.
            if (!h) return cancel();
            IE_WaitFrameFunc(
                h,
                [anim, mask, func = std::move(func)] {
                    // ShowTopBanner relies on this: a disabled animator tells it that the entry
                    // playback is over.
                    if (qiv::Animator* a = anim.get()) a->SetEnabled(false);
                    if (mask) SetCanClick(*mask, true);
                    if (func) func();
                },
                {.onCancel = cancel});
        },
        {.onCancel = cancel});
    return length;
}

void Tool::Vibrate(int grade) {
    if (Qiv_LocalData::GetInstance().m_Bool_IsPlayVibration)
        QivGameSDK::Invoke(QivCode::UT_VIBRATE, std::to_string(grade));
}

std::string Tool::GetJsonStr(const std::vector<std::pair<std::string, std::string>>& datas) {
    std::string out = "{";
    bool first = true;
    // Pairs {"img","a"} and {"text","b"} give {"img":"a","text":"b"}; an empty list gives {}.
    // Repeated keys are all written.
    for (const auto& [key, value] : datas) {
        if (!first) out += ',';
        first = false;
        out += '"' + QivUtil::EscapeJson(key) + "\":\"" + QivUtil::EscapeJson(value) + '"';
    }
    out += '}';
    return out;
}

std::vector<qiv::Vec3> Tool::GetBeizerList(qiv::Vec3 startPoint, qiv::Vec3 controlPoint, qiv::Vec3 endPoint,
                                           int segmentNum) {
    std::vector<qiv::Vec3> points;
    if (segmentNum <= 0) return points;
    points.reserve(static_cast<std::size_t>(segmentNum));
    for (int i = 1; i <= segmentNum; ++i) {
        // With segmentNum 4, t runs 0.25, 0.5, 0.75, 1. At t = 1 the other two weights are 0, so
        // the last point is the end point.
        float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return points;
}

qiv::Vec3 Tool::CalculateCubicBezierPoint(float t, qiv::Vec3 p0, qiv::Vec3 p1, qiv::Vec3 p2) {
    // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

qiv::Color Tool::ParseHtmlString(std::string_view colorStr) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const qiv::Color none{0, 0, 0, 0};
    if (colorStr.size() < 2 || colorStr[0] != '#') return none;
    std::string_view digits = colorStr.substr(1);
    std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return none;
    // Every digit is checked up front, so channel never sees the -1 that hex returns for other
    // characters.
    for (char c : digits)
        if (hex(c) < 0) return none;
    int width = n <= 4 ? 1 : 2;
    auto channel = [&](std::size_t index) -> float {
        // Only alpha can be absent: with 6 digits, index 3 times width 2 reaches n, and the
        // channel is fully opaque.
        if (index * width >= n) return 1.0f;
        int v = 0;
        for (int k = 0; k < width; ++k) v = v * 16 + hex(digits[index * width + k]);
        // Multiplying by 17 doubles a short digit: "#F80" gives 15 * 17 = 255, 8 * 17 = 136 and 0,
        // the same as "#FF8800".
        if (width == 1) v *= 17;
        return static_cast<float>(v) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

Tool::Dir Tool::GetDir(float angle) {
    // One turn is added at most, so the angle is expected between -360 and 360. The sectors are 45
    // degrees wide and centred on multiples of 45, with 0 pointing left and 90 down: -30 becomes
    // 330 and falls in leftUp.
    if (angle < 0) angle += 360;
    if (angle <= 22.5f || angle >= 337.5f) return Dir::left;
    if (angle <= 67.5f) return Dir::leftDown;
    if (angle <= 112.5f) return Dir::down;
    if (angle <= 157.5f) return Dir::rightDown;
    if (angle <= 202.5f) return Dir::right;
    if (angle <= 247.5f) return Dir::rightUp;
    if (angle <= 292.5f) return Dir::up;
    return Dir::leftUp;
}

float Tool::getFoot(float /*angel*/, float bevelEdge) {
    // Two equal legs satisfy 2 * leg^2 = bevelEdge^2; a bevelEdge of 10 gives about 7.07.
    return std::sqrt(bevelEdge * bevelEdge / 2);
}

std::int64_t Tool::GetTimeStamp(const qiv::CivilTime& time) {
    return qiv::DeviceClock::FromCivil(time);
}

std::string Tool::GetDataByStap(std::int64_t space) {
    // space is a non-negative number of seconds, and remainders are cut off: 90000 gives "1 Day",
    // 3725 gives "01:02".
    if (space >= 86400) return std::to_string(space / 86400) + " Day";
    auto pad = [](std::int64_t v) {
        std::string s = std::to_string(v);
        return s.size() < 2 ? "0" + s : s;
    };
    return pad(space % 86400 / 3600) + ":" + pad(space % 3600 / 60);
}

void Tool::ShowTopBanner(qiv::Transform* parent, const std::string& str_Des, bool bool_IsShowW) {
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    qiv::Animator* banner = fm ? fm->m_Animator_TopBanner.get() : nullptr;
    if (!banner) return;
    qiv::GameObject* object = banner->gameObject();
    if (object->activeSelf()) return;  // a banner in view is not replaced

    // Reparented before activation; PlayAnimarion below needs the banner active in the hierarchy,
    // which depends on this parent.
    object->SetParent(parent ? parent->gameObject() : nullptr, false);
    object->SetActive(true);
    if (qiv::GameObject* tips = object->Find("Img_gam/Text_tips"))
        if (auto* text = tips->GetComponent<qiv::Text>()) text->SetText(str_Des);
    if (qiv::GameObject* w = object->Find("Img_gam/W")) w->SetActive(bool_IsShowW);

    // A banner that cannot play (its new parent is hidden) is put away, so that the next one can show.
    qiv::WeakRef<qiv::Animator> ref(banner);
    // Held weakly, since the banner may be destroyed along with the parent it was moved under.
    auto putAway = [ref] {
        if (qiv::Animator* a = ref.get()) a->gameObject()->SetActive(false);
    };
    PlayAnimarion(
        fm, banner, "TopBannerIn",
        [ref, putAway] {
            Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
            if (!fm) return;
            // The two seconds run on the frame manager, so hiding the banner's parent does not
            // stop them.
            IE_DelayTimeFunc(fm, 2.0f, [ref, putAway] {
                qiv::Animator* a = ref.get();
                Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
                // The banner may have been hidden meanwhile, or a newer playback may have enabled
                // its animator; in both cases this exit is dropped.
                if (!a || !fm || !a->gameObject()->activeSelf() || a->enabled()) return;
                PlayAnimarion(fm, a, "TopBannerOut", putAway, {.onCancel = putAway});
            });
        },
        {.onCancel = putAway});
}

std::string Tool::ScreenshotPath() {
    return qiv::Platform::DataPath() + "/Screenshot.png";
}

namespace {

// fn is taken by value so that it lives in the coroutine's own frame across the wait.
qiv::Routine AtEndOfFrame(std::function<void()> fn) {
    co_await qiv::EndOfFrame();
    fn();
}

// The flash and the share request, on the frame manager.
void ShowCapture(std::shared_ptr<qiv::Texture> picture, std::function<void()> callFunc, std::string text) {
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    if (!fm) return;
    // Runs on the frame manager, so the flash and the share go on even if the screen that asked
    // for the picture closes.
    Tool::IE_WaitFrameFunc(fm, [picture, callFunc, text] {
        Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
        if (!fm) return;
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("CameraShot");
        qiv::Canvas* canvas = fm->m_Canvas_ScreenCapture.get();
        qiv::GameObject* root = canvas ? canvas->gameObject() : nullptr;
        if (root) root->SetActive(true);
        if (qiv::GameObject* shot = root ? root->Find("Slash/Slash/URImg_ScreenCapture") : nullptr)
            if (auto* raw = shot->GetComponent<qiv::RawImage>()) raw->SetTexture(picture);
        qiv::GameObject* slash = root ? root->Find("Slash") : nullptr;
        qiv::WeakRef<qiv::GameObject> rootRef(root);
        // Serves as both action and cancel of the flash, so the share request and callFunc still
        // happen when the animator is missing or cannot play.
        auto finish = [rootRef, callFunc, text] {
            std::vector<std::pair<std::string, std::string>> table{{"img", Tool::ScreenshotPath()},
                                                                   {"text", text}};
            QivGameSDK::Invoke(QivCode::OP_SHARE, Tool::GetJsonStr(table));
            if (qiv::GameObject* r = rootRef.get()) r->SetActive(false);
            if (callFunc) callFunc();
        };
        Tool::PlayAnimarion(fm, slash ? slash->GetComponent<qiv::Animator>() : nullptr, "Slash", finish,
                            {.onCancel = finish});
    });
}

}  // namespace

qiv::RoutineId Tool::IE_ScreenCapture(Owner owner, Action callFunc, const std::string& str_ShareText, Hold hold) {
    // The caller's hold covers only the wait for the end of the frame. Its mask is lowered just
    // before this runs, and its onCancel no longer applies to the flash or the share.
    auto capture = [callFunc = std::move(callFunc), text = str_ShareText] {
        std::shared_ptr<qiv::Texture> picture = qiv::ScreenCapture::ReadScreen();
        // A failed read is logged but does not break the chain; ShowCapture still runs, so
        // callFunc can be reached.
        if (!picture)
            qiv::LogError("Tool: the screen cannot be read; no screenshot is written");
        else
            qiv::ScreenCapture::WritePng(*picture, ScreenshotPath());
        ShowCapture(std::move(picture), callFunc, text);
    };
    return Begin(owner, std::move(capture), std::move(hold), [&](std::function<void()> fn) {
        return qiv::Routines().Start(owner.object, AtEndOfFrame(std::move(fn)), owner.by);
    });
}

void Tool::InputHandle(const InputFunc& startTouchFunc, const InputFunc& moveTouchFunc,
                       const InputFunc& endTouchFunc, int /*fId*/) {
    qiv::Touch touch;
    if (!qiv::Input::GetFirstTouch(touch)) return;
    switch (touch.phase) {
        case qiv::TouchPhase::Began:
            if (startTouchFunc) startTouchFunc(touch.position);
            break;
        case qiv::TouchPhase::Moved:
            if (moveTouchFunc) moveTouchFunc(touch.position);
            break;
        case qiv::TouchPhase::Stationary:
            break;
        case qiv::TouchPhase::Ended:
        case qiv::TouchPhase::Canceled:
            // The final position is delivered as a move first, so a drag handler is up to date
            // before the end call.
            if (moveTouchFunc) moveTouchFunc(touch.position);
            if (endTouchFunc) endTouchFunc(touch.position);
            break;
    }
}

qiv::Rect Tool::RectTransToScreenPos(const qiv::Transform& rt) {
    return rt.ScreenRect();
}
