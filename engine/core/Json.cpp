/*
 * Parses outside text into ordered Json, prints it back, and turns floats into doubles that print
 * briefly. ParseJson feeds nlohmann's SAX events to Builder, which keeps a stack of open
 * containers and, for objects, a pointer to the slot the next value fills. A callback returning
 * false ends the parse, and ParseJson then turns that into a log line and nullopt.
 */
#include "engine/core/Json.h"

#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace qiv {

namespace {

// Builds the document as nlohmann's own reader does (a repeated key keeps its first place and takes the last
// value), with two differences for outside text: nesting deeper than kMaxJsonDepth stops the parse, and
// keys are found through an index beside each large object, so an object of n keys reads in linear time.
class Builder {
  public:
    explicit Builder(Json& root) : root_(root) {}

    bool tooDeep() const { return tooDeep_; }

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(Json::number_integer_t v) { return Value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(v); }
    bool string(Json::string_t& v) { return Value(std::move(v)); }
    bool binary(Json::binary_t& v) { return Value(std::move(v)); }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& k) {
        Level& level = stack_.back();
        // The cast to the underlying vector allows a plain append, without the linear key search
        // of ordered_map's own emplace.
        auto& members = static_cast<Json::object_t::Container&>(level.json->get_ref<Json::object_t&>());
        // The index is built once, when the 17th key arrives, and then covers all earlier members.
        if (level.index.empty() && members.size() >= kIndexFrom) {
            for (std::size_t i = 0; i < members.size(); ++i) level.index.emplace(members[i].first, i);
        }
        if (!level.index.empty()) {
            auto [at, fresh] = level.index.try_emplace(k, members.size());
            if (!fresh) {
                // A repeated key reuses its slot: {"a":1,"b":2,"a":3} ends as a=3, b=2.
                element_ = &members[at->second].second;
                return true;
            }
        } else {
            for (auto& member : members) {
                if (member.first == k) {
                    element_ = &member.second;
                    return true;
                }
            }
        }
        members.emplace_back(std::move(k), nullptr);
        element_ = &members.back().second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

  private:
    // Objects below this size are searched directly.
    static constexpr std::size_t kIndexFrom = 16;

    // The json pointer stays valid while the level is open, because its parent container cannot
    // grow until the level is closed.
    struct Level {
        Json* json;
        std::unordered_map<std::string, std::size_t> index;
    };

    template <class V>
    Json* Place(V&& v) {
        // An empty stack means this is the top-level value. Otherwise arrays append, and objects
        // fill the slot chosen by the preceding key call.
        if (stack_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        Json& parent = *stack_.back().json;
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        *element_ = Json(std::forward<V>(v));
        return element_;
    }
    template <class V>
    bool Value(V&& v) {
        Place(std::forward<V>(v));
        return true;
    }
    bool Open(Json::value_t kind) {
        if (stack_.size() >= kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        // The container is placed in its parent first, so the stack points at its final location.
        stack_.push_back({Place(kind), {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Level> stack_;
    Json* element_ = nullptr;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view what) {
    Json j;
    Builder builder(j);
    // Both failures end here; tooDeep tells a refused document from a malformed one.
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        if (builder.tooDeep())
            LogWarning("json: " + std::string(what.empty() ? "text" : what) + " nested more than " +
                       std::to_string(kMaxJsonDepth) + " levels deep; refused");
        else if (!what.empty())
            LogWarning("json: malformed " + std::string(what));
        return std::nullopt;
    }
    return j;
}

bool ParseJson(std::string_view text, Json& out, std::string_view what) {
    auto j = ParseJson(text, what);
    if (!j) return false;
    // Assigned only on success, so a failed parse leaves out as it was.
    out = std::move(*j);
    return true;
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Goes through decimal text: 0.1f widened directly is 0.10000000149..., but its shortest text
// "0.1" read as a double prints as 0.1 again. NaN and infinities pass through unchanged, and
// nlohmann prints those as null.
double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // to_chars and from_chars ignore the process's locale (strtod would read "1.98" as 1 under a comma).
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double out = static_cast<double>(value);
    std::from_chars(buf, r.ptr, out);
    return out;
}

}  // namespace qiv
