/*
 * Wraps a variant whose kind is fixed by the constructor that is chosen. Is asks without logging
 * whether a type can be read; Get and Arg do the read and, on a mismatch, log and return a
 * default. Objects and components are held through WeakRef, while callables and records sit behind
 * a shared pointer without a type, next to the type_index that must match before they are cast
 * back.
 */
#pragma once
// One untyped value of a dynamic argument list (event-bus arguments, screen open arguments, template events).
// Access is checked: reading a value as a type it does not hold logs an error and gives that type's default.
//
//   ValueList args{GameEntrance::Normal, 12, std::string("OUT")};
//   auto entrance = Arg<GameEntrance>(args, 0);
//   int level = Arg<int>(args, 1);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace qiv {

class GameObject;
// Declared ahead of its definition so that ValueList and ValueTypeError can name it.
class Value;
using ValueList = std::vector<Value>;

namespace detail {
void ValueTypeError(std::string_view expected, const Value& held);
// Integer types stored as Int. bool and char are left out because they have kinds and constructors
// of their own.
template <class T>
inline constexpr bool kValueIntegral =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
// Lets Is and Get recognise any std::function, whatever its signature.
template <class T>
struct IsFunction : std::false_type {};
template <class S>
struct IsFunction<std::function<S>> : std::true_type {};
// Recognises any std::shared_ptr; Element is the type it points to.
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
}  // namespace detail

class Value {
  public:
    // Up to Component, the order must be that of the alternatives in Data, because kind() casts
    // the variant's index: int is alternative 2 and Int is 2. A kind added in one place only would
    // shift all those after it.
    enum class Kind {
        None,
        Bool,
        Int,
        Float,
        Char,
        Text,
        Enum,
        Vec2,
        Vec3,
        Object,
        Component,
        Callable,
        Record
    };

