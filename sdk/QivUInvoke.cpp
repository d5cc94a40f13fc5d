/*
 * Sends analytics, ad and purchase requests to the host, or handles them locally when
 * QivUtil::IsEditor says so. Local ad and purchase answers go through Raise to the same multicast
 * that carries host answers, so subscribers handle both alike. The online configuration methods
 * have no editor branch; they ask the host for a text and pick one entry from it.
 */
#include "sdk/QivUInvoke.h"

#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivLog.h"
#include "sdk/QivUtil.h"

namespace {

// An editor answer, seen by every subscriber as if the host had sent it.
void Raise(int type, const std::string& msg) {
    // Subscribers run inside this call, so in the editor a caller must be ready for the answer
    // before it makes the request.
    if (QivGameSDK::CallBack.HasSubscribers()) QivGameSDK::CallBack(type, msg);
}

void ShowInEditor(int type) {
    Raise(type, "show");
    Raise(type, "success");
}

}  // namespace

QivUInvoke& QivUInvoke::Instance() {
    static QivUInvoke instance;  // stateless
    return instance;
}

void QivUInvoke::_GaEvent(const std::string& msg) {
    if (QivUtil::IsEditor())
        QivLog::Log_Event(msg);
    else
        QivGameSDK::Invoke(QivInternalCode::GA_EVENT, msg);
}

void QivUInvoke::_GaAdjustEvent(const std::string& msg) {
    if (QivUtil::IsEditor())
        QivLog::Log_Event(" Adjust Token = " + msg);
    else
        QivGameSDK::Invoke(QivInternalCode::GA_ADJUST_EVENT, msg);
}

bool QivUInvoke::_HasNAd(const std::string& node) {
    if (QivUtil::IsEditor()) return true;
    // Only the exact text "true" counts as ready; an empty or different answer gives false.
    return QivGameSDK::Invoke(QivInternalCode::AD_N_HAS, node) == "true";
}

bool QivUInvoke::_HasVideoAd(const std::string& node) {
    if (QivUtil::IsEditor()) return true;
    return QivGameSDK::Invoke(QivInternalCode::AD_V_HAS, node) == "true";
}

void QivUInvoke::_AdNgsShow(const std::string& node) {
    if (QivUtil::IsEditor())
        ShowInEditor(QivInternalCode::AD_N_SHOW);
    else
        QivGameSDK::Invoke(QivInternalCode::AD_N_SHOW, node);
}

void QivUInvoke::_AdVideoShow(const std::string& node) {
    if (QivUtil::IsEditor())
        ShowInEditor(QivInternalCode::AD_V_SHOW);
    else
        QivGameSDK::Invoke(QivInternalCode::AD_V_SHOW, node);
}

void QivUInvoke::_AdSplashShow(const std::string& node) {
    if (QivUtil::IsEditor())
        ShowInEditor(QivInternalCode::AD_SPLASH_SHOW);
    else
        QivGameSDK::Invoke(QivInternalCode::AD_SPLASH_SHOW, node);
}

void QivUInvoke::_IapBuy(const std::string& msg) {
    // The editor answers "true" whatever msg holds, so the purchase text is not looked at there.
    if (QivUtil::IsEditor())
        Raise(QivInternalCode::IAP_BUY, "true");
    else
        QivGameSDK::Invoke(QivInternalCode::IAP_BUY, msg);
}

void QivUInvoke::_IapRestore() {
    if (QivUtil::IsEditor())
        Raise(QivInternalCode::IAP_RESTORE, "");
    else
        QivGameSDK::Invoke(QivInternalCode::IAP_RESTORE, "");
}

std::string QivUInvoke::GetOnlineConfig(const std::string& key) {
    return QivGameSDK::Invoke(QivInternalCode::UT_GET_ONLINE_CONFIG, key);
}

std::string QivUInvoke::GetOnLineString(const std::string& config, const std::string& key,
                                        const std::string& defaultV) {
    if (config.empty() || key.empty()) return defaultV;
    // The text is fetched and parsed again on each call: for "{a=1},{b=2}" key b gives "2" and key
    // c gives defaultV.
    auto dic = QivUtil::ParseDic(GetOnlineConfig(config));
    auto it = dic.find(key);
    return it == dic.end() ? defaultV : it->second;
}

float QivUInvoke::GetOnLineFloat(const std::string& config, const std::string& key, float defaultV) {
    if (config.empty() || key.empty()) return defaultV;
    auto dic = QivUtil::ParseDic(GetOnlineConfig(config));
    auto it = dic.find(key);
    if (it == dic.end()) return defaultV;
    float v = 0;
    // A value of "1.5" gives 1.5. Text that is not a number logs a warning before defaultV is
    // returned, whereas a missing key gives defaultV silently.
    if (QivUtil::TryParseFloat(it->second, v)) return v;
    QivLog::Log_Warning(" 无法转换！ ");
    return defaultV;
}
