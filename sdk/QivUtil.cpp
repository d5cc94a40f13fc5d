/*
 * Writes ordered tables as JSON for the host and reads numbers, entries and condition terms out of
 * loosely formatted text. GetJsonByHashtable recurses through WriteTable, which escapes keys and
 * quoted values with EscapeJson. In the other direction ParseIAPItems unwraps JSON and passes its
 * text to ParseDic, which like ParseMathDic stores through DicWriter to keep first-seen order.
 * Number parsing rests on std::from_chars, so the locale has no influence. The random picks share
 * and advance m_Random; the parsers keep no state.
 */
#include "sdk/QivUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/core/Random.h"
#include "sdk/QivLog.h"

// ---- QivHashtable

QivHashtable::Entry& QivHashtable::Slot(const std::string& key) {
    // A linear search, as the vector itself carries the insertion order. The returned reference is
    // valid only until the next new key, since push_back may move the entries.
    for (auto& e : entries_)
        if (e.key == key) return e;
    entries_.push_back(Entry{key, {}, nullptr});
    return entries_.back();
}

void QivHashtable::Set(const std::string& key, std::string value) {
    Entry& e = Slot(key);
    e.text = std::move(value);
    // WriteTable looks at the table before the text, so a leftover table would hide the new value.
    e.table.reset();
}

namespace {
// Keeping the argument's own type matters: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
template <class F>
std::string ShortestText(F value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}
}  // namespace

std::string QivUtil::FloatToText(float value) {
    return ShortestText(value);
}

void QivHashtable::Set(const std::string& key, float value) {
    Set(key, ShortestText(value));
}

void QivHashtable::Set(const std::string& key, double value) {
    Set(key, ShortestText(value));
}

// The nested table is taken by value and then held as const, so later changes to the caller's
// table do not show here. Copies of the outer table share it.
void QivHashtable::Set(const std::string& key, QivHashtable table) {
    Entry& e = Slot(key);
    e.text.clear();
    e.table = std::make_shared<const QivHashtable>(std::move(table));
}

const QivHashtable::Entry* QivHashtable::Find(const std::string& key) const {
    for (const auto& e : entries_)
        if (e.key == key) return &e;
    return nullptr;
}

void QivHashtable::Remove(const std::string& key) {
    std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
}

// ---- QivUtil

QivUtil& QivUtil::Instance() {
    return qiv::Engine::Instance().System<QivUtil>();
}

QivUtil::QivUtil() : m_Random(qiv::Random::NextUInt()) {}

bool QivUtil::IsEditor() {
    return qiv::Platform::IsEditor();
}

std::string QivUtil::EscapeJson(std::string_view text) {
    // Plain printable ASCII, by far the most common, needs nothing.
    bool plain = true;
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would never match the c >=
        // 0x80 test without this cast.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(text);
    // Otherwise the engine's writer: the same escapes, and each invalid UTF-8 sequence becomes U+FFFD, so a
    // strict host parser always accepts the payload.
    std::string quoted = qiv::DumpJson(qiv::Json(std::string(text)));
    // DumpJson returns the text with its quotes, so the first and last characters are cut off.
    return quoted.substr(1, quoted.size() - 2);
}

namespace {
bool Contains(const std::vector<std::string>& names, const std::string& key) {
    for (const auto& n : names)
        if (n == key) return true;
    return false;
}

// The names in jsonName are matched at every nesting depth, and a nested table is written as an
// object even if its key is listed there.
void WriteTable(std::string& out, const QivHashtable& datas, const std::vector<std::string>& jsonName) {
    out += '{';
    bool first = true;
    for (const auto& e : datas) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += QivUtil::EscapeJson(e.key);
        out += "\":";
        if (e.table) {
            WriteTable(out, *e.table, jsonName);
        } else if (Contains(jsonName, e.key)) {
            // The text must be one complete JSON value such as [1,2], because it goes out
            // unchecked and unescaped.
            out += e.text;  // already JSON
        } else {
            out += '"';
            out += QivUtil::EscapeJson(e.text);
            out += '"';
        }
    }
    out += '}';
}
}  // namespace

