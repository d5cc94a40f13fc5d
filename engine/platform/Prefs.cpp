/*
 * Keeps typed preferences in a map in memory and writes the changes to an SQLite file on Save.
 * Getters and setters work on the map alone; changed keys gather in pending_ and a full wipe in
 * clearAll_, and both are cleared only once their transaction has committed. Opening claims a lock
 * file, then opens and checks the database. A file that cannot be written is read only, a damaged
 * one is moved aside for a new one, and failing that the preferences live in memory while saves
 * report failure.
 */
#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace qiv {
namespace {

// Stored in the kind column of existing files, so these numbers must not change.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// The code Load gives for a file whose "prefs" table is not ours: treated as damage.
constexpr int kForeignTable = SQLITE_FORMAT;

// Joins the general text of the code with the connection's own message when that says more. db may
// be null, since a failed open need not leave a handle.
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
    // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) gives 11,
    // SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

// Local time in a form that sorts by date, such as 20231114-221320.
std::string TimeStamp() {
    CivilTime c = DeviceClock::ToCivil(DeviceClock::LocalNowSeconds());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

// A file: URI naming the path, every byte outside the unreserved set percent-encoded.
std::string FileUri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Unsigned, because a negative char would be invalid for isalnum and would index outside hex.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // A raw '?' in the path would start the query part; encoded it is %3F.
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        }
    }
    return uri + "?" + query;
}

}  // namespace

// One connection and its two prepared statements, which stay null unless it was opened for
// writing. A failing member leaves code and text in failure and error, where Prefs reads them to
// choose a fallback or to log.
struct Prefs::Db {
    enum class Mode { Write, Read, Immutable };

    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    int failure = SQLITE_OK;  // the code that made Open fail
    std::string error;        // and its text

    ~Db() {
        // Statements go before their connection; finalizing a null one does nothing.
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        if (handle) sqlite3_close_v2(handle);
    }

    // Returns false so that a caller can record the failure and return in one statement.
    bool Fail(int rc, std::string text) {
        failure = rc;
        error = std::move(text);
        return false;
    }

