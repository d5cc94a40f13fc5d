/*
 * Answers host requests with fixed or clock-based texts and plays the later callbacks of ads,
 * purchases and push requests. Invoke takes a request, Answer picks the text, and Schedule queues
 * any callbacks as "code,message" with a due time. SimulatedHostPump then calls Pump before each
 * update, which hands the due ones to Host::PostCallback. Delivery therefore needs a live engine,
 * and the host must be owned by a shared_ptr and still be the current one.
 */
#include "engine/platform/SimulatedPhoneHost.h"

#include <algorithm>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace qiv {
namespace {

// Request codes of the host protocol that the simulation answers.
enum Code : int {
    kInit = 0,
    kFbFollow = 512,
    kTwFollow = 513,
    kFbShare = 514,
    kTwShare = 515,
    kShare = 516,
    kRate = 517,
    kRateInGame = 518,
    kMail = 519,
    kOpenUrl = 520,
    kOpenUrlInGame = 521,
    kOpenPrivacy = 528,
    kOpenTerms = 529,
    kOnlineConfig = 768,
    kServerData = 769,
    kIsCtl = 770,
    kLanguage = 771,
    kAppUrl = 772,
    kClipText = 773,
    kPlatformInfo = 774,
    kAppVersion = 775,
    kDarkMode = 777,
    kVibrate = 784,
    kToast = 785,
    kCopyToClip = 786,
    kSystemVersion = 787,
    kTakePhoto = 788,
    kOpenAlbum = 789,
    kUtcTime = 790,
    kLocalTime = 791,
    kGameDebug = 792,
    kGameLanguage = 793,
    kEvent = 1024,
    kAdjustEvent = 1026,
    kBannerShow = 1280,
    kInterstitialHas = 1281,
    kInterstitialShow = 1282,
    kVideoHas = 1283,
    kVideoShow = 1284,
    kSplashShow = 1285,
    kBuy = 1537,
    kRestore = 1538,
    kPushCheck = 2048,
    kPushPermission = 2049,
    kPushAdd = 2050,
    kPushRemoveOne = 2051,
    kPushRemoveAll = 2052,
    kPushSettings = 2053,
    kGetData = 2304,
    kSetData = 2305,
    kGetConflictData = 2306,
    kChooseData = 2307,
    kAppleLogin = 4096,
    kDeepLinkShare = 5634,
    kPluginData = 12288,
    // Callbacks only.
    kVideoStart = 273,
    kVideoComplete = 274,
};

constexpr const char* kNoCloudCopy = "#DEFAULT#";

// Posts the simulated host's delayed callbacks as the engine's clock advances.
class SimulatedHostPump : public EngineSystem {
  public:
    // Weak, so the pump does not keep a replaced host alive.
    std::weak_ptr<SimulatedPhoneHost> host;
    void PreUpdate() override {
        auto h = host.lock();
        // A host that is no longer the current one posts nothing; its callbacks stay queued.
        if (!h || Host::Get() != h) return;
        if (Engine* e = Engine::Live()) h->Pump(e->clock().unscaledTime);
    }
};

}  // namespace

SimulatedPhoneHost::SimulatedPhoneHost(Options options) : options_(options) {}

std::shared_ptr<SimulatedPhoneHost> SimulatedPhoneHost::Install(Options options) {
    auto host = std::make_shared<SimulatedPhoneHost>(options);
    Host::Set(host);
    return host;
}

std::string SimulatedPhoneHost::Invoke(int code, const std::string& text) {
    // Binds the pump on each request, not once in Install, so it is bound again after the engine's
    // systems have been cleared. weak_from_this gives an empty pointer unless a shared_ptr owns
    // the host, and PreUpdate then does nothing.
    Engine::Instance().System<SimulatedHostPump>().host = weak_from_this();
    std::string answer = Answer(code, text);
    if (options_.logHost) LogInfo("host> " + std::to_string(code) + " [" + text + "] -> [" + answer + "]");
    return answer;
}

