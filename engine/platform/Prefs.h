#pragma once
// Persistent preferences: integer, float and text values by key.
//
// Values live in memory; Save() writes the changes since the last save to SQLite (<dataDir>/prefs.sqlite) in
// one transaction, so a crash or a kill during a save leaves the last complete state. Each type is kept
// apart: reading a key as another type answers the default. Keys are opaque text (never a file name, never
// SQL). Until Open() the instance is in memory only (tests use OpenInMemory() or a temporary folder).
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
    // dropping what it held (unsaved changes included). A damaged database is moved aside and a new one
    // started. Returns false when no store could be opened at all: the instance then works in memory only,
    // and the failure is logged. The instance stays the same object, so references to it remain valid.
    static bool Open(const std::string& dataDir);
    // Empties the instance and detaches it from any store (unsaved changes are dropped).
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
    // Writes pending changes in one transaction. True when stored (always true in memory).
    bool Save();

    // Database file, or "" in memory.
    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }
    bool dirty() const { return clearAll_ || !pending_.empty(); }
    std::size_t size() const { return values_.size(); }

    using Value = std::variant<int, float, std::string>;

  private:
    Prefs();
    struct Db;
    void Clear();
    bool OpenFile(const std::string& dataDir);
    void Touch(const std::string& key);

    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> pending_;  // keys set or deleted since the last save
    bool clearAll_ = false;
    std::string path_;
    std::unique_ptr<Db> db_;
};

}  // namespace qiv
