/*
 * Sends notification requests to the host and routes its answers back to the caller. A request
 * goes out through QivGameSDK::Invoke, and its callback is kept in m_CallbackDic under the same
 * message code. When the bridge multicast delivers that code, CallBack takes the callback out and
 * runs it with the message. RemoveAllNotice and GoToSetting keep no callback.
 */
#include "sdk/QivOPush.h"

#include <utility>

#include "engine/core/Log.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivUtil.h"

namespace {

constexpr const char* kEmptyArgument = " 参数不允许为空 ";

}  // namespace

QivOPush& QivOPush::Instance() {
    return qiv::Engine::Instance().System<QivOPush>();
}

QivOPush::QivOPush() {
    QivGameSDK::CallBack += QivGameSDK::dgt_callback::Bind<&QivOPush::CallBack>(this);
}

void QivOPush::CheckNotice(CallbackHandle callback) {
    QivGameSDK::Invoke(QivInternalCode::PUSH_CHECK_NOTIFIC, "");
    Add(QivInternalCode::PUSH_CHECK_NOTIFIC, std::move(callback));
}

void QivOPush::RequestPermission(CallbackHandle callback) {
    QivGameSDK::Invoke(QivInternalCode::PUSH_REQUEST_PERMISSION, "");
    Add(QivInternalCode::PUSH_REQUEST_PERMISSION, std::move(callback));
}

// A refused notice returns before Invoke and Add, so its callback is neither kept nor run, and one
// kept earlier stays in place.
void QivOPush::AddNotice(const std::string& noticeId, const std::string& title, const std::string& body,
                         int fireDate, const std::string& repeats, CallbackHandle callback) {
    if (noticeId.empty() || title.empty() || body.empty()) {
        qiv::LogError(kEmptyArgument);
        return;
    }
    if (fireDate <= 0) {
        qiv::LogError(" 通知时间应该大于0 ");
        return;
    }
    const std::string repeat = repeats.empty() ? "false" : repeats;
    // Only the exact text "true" brings in the interval rule: fireDate 60 is refused with it and
    // 61 passes, while 60 with "false" or an empty repeats is sent.
    if (repeat == "true" && fireDate <= 60) {
        qiv::LogError(" 循环通知间隔应该大于60s ");
        return;
    }
    QivHashtable ht;
    ht.Set("noticeId", noticeId);
    ht.Set("title", title);
    ht.Set("body", body);
    ht.Set("fireDate", fireDate);
    ht.Set("repeats", repeat);
    QivGameSDK::Invoke(QivInternalCode::PUSH_ADD_NOTICE, QivUtil::GetJsonByHashtable(ht));
    Add(QivInternalCode::PUSH_ADD_NOTICE, std::move(callback));
}

void QivOPush::RemoveOneNotice(const std::string& noticeId, CallbackHandle callback) {
    if (noticeId.empty()) {
        qiv::LogError(kEmptyArgument);
        return;
    }
    QivGameSDK::Invoke(QivInternalCode::PUSH_REMOVE_ONE_NOTICE, noticeId);
    Add(QivInternalCode::PUSH_REMOVE_ONE_NOTICE, std::move(callback));
}

void QivOPush::RemoveAllNotice() {
    QivGameSDK::Invoke(QivInternalCode::PUSH_REMOVE_ALL_NOTICE, "");
}

void QivOPush::GoToSetting() {
    QivGameSDK::Invoke(QivInternalCode::PUSH_GOTO_SETTING, "");
}

void QivOPush::CallBack(int type, const std::string& msg) {
    // The multicast carries other modules' codes too, so anything outside these four requests is
    // ignored.
    switch (type) {
        case QivInternalCode::PUSH_CHECK_NOTIFIC:
        case QivInternalCode::PUSH_REQUEST_PERMISSION:
        case QivInternalCode::PUSH_ADD_NOTICE:
        case QivInternalCode::PUSH_REMOVE_ONE_NOTICE:
            break;
        default:
            return;
    }
    auto it = m_CallbackDic.find(type);
    if (it == m_CallbackDic.end()) return;
    // Forgotten before the call, so the callback may ask again.
    CallbackHandle callback = std::move(it->second);
    // The callback may call Add and rehash the map, which would invalidate the iterator if the
    // erase came after it.
    m_CallbackDic.erase(it);
    if (callback) callback(msg);
}

void QivOPush::Add(int key, CallbackHandle callback) {
    if (!callback) return;
    m_CallbackDic[key] = std::move(callback);
}
