#pragma once
// Enumerations whose value names are texts used by the strategy document and by callers.
//
//   #define QIV_FRUIT_NAMES(X) X(apple) X(pear)
//   QIV_NAMED_ENUM(Fruit, QIV_FRUIT_NAMES)
//   // enum class Fruit { apple = 0, pear = 1 };  ToName(Fruit::pear) == "pear";
//   // FromName<Fruit>("apple") == Fruit::apple;  FromName<Fruit>("plum") == nullopt
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

template <class E>
struct QivCNameTable;  // specialised by QIV_NAMED_ENUM: `static constexpr std::string_view names[]`

template <class E>
concept QivNamedEnum = std::is_enum_v<E> && requires {
    QivCNameTable<E>::names;
};

// The value's name; the empty text for a value outside the table.
template <QivNamedEnum E>
constexpr std::string_view ToName(E value) {
    const auto& names = QivCNameTable<E>::names;
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view{};
}

// The value with exactly that name (case-sensitive), or nothing.
template <QivNamedEnum E>
constexpr std::optional<E> FromName(std::string_view text) {
    const auto& names = QivCNameTable<E>::names;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (names[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

#define QIV_ENUM_VALUE_(name) name,
#define QIV_ENUM_TEXT_(name) std::string_view{#name},
#define QIV_NAMED_ENUM(Type, LIST)                                          \
    enum class Type { LIST(QIV_ENUM_VALUE_) };                              \
    template <>                                                             \
    struct QivCNameTable<Type> {                                            \
        static constexpr std::string_view names[] = {LIST(QIV_ENUM_TEXT_)}; \
    };
