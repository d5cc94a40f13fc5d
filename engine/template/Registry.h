#pragma once
// The registry that binds template data to C++: component types by name (factory, fields by member pointer,
// handlers by name), and how each field type is read from a template.
//
// Field types a template can set: bool, integers, float, double, char, text, enums (by name when the enum has
// QIV_ENUM_NAMES, else by number), Vec2, Vec3, Color, lists, nested records (QIV_TEMPLATE_FIELDS/QIV_RECORD),
// handles to objects and components (WeakRef<GameObject>, WeakRef<C>), template references (WeakRef<GameObject> given as
// {"template": path}), typed asset paths (Asset<T>) and events (types with an EventBinder specialisation).
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/template/AssetRef.h"
#include "engine/template/Fields.h"
#include "engine/core/Event.h"

namespace qiv {

class LoadContext;
class ComponentType;
template <class T, class B = void>
ComponentType& RegisterComponent();

enum class FieldKind {
    Bool,
    Int,
    Float,
    Char,
    Text,
    Enum,
    Vec2,
    Vec3,
    Color,
    List,
    Record,
    ObjectRef,
    ComponentRef,
    Asset,
    Event,
};

// One settable field of a component or record.
class FieldBase {
  public:
    FieldBase(std::string name, FieldKind kind, bool hasRefs)
        : name_(std::move(name)), kind_(kind), hasRefs_(hasRefs) {}
    virtual ~FieldBase() = default;
    const std::string& name() const { return name_; }
    FieldKind kind() const { return kind_; }
    // Holds handles or event bindings that a copy must move into the copied tree.
    bool hasRefs() const { return hasRefs_; }
    virtual void Read(void* owner, const Json& value, LoadContext& ctx) const = 0;
    virtual void Remap(void*, const CloneMap&) const {}

  private:
    std::string name_;
    FieldKind kind_;
    bool hasRefs_;
};

// Where a template is read: file, object path and field, for error lines. Also holds the work that waits
// until every object of the file exists (references, event bindings).
class LoadContext {
  public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }
    int errors() const { return errors_; }

    // Logs "Template 'file' at where: message" and counts it.
    void Error(std::string_view message);
    void ErrorAt(const std::string& where, std::string_view message);

    // Appends to the location while it lives: Scope s(ctx, ".m_Int_Count").
    class Scope {
      public:
        Scope(LoadContext& ctx, std::string_view part) : ctx_(ctx), size_(ctx.where_.size()) {
            ctx.where_ += part;
        }
        ~Scope() { ctx_.where_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        LoadContext& ctx_;
        std::size_t size_;
    };

    // Replaces the location while it lives (the loader sets it to each object's path).
    class Place {
      public:
        Place(LoadContext& ctx, std::string where) : ctx_(ctx), saved_(std::move(ctx.where_)) {
            ctx.where_ = std::move(where);
        }
        ~Place() { ctx_.where_ = std::move(saved_); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

      private:
        LoadContext& ctx_;
        std::string saved_;
    };

    // Runs fn once the whole file is built (the location at the time of the call is restored for it).
    void Defer(std::function<void(LoadContext&)> fn);
    void RunDeferred();

    // References: a path from the file's top ("" is the root of a template), "#id", or {"template": path}.
    // Null with an error when the reference names nothing.
    GameObject* ResolveObject(const Json& ref);
    // The component of the given check on the referenced object (or the component with that id).
    Component* ResolveComponent(const Json& ref, bool (*accept)(const Component*), std::string_view typeName);
    // A loaded template's root; null with an error when missing.
    GameObject* ResolveTemplate(std::string_view path);

    // Set up by the loader.
    struct Tops {
        GameObject* root = nullptr;      // a template's root
        std::vector<GameObject*> roots;  // a scene's roots
    };
    Tops tops;
    std::unordered_map<std::string, Object*> ids;
    GameObject* current = nullptr;  // the object whose components are being read (default binding target)
    std::function<GameObject*(std::string_view path, LoadContext&)> loadTemplate;