// With logHost on, Invoke logs the request and its answer, so a line here would be a repeat.
void SimulatedPhoneHost::Note(std::string_view what, int code, const std::string& text) {
    // Without --log-host the request itself is still worth a line: it would leave the game on a phone.
    if (!options_.logHost) LogInfo("host: " + std::string(what) + " (" + std::to_string(code) + ") " + text);
}

std::string SimulatedPhoneHost::Answer(int code, const std::string& text) {
    const float d = options_.callbackDelay;
    switch (code) {
        case kUtcTime:
            return std::to_string(DeviceClock::UtcNowSeconds());
        case kLocalTime:
            return std::to_string(DeviceClock::LocalNowSeconds());
        case kAppVersion:
            return Platform::AppVersion();
        case kGameDebug:
            return options_.logHost ? "true" : "";
        case kLanguage:
            return "en";
        case kDarkMode:
            return "false";
        case kGameLanguage:
            return "0";
        case kInterstitialHas:
        case kVideoHas:
            return "true";
        case kInterstitialShow:
        case kSplashShow:
            Schedule(d, code, "show");
            Schedule(2 * d, code, "success");
            return "";
        case kVideoShow:
            // With d at 0.5 and a request at time 10, 273 and the "show" of 1284 are due at 10.5,
            // 274 and "success" at 11. Equal times go out in the order scheduled, so 273 comes
            // before "show".
            Schedule(d, kVideoStart, text);
            Schedule(d, code, "show");
            Schedule(2 * d, kVideoComplete, text);
            Schedule(2 * d, code, "success");
            return "";
        case kBuy:
            Schedule(d, code, "true");
            return "";
        case kRestore:
            // The message is empty, so the callback text is "1538," with nothing after the comma.
            Schedule(d, code, "");
            return "";
        case kPushCheck:
        case kPushPermission:
        case kPushAdd:
        case kPushRemoveOne:
            Schedule(d, code, "true");
            return "";
        case kGetData:
        case kGetConflictData:
            return kNoCloudCopy;
        case kOnlineConfig:
        case kServerData:
        case kPluginData:
            return "";
        case kFbFollow:
        case kTwFollow:
        case kOpenUrl:
        case kOpenUrlInGame:
        case kOpenPrivacy:
        case kOpenTerms:
        case kAppUrl:
            Note("link not opened", code, text);
            return "";
        case kFbShare:
        case kTwShare:
        case kShare:
        case kDeepLinkShare:
            Note("share not sent", code, text);
            return "";
        case kRate:
        case kRateInGame:
        case kMail:
        case kVibrate:
        case kToast:
        case kCopyToClip:
        case kTakePhoto:
        case kOpenAlbum:
            Note("not available on the desktop", code, text);
            return "";
        case kAppleLogin:
            Note("sign-in not available on the desktop", code, text);
            return "";
        default:
            // INIT, analytics, banner, cloud writes and the rest: taken and answered with the empty text.
            return "";
    }
}

void SimulatedPhoneHost::Schedule(double delay, int code, std::string message) {
    double now = 0;
    // Without a live engine the time counts as 0, so the callback falls due at delay on the
    // engine's clock.
    if (Engine* e = Engine::Live()) now = e->clock().unscaledTime;
    scheduled_.push_back({now + delay, order_++, std::to_string(code) + "," + message});
}

void SimulatedPhoneHost::Pump(double now) {
    if (scheduled_.empty()) return;
    std::vector<Pending> due;
    // Callbacks still waiting move to the front and the due ones to the tail, which is then cut
    // off. The 1e-9 lets a callback through when rounding puts its time a hair above now.
    auto it = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                    [now](const Pending& p) { return p.due > now + 1e-9; });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(scheduled_.end()));
    // The tail now holds moved-from entries, which would come due again on the next call if they
    // stayed.
    scheduled_.erase(it, scheduled_.end());
    // One late frame may release several steps at once: at time 11.2 all four callbacks of a video
    // requested at 10 are due, and this order keeps "show" ahead of "success".
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due) {
        if (options_.logHost) LogInfo("host< " + p.text);
        Host::PostCallback(std::move(p.text));
    }
}

}  // namespace qiv
