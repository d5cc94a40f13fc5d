#pragma once
// The bridge to the host application: one synchronous call out (Invoke), one callback in (PlatformCallBack),
// and the static multicast CallBack that fans every host callback out to its subscribers.
//
//   QivGameSDK::CallBack += QivGameSDK::dgt_callback::Bind<&Sign::AUTO_STORAGE_CONFLICT>(this);
//   QivGameSDK::CallBack -= QivGameSDK::dgt_callback::Bind<&Sign::AUTO_STORAGE_CONFLICT>(this);
//   std::string answer = QivGameSDK::Invoke(QivCode::UT_GET_APP_VERSION, "");
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "sdk/DelegateActionClick.h"

class QivOPSItem;

// The cloud-save record: a storage key and its text.
struct CloudSaveItem {
    std::string KEY;
    std::string VALUE;
};
QIV_JSON_RECORD(CloudSaveItem, KEY, VALUE)

class QivGameSDK : public qiv::Component {
    QIV_COMPONENT(QivGameSDK)
  public:
    // A host-callback handler (code, message) bound to its object. Two handlers are equal when they are the
    // same function bound to the same object (or the same closure key on the same object).
    class dgt_callback {
      public:
        using Function = void (*)(int type, const std::string& msg);
        using Closure = std::function<void(int type, const std::string& msg)>;

        dgt_callback(Function fn)  // NOLINT: implicit, like a delegate from a static method
            : handler_(reinterpret_cast<void (*)()>(fn)),
              call_([fn](int t, const std::string& m) { fn(t, m); }) {}
        // A closure identified by its object and a key of the caller's choice.
        dgt_callback(const void* object, const void* key, Closure fn)
            : object_(object), key_(key), call_(std::move(fn)) {}

        // A member function bound to its object.
        template <auto Method, class T>
        static dgt_callback Bind(T* object) {
            dgt_callback d;
            d.object_ = object;
            d.handler_ = reinterpret_cast<void (*)()>(&Thunk<Method, T>);
            d.call_ = [object](int t, const std::string& m) { Thunk<Method, T>(object, t, m); };
            return d;
        }

        void operator()(int type, const std::string& msg) const {
            if (call_) call_(type, msg);
        }
        bool operator==(const dgt_callback& o) const {
            return object_ == o.object_ && handler_ == o.handler_ && key_ == o.key_;
        }

      private:
        dgt_callback() = default;
        template <auto Method, class T>
        static void Thunk(T* object, int type, const std::string& msg) {
            (object->*Method)(type, msg);
        }

        const void* object_ = nullptr;
        void (*handler_)() = nullptr;
        const void* key_ = nullptr;
        Closure call_;
    };

    // Ordered subscribers; the same handler may be subscribed more than once.
    class Multicast {
      public:
        // Appends one entry.
        void Add(const dgt_callback& handler) const;
        // Removes the last entry equal to the handler; nothing when there is none.
        void Remove(const dgt_callback& handler) const;
        const Multicast& operator+=(const dgt_callback& handler) const {
            Add(handler);
            return *this;
        }
        const Multicast& operator-=(const dgt_callback& handler) const {
            Remove(handler);
            return *this;
        }
        // Calls every subscriber in order, over the list as it stood when the call began: subscribers that
        // leave meanwhile are still called, those that join are called from the next call on.
        void Invoke(int type, const std::string& msg) const;
        void operator()(int type, const std::string& msg) const { Invoke(type, msg); }

        bool HasSubscribers() const { return Count() > 0; }
        explicit operator bool() const { return HasSubscribers(); }
        std::size_t Count() const;
        void Clear() const;
    };

    // Every host callback goes through it. Its list belongs to the running engine (cleared by Engine::Reset).
    static const Multicast CallBack;

    // The bridge object, null until it is created (and after it is destroyed).
    static qiv::WeakRef<QivGameSDK> m_QivGameSDK;

    // Moment of the last pause, device seconds since 1970; -1 until the first pause.
    std::int64_t pauseTime = -1;

    // The one synchronous call into the host, routed by the platform read on every call. The empty answer
    // means no, none or not available.
    static std::string Invoke(int type, const std::string& msg);