    // The constructors are implicit, so a braced ValueList can mix plain values.
    Value() = default;
    Value(bool v) : data_(v) {}
    Value(char v) : data_(v) {}
    Value(float v) : data_(v) {}
    // Kept in float precision, so a double read back can differ from the one put in.
    Value(double v) : data_(static_cast<float>(v)) {}
    // All integer types end up as int, so a value has to fit its range to come back unchanged.
    template <class T, std::enable_if_t<detail::kValueIntegral<T>, int> = 0>
    Value(T v) : data_(static_cast<int>(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    // Null becomes empty text, as std::string may not be built from a null pointer. Without this
    // overload a string literal would turn into a bool.
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(Vec2 v) : data_(v) {}
    Value(Vec3 v) : data_(v) {}
    // The enum's type is kept beside its number, so that reading it as a different enum can be
    // refused.
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    Value(E e) : data_(EnumValue{static_cast<std::int64_t>(e), typeid(E)}) {}
    Value(GameObject* o);
    Value(const WeakRef<GameObject>& o);
    // Held as the base Component; Get finds the derived type again with dynamic_cast. Without this
    // overload a component pointer would convert to bool.
    template <class C, std::enable_if_t<std::is_base_of_v<Component, C>, int> = 0>
    Value(C* c) : data_(WeakRef<Component>(static_cast<Component*>(c))) {}
    // A reference that yields null gives a value of kind Component holding null.
    template <class C, std::enable_if_t<std::is_base_of_v<Component, C>, int> = 0>
    Value(const WeakRef<C>& c) : Value(c.get()) {}
    // A callable: any std::function; read back with the same signature.
    template <class S>
    Value(std::function<S> fn)
        : data_(Erased{std::make_shared<std::function<S>>(std::move(fn)), typeid(std::function<S>), true}) {}
    // A shared record; read back as the same type.
    template <class R>
    Value(std::shared_ptr<R> record)
        : data_(Erased{std::const_pointer_cast<std::remove_const_t<R>>(std::move(record)),
                       typeid(std::remove_const_t<R>), false}) {}

    Kind kind() const {
        // Callable and Record share the last alternative, so the flag tells them apart instead of
        // the index.
        if (auto* e = std::get_if<Erased>(&data_)) return e->callable ? Kind::Callable : Kind::Record;
        return static_cast<Kind>(data_.index());
    }
    bool IsNone() const { return kind() == Kind::None; }
    // Name of the held kind ("int", "text", "enum", ...).
    const char* KindName() const;
    // Short description for logs: kind and value.
    std::string Describe() const;

    // Nothing is converted here: a value made from 1 does not read as true, nor one made from 3 as
    // 3.0. Both log an error and give the default. Only AsInt is wider, as it also takes enums.
    bool AsBool() const { return Take<bool>("bool"); }
    char AsChar() const { return Take<char>("char"); }
    float AsFloat() const { return Take<float>("float"); }
    int AsInt() const;
    const std::string& AsText() const;
    Vec2 AsVec2() const { return Take<Vec2>("vector2"); }
    Vec3 AsVec3() const { return Take<Vec3>("vector3"); }
    GameObject* AsObject() const;
    Component* AsComponent() const;

    // True when Get<T> would succeed without logging an error.
    template <class T>
    bool Is() const;
    // Checked read; a wrong type logs an error and gives T's default (null for handles).
    template <class T>
    T Get() const;

  private:
    struct EnumValue {
        std::int64_t value;
        std::type_index type;
    };
    // Copies of a Value share the one callable or record behind ptr. shared_ptr<void> still
    // destroys it as its real type, because the deleter was fixed when the pointer was made.
    struct Erased {
        std::shared_ptr<void> ptr;
        std::type_index type;
        bool callable;
    };
    using Data = std::variant<std::monostate, bool, int, float, char, std::string, EnumValue, Vec2, Vec3,
                              WeakRef<GameObject>, WeakRef<Component>, Erased>;

    // T has to be the stored alternative itself. The fallback T{} is false, zero or a default
    // vector.
    template <class T>
    T Take(std::string_view expected) const {
        if (auto* p = std::get_if<T>(&data_)) return *p;
        detail::ValueTypeError(expected, *this);
        return T{};
    }
    const Erased* ErasedOf(bool callable, std::type_index t) const;

    Data data_;
};

template <class T>
bool Value::Is() const {
    using U = std::remove_cv_t<T>;
    // The branch is picked at compile time. GameObject pointers come before the general pointer
    // branch, which accepts component types only. The last assert depends on U, so it fires only
    // when an unsupported type is asked for.
    if constexpr (std::is_same_v<U, bool>)
        return kind() == Kind::Bool;
    else if constexpr (std::is_same_v<U, char>)
        return kind() == Kind::Char;
    else if constexpr (std::is_floating_point_v<U>)
        return kind() == Kind::Float;
    else if constexpr (detail::kValueIntegral<U>)
        return kind() == Kind::Int || kind() == Kind::Enum;
    else if constexpr (std::is_same_v<U, std::string>)
        return kind() == Kind::Text;
    else if constexpr (std::is_same_v<U, Vec2>)
        return kind() == Kind::Vec2;
    else if constexpr (std::is_same_v<U, Vec3>)
        return kind() == Kind::Vec3;
    else if constexpr (std::is_enum_v<U>) {
        // A plain number is accepted as any enum; a stored enum only as its own type.
        if (kind() == Kind::Int) return true;
        auto* e = std::get_if<EnumValue>(&data_);
        return e && e->type == typeid(U);
    } else if constexpr (std::is_pointer_v<U> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, GameObject>)
        return kind() == Kind::Object;
    else if constexpr (std::is_pointer_v<U>) {
        using C = std::remove_cv_t<std::remove_pointer_t<U>>;
        static_assert(std::is_base_of_v<Component, C>, "Value::Is: unsupported pointer type");
        auto* r = std::get_if<WeakRef<Component>>(&data_);
        // A null component passes for every component type, since there is no object left to test.
        // Get agrees and returns null without an error.
        return r && (!r->get() || dynamic_cast<C*>(r->get()));
    } else if constexpr (detail::IsFunction<U>::value)
        return ErasedOf(true, typeid(U)) != nullptr;
    else if constexpr (detail::IsShared<U>::value)
        return ErasedOf(false, typeid(std::remove_const_t<typename detail::IsShared<U>::Element>)) != nullptr;
    else
        static_assert(sizeof(U) == 0, "Value::Is: unsupported type");
}

template <class T>
T Value::Get() const {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return AsBool();
    else if constexpr (std::is_same_v<U, char>)
        return AsChar();
    else if constexpr (std::is_floating_point_v<U>)
        return static_cast<U>(AsFloat());
    else if constexpr (detail::kValueIntegral<U>)
        return static_cast<U>(AsInt());
    else if constexpr (std::is_same_v<U, std::string>)
        return AsText();
    else if constexpr (std::is_same_v<U, Vec2>)
        return AsVec2();
    else if constexpr (std::is_same_v<U, Vec3>)
        return AsVec3();
    else if constexpr (std::is_enum_v<U>) {
        // Cast without checking that an enumerator has this number, so a switch on the result
        // should allow for others.
        if (auto* i = std::get_if<int>(&data_)) return static_cast<U>(*i);
        auto* e = std::get_if<EnumValue>(&data_);
        if (e && e->type == typeid(U)) return static_cast<U>(e->value);
        detail::ValueTypeError("enum", *this);
        return U{};
    } else if constexpr (std::is_pointer_v<U> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, GameObject>)
        return AsObject();
    else if constexpr (std::is_pointer_v<U>) {
        using C = std::remove_cv_t<std::remove_pointer_t<U>>;
        static_assert(std::is_base_of_v<Component, C>, "Value::Get: unsupported pointer type");
        auto* r = std::get_if<WeakRef<Component>>(&data_);
        // Three cases give null: another kind and a component of another class both log an error,
        // while a held null is returned quietly.
        if (!r) {
            detail::ValueTypeError("component", *this);
            return nullptr;
        }
        Component* c = r->get();
        if (!c) return nullptr;
        if (auto* t = dynamic_cast<C*>(c)) return t;
        detail::ValueTypeError("another component type", *this);
        return nullptr;
    } else if constexpr (detail::IsFunction<U>::value) {
        // Returns a copy of the function. On a mismatch the result is an empty std::function,
        // which throws when called, so test it first.
        if (auto* e = ErasedOf(true, typeid(U))) return *static_cast<const U*>(e->ptr.get());
        detail::ValueTypeError("callable of another signature", *this);
        return U{};
    } else if constexpr (detail::IsShared<U>::value) {
        using R = typename detail::IsShared<U>::Element;
        // The match ignores const, as records are stored without it, but otherwise it is exact: a
        // record stored as a derived class is not found under its base. The returned pointer
        // shares ownership with the value.
        if (auto* e = ErasedOf(false, typeid(std::remove_const_t<R>)))
            return std::static_pointer_cast<R>(e->ptr);
        detail::ValueTypeError("record of another type", *this);
        return U{};
    } else
        static_assert(sizeof(U) == 0, "Value::Get: unsupported type");
}

// The list's element at index, checked: out of range logs an error and gives T's default.
template <class T>
T Arg(const ValueList& list, std::size_t index) {
    if (index >= list.size()) {
        // The empty Value only serves the message: index 2 in a list of two logs "expected
        // argument 2, holds none".
        detail::ValueTypeError("argument " + std::to_string(index), Value());
        return T{};
    }
    return list[index].Get<T>();
}

}  // namespace qiv