    bool Exec(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) Fail(rc, std::string(sql) + ": " + (err ? err : sqlite3_errstr(rc)));
        // The message belongs to SQLite's allocator and is freed only after Fail has copied it;
        // null is allowed.
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }

    // Opens and checks the file; a writable store is also set up and made ready for writes. Logs nothing:
    // the caller reads `error`.
    bool Open(const std::string& path, Mode mode) {
        // A database path that is a symbolic link is refused.
        int flags = SQLITE_OPEN_NOFOLLOW;
        std::string name = path;
        if (mode == Mode::Write) {
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        } else {
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            // Immutable: no lock and no shared-memory file, for a folder where neither can be made.
            name = FileUri(path, mode == Mode::Read ? "mode=ro" : "mode=ro&immutable=1");
        }
        int rc = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
        // A failed open can still leave a handle: its message is read here and the destructor
        // closes it.
        if (rc != SQLITE_OK) return Fail(rc, "cannot open " + path + ": " + ErrorText(handle, rc));
        sqlite3_extended_result_codes(handle, 1);
        // Waits up to two seconds for another connection's lock instead of failing at once as
        // busy.
        sqlite3_busy_timeout(handle, 2000);
        // SQLite may fall back to read-only when asked for read and write; without this test such
        // a store would pass as writable and fail only at the first save.
        if (mode == Mode::Write && sqlite3_db_readonly(handle, "main") == 1)
            return Fail(SQLITE_READONLY, path + " is write-protected");
        // Both checks run before the statements that change the file, so a damaged or foreign
        // database is not set up as ours.
        if (!QuickCheck() || !CheckTable()) return false;
        if (mode != Mode::Write) return true;
        // With FULL the log is synced at each commit, so a finished save outlasts a power cut.
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return false;
        // The value column has no declared type, so SQLite keeps integers, reals and texts as they
        // were bound; ReadAll compares that type with kind.
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                  "value) WITHOUT ROWID"))
            return false;
        // Prepared after the table exists, because preparing looks up its columns.
        rc = sqlite3_prepare_v2(handle, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                                -1, &upsert, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(handle, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, ErrorText(handle, rc));
        return true;
    }

    // Closes without folding the write-ahead log into the file, which stays as it was found.
    void CloseUntouched() {
        if (handle) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

    bool QuickCheck() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &st, nullptr);
        std::string result;
        if (rc == SQLITE_OK) {
            // A sound database gives the single row "ok"; otherwise the rows describe problems,
            // and the first is enough for the message.
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                result = t ? reinterpret_cast<const char*>(t) : "";
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) return Fail(rc, "check failed: " + ErrorText(handle, rc));
        if (result != "ok") return Fail(SQLITE_CORRUPT, "check failed: " + result);
        return true;
    }

    // A "prefs" table, when there is one, must be ours: key (the primary key), kind, value.
    bool CheckTable() {
        sqlite3_stmt* st = nullptr;
        // A missing table gives no rows rather than an error, so a new file passes with empty
        // columns. pk is the column's place in the primary key counted from 1, or 0 outside it.
        int rc = sqlite3_prepare_v2(handle, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                                    &st, nullptr);
        std::string columns;
        bool keyIsPrimary = false;
        // A failed prepare skips the loop and is caught by the SQLITE_DONE test below, as is a
        // failed step.
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc != SQLITE_ROW) break;
            const unsigned char* n = sqlite3_column_text(st, 0);
            std::string name = n ? reinterpret_cast<const char*>(n) : "";
            if (name == "key") keyIsPrimary = sqlite3_column_int(st, 1) == 1;
            columns += (columns.empty() ? "" : ",") + name;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return Fail(rc, "cannot read the table list: " + ErrorText(handle, rc));
        if (columns.empty() || (columns == "key,kind,value" && keyIsPrimary)) return true;
        return Fail(kForeignTable, "the prefs table is not ours (columns " + columns + ")");
    }

    // Every row into values; entries of the wrong shape are skipped and counted.
    bool ReadAll(std::unordered_map<std::string, Prefs::Value>& values) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(handle, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
        if (rc == SQLITE_ERROR && sqlite3_db_readonly(handle, "main") == 1) {
            // A read-only store that never got its table: nothing stored yet.
            sqlite3_finalize(st);
            return true;
        }
        int skipped = 0;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc != SQLITE_ROW) break;
            // Taken as bytes with a length, so zero bytes inside a key survive; an empty value may
            // come back as a null pointer, hence the "".
            const char* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
            std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
            int kind = sqlite3_column_int(st, 1);
            int type = sqlite3_column_type(st, 2);
            if (kind == kInt && type == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(st, 2);
                // A number that does not fit an int, such as 3000000000, is skipped rather than
                // cut to another value.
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
            // Rows read before the error are dropped, so the caller never starts from half a
            // record.
            values.clear();
            return Fail(rc, "cannot read: " + ErrorText(handle, rc));
        }
        if (skipped) LogWarning("prefs: skipped " + std::to_string(skipped) + " damaged entries");
        return true;
    }

    bool Write(const std::string& key, const Prefs::Value& value) {
        // The previous call left the statement stepped, and it must be reset before it accepts new
        // bindings.
        sqlite3_reset(upsert);
        // SQLITE_STATIC makes no copy: key and value must stay unchanged until the step is done,
        // and the bindings are cleared before this method returns.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (auto* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, kInt);
            sqlite3_bind_int64(upsert, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kFloat);
            // Widening a float to double is exact, so the cast in ReadAll gives back the same
            // finite number.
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
        // Deleting a key the table does not hold also ends in SQLITE_DONE, so a key set and
        // deleted between two saves causes no failure.
        int rc = sqlite3_step(erase);
        sqlite3_clear_bindings(erase);
        return Check(rc);
    }

    bool Check(int rc) {
        if (rc == SQLITE_DONE || rc == SQLITE_OK) return true;
        return Fail(rc, "write failed: " + ErrorText(handle, rc));
    }
};

Prefs::Prefs() = default;
Prefs::~Prefs() {
    // Nothing is saved here: changes made since the last successful Save are lost.
    Clear();
}

Prefs& Prefs::Instance() {
    static Prefs prefs;
    return prefs;
}

