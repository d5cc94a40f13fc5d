#pragma once
// Field and handler lists: one list per class, read by the template loader (and by the JSON record serialiser
// through QIV_RECORD).
//
//   class Sign : public qiv::Component {
//       QIV_COMPONENT(Sign)
//     public:
//       WeakRef<CanvasGroup> canvasGroup;
//       float m_Float_Speed = 1;
//       void OnClick_Start();
//       QIV_FIELDS(Sign, canvasGroup, m_Float_Speed)
//       QIV_HANDLERS(Sign, OnClick_Start)
//   };
//   QIV_REGISTER_COMPONENT(Sign)          // once, in Sign.cpp
//
//   struct ResInfo { E_ResType m_E_ResType{}; int m_Int_Count = 0; };
//   QIV_RECORD(ResInfo, m_E_ResType, m_Int_Count)    // namespace scope: template fields and JSON record
//   QIV_ENUM_NAMES(E_ResType, Gem, Hint, LuckyCard, End)

// clang-format off
#define QIV_PP_PARENS ()
#define QIV_PP_EXPAND(...) QIV_PP_EXPAND4(QIV_PP_EXPAND4(QIV_PP_EXPAND4(QIV_PP_EXPAND4(__VA_ARGS__))))
#define QIV_PP_EXPAND4(...) QIV_PP_EXPAND3(QIV_PP_EXPAND3(QIV_PP_EXPAND3(QIV_PP_EXPAND3(__VA_ARGS__))))
#define QIV_PP_EXPAND3(...) QIV_PP_EXPAND2(QIV_PP_EXPAND2(QIV_PP_EXPAND2(QIV_PP_EXPAND2(__VA_ARGS__))))
#define QIV_PP_EXPAND2(...) QIV_PP_EXPAND1(QIV_PP_EXPAND1(QIV_PP_EXPAND1(QIV_PP_EXPAND1(__VA_ARGS__))))
#define QIV_PP_EXPAND1(...) __VA_ARGS__
// Applies macro(x) to each argument (up to 256).
#define QIV_PP_FOR_EACH(macro, ...) __VA_OPT__(QIV_PP_EXPAND(QIV_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define QIV_PP_FOR_EACH_STEP(macro, a, ...) macro(a) __VA_OPT__(QIV_PP_FOR_EACH_AGAIN QIV_PP_PARENS (macro, __VA_ARGS__))
#define QIV_PP_FOR_EACH_AGAIN() QIV_PP_FOR_EACH_STEP
// clang-format on

#define QIV_VISIT_FIELD_(f) v(#f, &QivSelf::f);
#define QIV_VISIT_ENUM_(e) {#e, static_cast<long long>(QivSelf::e)},

// Inside a class body: the fields the templates may set, in declaration order.
#define QIV_FIELDS(Type, ...)                          \
    template <class QivV>                              \
    friend void QivVisitFields(const Type*, QivV& v) { \
        using QivSelf = Type;                          \
        QIV_PP_FOR_EACH(QIV_VISIT_FIELD_, __VA_ARGS__) \
    }

// Inside a class body: the member functions templates may bind to events and animation events. An overloaded
// name is registered with its signature through ComponentType::Handler instead.
#define QIV_HANDLERS(Type, ...)                          \
    template <class QivV>                                \
    friend void QivVisitHandlers(const Type*, QivV& v) { \
        using QivSelf = Type;                            \
        QIV_PP_FOR_EACH(QIV_VISIT_FIELD_, __VA_ARGS__)   \
    }

// Namespace scope, beside a plain record: its template fields.
#define QIV_TEMPLATE_FIELDS(Type, ...)                                  \
    template <class QivV>                                               \
    [[maybe_unused]] inline void QivVisitFields(const Type*, QivV& v) { \
        using QivSelf = Type;                                           \
        QIV_PP_FOR_EACH(QIV_VISIT_FIELD_, __VA_ARGS__)                  \
    }

// Namespace scope: a plain record's fields for templates and its JSON record (by field name), from one list.
#define QIV_RECORD(Type, ...)              \
    QIV_TEMPLATE_FIELDS(Type, __VA_ARGS__) \
    QIV_JSON_RECORD(Type, __VA_ARGS__)

// Namespace scope: names of an enumeration's values, so templates can give them by name.
#define QIV_ENUM_NAMES(Type, ...)                                                               \
    [[maybe_unused]] inline const ::qiv::EnumNameTable& QivEnumNames(const Type*) {             \
        using QivSelf = Type;                                                                   \
        static const ::qiv::EnumNameTable table{QIV_PP_FOR_EACH(QIV_VISIT_ENUM_, __VA_ARGS__)}; \
        return table;                                                                           \
    }

// In the class's source file: registers the component type (factory, fields, handlers) at start-up.
#define QIV_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool qiv_registered_##Type = (::qiv::RegisterComponent<Type>(), true);
// The same for a component whose registered base class contributes fields and handlers.
#define QIV_REGISTER_COMPONENT_BASE(Type, Base) \
    [[maybe_unused]] static const bool qiv_registered_##Type = (::qiv::RegisterComponent<Type, Base>(), true);

#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace qiv {
using EnumNameTable = std::vector<std::pair<const char*, long long>>;
}  // namespace qiv
