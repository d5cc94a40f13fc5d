/*
 * Forwards typed reads and writes to qiv::Prefs and holds no values itself. Writes drop an empty
 * key silently, while reads pass on whatever key they get together with the caller's default.
 */
#include "sdk/QivStorage.h"

#include "engine/platform/Prefs.h"

QivStorage& QivStorage::Instance() {
    // Unlike the engine systems this object is one per process, which works because it keeps no
    // data.
    static QivStorage instance;  // stateless
    return instance;
}

void QivStorage::SetInt(const std::string& key, int value) {
    if (!key.empty()) qiv::Prefs::Instance().SetInt(key, value);
}

void QivStorage::SetFloat(const std::string& key, float value) {
    if (!key.empty()) qiv::Prefs::Instance().SetFloat(key, value);
}

void QivStorage::SetString(const std::string& key, const std::string& value) {
    if (!key.empty()) qiv::Prefs::Instance().SetString(key, value);
}

int QivStorage::GetInt(const std::string& key, int defualtValue) const {
    return qiv::Prefs::Instance().GetInt(key, defualtValue);
}

float QivStorage::GetFloat(const std::string& key, float defualtValue) const {
    return qiv::Prefs::Instance().GetFloat(key, defualtValue);
}

std::string QivStorage::GetString(const std::string& key, const std::string& defualtValue) const {
    return qiv::Prefs::Instance().GetString(key, defualtValue);
}