std::string QivUtil::GetJsonByHashtable(const QivHashtable& datas, const std::vector<std::string>& jsonName) {
    std::string out;
    WriteTable(out, datas, jsonName);
    return out;
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view QivUtil::Trim(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

namespace {
// Fills an ordered map in linear time: a repeated key keeps its first place and takes the last value, as
// operator[] does, but is found through an index instead of a walk of the map.
template <class Dic>
class DicWriter {
  public:
    // The index starts empty, so the map must be empty too, and nothing else may change it while
    // the writer is in use; otherwise the stored positions would not match.
    explicit DicWriter(Dic& dic) : dic_(dic) {}
    void Set(std::string key, typename Dic::mapped_type value) {
        // Appending to the underlying vector skips the linear key search of ordered_map.
        auto& entries = static_cast<typename Dic::Container&>(dic_);
        // try_emplace copies the key here, which leaves the original free to be moved into the
        // entry.
        auto [at, fresh] = index_.try_emplace(key, entries.size());
        if (fresh)
            entries.emplace_back(std::move(key), std::move(value));
        else
            entries[at->second].second = std::move(value);
    }

  private:
    Dic& dic_;
    std::unordered_map<std::string, std::size_t> index_;
};
}  // namespace

QivUtil::StrDic QivUtil::ParseDic(std::string_view input) {
    StrDic dic;
    DicWriter writer(dic);
    std::string_view rest = Trim(input);
    while (!rest.empty()) {
        std::size_t open = rest.find('{');
        if (open == std::string_view::npos) break;
        std::size_t close = rest.find('}');
        if (close == std::string_view::npos || close == 0) break;
        if (close < open) {  // a stray "}" before the entry: step over it
            rest.remove_prefix(close + 1);
            continue;
        }
        std::string_view entry = rest.substr(open + 1, close - open - 1);
        // Only the first "=" splits, so {a=b=c} gives a the value "b=c". Entries with no "=" or
        // nothing before it are skipped.
        std::size_t eq = entry.find('=');
        if (eq != std::string_view::npos && eq > 0)
            writer.Set(std::string(Trim(entry.substr(0, eq))), std::string(Trim(entry.substr(eq + 1))));
        if (close == rest.size() - 1) break;
        // Steps over the brace and one separator: in {a=1},{b=2} close is 4 and the rest starts at
        // 6, the second "{". The separator is needed, as whatever character stands there is
        // dropped.
        rest = close + 2 <= rest.size() ? rest.substr(close + 2) : std::string_view();
    }
    return dic;
}

QivUtil::MathDic QivUtil::ParseMathDic(std::string_view input) {
    // The two-character operators must come first: with ">" ahead of ">=", lv>=5 would split into
    // lv and "=5".
    static constexpr std::string_view kOps[] = {">=", "<=", "!=", ">", "<", "="};
    MathDic dic;
    DicWriter writer(dic);
    std::string_view rest = Trim(input);
    if (rest.empty()) return dic;
    while (true) {
        std::size_t comma = rest.find(',');
        std::string_view term = rest.substr(0, comma);
        if (term.size() >= 2) {
            // The outer characters are dropped without a look at them, so a term must touch its
            // commas; a blank before "(" would leave the parenthesis in the name.
            term = term.substr(1, term.size() - 2);  // the parentheses
            for (std::string_view op : kOps) {
                std::size_t at = term.find(op);
                // An operator at position 0 has no name before it, so the next operator is tried.
                if (at == std::string_view::npos || at == 0) continue;
                writer.Set(std::string(Trim(term.substr(0, at))),
                           QivOMathModel{std::string(op), std::string(term.substr(at + op.size()))});
                break;
            }
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return dic;
}

// Walks the running sum: with a=2, b=0, c=3 the draws 0 and 1 give a, 2 to 4 give c, and 5 gives
// "".
std::string QivUtil::WeightItemAt(const StrDic& dics, std::int64_t r) {
    std::int64_t sum = 0;
    for (const auto& [key, value] : dics) {
        int w = ParseInt(value);
        if (w <= 0) continue;
        sum += w;
        if (sum >= r + 1) return key;
    }
    return {};
}

std::string QivUtil::getWeightItem(const StrDic& dics) {
    if (dics.empty()) return {};
    // The total must count weights by the same rule as WeightItemAt, or a draw could run past the
    // last key. It has 64 bits because several large int weights would overflow an int.
    std::int64_t total = 0;
    for (const auto& [key, value] : dics) {
        int w = ParseInt(value);
        if (w > 0) total += w;
    }
    if (total <= 0) return {};
    // The distribution includes both ends, hence total - 1, and needs a total above 0, which the
    // test before it ensures.
    std::uniform_int_distribution<std::int64_t> draw(0, total - 1);
    return WeightItemAt(dics, draw(m_Random));
}

int QivUtil::GetRandomRange(int min, int max) {
    // std::uniform_int_distribution requires min <= max, so a reversed range must not reach it.
    if (max < min) return min;
    std::uniform_int_distribution<int> draw(min, max);
    return draw(m_Random);
}

namespace {
// std::from_chars takes a minus but no plus, so a plus is removed first; "+-5" must then be
// refused, or it would read as -5. On failure out keeps its old value.
template <class T>
bool ParseWhole(std::string_view str, T& out) {
    str = QivUtil::Trim(str);
    if (!str.empty() && str.front() == '+') {
        str.remove_prefix(1);
        if (!str.empty() && str.front() == '-') return false;
    }
    if (str.empty()) return false;
    T value{};
    auto res = std::from_chars(str.data(), str.data() + str.size(), value);
    // Parsing must reach the end of the text, so "12a" fails, and so does a value outside T, such
    // as 2147483648 for an int.
    if (res.ec != std::errc() || res.ptr != str.data() + str.size()) return false;
    out = value;
    return true;
}
}  // namespace

bool QivUtil::TryParseInt(std::string_view str, int& out) {
    return ParseWhole(str, out);
}

bool QivUtil::TryParseLong(std::string_view str, std::int64_t& out) {
    return ParseWhole(str, out);
}

bool QivUtil::TryParseFloat(std::string_view str, float& out) {
    str = Trim(str);
    if (!str.empty() && str.front() == '+') {
        str.remove_prefix(1);
        if (!str.empty() && str.front() == '-') return false;
    }
    if (str.empty()) return false;
    float value = 0;
    // The general format takes both 1.5 and 1e3.
    auto res = std::from_chars(str.data(), str.data() + str.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != str.data() + str.size()) return false;
    if (!std::isfinite(value)) return false;  // "nan" and "inf" are not prices or counts
    out = value;
    return true;
}

// A failure returns the same 0 as the text "0"; callers that must tell them apart use TryParseInt.
int QivUtil::ParseInt(std::string_view str) {
    int v = 0;
    if (TryParseInt(str, v)) return v;
    QivLog::Log_Warning(std::string(" 转换int失败 str = ").append(str));
    return 0;
}

float QivUtil::ParseFloat(std::string_view str) {
    float v = 0;
    if (TryParseFloat(str, v)) return v;
    QivLog::Log_Warning(std::string(" 转换float失败 str = ").append(str));
    return 0;
}

std::int64_t QivUtil::ParseLong(std::string_view str) {
    std::int64_t v = 0;
    if (TryParseLong(str, v)) return v;
    QivLog::Log_Warning(std::string(" 转换long失败 str = ").append(str));
    return 0;
}

int QivUtil::GetItemCount(const StrDic& dic, const std::string& name, int defaultV) {
    // Must come before the lookup: an empty map answers 0, while a filled map without the name
    // answers defaultV.
    if (dic.empty() || name.empty()) return 0;
    auto it = dic.find(name);
    if (it == dic.end()) return defaultV;
    int v = 0;
    return TryParseInt(it->second, v) ? v : defaultV;
}

QivUtil::StrDic QivUtil::ParseIAPItems(std::string_view input) {
    if (Trim(input).empty()) return {};
    auto json = qiv::ParseJson(input, "IAP item");
    if (!json || !json->is_object()) return {};
    auto it = json->find("ITEM");
    if (it == json->end() || !it->is_string()) return {};
    // The reference avoids a copy and stays valid because json lives until ParseDic has copied its
    // pieces. An ITEM of "{coin=5},{gem=2}" gives coin 5 and gem 2.
    return ParseDic(it->get_ref<const std::string&>());
}
