#include "sdk/QivGameSDK.h"

#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/template/Registry.h"
#include "sdk/QivCode.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivUCallback.h"
#include "sdk/QivUTime.h"
#include "sdk/QivUtil.h"

// The bridge object sits in the start scene.
QIV_REGISTER_COMPONENT(QivGameSDK)

namespace {

// The multicast's subscribers, owned by the running engine.
class BridgeSubscribers : public qiv::EngineSystem {
  public:
    // Kept in the order of subscription, which is also the order of calling.
    std::vector<QivGameSDK::dgt_callback> list;
};

// With create false this is a pure lookup, null when no engine runs or nobody has subscribed yet.
// Removing, counting and sending use it so that they do not create the list as a side effect.
BridgeSubscribers* Subscribers(bool create) {
    if (create) return &qiv::Engine::Instance().System<BridgeSubscribers>();
    qiv::Engine* e = qiv::Engine::Live();
    return e ? e->FindSystem<BridgeSubscribers>() : nullptr;
}

// The editors stand in for the host's cloud storage with the preferences.
std::string EditorInvoke(int type, const std::string& msg) {
    // Storing takes a JSON record with KEY and VALUE, while reading takes the bare key as the
    // whole message. Storing answers the empty text whether it succeeds or not; failures show up
    // in the log.
    if (type == QivCode::ACCOUNT_SET_DATA) {
        CloudSaveItem item;
        if (!qiv::FromJsonText(msg, item, "cloud-save item")) {
            qiv::LogWarning("QivGameSDK: cloud-save item is not a record, nothing stored");
            return {};
        }
        if (item.KEY.empty()) {
            qiv::LogWarning("QivGameSDK: cloud-save item without a key, nothing stored");
            return {};
        }
        qiv::Prefs::Instance().SetString(item.KEY, item.VALUE);
        return {};
    }
    if (type == QivCode::ACCOUNT_GET_DATA) return qiv::Prefs::Instance().GetString(msg, "");
    return {};
}

}  // namespace

// ---- multicast

const QivGameSDK::Multicast QivGameSDK::CallBack{};
qiv::WeakRef<QivGameSDK> QivGameSDK::m_QivGameSDK;

void QivGameSDK::Multicast::Add(const dgt_callback& handler) const {
    // Duplicates are not filtered: a handler added twice is called twice and has to be removed
    // twice.
    Subscribers(true)->list.push_back(handler);
}

