#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace qiv {
namespace {

enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(": ") + msg;
    }
    return text;
}

// Errors that mean the file holds no usable database (as opposed to one we cannot reach right now).
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

std::string TimeStamp() {
    CivilTime c = DeviceClock::ToCivil(DeviceClock::LocalNowSeconds());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

}  // namespace

struct Prefs::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    int failure = SQLITE_OK;  // the code that made Load fail

    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        if (handle) sqlite3_close_v2(handle);
    }

    bool Exec(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            LogError(std::string("prefs: ") + sql + ": " + (err ? err : sqlite3_errstr(rc)));
            failure = rc;
        }
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }

    // Opens the file, checks it and reads every row into values.
    bool Load(const std::string& path, std::unordered_map<std::string, Prefs::Value>& values) {
        int rc = sqlite3_open_v2(path.c_str(), &handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) {
            LogError("prefs: cannot open " + path + ": " + ErrorText(handle, rc));
            failure = rc;
            return false;
        }
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, 2000);
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return false;
        if (!QuickCheck()) return false;
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                  "value) WITHOUT ROWID"))
            return false;
        if (!ReadAll(values)) return false;
        rc = sqlite3_prepare_v2(handle, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                                -1, &upsert, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(handle, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr);
        if (rc != SQLITE_OK) {
            LogError("prefs: " + ErrorText(handle, rc));
            failure = rc;
            return false;
        }
        return true;
    }

    bool QuickCheck() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &st, nullptr);
        std::string result;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                result = t ? reinterpret_cast<const char*>(t) : "";
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) {
            LogError("prefs: check failed: " + ErrorText(handle, rc));
            failure = rc;
            return false;
        }
        if (result != "ok") {
            LogError("prefs: check failed: " + result);
            failure = SQLITE_CORRUPT;
            return false;
        }
        return true;
    }

    bool ReadAll(std::unordered_map<std::string, Prefs::Value>& values) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(handle, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
        int skipped = 0;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc != SQLITE_ROW) break;
            const char* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
            std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
            int kind = sqlite3_column_int(st, 1);
            int type = sqlite3_column_type(st, 2);
            if (kind == kInt && type == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(st, 2);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    ++skipped;
                    continue;
                }
                values[key] = static_cast<int>(v);
            } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                values[key] = static_cast<float>(sqlite3_column_double(st, 2));
            } else if (kind == kText && type != SQLITE_NULL) {
                const char* t = static_cast<const char*>(sqlite3_column_blob(st, 2));
                values[key] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
            } else {
                ++skipped;
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            LogError("prefs: cannot read: " + ErrorText(handle, rc));
            failure = rc;
            values.clear();
            return false;
        }
        if (skipped) LogWarning("prefs: skipped " + std::to_string(skipped) + " damaged entries");
        return true;
    }

    bool Write(const std::string& key, const Prefs::Value& value) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (auto* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, kInt);
            sqlite3_bind_int64(upsert, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kFloat);
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, kText);
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        int rc = sqlite3_step(upsert);
        sqlite3_clear_bindings(upsert);
        return Check(rc);
    }

    bool Erase(const std::string& key) {
        sqlite3_reset(erase);
        sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(erase);
        sqlite3_clear_bindings(erase);
        return Check(rc);
    }

    bool Check(int rc) {
        if (rc == SQLITE_DONE || rc == SQLITE_OK) return true;
        LogError("prefs: write failed: " + ErrorText(handle, rc));
        return false;
    }
};

Prefs::Prefs() = default;
Prefs::~Prefs() = default;

Prefs& Prefs::Instance() {
    static Prefs prefs;
    return prefs;
}

void Prefs::Clear() {
    db_.reset();
    path_.clear();
    values_.clear();
    pending_.clear();
    clearAll_ = false;
}

void Prefs::OpenInMemory() {
    Instance().Clear();
}

bool Prefs::Open(const std::string& dataDir) {
    Prefs& p = Instance();
    p.Clear();
    return p.OpenFile(dataDir);
}

bool Prefs::OpenFile(const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        LogError("prefs: cannot create " + dataDir + ": " + ec.message() +
                 "; preferences kept in memory only");
        return false;
    }
    std::string file = (fs::path(dataDir) / "prefs.sqlite").string();
    auto db = std::make_unique<Db>();
    if (db->Load(file, values_)) {
        db_ = std::move(db);
        path_ = file;
        return true;
    }
    int failure = db->failure;
    db.reset();
    values_.clear();
    if (!IsDamage(failure)) {
        LogError("prefs: " + file + " cannot be used now; preferences kept in memory only");
        return false;
    }
    // A damaged file: keep it for inspection and start a new one.
    std::string aside = file + ".broken-" + TimeStamp();
    for (int n = 1; fs::exists(aside, ec); ++n)
        aside = file + ".broken-" + TimeStamp() + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        LogError("prefs: cannot move aside " + file + ": " + ec.message() +
                 "; preferences kept in memory only");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignore;
        if (fs::exists(file + suffix, ignore)) fs::rename(file + suffix, aside + suffix, ignore);
    }
    LogError("prefs: damaged database moved to " + aside + "; starting new preferences");
    db = std::make_unique<Db>();
    if (!db->Load(file, values_)) {
        values_.clear();
        LogError("prefs: cannot start " + file + "; preferences kept in memory only");
        return false;
    }
    db_ = std::move(db);
    path_ = file;
    return true;
}

void Prefs::Touch(const std::string& key) {
    pending_.insert(key);
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Touch(key);
}

void Prefs::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    Touch(key);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Touch(key);
}

bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Touch(key);
}

void Prefs::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

bool Prefs::Save() {
    if (!db_) {
        pending_.clear();
        clearAll_ = false;
        return true;
    }
    if (!dirty()) return true;
    if (!db_->Exec("BEGIN IMMEDIATE")) return false;
    bool ok = !clearAll_ || db_->Exec("DELETE FROM prefs");
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        auto v = values_.find(*it);
        ok = v != values_.end() ? db_->Write(*it, v->second) : db_->Erase(*it);
    }
    if (ok) ok = db_->Exec("COMMIT");
    if (!ok) {
        sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
        LogError("prefs: save failed; changes kept for the next save");
        return false;
    }
    pending_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace qiv
