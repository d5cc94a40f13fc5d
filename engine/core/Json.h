/*
 * Converts C++ values to and from JSON, choosing the conversion at compile time from the static
 * type. Write and Read handle scalars, strings, vectors and enums themselves and hand records to
 * QivJsonWrite and QivJsonRead, which the record macros generate from a field list. Those
 * generated functions call Write and ReadField for each field, so nested records and lists recurse
 * through the same pair. Text takes one more step on either side: ParseJson before reading,
 * DumpJson after writing. The macros at the end unroll a field list of up to 120 names into one
 * statement per field.
 */
#pragma once
// JSON: nlohmann/json with member order kept (ordered_json), and records serialised by field name.
//
//   struct Item { int id = 0; std::string name; std::vector<std::string> tags; };
//   QIV_JSON_RECORD(Item, id, name, tags)        // at namespace scope, in the record's namespace
//   std::string text = qiv::ToJsonText(item);    // {"id":0,"name":"","tags":[]}
//   bool ok = qiv::FromJsonText(text, item);
//
// Writing puts every field under its name in declaration order; floats as the shortest text that reads back
// (0.99f -> 0.99). Reading keeps a field's value when its key is absent or holds the wrong type, and ignores
// unknown keys; a list element of the wrong type becomes the element's default (parallel lists stay aligned).
// Nothing here throws: parsing reports failure and the caller decides.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qiv {

using Json = nlohmann::ordered_json;

// Documents nested deeper than this are refused: copying, printing and reading them recurse per level.
constexpr std::size_t kMaxJsonDepth = 512;

// The one reader of outside text. nullopt on malformed input (with a log line when `what` is given) and on
// nesting deeper than kMaxJsonDepth (always logged). Objects of many keys read in linear time.
std::optional<Json> ParseJson(std::string_view text, std::string_view what = {});
// The same parse with a bool result; out is replaced only on success and keeps its old content
// otherwise.
bool ParseJson(std::string_view text, Json& out, std::string_view what = {});
// Compact by default; invalid UTF-8 in texts is replaced, never thrown.
std::string DumpJson(const Json& json, int indent = -1);

// The double that prints as the float's shortest round-trip text.
double FloatForJson(float value);

