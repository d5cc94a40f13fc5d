#pragma once
// Shared SDK helpers: the JSON writer for host payloads, the parsers of the strategy configuration's compact
// notations ({key=value} entries and (name op value) terms), the weighted pick, tolerant number parsing and
// the editor test.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"

// A table of payload members in insertion order; setting a key again replaces its value in place. Values
// are texts, numbers (kept as their decimal text) or nested tables.
class QivHashtable {
  public:
    struct Entry {
        std::string key;
        std::string text;
        std::shared_ptr<const QivHashtable> table;  // set for a nested table
    };

    QivHashtable() = default;

    void Set(const std::string& key, std::string value);
    void Set(const std::string& key, const char* value) { Set(key, std::string(value ? value : "")); }
    void Set(const std::string& key, std::string_view value) { Set(key, std::string(value)); }
    template <class T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)void Set(const std::string& key, T value) {
        Set(key, std::to_string(value));
    }
    void Set(const std::string& key, float value);
    void Set(const std::string& key, double value);
    void Set(const std::string& key, bool value) = delete;  // no text form is agreed with the host
    void Set(const std::string& key, QivHashtable table);

    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    const Entry* Find(const std::string& key) const;
    void Remove(const std::string& key);
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    Entry& Slot(const std::string& key);
    std::vector<Entry> entries_;
};

// One condition term: an operator and the text after it.
class QivOMathModel {
  public:
    std::string SYMBOL;  // ">=", "<=", "!=", ">", "<" or "="
    std::string VALUE;   // untrimmed

    bool operator==(const QivOMathModel&) const = default;
};

class QivUtil : public qiv::EngineSystem {
  public:
    // Ordered text maps: entries keep the order they were added in.
    using StrDic = nlohmann::ordered_map<std::string, std::string>;
    using MathDic = nlohmann::ordered_map<std::string, QivOMathModel>;

    // The helper of the running engine, created on first use.
    static QivUtil& Instance();
    QivUtil();

    // True in the engine's Windows or macOS editor; false on every player.
    static bool IsEditor();

    // Flat JSON of the table: every value quoted, nested tables as objects, and the members named in
    // jsonName embedded unquoted (their value already is JSON). Quotes, backslashes and control characters
    // in keys and quoted values are escaped; invalid UTF-8 sequences become U+FFFD.
    static std::string GetJsonByHashtable(const QivHashtable& datas,
                                          const std::vector<std::string>& jsonName = {});
    // Escapes a text for a JSON string (without the surrounding quotes), as every JSON writer here does.
    static std::string EscapeJson(std::string_view text);

    // {key=value} entries with one separator character between them, as in {a=1},{b=2}.
    static StrDic ParseDic(std::string_view input);
    // (name op value) terms separated by commas, as in (lv>=5),(day<3).
    static MathDic ParseMathDic(std::string_view input);

    // Weighted random key: weights are whole numbers, those of 0 or less are never chosen; "" when none.
    std::string getWeightItem(const StrDic& dics);
    // The key chosen for a draw r in [0, total of positive weights); "" when r is outside.
    static std::string WeightItemAt(const StrDic& dics, std::int64_t r);
    // Uniform in min..max, both ends included (min when max < min).
    int GetRandomRange(int min, int max);

    // Numbers: blanks around and a sign allowed; on failure a warning is logged and 0 returned. A float
    // must be finite: "nan" and "inf" are failures.
    static int ParseInt(std::string_view str);
    static float ParseFloat(std::string_view str);
    static std::int64_t ParseLong(std::string_view str);
    // The same without the warning; false when the text is not such a number.
    static bool TryParseInt(std::string_view str, int& out);
    static bool TryParseLong(std::string_view str, std::int64_t& out);
    static bool TryParseFloat(std::string_view str, float& out);

    // The whole number under name; 0 for an empty map or name, defaultV when it is missing or not a number.
    static int GetItemCount(const StrDic& dic, const std::string& name, int defaultV);
    // The ITEM text of an IAP item's JSON, read as {key=value} entries; empty for a blank or bad input.
    static StrDic ParseIAPItems(std::string_view input);

    static std::string_view Trim(std::string_view text);
    // The shortest decimal text that reads back to the same value: 5 -> "5", 0.99f -> "0.99".
    static std::string FloatToText(float value);

    // Seeded from the engine's random source when the helper is created.
    std::mt19937 m_Random;
};
