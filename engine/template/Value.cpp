/*
 * Holds the parts of Value that need not be templates: the GameObject constructors, the text used
 * in logs and the checked reads with a rule of their own. A failed read passes the value to
 * ValueTypeError, which logs what Describe says of it, and then returns a default so the caller
 * can go on.
 */
#include "engine/template/Value.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qiv {

namespace detail {
// Only logs; the default is up to the caller. Reading the text abc as an int gives: Value:
// expected int, holds text "abc".
void ValueTypeError(std::string_view expected, const Value& held) {
    LogError("Value: expected " + std::string(expected) + ", holds " + held.Describe());
}
}  // namespace detail

// A null pointer still makes a value of kind Object, not None.
Value::Value(GameObject* o) : data_(WeakRef<GameObject>(o)) {}
Value::Value(const WeakRef<GameObject>& o) : data_(o) {}

const char* Value::KindName() const {
    switch (kind()) {
        case Kind::None:
            return "none";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::Char:
            return "char";
        case Kind::Text:
            return "text";
        case Kind::Enum:
            return "enum";
        case Kind::Vec2:
            return "vector2";
        case Kind::Vec3:
            return "vector3";
        case Kind::Object:
            return "object";
        case Kind::Component:
            return "component";
        case Kind::Callable:
            return "callable";
        case Kind::Record:
            return "record";
    }
    // Reached only if kind() gives a number outside the enum, as each kind returns above.
    return "?";
}

std::string Value::Describe() const {
    std::string s = KindName();
    // Large enough for the longest case: %g prints about 13 characters a number at most, so three
    // with their punctuation stay under 50.
    char buf[96];
    switch (kind()) {
        case Kind::Bool:
            return s + " " + (std::get<bool>(data_) ? "true" : "false");
        case Kind::Int:
            return s + " " + std::to_string(std::get<int>(data_));
        case Kind::Float:
            std::snprintf(buf, sizeof buf, " %g", std::get<float>(data_));
            return s + buf;
        case Kind::Char:
            return s + " '" + std::string(1, std::get<char>(data_)) + "'";
        case Kind::Text:
            return s + " \"" + std::get<std::string>(data_) + "\"";
        case Kind::Enum:
            // Only the number can be shown, since the value does not keep the enumerator's name.
            return s + " " + std::to_string(std::get<EnumValue>(data_).value);
        case Kind::Vec2: {
            Vec2 v = std::get<Vec2>(data_);
            std::snprintf(buf, sizeof buf, " (%g, %g)", v.x, v.y);
            return s + buf;
        }
        case Kind::Vec3: {
            Vec3 v = std::get<Vec3>(data_);
            std::snprintf(buf, sizeof buf, " (%g, %g, %g)", v.x, v.y, v.z);
            return s + buf;
        }
        case Kind::Object: {
            GameObject* o = std::get<WeakRef<GameObject>>(data_).get();
            return s + " " + (o ? "'" + o->name() + "'" : "null");
        }
        case Kind::Component: {
            Component* c = std::get<WeakRef<Component>>(data_).get();
            return s + " " + (c ? c->TypeName() : "null");
        }
        // None, callables and records have no printable content, so the kind name stands alone.
        default:
            return s;
    }
}

// An enum of any type also reads as its number. A float does not: 2.5 logs an error and gives 0.
int Value::AsInt() const {
    if (auto* i = std::get_if<int>(&data_)) return *i;
    if (auto* e = std::get_if<EnumValue>(&data_)) return static_cast<int>(e->value);
    detail::ValueTypeError("int", *this);
    return 0;
}

// Returns a reference, so the fallback has to be static to outlive the call. A reference to held
// text lasts only while this value lives and is not assigned to.
const std::string& Value::AsText() const {
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    detail::ValueTypeError("text", *this);
    static const std::string empty;
    return empty;
}

// A held reference that yields null is a valid result and logs nothing; only another kind is an
// error. AsComponent follows the same rule.
GameObject* Value::AsObject() const {
    if (auto* r = std::get_if<WeakRef<GameObject>>(&data_)) return r->get();
    detail::ValueTypeError("object", *this);
    return nullptr;
}

Component* Value::AsComponent() const {
    if (auto* r = std::get_if<WeakRef<Component>>(&data_)) return r->get();
    detail::ValueTypeError("component", *this);
    return nullptr;
}

// The type must match exactly. The flag is needed too: a std::function and a shared record of that
// same function type carry the same type_index.
const Value::Erased* Value::ErasedOf(bool callable, std::type_index t) const {
    auto* e = std::get_if<Erased>(&data_);
    return e && e->callable == callable && e->type == t ? e : nullptr;
}

}  // namespace qiv