  private:
    std::string file_;
    std::string where_;
    int errors_ = 0;
    struct Pending {
        std::string where;
        std::function<void(LoadContext&)> fn;
    };
    std::vector<Pending> deferred_;
};

// ---- Events ---------------------------------------------------------------------------------------------

// A handler found by name, its parameter list and how to call it.
class HandlerInfo {
  public:
    std::string name;
    std::type_index signature = typeid(void());  // void(decayed parameters...)
    int arity = 0;
    // Calls the handler on a component with arguments given as pointers to their values.
    std::function<void(Component*, void* const* args)> call;
    // For one-parameter handlers: a call with a constant read from the template, or empty (error logged).
    std::function<std::function<void(Component*)>(const Json&, LoadContext&)> bindConstant;
};

enum class ArgMode { None, Dynamic, Constant };

// A resolved template binding, ready to be stored in an event.
struct BoundCall {
    WeakRef<Component> target;
    std::string method;
    ArgMode mode = ArgMode::None;
    std::function<void(Component*)> callNone;                // None and Constant
    std::function<void(Component*, void* const*)> callArgs;  // Dynamic
};

// Specialise for an event type E with signature void(A...):
//   static constexpr bool kIsEvent = true;
//   using Signature = void(std::decay_t<A>...);
//   static void AddBound(E&, BoundCall);         // a listener bound in the template (counted as such)
//   static void Remap(E&, const CloneMap&);       // moves bound targets into a copied tree
template <class E, class = void>
struct EventBinder {
    static constexpr bool kIsEvent = false;
};

// Calls a BoundCall on a target with typed arguments (helper for event types).
template <class... A>
void CallBound(const BoundCall& call, Component* c, A&&... args) {
    if (!c) return;
    if (call.mode == ArgMode::Dynamic) {
        void* argv[sizeof...(A) + 1] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
        call.callArgs(c, argv);
    } else {
        call.callNone(c);
    }
}

template <class... A>
void InvokeBound(const BoundCall& call, A&&... args) {
    CallBound(call, call.target.get(), std::forward<A>(args)...);
}

namespace detail {
template <class F>
struct EngineEventOf {};
template <class... A>
struct EngineEventOf<std::function<void(A...)>> {
    using type = Event<A...>;
    using signature = void(std::decay_t<A>...);
};
template <class E, class = void>
struct IsEngineEvent : std::false_type {};
template <class E>
struct IsEngineEvent<E, std::void_t<typename EngineEventOf<typename E::Listener>::type>>
    : std::is_base_of<typename EngineEventOf<typename E::Listener>::type, E> {};
}  // namespace detail

// The engine's events and classes derived from them: a binding becomes a persistent listener whose target
// moves with copies.
template <class E>
struct EventBinder<E, std::enable_if_t<detail::IsEngineEvent<E>::value>> {
    using Base = typename detail::EngineEventOf<typename E::Listener>::type;
    static constexpr bool kIsEvent = true;
    using Signature = typename detail::EngineEventOf<typename E::Listener>::signature;
    static void AddBound(E& e, BoundCall call) { Add(static_cast<Base&>(e), std::move(call)); }
    static void Remap(E& e, const CloneMap& map) { e.Remap(map); }