void Prefs::Clear() {
    // The database closes before the lock is released, so another process cannot claim the folder
    // while this connection is open.
    db_.reset();
    if (lockFd_ >= 0) close(lockFd_);  // releases the claim
    lockFd_ = -1;
    claimed_ = false;
    claimedElsewhere_ = false;
    readOnly_ = false;
    saveFailing_ = false;
    attached_ = false;
    path_.clear();
    dataDir_.clear();
    values_.clear();
    pending_.clear();
    clearAll_ = false;
}

void Prefs::OpenInMemory() {
    // Clear leaves attached_ false, which makes Save succeed without a store.
    Instance().Clear();
}

bool Prefs::Open(const std::string& dataDir) {
    Prefs& p = Instance();
    p.Clear();
    // Set before the file is tried, so that after a failed open Save reports failure instead of
    // treating memory as the chosen store.
    p.attached_ = true;
    p.dataDir_ = dataDir;
    return p.OpenFile(dataDir);
}

// Takes the folder's lock file, made when missing. False when another live process holds it. A folder
// where the file can neither be made nor opened (read-only) is not claimed, and nothing is written there.
bool Prefs::Claim(const std::string& dataDir) {
    // flock belongs to the open descriptor, so opening the file a second time would compete with
    // our own lock.
    if (claimed_) return true;
    const std::string file = (fs::path(dataDir) / "prefs.sqlite.lock").string();
    if (lockFd_ < 0) {
        lockFd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // In a read-only folder an existing lock file can still be opened for reading, which is
        // enough for flock.
        if (lockFd_ < 0) lockFd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // Opening may go on, but claimed_ stays false so that Reopen tries the claim again.
        if (lockFd_ < 0) return true;
    }
    while (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;  // a file system without locks: nothing to guard with
        close(lockFd_);
        // Forgotten so that a later Claim opens the file afresh.
        lockFd_ = -1;
        claimedElsewhere_ = true;
        return false;
    }
    claimed_ = true;
    return true;
}

bool Prefs::OpenFile(const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        LogError("prefs: cannot create " + dataDir + ": " + ec.message() +
                 "; preferences kept in memory only, saves fail");
        return false;
    }
    if (!Claim(dataDir)) return false;  // the caller says so: claimedElsewhere()
    const std::string file = (fs::path(dataDir) / "prefs.sqlite").string();
    auto db = std::make_unique<Db>();
    // The store is adopted only when its rows could be read as well; db_ and path_ stay unset
    // until then.
    if (db->Open(file, Db::Mode::Write) && db->ReadAll(values_)) {
        db_ = std::move(db);
        path_ = file;
        return true;
    }
    // Copied out because db is destroyed before they are used.
    const int failure = db->failure;
    const std::string error = db->error;
    // The damaged file and its log are to be kept as found, and a normal close could merge the
    // log.
    if (IsDamage(failure)) db->CloseUntouched();
    db.reset();
    values_.clear();

    if (!IsDamage(failure)) {
        // Readable but not writable (a read-only folder, file or mount): play from its record.
        if (fs::is_regular_file(file, ec)) {
            // Read is tried first because it takes part in locking; Immutable ignores locks and
            // changes by others, so it is the last resort.
            for (Db::Mode mode : {Db::Mode::Read, Db::Mode::Immutable}) {
                auto ro = std::make_unique<Db>();
                if (ro->Open(file, mode) && ro->ReadAll(values_)) {
                    LogError("prefs: " + file + " cannot be written (" + error +
                             "); playing from its record, saves fail until it can be written");
                    db_ = std::move(ro);
                    path_ = file;
                    // Makes the next Save with changes go through Reopen.
                    readOnly_ = true;
                    return true;
                }
                values_.clear();
            }
        }
        LogError("prefs: " + error);
        LogError("prefs: " + file + " cannot be used now; preferences kept in memory only, saves fail");
        return false;
    }
    LogError("prefs: " + error);
    // A damaged file: keep it for inspection and start a new one.
    std::string aside = file + ".broken-" + TimeStamp();
    // A rename would replace an existing file, so a second damaged database within the same second
    // gets -1, then -2 and so on.
    for (int n = 1; fs::exists(aside, ec); ++n)
        aside = file + ".broken-" + TimeStamp() + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        LogError("prefs: cannot move aside " + file + ": " + ec.message() +
                 "; preferences kept in memory only, saves fail");
        return false;
    }
    // The side files follow under the new name: the old database keeps its log, and the new one
    // does not find a log that is not its own.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignore;
        if (fs::exists(file + suffix, ignore)) fs::rename(file + suffix, aside + suffix, ignore);
    }
    LogError("prefs: damaged database moved to " + aside + "; starting new preferences");
    db = std::make_unique<Db>();
    // Tried once only; if the new file fails too, no store is adopted.
    if (!db->Open(file, Db::Mode::Write) || !db->ReadAll(values_)) {
        values_.clear();
        LogError("prefs: cannot start " + file + ": " + db->error + "; preferences kept in memory only, saves fail");
        return false;
    }
    db_ = std::move(db);
    path_ = file;
    return true;
}