void QivGameSDK::Multicast::Remove(const dgt_callback& handler) const {
    BridgeSubscribers* s = Subscribers(false);
    if (!s) return;
    // Searches from the back, so the latest equal subscription goes: removing A from A, B, A
    // leaves A, B. The decrement sits in the condition because the index is unsigned and could not
    // go below 0.
    for (std::size_t i = s->list.size(); i-- > 0;) {
        if (s->list[i] == handler) {
            s->list.erase(s->list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void QivGameSDK::Multicast::Invoke(int type, const std::string& msg) const {
    BridgeSubscribers* s = Subscribers(false);
    if (!s || s->list.empty()) return;
    // Handlers may subscribe or unsubscribe while they run, which would invalidate a loop over the
    // live list. One added during the round waits for the next message, and one removed during it
    // is still called this time.
    const std::vector<dgt_callback> snapshot = s->list;
    for (const auto& handler : snapshot) {
        // Caught per subscriber, so one that throws does not keep the message from those after it.
        try {
            handler(type, msg);
        } catch (const std::exception& e) {
            qiv::LogError(std::string("QivGameSDK: subscriber of code ") + std::to_string(type) +
                          " failed: " + e.what());
        }
    }
}

std::size_t QivGameSDK::Multicast::Count() const {
    BridgeSubscribers* s = Subscribers(false);
    return s ? s->list.size() : 0;
}

void QivGameSDK::Multicast::Clear() const {
    if (BridgeSubscribers* s = Subscribers(false)) s->list.clear();
}

// ---- host calls

std::string QivGameSDK::Invoke(int type, const std::string& msg) {
    switch (qiv::Platform::Current()) {
        case qiv::RuntimePlatform::Android:
            try {
                return qiv::Host::Invoke(type, msg);
            } catch (const std::exception& e) {
                // A host exception ends here, and the caller sees the same empty text as on a
                // platform without a host.
                qiv::LogError(std::string("QivGameSDK: host failed on code ") + std::to_string(type) + ": " +
                              e.what());
                return {};
            }
        case qiv::RuntimePlatform::WindowsEditor:
        case qiv::RuntimePlatform::OSXEditor:
            return EditorInvoke(type, msg);
        default:
            return {};
    }
}

std::optional<std::pair<int, std::string>> QivGameSDK::SplitCallback(std::string_view text) {
    // Splits at the first comma alone, so the message may contain more: "516,a,b" gives 516 and
    // "a,b". "516," gives an empty message, and "516" without a comma gives nothing.
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    int code = 0;
    if (!QivUtil::TryParseInt(text.substr(0, comma), code)) return std::nullopt;
    return std::make_pair(code, std::string(text.substr(comma + 1)));
}

void QivGameSDK::DispatchCallbackText(const std::string& text) {
    auto parsed = SplitCallback(text);
    if (!parsed) {
        qiv::LogWarning("QivGameSDK: host callback is not \"code,message\", dropped: " + text);
        return;
    }
    CallBack.Invoke(parsed->first, parsed->second);
}

void QivGameSDK::PlatformCallBack(const std::string& msg) {
    DispatchCallbackText(msg);
}

// ---- the bridge's own listeners

void QivGameSDK::SelfCallBack(int type, const std::string&) {
    if (type == QivInternalCode::EV_RESUME_SPLASH) AdNgsShow("nd_resume");
}

void QivGameSDK::SaveProfile() {
    QivDUserData::GetInstance().Save();
}

// ---- engine hooks

void QivGameSDK::Awake() {
    // The latest bridge to wake becomes the current one and takes over the host's receiver below.
    m_QivGameSDK = this;
    gameObject()->SetDontDestroyOnLoad(true);
    QivDEvent::Instance().Init();
    // The receiver can outlive this object, so it holds a weak reference and drops the text once
    // the bridge is gone.
    qiv::Host::SetCallbackReceiver([self = qiv::WeakRef<QivGameSDK>(this)](const std::string& text) {
        if (QivGameSDK* bridge = self.get()) bridge->PlatformCallBack(text);
    });
    // Captures nothing and calls a static method, so it does not depend on this bridge still
    // existing.
    QivUCallback::Instance().AddListener(QivCode::EV_KEY_HOME, [](const std::string&) { SaveProfile(); });
}

void QivGameSDK::OnDestroy() {
    // If a second bridge has taken over, destroying the first must not disconnect the host from
    // it.
    if (m_QivGameSDK.get() == this) {
        m_QivGameSDK.reset();
        qiv::Host::SetCallbackReceiver(nullptr);
    }
}

void QivGameSDK::OnApplicationPause(bool paused) {
    if (paused) {
        // Recorded before the broadcast and even without subscribers, so the time away includes
        // what the handlers take.
        pauseTime = QivUTime::GetTimestampToLong();
        if (CallBack.HasSubscribers()) CallBack.Invoke(QivCode::EV_KEY_HOME, "");
        return;
    }
    // The value -1 means that no pause has been recorded, so there is no time away to report.
    // Otherwise the message is the difference of the two timestamps as decimal text.
    if (pauseTime != -1 && CallBack.HasSubscribers())
        CallBack.Invoke(QivCode::EV_KEY_HOME_RESUME,
                        std::to_string(QivUTime::GetTimestampToLong() - pauseTime));
}

void QivGameSDK::OnApplicationFocus(bool focused) {
    // Saves directly rather than through the multicast, so losing focus without a pause also keeps
    // the profile. Gaining focus does nothing.
    if (!focused) SaveProfile();
}
