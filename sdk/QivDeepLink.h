#pragma once
// Deep links: which invited users completed a shared task. Task lists are kept in preferences under
// "Storage_users"; the host reports completions with DL_SENDER_GET_TASK_STATUS and share results with
// OP_SHARE. Creating the module subscribes it to the bridge multicast.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"

// Listener of the deep-link module.
class IDeepLink {
  public:
    virtual ~IDeepLink() = default;
    virtual void Share(bool isSuccess) = 0;
    virtual void A_TaskComplete_Instance(const std::vector<std::string>& cpt_users) = 0;
    virtual void A_TaskComplete_Level(const std::vector<std::string>& cpt_users) = 0;
};

struct QivDLGetTaskStatusConfig {
    std::vector<std::string> cpt_users;
};
QIV_JSON_RECORD(QivDLGetTaskStatusConfig, cpt_users)

// The host's task report.
struct QivDLGetTaskStatus {
    std::string code;  // "200" = done
    std::string task_id;
    QivDLGetTaskStatusConfig config;
};
QIV_JSON_RECORD(QivDLGetTaskStatus, code, task_id, config)

// The users that completed one task.
struct QivStorageUsers {
    std::string task_id;
    std::vector<std::string> cpt_users;
};
QIV_JSON_RECORD(QivStorageUsers, task_id, cpt_users)

struct QivStorageUsersList {
    std::vector<QivStorageUsers> list;
};
QIV_JSON_RECORD(QivStorageUsersList, list)

struct QivSharedLinkModel {
    std::string type;
    std::string user_id;
    std::string task_id;
    std::string error;
};
QIV_JSON_RECORD(QivSharedLinkModel, type, user_id, task_id, error)

class QivDeepLink : public qiv::EngineSystem {
  public:
    static constexpr const char* STORAGE_USERS = "Storage_users";

    // The module of the running engine, created (and subscribed) on first use.
    static QivDeepLink& Instance();
    QivDeepLink();

    // Held weakly: a listener that is gone is skipped.
    std::weak_ptr<IDeepLink> iDeepLink;
    // Writes the stored list to the log after each change.
    bool isTest = true;
    // Task ids; an empty id names no task.
    std::string TASK_INSTALL;
    std::string TASK_LEVEL;

    void setListener(std::shared_ptr<IDeepLink> listener) { iDeepLink = std::move(listener); }
    void Init() {}

    // The bridge subscriber: task reports (5635) and share results (516).
    void CallBack(int type, const std::string& msg);

    // Adds the users a task does not hold yet, in the given order, and tells the listener.
    void SaveCompleteUser(const std::string& task_id, const std::vector<std::string>& cpt_users);
    // Removes the given users from a stored task; nothing when the task is not stored.
    void A_UpdateCompleteUser(const std::string& task_id, const std::vector<std::string>& cpt_users);

    void Share(const std::string& text);
    void DLShare(const std::string& text, const std::string& url, const std::string& task_id);

    // The stored task lists (empty when none or unreadable).
    static QivStorageUsersList LoadUsers();

  private:
    static void StoreUsers(const QivStorageUsersList& list);
};