namespace json_detail {

// Satisfied when both generated functions can be found for T. They are found by argument-dependent
// lookup, which searches the namespace of T and friends defined in its body; that is why the macro
// has to stand in the record's own namespace or inside the record.
template <class T>
concept Record = requires(Json& j, const Json& cj, T& t, const T& ct) {
    QivJsonWrite(j, ct);
    QivJsonRead(cj, t);
};

// Picks out std::vector at compile time, whatever its allocator. Other containers do not match, so
// as fields they end at the static_assert in Write and Read.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The first matching branch is the only one compiled for a given T. The order matters where
// categories overlap, and the last branch takes whatever is left, which must be a record. A vector
// of records calls back into Write for each element, so new field types need a branch here and a
// matching one in Read.
template <class T>
Json Write(const T& value) {
    // bool also counts as an integral type, so it is singled out first; Read needs the same order
    // to accept only true and false.
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_integral_v<T>) {
        // Character types land here too and are written as numbers, not as text.
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        // Widening the float directly would print its binary rounding error, such as
        // 0.10000000149011612 for 0.1f.
        return Json(FloatForJson(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        // Created as an array explicitly, so an empty vector becomes [] and not null, which Read
        // would refuse.
        Json a = Json::array();
        for (const auto& e : value) a.push_back(Write(e));
        return a;
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored by number, not by name. Reordering or renumbering the enumerators
        // therefore changes the meaning of text saved earlier.
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else {
        // Depends on T, so it fires only when no earlier branch fits, and names the remedy instead
        // of leaving a long template error.
        static_assert(Record<T>, "QIV_JSON_RECORD the type or use a supported field type");
        // An object from the start, so the generated code can assign members by name; they appear
        // in the order of the macro's field list.
        Json j = Json::object();
        QivJsonWrite(j, value);
        return j;
    }
}

// False (value untouched) when the JSON holds another type or a number out of range.
template <class T>
bool Read(const Json& j, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        // No conversion between kinds: 1 is not accepted for a bool, nor true for a number.
        if (!j.is_boolean()) return false;
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        // nlohmann's parser stores non-negative integers as unsigned, and is_number_integer is
        // true for those as well. Testing unsigned first keeps values above the int64_t maximum
        // from being read through a signed type.
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            // Compared at 64 bits before narrowing, so nothing wraps: 300 for a std::uint8_t
            // exceeds 255 and is refused, where a bare cast would store 44.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            value = static_cast<T>(u);
            return true;
        }
        // Reached by negative numbers from parsed text, and by values that code put into the Json
        // from a signed type.
        if (j.is_number_integer()) {
            auto s = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                // Both ends are checked: -129 for a std::int8_t is below -128 and leaves the value
                // alone.
                if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) return false;
            } else {
                // The sign has to be tested before the cast. For a 64-bit unsigned T, -1 would
                // turn into 18446744073709551615, which is not above the maximum and would pass.
                if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<T>::max()) return false;
            }
            value = static_cast<T>(s);
            return true;
        }
        // Fractional numbers end here, including whole ones written with a point: 3.0 is stored as
        // a float and is refused for an integer field.
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Any kind of number will do, so the integer 1 reads into a float or double field as 1.0.
        if (!j.is_number()) return false;
        value = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        value = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        // Filled aside and moved in at the end. The old elements are replaced as a whole, not
        // merged with the new ones.
        T out;
        out.reserve(j.size());
        for (const auto& e : j) {
            // Value-initialised, and the result of Read is ignored on purpose. An element of the
            // wrong type keeps this default, so [1,"x",3] read as ints gives 1, 0, 3 and later
            // elements keep their positions.
            typename T::value_type item{};
            Read(e, item);
            out.push_back(std::move(item));
        }
        value = std::move(out);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // Goes through the integer branch for the underlying type, so the range checks apply.
        // Whether the number matches a declared enumerator is not checked, so code that switches
        // on the value must cope with others.
        std::underlying_type_t<T> raw{};
        if (!Read(j, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else {
        static_assert(Record<T>, "QIV_JSON_RECORD the type or use a supported field type");
        // Only the outer kind decides the result. Once the JSON is an object this returns true,
        // even if some or all fields were absent or refused.
        if (!j.is_object()) return false;
        // Reads into the existing record in place, so a nested record also keeps those of its
        // fields that the JSON leaves out.
        QivJsonRead(j, value);
        return true;
    }
}

// Drops the result of Read, which makes a missing key and a wrong type look the same to the
// caller: with {"id":"7"} an int id keeps its earlier value. Code that needs to know whether a
// field was present has to look at the Json itself.
template <class T>
void ReadField(const Json& j, const char* name, T& value) {
    auto it = j.find(name);
    if (it != j.end()) Read(*it, value);
}

}  // namespace json_detail

// The result is an independent tree; later changes to the value do not show in it.
template <class T>
Json ToJson(const T& value) {
    return json_detail::Write(value);
}
// False when the JSON is not of the value's kind (an object for a record); fields read as described above.
template <class T>
bool FromJson(const Json& json, T& value) {
    return json_detail::Read(json, value);
}
// A negative indent gives a single line. Zero or more puts each member on its own line, indented
// by that many spaces per level.
template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
    return DumpJson(ToJson(value), indent);
}
// False on malformed text or a JSON of another kind; the value then keeps what it had.
template <class T>
bool FromJsonText(std::string_view text, T& value, std::string_view what = {}) {
    // Parsed into a separate document first, so malformed text never reaches the value.
    Json j;
    if (!ParseJson(text, j, what)) return false;
    // A successful parse can still give false here, for instance a list where a record is
    // expected. That case is not logged, unlike a parse failure with `what` given.
    return FromJson(j, value);
}

}  // namespace qiv

// The field name serves both as the JSON key and as the member, so renaming a member renames its
// key and older text no longer fills it. For id this expands to j["id"] = Write(v.id); where j and
// v are the parameter names in the generated functions, which must stay the same.
#define QIV_JSON_WRITE_FIELD(f) j[#f] = ::qiv::json_detail::Write(v.f);
// The counterpart for reading, using the same key text, so a single field list keeps both
// directions in step.
#define QIV_JSON_READ_FIELD(f) ::qiv::json_detail::ReadField(j, #f, v.f);