  private:
    template <class... A>
    static void Add(Event<A...>& e, BoundCall call) {
        Object* target = call.target.get();
        std::string method = call.method;
        call.target.reset();
        e.AddPersistentListener(target, std::move(method), [call = std::move(call)](Object* t, A... a) {
            CallBound(call, dynamic_cast<Component*>(t), a...);
        });
    }
};

namespace detail {
// Reads the bindings of an event: [{"target", "component", "method", "mode", "value"}, ...].
void ReadBindings(const Json& value, LoadContext& ctx, std::type_index signature, int arity,
                  std::function<void(BoundCall)> add);
}  // namespace detail

// ---- Field types ----------------------------------------------------------------------------------------

namespace detail {
struct NullVisitor {
    template <class M, class O>
    void operator()(const char*, M O::*) {}
};
template <class T>
concept HasFields = requires(NullVisitor& v) {
    QivVisitFields(static_cast<const T*>(nullptr), v);
};
template <class T>
concept HasHandlers = requires(NullVisitor& v) {
    QivVisitHandlers(static_cast<const T*>(nullptr), v);
};
template <class E>
concept HasEnumNames = requires {
    QivEnumNames(static_cast<const E*>(nullptr));
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<WeakRef<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::true_type {
    using Element = std::remove_const_t<T>;
};
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

bool ReadBool(const Json& j, bool& out, LoadContext& ctx);
bool ReadInteger(const Json& j, long long& out, long long lo, long long hi, LoadContext& ctx);
bool ReadNumber(const Json& j, double& out, LoadContext& ctx);
bool ReadChar(const Json& j, char& out, LoadContext& ctx);
bool ReadText(const Json& j, std::string& out, LoadContext& ctx);
bool ReadEnum(const Json& j, long long& out, const EnumNameTable* names, LoadContext& ctx);
bool ReadVec(const Json& j, float* out, int n, LoadContext& ctx);
bool ReadColor(const Json& j, Color& out, LoadContext& ctx);
void WrongType(const Json& j, std::string_view expected, LoadContext& ctx);

template <class T>
class RecordFields;
}  // namespace detail

template <class T>
struct FieldIO {
    static constexpr FieldKind Kind() {
        if constexpr (std::is_same_v<T, bool>)
            return FieldKind::Bool;
        else if constexpr (std::is_same_v<T, char>)
            return FieldKind::Char;
        else if constexpr (std::is_integral_v<T>)
            return FieldKind::Int;
        else if constexpr (std::is_floating_point_v<T>)
            return FieldKind::Float;
        else if constexpr (std::is_same_v<T, std::string>)
            return FieldKind::Text;
        else if constexpr (std::is_enum_v<T>)
            return FieldKind::Enum;
        else if constexpr (std::is_same_v<T, Vec2>)
            return FieldKind::Vec2;
        else if constexpr (std::is_same_v<T, Vec3>)
            return FieldKind::Vec3;
        else if constexpr (std::is_same_v<T, Color>)
            return FieldKind::Color;
        else if constexpr (detail::IsList<T>::value)
            return FieldKind::List;
        else if constexpr (detail::IsRef<T>::value) {
            if constexpr (std::is_same_v<typename detail::IsRef<T>::Target, GameObject>)
                return FieldKind::ObjectRef;
            else
                return FieldKind::ComponentRef;
        } else if constexpr (detail::IsAsset<T>::value || detail::IsSharedAsset<T>::value)
            return FieldKind::Asset;
        else if constexpr (EventBinder<T>::kIsEvent)
            return FieldKind::Event;
        else if constexpr (detail::HasFields<T> || json_detail::Record<T>)
            return FieldKind::Record;
        else
            static_assert(sizeof(T) == 0, "no template field support for this type");
    }

    static bool HasRefs() {
        if constexpr (detail::IsRef<T>::value || EventBinder<T>::kIsEvent)
            return true;
        else if constexpr (detail::IsList<T>::value)
            return FieldIO<typename T::value_type>::HasRefs();
        else if constexpr (detail::HasFields<T> && !std::is_arithmetic_v<T>)
            return detail::RecordFields<T>::Get().hasRefs();
        else
            return false;
    }

