#include "engine/core/Json.h"

#include "engine/core/Log.h"

namespace qiv {

std::optional<Json> ParseJson(std::string_view text, std::string_view what) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (!what.empty()) LogWarning("json: malformed " + std::string(what));
        return std::nullopt;
    }
    return j;
}

bool ParseJson(std::string_view text, Json& out, std::string_view what) {
    auto j = ParseJson(text, what);
    if (!j) return false;
    out = std::move(*j);
    return true;
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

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