    // The host's callback text: code, comma, message. A text that is not of that form reaches no subscriber.
    void PlatformCallBack(const std::string& msg);
    // Splits "code,message" at the first comma; nullopt when there is no comma or the code is not a decimal
    // signed 32-bit number.
    static std::optional<std::pair<int, std::string>> SplitCallback(std::string_view text);
    // Delivers a host callback text to the multicast (logged and dropped when malformed).
    static void DispatchCallbackText(const std::string& text);

    static QivGameSDK* GetInstance() { return m_QivGameSDK.get(); }

    // The bridge's own subscriber: the resume splash on code 277.
    static void SelfCallBack(int type, const std::string& msg);

    // ---- SDK start-up and the facade towards the game (QivGameSDK_Facade.cpp)

    // Once per process: profile migration, callback registry, strategy, day counters, A/B table, purchase
    // bookkeeping, INIT, the "nd_splash" placement, then the resume splash on 277.
    static void Init(const std::string& cloudKeys, const std::string& serverConfigList);
    // The INIT payload: "CLOUD_KEYS", "SERVER_CONFIG_LIST", "AILV" (the packaged JSON, raw; left out when
    // missing) and "IAP" (platform id "|" type per product, joined by ",").
    static std::string InitPayload(const std::string& cloudKeys, const std::string& serverConfigList);

    // Interstitial (or splash, for "nd_splash" and "nd_resume") chosen by the strategy for the node.
    static void AdNgsShow(const std::string& node);
    // Rewarded video chosen for the node; without one the callback gets false at once.
    static void AdVideoShow(const std::string& node, DelegateActionClick delegateActionClick);
    // Banner; a show request does nothing once ads are removed.
    static void AdBanner(bool isShow);
    // Store purchase of the product listed for type and price; node is not used.
    static void IapBuy(const std::string& node, const std::string& price, const std::string& type,
                       DelegateActionClick delegateActionClick, bool isRemoveAds);
    // Strategy decision for the node, any style; null for none.
    static std::shared_ptr<QivOPSItem> OPSGetItem(const std::string& node);
    // The item's show and click actions; a null item does nothing (and the callback is never called).
    static void OPSActionShow(const std::shared_ptr<QivOPSItem>& item);
    static void OPSActionClick(const std::shared_ptr<QivOPSItem>& item,
                               DelegateActionClick delegateActionClick);
    static bool UserHasRemoveAds();
    // One more play in the profile.
    static void GamePlaytimes();

    // Restore: applies the statuses of every restored product the configuration knows (listener kept).
    static void IapRestore();
    static void SetTagByActionBuy(const std::string& id);
    static float UserAmountIap();
    static int UserTimesIap();
    // Editors only.
    static void SetPlaytimes(int playtimes);

    // Host wrappers; the bool ones answer whether the host said "true".
    static bool OPFbFollow();
    static bool OPTwFollow();
    static bool OPFbShare(const std::string& text, const std::string& img);
    static bool OPTwShare(const std::string& text, const std::string& img);
    static bool OPShare(const std::string& text, const std::string& img);
    static bool OPRate();
    static bool OPRateInGame();
    static void OPMail(const std::string& email, const std::string& copyTo, const std::string& title,
                       const std::string& text);
    static void OPOpenUrl(const std::string& url);
    static void OPOpenUrlInGame(const std::string& url);
    static void OPOpenPrivacy();
    static void OPOpenTerms();
    static std::string UTGetServerData(const std::string& key);
    static bool UTGetIsCTL();
    static std::string UTGetLanguage();
    static std::string UTGetAppURL();
    static std::string UTGetClipText();
    static std::string UTGetPlatformInfo(const std::string& key);
    static std::string UTGetAppVersion();
    static bool UTGetIsDarkMode();
    // Strength limited to 1..3.
    static void UTVibrate(int strength);
    static void UTScreenToast(const std::string& msg);
    static void UTCopyToClip(const std::string& msg);
    static std::string UTGetSystemVersion();
    static std::string UTTakePhoto(const std::string& path, const std::string& imageName);
    static std::string UTOpenPhotoAlbum(const std::string& path, const std::string& imageName);
    static std::string UTGetUtcTime();
    static std::string UTGetLocalTime();
    static bool UTGetGameDebug();
    static int UTGetGameLanguage();

    // Writes the SDK profile (on the pause code 256 and when the window loses focus).
    static void SaveProfile();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override {}
};