// A read-only store tried for writing again (the folder or mount may have become writable).
bool Prefs::Reopen() {
    // The folder may have been unclaimed while it was read-only, so the lock is needed before the
    // first write.
    if (!Claim(dataDir_)) {
        SaveFailed(dataDir_ + " is now in use by another running process");
        return false;
    }
    // The rows are not read again: values_ already holds them with the unsaved changes on top, and
    // a reload would overwrite those.
    auto db = std::make_unique<Db>();
    if (!db->Open(path_, Db::Mode::Write)) {
        SaveFailed(path_ + " cannot be written: " + db->error);
        return false;
    }
    // The read-only connection is replaced only now, so a failed attempt leaves it in place.
    db_ = std::move(db);
    readOnly_ = false;
    LogInfo("prefs: " + path_ + " can be written again");
    return true;
}

void Prefs::SaveFailed(const std::string& why) {
    // Logged for the first failure only; the flag stays set until a save succeeds, so repeated
    // attempts do not fill the log.
    if (!saveFailing_)
        LogError("prefs: save failed: " + why + "; changes kept in memory and tried again at the next save");
    saveFailing_ = true;
}

void Prefs::Touch(const std::string& key) {
    // Records just the key. Write looks up the value at save time, so a key changed several times
    // is stored with its last value.
    pending_.insert(key);
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A value of another type gives the default, without conversion: GetInt on a key set with
    // SetFloat does not round.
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
    // Replaces the type along with the value, so a key can turn from text into a number.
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
    // A key that is not there leaves nothing to save.
    if (values_.erase(key)) Touch(key);
}

void Prefs::DeleteAll() {
    values_.clear();
    // The wipe covers these keys; those set afterwards are recorded anew and written after it.
    pending_.clear();
    clearAll_ = true;
}

bool Prefs::Write() {
    // Takes the write lock at the start, so a busy database fails here and not halfway through the
    // changes.
    if (!db_->Exec("BEGIN IMMEDIATE")) return false;
    // The wipe comes before the keys: after DeleteAll and SetInt("a", 1) the table is emptied,
    // then "a" is inserted.
    bool ok = !clearAll_ || db_->Exec("DELETE FROM prefs");
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        auto v = values_.find(*it);
        // A pending key without a value was deleted in memory, so its row goes too.
        ok = v != values_.end() ? db_->Write(*it, v->second) : db_->Erase(*it);
    }
    if (ok) ok = db_->Exec("COMMIT");
    // Called directly and not through Exec, whose own failure would overwrite the error that Save
    // reports.
    if (!ok) sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool Prefs::Save() {
    if (!attached_) {  // in memory by choice
        pending_.clear();
        clearAll_ = false;
        return true;
    }
    if (!dirty()) return true;
    // A folder was asked for but gave no store; the changes stay pending.
    if (!db_) {
        SaveFailed("no store could be opened in \"" + dataDir_ + "\"");
        return false;
    }
    if (readOnly_ && !Reopen()) return false;
    if (!Write()) {
        SaveFailed(db_->error);
        return false;
    }
    // Reached only after the commit, so a failed save keeps the full list for the next attempt.
    pending_.clear();
    clearAll_ = false;
    if (saveFailing_) LogInfo("prefs: saved again");
    saveFailing_ = false;
    return true;
}

}  // namespace qiv