    static void Read(T& out, const Json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            detail::ReadBool(j, out, ctx);
        } else if constexpr (std::is_same_v<T, char>) {
            detail::ReadChar(j, out, ctx);
        } else if constexpr (std::is_integral_v<T>) {
            long long v;
            long long lo = static_cast<long long>(std::numeric_limits<T>::min());
            long long hi = std::numeric_limits<T>::max() > static_cast<unsigned long long>(LLONG_MAX)
                               ? LLONG_MAX
                               : static_cast<long long>(std::numeric_limits<T>::max());
            if (detail::ReadInteger(j, v, lo, hi, ctx)) out = static_cast<T>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            double v;
            if (!detail::ReadNumber(j, v, ctx)) return;
            if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
                return ctx.Error("number out of range: " + j.dump());
            out = static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            detail::ReadText(j, out, ctx);
        } else if constexpr (std::is_enum_v<T>) {
            const EnumNameTable* names = nullptr;
            if constexpr (detail::HasEnumNames<T>) names = &QivEnumNames(static_cast<const T*>(nullptr));
            long long v;
            if (detail::ReadEnum(j, v, names, ctx)) out = static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, Vec2>) {
            float f[2] = {out.x, out.y};
            if (detail::ReadVec(j, f, 2, ctx)) out = {f[0], f[1]};
        } else if constexpr (std::is_same_v<T, Vec3>) {
            float f[3] = {out.x, out.y, out.z};
            if (detail::ReadVec(j, f, 3, ctx)) out = {f[0], f[1], f[2]};
        } else if constexpr (std::is_same_v<T, Color>) {
            detail::ReadColor(j, out, ctx);
        } else if constexpr (detail::IsList<T>::value) {
            if (!j.is_array()) return detail::WrongType(j, "a list", ctx);
            out.clear();
            out.resize(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                LoadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
                FieldIO<typename T::value_type>::Read(out[i], j[i], ctx);
            }
        } else if constexpr (detail::IsRef<T>::value) {
            ReadRef(out, j, ctx);
        } else if constexpr (detail::IsSharedAsset<T>::value) {
            // A shared asset by path, loaded now by its type's loader.
            using A = typename detail::IsSharedAsset<T>::Element;
            std::string path;
            if (j.is_null())
                out.reset();
            else if (detail::ReadText(j, path, ctx)) {
                auto a = std::const_pointer_cast<A>(
                    std::static_pointer_cast<const A>(detail::LoadAsset(typeid(A), path, true)));
                if (!a) ctx.Error("no asset '" + path + "'");
                out = std::move(a);
            }
        } else if constexpr (detail::IsAsset<T>::value) {
            std::string path;
            if (j.is_null())
                out = T();
            else if (detail::ReadText(j, path, ctx))
                out = T(std::move(path));
        } else if constexpr (EventBinder<T>::kIsEvent) {
            T* event = &out;
            detail::ReadBindings(
                j, ctx, typeid(typename EventBinder<T>::Signature),
                ArityOf(static_cast<typename EventBinder<T>::Signature*>(nullptr)),
                [event](BoundCall call) { EventBinder<T>::AddBound(*event, std::move(call)); });
        } else if constexpr (detail::HasFields<T>) {
            detail::RecordFields<T>::Get().Read(&out, j, ctx);
        } else {
            // A JSON record without a template field list: read by field name, as the record reader does.
            static_assert(json_detail::Record<T>, "no template field support for this type");
            if (!j.is_object()) return detail::WrongType(j, "a record {\"field\": value}", ctx);
            json_detail::Read(j, out);
        }
    }

    static void Remap(T& v, const CloneMap& map) {
        if constexpr (detail::IsRef<T>::value) {
            v = map.Remap(v);
        } else if constexpr (EventBinder<T>::kIsEvent) {
            EventBinder<T>::Remap(v, map);
        } else if constexpr (detail::IsList<T>::value) {
            if (FieldIO<typename T::value_type>::HasRefs())
                for (auto& e : v) FieldIO<typename T::value_type>::Remap(e, map);
        } else if constexpr (detail::HasFields<T> && !std::is_arithmetic_v<T>) {
            const auto& table = detail::RecordFields<T>::Get();
            if (table.hasRefs()) table.Remap(&v, map);
        }
    }

