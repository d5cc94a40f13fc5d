// SDK start-up and the operations through which the game asks for ads, purchases and strategy items.
#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/platform/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivCode.h"
#include "sdk/QivDTesting.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivLog.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivOPSNode.h"
#include "sdk/QivOPStrategy.h"
#include "sdk/QivOPersona.h"
#include "sdk/QivUCallback.h"
#include "sdk/QivUIAP.h"
#include "sdk/QivUInvoke.h"
#include "sdk/QivUtil.h"

namespace {

// Also named in the warning when the asset fails to parse.
constexpr const char* kAilvAsset = "QivConfig/AILV";

// Whether start-up ran on this engine.
struct FacadeState : qiv::EngineSystem {
    // Kept in an engine system, not in a static, so the guard belongs to the engine.
    bool initialised = false;
};

QivDUserData& Profile() {
    return QivDUserData::GetInstance();
}

// ---- helpers

std::string Json(std::initializer_list<std::pair<const char*, std::string>> members) {
    QivHashtable ht;
    for (const auto& [key, value] : members) ht.Set(key, value);
    return QivUtil::GetJsonByHashtable(ht);
}

// Exact match: an empty answer, "1" or "True" all count as no.
bool IsTrue(int code, const std::string& msg) {
    return QivGameSDK::Invoke(code, msg) == "true";
}

// The status markers of a restored product, first one found wins.
void ApplyRestoreItem(const std::string& restoreItem) {
    // Remove-ads is tested before the subscription and returns, so an item carrying both markers
    // changes only the remove-ads status. An item with no marker changes nothing.
    QivDUserData& d = Profile();
    if (restoreItem.find("removeAdsStatus=1") != std::string::npos) {
        d.USER_I_STATUS_REMOVEADS = 1;
        return;
    }
    // For "subStatus=2" the search for 1 fails, the one for 2 matches and USER_I_STATUS_SUB
    // becomes 2.
    for (int sub = 1; sub <= 3; ++sub) {
        if (restoreItem.find("subStatus=" + std::to_string(sub)) != std::string::npos) {
            d.USER_I_STATUS_SUB = sub;
            return;
        }
    }
}

// Takes the host's answer to a restore, product ids joined by "|", and looks each one up in the
// strategy; an id without a model is skipped. An empty answer leaves the profile alone.
void OnRestore(const std::string& msg) {
    if (msg.empty()) return;
    QivDUserData& d = Profile();
    // The statuses before the loop, kept so that the profile is written only when the restore
    // changed one of them.
    const int removeAds = d.USER_I_STATUS_REMOVEADS;
    const int sub = d.USER_I_STATUS_SUB;
    const QivOPStrategy& strategy = QivOPStrategy::Instance();
    std::size_t start = 0;
    // For "a|b" the first pass takes "a" with the bar at 1 and moves start to 2; the second finds
    // no bar, takes the rest, "b", and ends.
    while (true) {
        std::size_t bar = msg.find('|', start);
        std::string id = msg.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (const QivOIapModel* iap = strategy.GetIapModel(id)) ApplyRestoreItem(iap->RESTORE_ITEM);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // Restored entitlements are written at once, as bought ones are.
    if (d.USER_I_STATUS_REMOVEADS != removeAds || d.USER_I_STATUS_SUB != sub) d.Save();
}

}  // namespace

// ---- start-up

void QivGameSDK::Init(const std::string& cloudKeys, const std::string& serverConfigList) {
    FacadeState& state = qiv::Engine::Instance().System<FacadeState>();
    if (state.initialised) {
        qiv::LogWarning("QivGameSDK: Init called again; ignored");
        return;
    }
    // Raised before the work starts, so a nested call during start-up stops at the guard above.
    state.initialised = true;

    // The order matters: the strategy is initialised before InitPayload asks it for the product
    // list and before the first placement is chosen, and the callback registry before an ad adds
    // its listener.
    QivOPersona& persona = QivOPersona::Instance();
    persona.MigrateData();
    QivUCallback::Instance().Init();
    QivOPStrategy::Instance().Init();
    persona.InitData();
    QivDTesting::Instance().getLocalABLevel();
    QivUIAP::Instance().Init();

    std::string payload = InitPayload(cloudKeys, serverConfigList);
    qiv::LogInfo("QivGameSDK: INIT " + payload);
    Invoke(QivInternalCode::INIT, payload);

    AdNgsShow("nd_splash");
    // Subscribed last, so a 277 delivered during the calls above does not reach SelfCallBack.
    CallBack += dgt_callback(&QivGameSDK::SelfCallBack);
}

std::string QivGameSDK::InitPayload(const std::string& cloudKeys, const std::string& serverConfigList) {
    QivHashtable ht;
    ht.Set("CLOUD_KEYS", cloudKeys);
    ht.Set("SERVER_CONFIG_LIST", serverConfigList);
    if (std::optional<std::string> ailv = qiv::Assets::LoadText(kAilvAsset)) {
        // Embedded unquoted, so it must be JSON itself or the whole payload breaks.
        if (qiv::ParseJson(*ailv))
            ht.Set("AILV", QivUtil::Trim(*ailv));
        else
            qiv::LogWarning(std::string("QivGameSDK: ") + kAilvAsset + " is not JSON; INIT goes without it");
    }
    ht.Set("IAP", QivOPStrategy::Instance().GetIaps());
    // The second argument names the keys written raw. With a packaged text of {"x":1} the payload
    // holds "AILV":{"x":1}, an object and not a quoted string.
    return QivUtil::GetJsonByHashtable(ht, {"AILV"});
}

// ---- ads

void QivGameSDK::AdNgsShow(const std::string& node) {
    std::shared_ptr<QivOPSItem> item = QivOPSNode().GetOPSItem(node, ToName(QivCOPSStyle::ngs));
    if (!item) {
        qiv::LogInfo("QivGameSDK: placement " + node + ": nothing to show");
        return;
    }
    qiv::LogInfo("QivGameSDK: placement " + node + ": " + item->m_QivOPSItemModel->ID);
    // The local pointer ends with this method; ActionShow puts its own copy of the item in the
    // listener for the later answer.
    item->ActionShow();
}

// Shows and clicks in one go: for a video, ActionShow opens the time window and reports the show,
// and ActionClick is what asks the host for the ad. The callback then waits for cancel or success.
void QivGameSDK::AdVideoShow(const std::string& node, DelegateActionClick delegateActionClick) {
    std::shared_ptr<QivOPSItem> item = QivOPSNode().GetOPSItem(node, ToName(QivCOPSStyle::video));
    if (!item) {
        if (delegateActionClick) delegateActionClick(false);
        return;
    }
    item->ActionShow();
    item->ActionClick(std::move(delegateActionClick));
}

void QivGameSDK::AdBanner(bool isShow) {
    // Only showing is blocked. Hiding must still go through, since IapBuy sets the status first
    // and then hides the banner.
    if (isShow && Profile().USER_I_STATUS_REMOVEADS == 1) return;
    Invoke(QivInternalCode::AD_B_SHOW, Json({{"isShow", isShow ? "true" : "false"}}));
}

// ---- purchases

void QivGameSDK::IapBuy(const std::string&, const std::string& price, const std::string& type,
                        DelegateActionClick delegateActionClick, bool isRemoveAds) {
    // GetBuyID takes type before price, the reverse of this method's own parameters; both are
    // strings, so a swap would still compile.
    std::optional<std::string> id = QivOPStrategy::Instance().GetBuyID(type, price);
    if (!id || id->empty()) {
        QivLog::Log_Warning("内购失败，商品ID为空 - 检查配置表");
        if (delegateActionClick) delegateActionClick(false);
        return;
    }
    // Registered before the request goes out, so an answer given inside the call finds its
    // listener. The captures are copies because the caller's arguments may be gone by then.
    QivUCallback::Instance().AddListener(
        QivInternalCode::IAP_BUY,
        [price, isRemoveAds, done = std::move(delegateActionClick)](const std::string& msg) {
            QivUCallback::Instance().RemoveListener(QivInternalCode::IAP_BUY);
            if (msg != "true") {
                if (done) done(false);
                return;
            }
            if (isRemoveAds) {
                Profile().USER_I_STATUS_REMOVEADS = 1;
                AdBanner(false);
            }
            // Runs ahead of Save so that its profile changes and the remove-ads status go out in
            // one write.
            QivUIAP::Instance().UpdateIapTimes(price);
            // A paid change is written at once: a run killed before its next pause keeps it.
            Profile().Save();
            // The game hears of success only after the save call.
            if (done) done(true);
        });
    QivLog::Log_Strategy("开始内购");
    QivUInvoke::Instance()._IapBuy(*id);
}

void QivGameSDK::IapRestore() {
    // OnRestore does not remove itself, so the listener also takes later restore answers.
    QivUCallback::Instance().AddListener(QivInternalCode::IAP_RESTORE, &OnRestore);
    QivUInvoke::Instance()._IapRestore();
}

void QivGameSDK::SetTagByActionBuy(const std::string& id) {
    QivOPersona::Instance().SetOPSTAG(id, "ACTION_BUY");
}

float QivGameSDK::UserAmountIap() {
    return Profile().USER_F_AMOUNT_IAP;
}

int QivGameSDK::UserTimesIap() {
    return Profile().USER_I_TIMES_IAP;
}

// ---- strategy items

std::shared_ptr<QivOPSItem> QivGameSDK::OPSGetItem(const std::string& node) {
    return QivOPSNode().GetOPSItem(node);
}

void QivGameSDK::OPSActionShow(const std::shared_ptr<QivOPSItem>& item) {
    if (item) item->ActionShow();
}

void QivGameSDK::OPSActionClick(const std::shared_ptr<QivOPSItem>& item,
                                DelegateActionClick delegateActionClick) {
    if (item) item->ActionClick(std::move(delegateActionClick));
}

// ---- profile

bool QivGameSDK::UserHasRemoveAds() {
    return Profile().USER_I_STATUS_REMOVEADS == 1;
}

void QivGameSDK::GamePlaytimes() {
    // Changes memory only; the new count reaches storage with the next profile save.
    Profile().USER_I_TIMES_PLAY += 1;
}

void QivGameSDK::SetPlaytimes(int playtimes) {
    if (QivUtil::IsEditor()) Profile().USER_I_TIMES_PLAY = playtimes;
}

// ---- host wrappers

bool QivGameSDK::OPFbFollow() {
    // The follow, share and rate wrappers block until the host has answered, since Invoke is
    // synchronous.
    return IsTrue(QivCode::OP_FB_FOLLOW, "");
}
bool QivGameSDK::OPTwFollow() {
    return IsTrue(QivCode::OP_TW_FOLLOW, "");
}
bool QivGameSDK::OPFbShare(const std::string& text, const std::string& img) {
    // Invoke carries a single text, so wrappers with several arguments pack them into one JSON
    // object.
    return IsTrue(QivCode::OP_FB_SHARE, Json({{"text", text}, {"img", img}}));
}
bool QivGameSDK::OPTwShare(const std::string& text, const std::string& img) {
    return IsTrue(QivCode::OP_TW_SHARE, Json({{"text", text}, {"img", img}}));
}
bool QivGameSDK::OPShare(const std::string& text, const std::string& img) {
    return IsTrue(QivCode::OP_SHARE, Json({{"text", text}, {"img", img}}));
}
bool QivGameSDK::OPRate() {
    return IsTrue(QivCode::OP_RATE, "");
}
bool QivGameSDK::OPRateInGame() {
    return IsTrue(QivCode::OP_RATE_IN_GAME, "");
}
void QivGameSDK::OPMail(const std::string& email, const std::string& copyTo, const std::string& title,
                        const std::string& text) {
    Invoke(QivCode::OP_MAIL, Json({{"email", email}, {"copyTo", copyTo}, {"title", title}, {"text", text}}));
}
void QivGameSDK::OPOpenUrl(const std::string& url) {
    Invoke(QivCode::OP_OPEN_URL, url);
}
void QivGameSDK::OPOpenUrlInGame(const std::string& url) {
    Invoke(QivCode::OP_OPEN_URL_IN_GAME, url);
}
void QivGameSDK::OPOpenPrivacy() {
    Invoke(QivCode::OP_OPEN_PRIVACY, "");
}
void QivGameSDK::OPOpenTerms() {
    Invoke(QivCode::OP_OPEN_TERMS, "");
}
std::string QivGameSDK::UTGetServerData(const std::string& key) {
    return Invoke(QivCode::UT_GET_SERVER_DATA, key);
}
bool QivGameSDK::UTGetIsCTL() {
    return IsTrue(QivCode::UT_GET_IS_CTL, "");
}
std::string QivGameSDK::UTGetLanguage() {
    return Invoke(QivCode::UT_GET_LANGUAGE, "");
}
std::string QivGameSDK::UTGetAppURL() {
    return Invoke(QivCode::UT_GET_APP_URL, "");
}
std::string QivGameSDK::UTGetClipText() {
    return Invoke(QivCode::UT_GET_CLIP_TEXT, "");
}
std::string QivGameSDK::UTGetPlatformInfo(const std::string& key) {
    return Invoke(QivCode::UT_GET_PLATFORM_INFO, key);
}
std::string QivGameSDK::UTGetAppVersion() {
    return Invoke(QivCode::UT_GET_APP_VERSION, "");
}
bool QivGameSDK::UTGetIsDarkMode() {
    return IsTrue(QivCode::UT_GET_IS_DARK_MODE, "");
}
void QivGameSDK::UTVibrate(int strength) {
    // A strength of 0 is sent as "1", 2 as "2" and 9 as "3".
    Invoke(QivCode::UT_VIBRATE, std::to_string(std::clamp(strength, 1, 3)));
}
void QivGameSDK::UTScreenToast(const std::string& msg) {
    Invoke(QivCode::UT_SCREEN_TOAST, msg);
}
void QivGameSDK::UTCopyToClip(const std::string& msg) {
    Invoke(QivCode::UT_COPY_TO_CLIP, msg);
}
std::string QivGameSDK::UTGetSystemVersion() {
    return Invoke(QivCode::UT_GET_SYSTEM_VERTSION, "");
}
std::string QivGameSDK::UTTakePhoto(const std::string& path, const std::string& imageName) {
    // The answer is passed back unparsed; by Invoke's convention an empty text means none or not
    // available.
    return Invoke(QivCode::UT_TAKE_PHOTO, Json({{"path", path}, {"imageName", imageName}}));
}
std::string QivGameSDK::UTOpenPhotoAlbum(const std::string& path, const std::string& imageName) {
    return Invoke(QivCode::UT_OPEN_PHOTO_ALBUM, Json({{"path", path}, {"imageName", imageName}}));
}
std::string QivGameSDK::UTGetUtcTime() {
    return Invoke(QivCode::UT_GET_UTC_TIME, "");
}
std::string QivGameSDK::UTGetLocalTime() {
    return Invoke(QivCode::UT_GET_LOCAL_TIME, "");
}
bool QivGameSDK::UTGetGameDebug() {
    // The same query gates the lines in QivLog::Write, so this reports the host's side of that
    // gate.
    return IsTrue(QivCode::UT_GET_GAME_DEBUG, "");
}
int QivGameSDK::UTGetGameLanguage() {
    return QivUtil::ParseInt(Invoke(QivCode::UT_GET_GAME_LANGUAGE, ""));
}
