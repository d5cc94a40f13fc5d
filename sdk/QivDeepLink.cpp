/*
 * Merges the completed users reported by the host into stored lists, one per task, and passes the
 * result to a listener. CallBack receives the bridge messages and hands successful task reports to
 * SaveCompleteUser, while A_UpdateCompleteUser takes users out again. Both load the whole stored
 * list, change it and write it back, so preferences hold the state between calls and nothing is
 * cached here. Share and DLShare go the other way and send requests to the host as JSON.
 */
#include "sdk/QivDeepLink.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivStorage.h"
#include "sdk/QivUtil.h"

namespace {

// The pointer leads into the given list and is valid until that list grows or goes away.
QivStorageUsers* FindTask(QivStorageUsersList& list, const std::string& task_id) {
    for (QivStorageUsers& entry : list.list) {
        if (entry.task_id == task_id) return &entry;
    }
    return nullptr;
}

}  // namespace

QivDeepLink& QivDeepLink::Instance() {
    return qiv::Engine::Instance().System<QivDeepLink>();
}

QivDeepLink::QivDeepLink() {
    QivGameSDK::CallBack += QivGameSDK::dgt_callback::Bind<&QivDeepLink::CallBack>(this);
}

void QivDeepLink::CallBack(int type, const std::string& msg) {
    if (type == QivCode::DL_SENDER_GET_TASK_STATUS) {
        QivDLGetTaskStatus status;
        if (!qiv::FromJsonText(msg, status, "deep-link task status")) {
            qiv::LogWarning("QivDeepLink: task status is not a record, ignored: " + msg);
            return;
        }
        // Reports with another code are dropped without touching the stored lists.
        if (status.code == "200") SaveCompleteUser(status.task_id, status.config.cpt_users);
    } else if (type == QivCode::OP_SHARE) {
        // Exactly "true" means success; other text, including "True" or an empty message, is
        // reported as a failure.
        if (auto listener = iDeepLink.lock()) listener->Share(msg == "true");
    }
}

QivStorageUsersList QivDeepLink::LoadUsers() {
    QivStorageUsersList list;
    std::string text = QivStorage::Instance().GetString(STORAGE_USERS, "");
    if (text.empty()) return list;
    if (!qiv::FromJsonText(text, list, STORAGE_USERS)) {
        qiv::LogWarning("QivDeepLink: stored task lists are unreadable; starting an empty list");
        // A fresh list is returned, as the failed read may have partly filled the local one.
        return {};
    }
    return list;
}

void QivDeepLink::StoreUsers(const QivStorageUsersList& list) {
    QivStorage::Instance().SetString(STORAGE_USERS, qiv::ToJsonText(list));
}

void QivDeepLink::SaveCompleteUser(const std::string& task_id, const std::vector<std::string>& cpt_users) {
    QivStorageUsersList list = LoadUsers();
    QivStorageUsers* entry = FindTask(list, task_id);
    if (!entry) {
        list.list.push_back({task_id, {}});
        // Taken after the push, because growing the vector can move its entries.
        entry = &list.list.back();
    }
    for (const std::string& user : cpt_users) {
        auto& users = entry->cpt_users;
        if (std::find(users.begin(), users.end(), user) == users.end()) users.push_back(user);
    }
    // The listener gets the merged list and not just the news: with a and b stored, a report of b
    // and c passes on a, b, c.
    std::vector<std::string> users = entry->cpt_users;
    // Stored before the listener is told, so a listener that calls A_UpdateCompleteUser at once
    // finds these users in the stored list.
    StoreUsers(list);
    if (isTest) qiv::LogInfo(" A - 保存用户数据 = " + qiv::ToJsonText(list));

    auto listener = iDeepLink.lock();
    // TASK_INSTALL and TASK_LEVEL start out empty, so an empty id would match an unset one. The
    // users are stored even when no listener is told.
    if (!listener || task_id.empty()) return;
    if (task_id == TASK_INSTALL)
        listener->A_TaskComplete_Instance(users);
    else if (task_id == TASK_LEVEL)
        listener->A_TaskComplete_Level(users);
}

void QivDeepLink::A_UpdateCompleteUser(const std::string& task_id,
                                       const std::vector<std::string>& cpt_users) {
    QivStorageUsersList list = LoadUsers();
    QivStorageUsers* entry = FindTask(list, task_id);
    if (!entry) return;
    auto& users = entry->cpt_users;
    // Each given name removes at most one stored match, and unknown names are passed over. The
    // task's entry stays even when its last user is removed.
    for (auto it = cpt_users.rbegin(); it != cpt_users.rend(); ++it) {
        auto found = std::find(users.begin(), users.end(), *it);
        if (found != users.end()) users.erase(found);
    }
    StoreUsers(list);
    if (isTest) qiv::LogInfo(" A - 更新完成用户 = " + qiv::ToJsonText(list));
}

void QivDeepLink::Share(const std::string& text) {
    QivHashtable ht;
    ht.Set("text", text);
    ht.Set("img", "");
    // The returned text is not used; the share result arrives through CallBack under the same
    // code.
    QivGameSDK::Invoke(QivCode::OP_SHARE, QivUtil::GetJsonByHashtable(ht));
}

void QivDeepLink::DLShare(const std::string& text, const std::string& url, const std::string& task_id) {
    QivHashtable ht;
    ht.Set("text", text);
    ht.Set("url", url);
    ht.Set("task_id", task_id);
    QivGameSDK::Invoke(QivCode::DL_SHARE, QivUtil::GetJsonByHashtable(ht));
}