  private:
    template <class... A>
    static constexpr int ArityOf(void (*)(A...)) {
        return sizeof...(A);
    }
    template <class U>
    static void ReadRef(WeakRef<U>& out, const Json& j, LoadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        WeakRef<U>* slot = &out;
        Json ref = j;
        ctx.Defer([slot, ref](LoadContext& c) {
            if constexpr (std::is_same_v<U, GameObject>) {
                *slot = c.ResolveObject(ref);
            } else {
                static_assert(std::is_base_of_v<Component, U>, "WeakRef fields hold objects or components");
                Component* comp = c.ResolveComponent(
                    ref, [](const Component* x) { return dynamic_cast<const U*>(x) != nullptr; },
                    TypeLabel<U>());
                *slot = static_cast<U*>(comp);
            }
        });
    }
    template <class U>
    static const char* TypeLabel() {
        if constexpr (requires { U::StaticTypeName(); })
            return U::StaticTypeName();
        else
            return "component";
    }
};

namespace detail {

template <class Owner, class M>
class MemberField : public FieldBase {
  public:
    MemberField(const char* name, M Owner::*member)
        : FieldBase(name, FieldIO<M>::Kind(), FieldIO<M>::HasRefs()), member_(member) {}
    void Read(void* owner, const Json& value, LoadContext& ctx) const override {
        FieldIO<M>::Read(static_cast<Owner*>(owner)->*member_, value, ctx);
    }
    void Remap(void* owner, const CloneMap& map) const override {
        FieldIO<M>::Remap(static_cast<Owner*>(owner)->*member_, map);
    }

  private:
    M Owner::*member_;
};

// Field table of a plain record, built once from its field list.
class FieldTable {
  public:
    const FieldBase* Find(std::string_view name) const;
    void Add(std::unique_ptr<FieldBase> f);
    const std::vector<std::unique_ptr<FieldBase>>& fields() const { return fields_; }
    bool hasRefs() const { return hasRefs_; }
    // Reads a JSON object field by field; unknown names are errors.
    void Read(void* owner, const Json& j, LoadContext& ctx) const;
    void Remap(void* owner, const CloneMap& map) const;

  private:
    std::vector<std::unique_ptr<FieldBase>> fields_;
    bool hasRefs_ = false;
};

template <class T>
class RecordFields {
  public:
    static const FieldTable& Get() {
        static const FieldTable table = [] {
            FieldTable t;
            Adder a{t};
            QivVisitFields(static_cast<const T*>(nullptr), a);
            return t;
        }();
        return table;
    }

  private:
    struct Adder {
        FieldTable& t;
        template <class M, class O>
        void operator()(const char* name, M O::*member) {
            t.Add(std::make_unique<MemberField<O, M>>(name, member));
        }
    };
};

template <class... P, std::size_t... I, class Fn>
void CallWithArgs(Fn&& fn, void* const* argv, std::index_sequence<I...>) {
    fn(*static_cast<std::decay_t<P>*>(argv[I])...);
}

}  // namespace detail

// ---- Component types ------------------------------------------------------------------------------------

class ComponentType {
  public:
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const ComponentType* base() const { return base_; }

    Component* AddTo(GameObject& go) const { return add_(go); }
    bool IsInstance(const Component* c) const { return isInstance_(c); }

    // Searched here, then in the base types.
    const FieldBase* FindField(std::string_view name, void* (**cast)(Component*) = nullptr) const;
    // The first handler of that name (accepted by the test, when given: overloads share a name).
    const HandlerInfo* FindHandler(std::string_view name,
                                   const std::function<bool(const HandlerInfo&)>& accept = {}) const;
    // Every field, base types first.
    std::vector<const FieldBase*> AllFields() const;
    bool hasRefs() const;

    // Reads {"field": value, ...} into a component of this type.
    void ReadFields(Component* c, const Json& fields, LoadContext& ctx) const;
    // Moves every handle field of a copied component into the copied tree.
    void RemapFields(Component* c, const CloneMap& map) const;

    template <class M, class O>
    ComponentType& Field(const char* name, M O::*member);
    template <class R, class O, class... P>
    ComponentType& Handler(const char* name, R (O::*fn)(P...));
    // A value set through a setter (for private members). Pointer setters take references to objects or
    // components of the file; the class's own OnCloned moves such members into copies.
    template <class O, class V>
    ComponentType& Property(const char* name, void (O::*set)(V));
    // An event reached through its accessor.
    template <class O, class... A>
    ComponentType& EventProperty(const char* name, Event<A...>& (O::*get)());
    // Any other reading.
    template <class O>
    ComponentType& Custom(const char* name, FieldKind kind,
                          std::function<void(O&, const Json&, LoadContext&)> read);

