#pragma once
// One untyped argument of an event or a screen opening, with checked access: reading the wrong type logs
// an error and gives the fallback, never undefined behaviour.
//
//   Qiv_Args args = {true, 12, std::string("A"), button, Vec3{1, 2, 0}, GameEntrance::Normal};
//   bool gained = args[0].Get<bool>();
//   auto* btn = args[3].Get<Item_Game_WordButton*>();   // null when the object is gone or of another type
//   auto rec = args[5].Get<std::shared_ptr<Record>>();  // shared records are checked against their type
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class Qiv_Arg {
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

  public:
    using Action = std::function<void()>;

    enum class Kind { None, Bool, Int, Float, Char, Text, Vec2, Vec3, Object, Action, Record };

    Qiv_Arg() = default;
    Qiv_Arg(bool v) : value_(v) {}
    Qiv_Arg(char v) : value_(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) Qiv_Arg(T v)
        : value_(static_cast<int>(v)) {}
    template <class T>
    requires std::is_enum_v<T> Qiv_Arg(T v) : value_(static_cast<int>(v)) {}
    Qiv_Arg(float v) : value_(v) {}
    Qiv_Arg(double v) : value_(static_cast<float>(v)) {}
    Qiv_Arg(std::string v) : value_(std::move(v)) {}
    Qiv_Arg(const char* v) : value_(std::string(v ? v : "")) {}
    Qiv_Arg(std::string_view v) : value_(std::string(v)) {}
    Qiv_Arg(qiv::Vec2 v) : value_(v) {}
    Qiv_Arg(qiv::Vec3 v) : value_(v) {}
    template <class T>
    requires std::is_base_of_v<qiv::Object, T> Qiv_Arg(T* object) : value_(qiv::Ref<qiv::Object>(object)) {}
    template <class T>
    requires std::is_base_of_v<qiv::Object, T> Qiv_Arg(const qiv::Ref<T>& object)
        : value_(qiv::Ref<qiv::Object>(object.get())) {}
    Qiv_Arg(Action action) : value_(std::move(action)) {}
    template <class F>
    requires(std::is_invocable_r_v<void, F&> && !std::is_convertible_v<F, std::string_view> &&
             !std::is_same_v<std::decay_t<F>, Action> && !std::is_pointer_v<std::decay_t<F>>)
        Qiv_Arg(F&& action)
        : value_(Action(std::forward<F>(action))) {}
    template <class T>
    Qiv_Arg(std::shared_ptr<T> record)
        : value_(Record{std::const_pointer_cast<std::remove_const_t<T>>(std::move(record)), typeid(T)}) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNone() const { return kind() == Kind::None; }
    static const char* KindName(Kind kind);

    // Whether the value reads as T without an error (enums read from Int; objects of another class do not).
    template <class T>
    bool Is() const;

    // The value as T; on the wrong type, an error line and the fallback.
    // T: bool, int, an enum, float, char, std::string, Vec2, Vec3, Action, a pointer to an Object class
    // (null once the object is gone), std::shared_ptr<R> of a shared record.
    template <class T>
    T Get(T fallback = T{}) const;

  private:
    struct Record {
        std::shared_ptr<void> ptr;
        std::type_index type;
    };
    using Value = std::variant<std::monostate, bool, int, float, char, std::string, qiv::Vec2, qiv::Vec3,
                               qiv::Ref<qiv::Object>, Action, Record>;

    template <class T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, bool>)
            return Kind::Bool;
        else if constexpr (std::is_same_v<T, int>)
            return Kind::Int;
        else if constexpr (std::is_same_v<T, float>)
            return Kind::Float;
        else if constexpr (std::is_same_v<T, char>)
            return Kind::Char;
        else if constexpr (std::is_same_v<T, std::string>)
            return Kind::Text;
        else if constexpr (std::is_same_v<T, qiv::Vec2>)
            return Kind::Vec2;
        else if constexpr (std::is_same_v<T, qiv::Vec3>)
            return Kind::Vec3;
        else
            return Kind::Action;
    }
    void ReportMismatch(const char* wanted) const;

    Value value_;
};

using Qiv_Args = std::vector<Qiv_Arg>;

template <class T>
bool Qiv_Arg::Is() const {
    if constexpr (std::is_enum_v<T>) {
        return std::holds_alternative<int>(value_);
    } else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
        auto* ref = std::get_if<qiv::Ref<qiv::Object>>(&value_);
        return ref && dynamic_cast<Target*>(ref->get()) != nullptr;
    } else if constexpr (IsSharedPtr<T>::value) {
        auto* rec = std::get_if<Record>(&value_);
        return rec && rec->type == std::type_index(typeid(typename T::element_type));
    } else {
        return std::holds_alternative<T>(value_);
    }
}

template <class T>
T Qiv_Arg::Get(T fallback) const {
    if constexpr (std::is_enum_v<T>) {
        if (auto* v = std::get_if<int>(&value_)) return static_cast<T>(*v);
        ReportMismatch("enum");
    } else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
        static_assert(std::is_base_of_v<qiv::Object, Target>,
                      "object arguments are scene objects or components");
        if (auto* ref = std::get_if<qiv::Ref<qiv::Object>>(&value_)) {
            qiv::Object* object = ref->get();
            if (!object) return fallback;  // the object is gone: a null handle, not a type error
            if (auto* t = dynamic_cast<Target*>(object)) return t;
            ReportMismatch(typeid(Target).name());
            return fallback;
        }
        ReportMismatch("object");
    } else if constexpr (IsSharedPtr<T>::value) {
        using R = typename T::element_type;
        if (auto* rec = std::get_if<Record>(&value_); rec && rec->type == std::type_index(typeid(R)))
            return std::static_pointer_cast<R>(rec->ptr);
        ReportMismatch(typeid(R).name());
    } else {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                          std::is_same_v<T, char> || std::is_same_v<T, std::string> ||
                          std::is_same_v<T, qiv::Vec2> || std::is_same_v<T, qiv::Vec3> ||
                          std::is_same_v<T, Action>,
                      "unsupported argument type");
        if (auto* v = std::get_if<T>(&value_)) return *v;
        ReportMismatch(KindName(KindOf<T>()));
    }
    return fallback;
}
