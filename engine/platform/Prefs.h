#pragma once
// Persistent preferences: integer, float and text values by key.
//
// Values live in memory; Save() writes the changes since the last save to SQLite (<dataDir>/prefs.sqlite) in
// one transaction, so a crash or a kill during a save leaves the last complete state. Each type is kept
// apart: reading a key as another type answers the default. Keys are opaque text (never a file name, never
// SQL). Until Open() the instance is in memory only (tests use OpenInMemory() or a temporary folder).
//
// One process at a time: Open claims the data folder (a lock on <dataDir>/prefs.sqlite.lock, held until the
// store is closed) and refuses a folder that a live process holds. A store that can be read but not written is
// opened read-only; every save that does not reach the disk then answers false and keeps its changes for
// the next save, which tries again.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace qiv {

class Prefs {
  public:
    // The preferences in use (in memory until Open).
    static Prefs& Instance();
    // Loads the instance from the store at <dataDir>/prefs.sqlite (created with its folder when missing),
    // dropping what it held (unsaved changes included). A damaged database, or one whose "prefs" table is
    // not ours, is moved aside and a new one started; one that cannot be written is read only. Returns false
    // when no store could be opened at all (the failure is logged, except a folder held by another process,
    // which claimedElsewhere() tells): the instance then holds nothing, keeps changes in memory and answers
    // false to Save. The instance stays the same object, so references to it
    // remain valid.
    static bool Open(const std::string& dataDir);
    // Empties the instance and detaches it from any store (unsaved changes are dropped; saves answer true).
    static void OpenInMemory();

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes pending changes in one transaction. True when they are on disk (always true in memory after
    // OpenInMemory). On false the changes stay pending; the first failure of a run of them is logged.
    bool Save();

    // Database file, or "" in memory.
    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }
    // Opened from a store that cannot be written now.
    bool readOnly() const { return readOnly_; }
    // The last Open found its folder held by another live process.
    bool claimedElsewhere() const { return claimedElsewhere_; }
    bool dirty() const { return clearAll_ || !pending_.empty(); }
    std::size_t size() const { return values_.size(); }

    using Value = std::variant<int, float, std::string>;

  private:
    Prefs();
    struct Db;
    void Clear();
    bool OpenFile(const std::string& dataDir);
    bool Claim(const std::string& dataDir);
    bool Reopen();
    bool Write();
    void SaveFailed(const std::string& why);
    void Touch(const std::string& key);

    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> pending_;  // keys set or deleted since the last save
    bool clearAll_ = false;
    std::string path_;
    std::string dataDir_;  // of the last Open
    std::unique_ptr<Db> db_;
    int lockFd_ = -1;
    bool claimed_ = false;
    bool claimedElsewhere_ = false;
    bool readOnly_ = false;
    bool saveFailing_ = false;
    bool attached_ = false;  // Open was called (saves must reach a disk)
};

}  // namespace qiv