  private:
    template <class T, class B>
    friend ComponentType& RegisterComponent();
    struct Entry {
        std::unique_ptr<FieldBase> field;
        void* (*cast)(Component*);
    };
    std::string name_;
    std::type_index type_;
    const ComponentType* base_ = nullptr;
    Component* (*add_)(GameObject&) = nullptr;
    bool (*isInstance_)(const Component*) = nullptr;
    std::vector<Entry> fields_;
    std::vector<HandlerInfo> handlers_;
    bool hasRefs_ = false;
};

class TypeRegistry {
  public:
    static TypeRegistry& Instance();
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // A new entry, or the existing one for that name.
    ComponentType& Add(std::string name, std::type_index type, bool& added);
    std::vector<const ComponentType*> All() const;

  private:
    TypeRegistry();
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

namespace detail {
struct TypeAdder {
    ComponentType& ct;
    template <class M, class O>
    void operator()(const char* name, M O::*member) {
        if constexpr (std::is_member_function_pointer_v<M O::*>)
            ct.Handler(name, member);
        else
            ct.Field(name, member);
    }
};
}  // namespace detail

// Registers T (once; later calls return the same entry) with its field and handler lists. With B, the
// registered base type's fields and handlers apply to T too.
template <class T, class B>
ComponentType& RegisterComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from qiv::Component");
    bool added = false;
    ComponentType& ct = TypeRegistry::Instance().Add(T::StaticTypeName(), typeid(T), added);
    if (!added) return ct;
    if constexpr (!std::is_void_v<B>) {
        static_assert(std::is_base_of_v<B, T>, "the base type must be a base class");
        ct.base_ = &RegisterComponent<B>();
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        ct.add_ = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    ct.isInstance_ = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    detail::TypeAdder a{ct};
    if constexpr (detail::HasFields<T>) QivVisitFields(static_cast<const T*>(nullptr), a);
    if constexpr (detail::HasHandlers<T>) QivVisitHandlers(static_cast<const T*>(nullptr), a);
    return ct;
}

template <class M, class O>
ComponentType& ComponentType::Field(const char* name, M O::*member) {
    auto f = std::make_unique<detail::MemberField<O, M>>(name, member);
    hasRefs_ = hasRefs_ || f->hasRefs();
    static_assert(std::is_base_of_v<Component, O>, "component fields belong to a component class");
    // The owner class O is the registered type or a base of it.
    void* (*cast)(Component*) = [](Component* c) -> void* { return dynamic_cast<O*>(c); };
    fields_.push_back({std::move(f), cast});
    return *this;
}

template <class R, class O, class... P>
ComponentType& ComponentType::Handler(const char* name, R (O::*fn)(P...)) {
    HandlerInfo h;
    h.name = name;
    h.signature = typeid(void(std::decay_t<P>...));
    h.arity = static_cast<int>(sizeof...(P));
    h.call = [fn](Component* c, void* const* argv) {
        O* self = dynamic_cast<O*>(c);
        if (!self) return;
        detail::CallWithArgs<P...>([&](auto&... a) { (self->*fn)(a...); }, argv,
                                   std::index_sequence_for<P...>{});
    };
    if constexpr (sizeof...(P) == 1) {
        using D = std::decay_t<std::tuple_element_t<0, std::tuple<P...>>>;
        if constexpr (!detail::IsRef<D>::value && !EventBinder<D>::kIsEvent &&
                      (std::is_arithmetic_v<D> || std::is_enum_v<D> || std::is_same_v<D, std::string> ||
                       std::is_same_v<D, Vec2> || std::is_same_v<D, Vec3> || std::is_same_v<D, Color>)) {
            h.bindConstant = [fn](const Json& j, LoadContext& ctx) -> std::function<void(Component*)> {
                D v{};
                int before = ctx.errors();
                FieldIO<D>::Read(v, j, ctx);
                if (ctx.errors() != before) return {};
                return [fn, v](Component* c) {
                    if (O* self = dynamic_cast<O*>(c)) {
                        D copy = v;
                        (self->*fn)(copy);
                    }
                };
            };
        }
    }
    handlers_.push_back(std::move(h));
    return *this;
}

namespace detail {

template <class O, class V>
class PropertyField : public FieldBase {
    using D = std::decay_t<V>;