// Serialisation by field name for a record; at namespace scope, in the record's own namespace.
#define QIV_JSON_RECORD(Type, ...)                                             \
    [[maybe_unused]] inline void QivJsonWrite(::qiv::Json& j, const Type& v) { \
        QIV_JSON_FOR_EACH(QIV_JSON_WRITE_FIELD, __VA_ARGS__)                   \
    }                                                                          \
    [[maybe_unused]] inline void QivJsonRead(const ::qiv::Json& j, Type& v) {  \
        QIV_JSON_FOR_EACH(QIV_JSON_READ_FIELD, __VA_ARGS__)                    \
    }

// The same inside the record's body (for private fields or nested records).
#define QIV_JSON_RECORD_IN(Type, ...)                         \
    friend void QivJsonWrite(::qiv::Json& j, const Type& v) { \
        QIV_JSON_FOR_EACH(QIV_JSON_WRITE_FIELD, __VA_ARGS__)  \
    }                                                         \
    friend void QivJsonRead(const ::qiv::Json& j, Type& v) {  \
        QIV_JSON_FOR_EACH(QIV_JSON_READ_FIELD, __VA_ARGS__)   \
    }

// clang-format off
#define QIV_JSON_EXPAND(x) x
// Expands to its 121st argument. The fields come first and push the list of macro names behind
// them to the right, so the name that lands in the NAME slot depends on how many fields there are.
#define QIV_JSON_GET_MACRO(_1,_2,_3,_4,_5,_6,_7,_8,_9,_10,_11,_12,_13,_14,_15,_16,_17,_18,_19,_20,_21,_22,_23,_24,_25,_26,_27,_28,_29,_30,_31,_32,_33,_34,_35,_36,_37,_38,_39,_40,_41,_42,_43,_44,_45,_46,_47,_48,_49,_50,_51,_52,_53,_54,_55,_56,_57,_58,_59,_60,_61,_62,_63,_64,_65,_66,_67,_68,_69,_70,_71,_72,_73,_74,_75,_76,_77,_78,_79,_80,_81,_82,_83,_84,_85,_86,_87,_88,_89,_90,_91,_92,_93,_94,_95,_96,_97,_98,_99,_100,_101,_102,_103,_104,_105,_106,_107,_108,_109,_110,_111,_112,_113,_114,_115,_116,_117,_118,_119,_120,NAME,...) NAME
// Selects the unrolling macro that matches the number of fields, then applies it. With three
// fields, the first 120 slots take those three plus the 117 names FE120 to FE4, so NAME is FE3.
// The names must therefore run downward without a gap. A list of more than 120 fields would put a
// field name in that slot, and the record would not compile.
#define QIV_JSON_FOR_EACH(what, ...) QIV_JSON_EXPAND(QIV_JSON_GET_MACRO(__VA_ARGS__, QIV_JSON_FE120, QIV_JSON_FE119, QIV_JSON_FE118, QIV_JSON_FE117, QIV_JSON_FE116, QIV_JSON_FE115, QIV_JSON_FE114, QIV_JSON_FE113, QIV_JSON_FE112, QIV_JSON_FE111, QIV_JSON_FE110, QIV_JSON_FE109, QIV_JSON_FE108, QIV_JSON_FE107, QIV_JSON_FE106, QIV_JSON_FE105, QIV_JSON_FE104, QIV_JSON_FE103, QIV_JSON_FE102, QIV_JSON_FE101, QIV_JSON_FE100, QIV_JSON_FE99, QIV_JSON_FE98, QIV_JSON_FE97, QIV_JSON_FE96, QIV_JSON_FE95, QIV_JSON_FE94, QIV_JSON_FE93, QIV_JSON_FE92, QIV_JSON_FE91, QIV_JSON_FE90, QIV_JSON_FE89, QIV_JSON_FE88, QIV_JSON_FE87, QIV_JSON_FE86, QIV_JSON_FE85, QIV_JSON_FE84, QIV_JSON_FE83, QIV_JSON_FE82, QIV_JSON_FE81, QIV_JSON_FE80, QIV_JSON_FE79, QIV_JSON_FE78, QIV_JSON_FE77, QIV_JSON_FE76, QIV_JSON_FE75, QIV_JSON_FE74, QIV_JSON_FE73, QIV_JSON_FE72, QIV_JSON_FE71, QIV_JSON_FE70, QIV_JSON_FE69, QIV_JSON_FE68, QIV_JSON_FE67, QIV_JSON_FE66, QIV_JSON_FE65, QIV_JSON_FE64, QIV_JSON_FE63, QIV_JSON_FE62, QIV_JSON_FE61, QIV_JSON_FE60, QIV_JSON_FE59, QIV_JSON_FE58, QIV_JSON_FE57, QIV_JSON_FE56, QIV_JSON_FE55, QIV_JSON_FE54, QIV_JSON_FE53, QIV_JSON_FE52, QIV_JSON_FE51, QIV_JSON_FE50, QIV_JSON_FE49, QIV_JSON_FE48, QIV_JSON_FE47, QIV_JSON_FE46, QIV_JSON_FE45, QIV_JSON_FE44, QIV_JSON_FE43, QIV_JSON_FE42, QIV_JSON_FE41, QIV_JSON_FE40, QIV_JSON_FE39, QIV_JSON_FE38, QIV_JSON_FE37, QIV_JSON_FE36, QIV_JSON_FE35, QIV_JSON_FE34, QIV_JSON_FE33, QIV_JSON_FE32, QIV_JSON_FE31, QIV_JSON_FE30, QIV_JSON_FE29, QIV_JSON_FE28, QIV_JSON_FE27, QIV_JSON_FE26, QIV_JSON_FE25, QIV_JSON_FE24, QIV_JSON_FE23, QIV_JSON_FE22, QIV_JSON_FE21, QIV_JSON_FE20, QIV_JSON_FE19, QIV_JSON_FE18, QIV_JSON_FE17, QIV_JSON_FE16, QIV_JSON_FE15, QIV_JSON_FE14, QIV_JSON_FE13, QIV_JSON_FE12, QIV_JSON_FE11, QIV_JSON_FE10, QIV_JSON_FE9, QIV_JSON_FE8, QIV_JSON_FE7, QIV_JSON_FE6, QIV_JSON_FE5, QIV_JSON_FE4, QIV_JSON_FE3, QIV_JSON_FE2, QIV_JSON_FE1)(what, __VA_ARGS__))
// Ends the chain: the last field, with nothing left to pass on.
#define QIV_JSON_FE1(what, x) what(x)
// Handles one field and hands the rest to the macro one number lower. Each count needs its own
// macro because the preprocessor does not expand a macro again inside its own expansion. For id,
// name, tags, FE3 emits what(id), FE2 emits what(name) and FE1 emits what(tags), so declaration
// order is kept. QIV_JSON_EXPAND forces another scan, which MSVC's traditional preprocessor needs
// to split __VA_ARGS__ into separate arguments.
#define QIV_JSON_FE2(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE1(what, __VA_ARGS__))
#define QIV_JSON_FE3(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE2(what, __VA_ARGS__))
#define QIV_JSON_FE4(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE3(what, __VA_ARGS__))
#define QIV_JSON_FE5(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE4(what, __VA_ARGS__))
#define QIV_JSON_FE6(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE5(what, __VA_ARGS__))
#define QIV_JSON_FE7(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE6(what, __VA_ARGS__))
#define QIV_JSON_FE8(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE7(what, __VA_ARGS__))
#define QIV_JSON_FE9(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE8(what, __VA_ARGS__))
#define QIV_JSON_FE10(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE9(what, __VA_ARGS__))
#define QIV_JSON_FE11(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE10(what, __VA_ARGS__))
#define QIV_JSON_FE12(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE11(what, __VA_ARGS__))
#define QIV_JSON_FE13(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE12(what, __VA_ARGS__))
#define QIV_JSON_FE14(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE13(what, __VA_ARGS__))
#define QIV_JSON_FE15(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE14(what, __VA_ARGS__))
#define QIV_JSON_FE16(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE15(what, __VA_ARGS__))
#define QIV_JSON_FE17(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE16(what, __VA_ARGS__))
#define QIV_JSON_FE18(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE17(what, __VA_ARGS__))
#define QIV_JSON_FE19(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE18(what, __VA_ARGS__))
#define QIV_JSON_FE20(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE19(what, __VA_ARGS__))
#define QIV_JSON_FE21(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE20(what, __VA_ARGS__))
#define QIV_JSON_FE22(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE21(what, __VA_ARGS__))
#define QIV_JSON_FE23(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE22(what, __VA_ARGS__))
#define QIV_JSON_FE24(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE23(what, __VA_ARGS__))
#define QIV_JSON_FE25(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE24(what, __VA_ARGS__))
#define QIV_JSON_FE26(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE25(what, __VA_ARGS__))
#define QIV_JSON_FE27(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE26(what, __VA_ARGS__))
#define QIV_JSON_FE28(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE27(what, __VA_ARGS__))
#define QIV_JSON_FE29(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE28(what, __VA_ARGS__))
#define QIV_JSON_FE30(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE29(what, __VA_ARGS__))
#define QIV_JSON_FE31(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE30(what, __VA_ARGS__))
#define QIV_JSON_FE32(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE31(what, __VA_ARGS__))
#define QIV_JSON_FE33(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE32(what, __VA_ARGS__))
#define QIV_JSON_FE34(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE33(what, __VA_ARGS__))
#define QIV_JSON_FE35(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE34(what, __VA_ARGS__))
#define QIV_JSON_FE36(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE35(what, __VA_ARGS__))
#define QIV_JSON_FE37(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE36(what, __VA_ARGS__))
#define QIV_JSON_FE38(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE37(what, __VA_ARGS__))
#define QIV_JSON_FE39(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE38(what, __VA_ARGS__))
#define QIV_JSON_FE40(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE39(what, __VA_ARGS__))
#define QIV_JSON_FE41(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE40(what, __VA_ARGS__))
#define QIV_JSON_FE42(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE41(what, __VA_ARGS__))
#define QIV_JSON_FE43(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE42(what, __VA_ARGS__))
#define QIV_JSON_FE44(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE43(what, __VA_ARGS__))
#define QIV_JSON_FE45(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE44(what, __VA_ARGS__))
#define QIV_JSON_FE46(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE45(what, __VA_ARGS__))
#define QIV_JSON_FE47(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE46(what, __VA_ARGS__))
#define QIV_JSON_FE48(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE47(what, __VA_ARGS__))
#define QIV_JSON_FE49(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE48(what, __VA_ARGS__))
#define QIV_JSON_FE50(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE49(what, __VA_ARGS__))
#define QIV_JSON_FE51(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE50(what, __VA_ARGS__))
#define QIV_JSON_FE52(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE51(what, __VA_ARGS__))
#define QIV_JSON_FE53(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE52(what, __VA_ARGS__))
#define QIV_JSON_FE54(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE53(what, __VA_ARGS__))
#define QIV_JSON_FE55(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE54(what, __VA_ARGS__))
#define QIV_JSON_FE56(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE55(what, __VA_ARGS__))
#define QIV_JSON_FE57(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE56(what, __VA_ARGS__))
#define QIV_JSON_FE58(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE57(what, __VA_ARGS__))
#define QIV_JSON_FE59(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE58(what, __VA_ARGS__))
#define QIV_JSON_FE60(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE59(what, __VA_ARGS__))
#define QIV_JSON_FE61(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE60(what, __VA_ARGS__))
#define QIV_JSON_FE62(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE61(what, __VA_ARGS__))
#define QIV_JSON_FE63(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE62(what, __VA_ARGS__))
#define QIV_JSON_FE64(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE63(what, __VA_ARGS__))
#define QIV_JSON_FE65(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE64(what, __VA_ARGS__))
#define QIV_JSON_FE66(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE65(what, __VA_ARGS__))
#define QIV_JSON_FE67(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE66(what, __VA_ARGS__))
#define QIV_JSON_FE68(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE67(what, __VA_ARGS__))
#define QIV_JSON_FE69(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE68(what, __VA_ARGS__))
#define QIV_JSON_FE70(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE69(what, __VA_ARGS__))
#define QIV_JSON_FE71(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE70(what, __VA_ARGS__))
#define QIV_JSON_FE72(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE71(what, __VA_ARGS__))
#define QIV_JSON_FE73(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE72(what, __VA_ARGS__))
#define QIV_JSON_FE74(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE73(what, __VA_ARGS__))
#define QIV_JSON_FE75(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE74(what, __VA_ARGS__))
#define QIV_JSON_FE76(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE75(what, __VA_ARGS__))
#define QIV_JSON_FE77(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE76(what, __VA_ARGS__))
#define QIV_JSON_FE78(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE77(what, __VA_ARGS__))
#define QIV_JSON_FE79(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE78(what, __VA_ARGS__))
#define QIV_JSON_FE80(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE79(what, __VA_ARGS__))
#define QIV_JSON_FE81(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE80(what, __VA_ARGS__))
#define QIV_JSON_FE82(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE81(what, __VA_ARGS__))
#define QIV_JSON_FE83(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE82(what, __VA_ARGS__))
#define QIV_JSON_FE84(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE83(what, __VA_ARGS__))
#define QIV_JSON_FE85(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE84(what, __VA_ARGS__))
#define QIV_JSON_FE86(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE85(what, __VA_ARGS__))
#define QIV_JSON_FE87(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE86(what, __VA_ARGS__))
#define QIV_JSON_FE88(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE87(what, __VA_ARGS__))
#define QIV_JSON_FE89(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE88(what, __VA_ARGS__))
#define QIV_JSON_FE90(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE89(what, __VA_ARGS__))
#define QIV_JSON_FE91(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE90(what, __VA_ARGS__))
#define QIV_JSON_FE92(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE91(what, __VA_ARGS__))
#define QIV_JSON_FE93(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE92(what, __VA_ARGS__))
#define QIV_JSON_FE94(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE93(what, __VA_ARGS__))
#define QIV_JSON_FE95(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE94(what, __VA_ARGS__))
#define QIV_JSON_FE96(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE95(what, __VA_ARGS__))
#define QIV_JSON_FE97(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE96(what, __VA_ARGS__))
#define QIV_JSON_FE98(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE97(what, __VA_ARGS__))
#define QIV_JSON_FE99(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE98(what, __VA_ARGS__))
#define QIV_JSON_FE100(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE99(what, __VA_ARGS__))
#define QIV_JSON_FE101(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE100(what, __VA_ARGS__))
#define QIV_JSON_FE102(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE101(what, __VA_ARGS__))
#define QIV_JSON_FE103(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE102(what, __VA_ARGS__))
#define QIV_JSON_FE104(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE103(what, __VA_ARGS__))
#define QIV_JSON_FE105(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE104(what, __VA_ARGS__))
#define QIV_JSON_FE106(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE105(what, __VA_ARGS__))
#define QIV_JSON_FE107(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE106(what, __VA_ARGS__))
#define QIV_JSON_FE108(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE107(what, __VA_ARGS__))
#define QIV_JSON_FE109(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE108(what, __VA_ARGS__))
#define QIV_JSON_FE110(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE109(what, __VA_ARGS__))
#define QIV_JSON_FE111(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE110(what, __VA_ARGS__))
#define QIV_JSON_FE112(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE111(what, __VA_ARGS__))
#define QIV_JSON_FE113(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE112(what, __VA_ARGS__))
#define QIV_JSON_FE114(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE113(what, __VA_ARGS__))
#define QIV_JSON_FE115(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE114(what, __VA_ARGS__))
#define QIV_JSON_FE116(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE115(what, __VA_ARGS__))
#define QIV_JSON_FE117(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE116(what, __VA_ARGS__))
#define QIV_JSON_FE118(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE117(what, __VA_ARGS__))
#define QIV_JSON_FE119(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE118(what, __VA_ARGS__))
// The longest list supported. Raising the limit takes three matching changes: another macro after
// this one, its name at the head of the list in QIV_JSON_FOR_EACH, and another numbered parameter
// before NAME in QIV_JSON_GET_MACRO. If only some of them are made, the selected macro no longer
// matches the field count.
#define QIV_JSON_FE120(what, x, ...) what(x) QIV_JSON_EXPAND(QIV_JSON_FE119(what, __VA_ARGS__))
// clang-format on