  public:
    PropertyField(const char* name, void (O::*set)(V)) : FieldBase(name, KindOf(), false), set_(set) {}
    void Read(void* owner, const Json& j, LoadContext& ctx) const override {
        O* o = static_cast<O*>(owner);
        if constexpr (std::is_pointer_v<D>) {
            using U = std::remove_cv_t<std::remove_pointer_t<D>>;
            if (j.is_null()) return (o->*set_)(nullptr);
            WeakRef<O> self(o);
            auto set = set_;
            Json ref = j;
            ctx.Defer([self, set, ref](LoadContext& c) {
                O* target = self.get();
                if (!target) return;
                if constexpr (std::is_same_v<U, GameObject>) {
                    if (GameObject* g = c.ResolveObject(ref)) (target->*set)(g);
                } else {
                    Component* comp = c.ResolveComponent(
                        ref, [](const Component* x) { return dynamic_cast<const U*>(x) != nullptr; },
                        "component");
                    if (comp) (target->*set)(static_cast<U*>(comp));
                }
            });
        } else {
            D v{};
            int before = ctx.errors();
            FieldIO<D>::Read(v, j, ctx);
            if (ctx.errors() == before) (o->*set_)(std::move(v));
        }
    }

  private:
    static constexpr FieldKind KindOf() {
        if constexpr (std::is_pointer_v<D>) {
            return std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, GameObject>
                       ? FieldKind::ObjectRef
                       : FieldKind::ComponentRef;
        } else {
            return FieldIO<D>::Kind();
        }
    }
    void (O::*set_)(V);
};

template <class O, class... A>
class EventPropertyField : public FieldBase {
  public:
    EventPropertyField(const char* name, Event<A...>& (O::*get)())
        : FieldBase(name, FieldKind::Event, true), get_(get) {}
    void Read(void* owner, const Json& j, LoadContext& ctx) const override {
        FieldIO<Event<A...>>::Read((static_cast<O*>(owner)->*get_)(), j, ctx);
    }
    void Remap(void* owner, const CloneMap& map) const override {
        (static_cast<O*>(owner)->*get_)().Remap(map);
    }

  private:
    Event<A...>& (O::*get_)();
};

template <class O>
class CustomField : public FieldBase {
  public:
    CustomField(const char* name, FieldKind kind, std::function<void(O&, const Json&, LoadContext&)> read)
        : FieldBase(name, kind, false), read_(std::move(read)) {}
    void Read(void* owner, const Json& j, LoadContext& ctx) const override {
        read_(*static_cast<O*>(owner), j, ctx);
    }

  private:
    std::function<void(O&, const Json&, LoadContext&)> read_;
};

}  // namespace detail

template <class O, class V>
ComponentType& ComponentType::Property(const char* name, void (O::*set)(V)) {
    static_assert(std::is_base_of_v<Component, O>, "component properties belong to a component class");
    fields_.push_back({std::make_unique<detail::PropertyField<O, V>>(name, set),
                       [](Component* c) -> void* { return dynamic_cast<O*>(c); }});
    return *this;
}

template <class O, class... A>
ComponentType& ComponentType::EventProperty(const char* name, Event<A...>& (O::*get)()) {
    static_assert(std::is_base_of_v<Component, O>, "component events belong to a component class");
    fields_.push_back({std::make_unique<detail::EventPropertyField<O, A...>>(name, get),
                       [](Component* c) -> void* { return dynamic_cast<O*>(c); }});
    hasRefs_ = true;
    return *this;
}

template <class O>
ComponentType& ComponentType::Custom(const char* name, FieldKind kind,
                                     std::function<void(O&, const Json&, LoadContext&)> read) {
    static_assert(std::is_base_of_v<Component, O>, "component fields belong to a component class");
    fields_.push_back({std::make_unique<detail::CustomField<O>>(name, kind, std::move(read)),
                       [](Component* c) -> void* { return dynamic_cast<O*>(c); }});
    return *this;
}

}  // namespace qiv
