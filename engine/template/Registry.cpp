/*
 * Turns template JSON into component state: a type is looked up by name in TypeRegistry,
 * ComponentType::ReadFields matches JSON keys to fields, and each field's reader checks the value
 * before storing it. Readers report trouble through the shared LoadContext, which adds the current
 * location and counts errors, and loading carries on with the next value. References and event
 * bindings wait in the context's queue, so RunDeferred has to run after the file's objects are
 * built. When a component is cloned, a hook set by the registry moves its handles into the copied
 * tree. Typed assets go through a separate loader table and a cache held by the engine.
 */
#include "engine/template/Registry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qiv {

void RegisterEngineTemplateTypes();  // EngineTypes.cpp

// ---- LoadContext ----------------------------------------------------------------------------------------

void LoadContext::Error(std::string_view message) {
    ErrorAt(where_, message);
}

// The count matters as much as the log line: constant bindings and property setters compare
// errors() before and after a read to learn whether it failed.
void LoadContext::ErrorAt(const std::string& where, std::string_view message) {
    ++errors_;
    std::string line = "Template '" + file_ + "'";
    if (!where.empty()) line += " at " + where;
    line += ": ";
    line += message;
    LogError(line);
}

// The location is copied now because the Scope objects that built it will have cut it back by the
// time fn runs.
void LoadContext::Defer(std::function<void(LoadContext&)> fn) {
    deferred_.push_back({where_, std::move(fn)});
}

void LoadContext::RunDeferred() {
    // Deferred work may defer more (a binding inside a nested record): run until none is left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // The caller's location is put back after each call, so running the queue leaves where_ as
        // it was.
        std::string saved = std::move(where_);
        where_ = deferred_[i].where;
        // Moved out before the call: fn may call Defer, and the push_back can reallocate
        // deferred_, which would destroy the function while it is running. The loop uses an index
        // rather than an iterator for the same reason.
        auto fn = std::move(deferred_[i].fn);
        fn(*this);
        where_ = std::move(saved);
    }
    deferred_.clear();
}

namespace {
std::string RefText(const Json& ref) {
    if (ref.is_string()) return "'" + ref.get<std::string>() + "'";
    return ref.dump();
}
}  // namespace

// Both failures are logged here, so callers just pass the null on.
GameObject* LoadContext::ResolveTemplate(std::string_view path) {
    if (!loadTemplate) {
        Error("template references need a template cache");
        return nullptr;
    }
    GameObject* proto = loadTemplate(path, *this);
    if (!proto) Error("no template '" + std::string(path) + "'");
    return proto;
}

// "template" is looked for before "ref", so an object holding both loads the template. The value
// of "ref" is resolved by the same rules and may itself take any of the accepted forms.
GameObject* LoadContext::ResolveObject(const Json& ref) {
    if (ref.is_object()) {
        if (auto t = ref.find("template"); t != ref.end()) {
            if (!t->is_string()) {
                Error("a template reference is a path");
                return nullptr;
            }
            return ResolveTemplate(t->get<std::string>());
        }
        if (auto r = ref.find("ref"); r != ref.end()) return ResolveObject(*r);
        Error("a reference is a path, \"#id\", {\"ref\": ...} or {\"template\": path}, not " + ref.dump());
        return nullptr;
    }
    if (!ref.is_string()) {
        Error("a reference is a path, \"#id\", {\"ref\": ...} or {\"template\": path}, not " + ref.dump());
        return nullptr;
    }
    const std::string& s = ref.get_ref<const std::string&>();
    // The id table holds objects and components alike. An id that belongs to a component gives the
    // object it sits on.
    if (!s.empty() && s[0] == '#') {
        auto it = ids.find(s.substr(1));
        if (it == ids.end()) {
            Error("no object or component with id " + RefText(ref));
            return nullptr;
        }
        if (auto* go = dynamic_cast<GameObject*>(it->second)) return go;
        if (auto* c = dynamic_cast<Component*>(it->second)) return c->gameObject();
        return nullptr;
    }
    GameObject* found = nullptr;
    // A template has one root and its paths start below it, so the root's own name is not part of
    // them. A scene has several roots, so there the first path segment picks the root by name.
    if (tops.root) {
        found = s.empty() ? tops.root : tops.root->Find(s);
    } else {
        std::string_view p = s;
        // For "Canvas/Panel/Button" the slash is at 6: first is "Canvas" and the rest,
        // "Panel/Button", goes to Find. Without a slash, substr(0, npos) keeps the whole text and
        // the root itself is the answer.
        auto slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        for (GameObject* r : tops.roots)
            if (r->name() == first) {
                found = slash == std::string_view::npos ? r : r->Find(p.substr(slash + 1));
                // The search ends at the first root of that name, even if the rest of the path is
                // not found below it. A later root with the same name is not tried.
                break;
            }
    }
    if (!found) Error("no object at path " + RefText(ref));
    return found;
}

// Works in two steps: an id that names a component is checked directly, and everything else is
// resolved to an object whose components are then searched. A "type" member narrows the choice
// beyond what the field's own C++ type demands.
Component* LoadContext::ResolveComponent(const Json& ref, bool (*accept)(const Component*),
                                         std::string_view typeName) {
    const ComponentType* exact = nullptr;
    const Json* target = &ref;
    if (ref.is_object()) {
        if (auto t = ref.find("type"); t != ref.end()) {
            if (!t->is_string() || !(exact = TypeRegistry::Instance().Find(t->get<std::string>()))) {
                Error("unknown component type " + t->dump());
                return nullptr;
            }
        }
        // Without "ref" the target stays the whole object, which lets ResolveObject handle the
        // {"template": path} form.
        if (auto r = ref.find("ref"); r != ref.end()) target = &*r;
    }
    // Both tests must pass: accept keeps the later static_cast to the field's type valid, and
    // exact applies the requested type, which derived classes also satisfy.
    auto ok = [&](const Component* c) { return accept(c) && (!exact || exact->IsInstance(c)); };
    if (target->is_string()) {
        const std::string& s = target->get_ref<const std::string&>();
        if (!s.empty() && s[0] == '#') {
            auto it = ids.find(s.substr(1));
            if (it != ids.end())
                if (auto* c = dynamic_cast<Component*>(it->second)) {
                    if (ok(c)) return c;
                    // An id points at one particular component, so a mismatch is an error here and
                    // its siblings on the same object are not searched.
                    Error("the component with id " + RefText(*target) + " is a " + c->TypeName() +
                          ", not a " + std::string(exact ? exact->name() : std::string(typeName)));
                    return nullptr;
                }
        }
    }
    // Also reached for an id that is unknown or belongs to an object. ResolveObject logs the first
    // case and returns the object in the second.
    GameObject* go = ResolveObject(*target);
    if (!go) return nullptr;
    // With several matching components on the object, the first in component order is taken.
    for (auto& c : go->components())
        if (ok(c.get())) return c.get();
    Error("no " + std::string(exact ? exact->name() : std::string(typeName)) + " on " + RefText(*target));
    return nullptr;
}

// ---- Value readers --------------------------------------------------------------------------------------

namespace detail {

void WrongType(const Json& j, std::string_view expected, LoadContext& ctx) {
    std::string shown = j.dump();
    // Long values are cut to 57 characters plus "...", so at most 60 are shown in the error line.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    ctx.Error("wrong type: expected " + std::string(expected) + ", got " + shown);
}

bool ReadBool(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) {
        WrongType(j, "true or false", ctx);
        return false;
    }
    out = j.get<bool>();
    return true;
}

// Accepts whole numbers written as floats: 3.0 reads as 3, while 3.5 is a wrong type. The result
// must lie in lo..hi, which FieldIO takes from the target type; 300 for a signed 8-bit field
// (-128..127) is refused and out keeps its value.
bool ReadInteger(const Json& j, long long& out, long long lo, long long hi, LoadContext& ctx) {
    long long v;
    if (j.is_number_integer()) {
        // Checked before the conversion below, since a value above LLONG_MAX would turn into a
        // different number as a long long.
        if (j.is_number_unsigned() &&
            j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) {
            ctx.Error("number out of range: " + j.dump());
            return false;
        }
        v = j.get<long long>();
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
               std::fabs(j.get<double>()) < 9e18) {
        // The 9e18 bound keeps this cast defined: LLONG_MAX is about 9.22e18, and converting a
        // double beyond it is undefined behaviour.
        v = static_cast<long long>(j.get<double>());
    } else {
        WrongType(j, "a whole number", ctx);
        return false;
    }
    if (v < lo || v > hi) {
        ctx.Error("number out of range: " + j.dump());
        return false;
    }
    out = v;
    return true;
}

bool ReadNumber(const Json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) {
        WrongType(j, "a number", ctx);
        return false;
    }
    out = j.get<double>();
    return true;
}

// The size is counted in bytes, so a single non-ASCII character in UTF-8 does not fit and is
// refused.
bool ReadChar(const Json& j, char& out, LoadContext& ctx) {
    if (!j.is_string() || j.get_ref<const std::string&>().size() != 1) {
        WrongType(j, "a one-character text", ctx);
        return false;
    }
    out = j.get_ref<const std::string&>()[0];
    return true;
}

bool ReadText(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) {
        WrongType(j, "a text", ctx);
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// Names are compared exactly, including case. A whole number is passed on without being looked up
// among the names, with or without a name table.
bool ReadEnum(const Json& j, long long& out, const EnumNameTable* names, LoadContext& ctx) {
    if (j.is_string()) {
        if (!names) {
            ctx.Error("this enumeration takes numbers, not " + j.dump());
            return false;
        }
        const std::string& s = j.get_ref<const std::string&>();
        for (auto& [n, v] : *names)
            if (s == n) {
                out = v;
                return true;
            }
        ctx.Error("unknown enumeration value " + j.dump());
        return false;
    }
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return true;
    }
    WrongType(j, "an enumeration name", ctx);
    return false;
}

// The caller fills out with the field's present values, so members the JSON leaves out are kept:
// {"y": 5} on (1, 2, 3) gives (1, 5, 3). It should use out after a true result, because the object
// form can fail with some members already written.
bool ReadVec(const Json& j, float* out, int n, LoadContext& ctx) {
    static const char* keys[] = {"x", "y", "z"};
    if (j.is_array()) {
        // A Vec3 may be given as [x, y] (z stays).
        if (static_cast<int>(j.size()) != n && !(n == 3 && j.size() == 2)) {
            ctx.Error("expected " + std::to_string(n) + " numbers, got " + j.dump());
            return false;
        }
        // All elements are checked before the first is stored, so a bad list leaves out untouched.
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!j[i].is_number()) {
                WrongType(j, "numbers", ctx);
                return false;
            }
        for (std::size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int k = -1;
            // Just the first n keys count, so "z" on a Vec2 is reported as a bad member.
            for (int i = 0; i < n; ++i)
                if (it.key() == keys[i]) k = i;
            if (k < 0 || !it->is_number()) {
                ctx.Error("bad vector member \"" + it.key() + "\"");
                return false;
            }
            out[k] = it->get<float>();
        }
        return true;
    }
    WrongType(j, "a vector [x, y" + std::string(n == 3 ? ", z]" : "]"), ctx);
    return false;
}

bool ReadColor(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The digit test runs first so that stoi below cannot throw. The cast to unsigned char is
        // required because isxdigit is undefined for negative char values.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   std::all_of(s.begin() + 1, s.end(),
                               [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!hex) {
            ctx.Error("a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], not " + j.dump());
            return false;
        }
        // Channel i takes the two digits at 1 + 2 * i. In "#ff8000" these are "ff", "80" and "00",
        // giving 1, 128 / 255 (about 0.5) and 0; without a fourth pair alpha is 1.
        auto byte = [&](int i) {
            return static_cast<float>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
        };
        out = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
        std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        // Array components are taken as given, with no division by 255 and no clamping, so here 1
        // means full intensity.
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    ctx.Error("a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], not " + j.dump());
    return false;
}

// ---- Records --------------------------------------------------------------------------------------------

const FieldBase* FieldTable::Find(std::string_view name) const {
    for (auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

// The table's flag is the OR of its fields' flags, which lets list and record fields skip the
// remap work when nothing inside holds a handle.
void FieldTable::Add(std::unique_ptr<FieldBase> f) {
    hasRefs_ = hasRefs_ || f->hasRefs();
    fields_.push_back(std::move(f));
}

// Driven by the JSON's keys: fields it does not mention keep their current values, and an unknown
// key is logged without stopping the others.
void FieldTable::Read(void* owner, const Json& j, LoadContext& ctx) const {
    if (!j.is_object()) return WrongType(j, "a record {\"field\": value}", ctx);
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Scope s(ctx, "." + it.key());
        const FieldBase* f = Find(it.key());
        if (!f) {
            ctx.Error("unknown field");
            continue;
        }
        f->Read(owner, *it, ctx);
    }
}

void FieldTable::Remap(void* owner, const CloneMap& map) const {
    for (auto& f : fields_)
        if (f->hasRefs()) f->Remap(owner, map);
}

// ---- Event bindings -------------------------------------------------------------------------------------

void ReadBindings(const Json& value, LoadContext& ctx, std::type_index signature, int arity,
                  std::function<void(BoundCall)> add) {
    // Null stands for no bindings and is not an error.
    if (value.is_null()) return;
    if (!value.is_array()) return WrongType(value, "a list of bindings", ctx);
    for (std::size_t i = 0; i < value.size(); ++i) {
        LoadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
        const Json& b = value[i];
        if (!b.is_object()) {
            WrongType(b, "a binding {\"target\", \"component\", \"method\"}", ctx);
            continue;
        }
        // A missing or non-string member becomes an empty text, which then fails the type or
        // handler lookup below and is reported there.
        auto text = [&](const char* key) -> std::string {
            auto it = b.find(key);
            return it != b.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        for (auto it = b.begin(); it != b.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
                it.key() != "mode" && it.key() != "value")
                ctx.Error("unknown binding member \"" + it.key() + "\"");
        std::string typeName = text("component"), method = text("method");
        const ComponentType* type = TypeRegistry::Instance().Find(typeName);
        if (!type) {
            ctx.Error("binding: unknown component type \"" + typeName + "\"");
            continue;
        }
        // This first lookup proves the name exists. The right overload is chosen further down,
        // once the mode is known.
        const HandlerInfo* h = type->FindHandler(method);
        if (!h) {
            ctx.Error("binding: " + typeName + " has no handler \"" + method + "\"");
            continue;
        }
        // Among overloads of the name: the one the mode calls for.
        auto noArgs = [](const HandlerInfo& x) { return x.arity == 0; };
        auto eventArgs = [&](const HandlerInfo& x) { return x.signature == signature && x.arity == arity; };
        auto constant = [](const HandlerInfo& x) { return static_cast<bool>(x.bindConstant); };
        auto valueIt = b.find("value");
        // Default mode: a "value" means Constant, otherwise an overload without parameters means
        // None, otherwise Dynamic. With both Show() and Show(int), a binding without "value" calls
        // Show(), and "value": 5 calls Show(5). An explicit "mode" overrides this.
        ArgMode mode = valueIt != b.end()                  ? ArgMode::Constant
                       : type->FindHandler(method, noArgs) ? ArgMode::None
                                                           : ArgMode::Dynamic;
        if (auto m = b.find("mode"); m != b.end()) {
            std::string ms = m->is_string() ? m->get<std::string>() : "";
            if (ms == "none")
                mode = ArgMode::None;
            else if (ms == "dynamic")
                mode = ArgMode::Dynamic;
            else if (ms == "constant")
                mode = ArgMode::Constant;
            else {
                ctx.Error("binding: mode is \"none\", \"dynamic\" or \"constant\", not " + m->dump());
                continue;
            }
        }
        // If no overload suits the mode, h stays the first handler of that name, and the checks
        // below explain why it cannot be used.
        if (const HandlerInfo* best = mode == ArgMode::None      ? type->FindHandler(method, noArgs)
                                      : mode == ArgMode::Dynamic ? type->FindHandler(method, eventArgs)
                                                                 : type->FindHandler(method, constant))
            h = best;
        BoundCall call;
        call.method = method;
        call.mode = mode;
        if (mode == ArgMode::None) {
            if (h->arity != 0) {
                ctx.Error("binding: " + typeName + "." + method + " takes arguments; give a mode and value");
                continue;
            }
            auto fn = h->call;
            // Passing null for the arguments is fine because the arity was just checked to be 0,
            // so none are read.
            call.callNone = [fn](Component* c) { fn(c, nullptr); };
        } else if (mode == ArgMode::Dynamic) {
            // Parameter types must match the event's exactly once decayed. The arguments travel as
            // untyped pointers and are cast back to the handler's types, so no conversion could
            // happen at the call.
            if (h->signature != signature || h->arity != arity) {
                ctx.Error("binding: " + typeName + "." + method + " does not take the event's arguments");
                continue;
            }
            call.callArgs = h->call;
        } else {
            if (valueIt == b.end()) {
                ctx.Error("binding: a constant binding needs a \"value\"");
                continue;
            }
            if (!h->bindConstant) {
                ctx.Error("binding: " + typeName + "." + method + " takes no constant argument");
                continue;
            }
            LoadContext::Scope sv(ctx, ".value");
            call.callNone = h->bindConstant(*valueIt, ctx);
            // An empty function means the constant could not be read, and the reader has already
            // logged why.
            if (!call.callNone) continue;
        }
        // Copied, because the deferred work runs after this function has returned. ctx.current is
        // captured for the same reason: it changes as the loader moves to other objects.
        Json target = b.contains("target") ? b["target"] : Json(nullptr);
        GameObject* current = ctx.current;
        ctx.Defer([type, target, current, add, call = std::move(call)](LoadContext& c) mutable {
            GameObject* go = target.is_null() ? current : c.ResolveObject(target);
            if (!go) {
                // A reference that failed to resolve was already logged by ResolveObject, so just
                // the missing default target is reported here.
                if (target.is_null()) c.Error("binding: no target object");
                return;
            }
            for (auto& comp : go->components())
                if (type->IsInstance(comp.get())) {
                    // The first component of the type or a class derived from it becomes the
                    // target. The call is moved into the event, which works because each deferred
                    // function runs once.
                    call.target = comp.get();
                    add(std::move(call));
                    return;
                }
            c.Error("binding: no " + type->name() + " on '" + go->name() + "'");
        });
    }
}

}  // namespace detail

// ---- Component types ------------------------------------------------------------------------------------

const FieldBase* ComponentType::FindField(std::string_view name, void* (**cast)(Component*)) const {
    // The search goes from the type up through its bases, so a derived field hides a base field of
    // the same name. The cast belongs to the entry found and yields the address of the class that
    // declares the member, as the field's Read expects.
    for (const ComponentType* t = this; t; t = t->base_)
        for (auto& e : t->fields_)
            if (e.field->name() == name) {
                if (cast) *cast = e.cast;
                return e.field.get();
            }
    return nullptr;
}

// The accept test is applied along the whole chain, so a base overload that fits is found even
// when the derived type has an unsuitable handler of the same name.
const HandlerInfo* ComponentType::FindHandler(std::string_view name,
                                              const std::function<bool(const HandlerInfo&)>& accept) const {
    for (const ComponentType* t = this; t; t = t->base_)
        for (auto& h : t->handlers_)
            if (h.name == name && (!accept || accept(h))) return &h;
    return nullptr;
}

// Recursion puts the topmost base first. A name declared at two levels is listed twice, unlike in
// FindField.
std::vector<const FieldBase*> ComponentType::AllFields() const {
    std::vector<const FieldBase*> out = base_ ? base_->AllFields() : std::vector<const FieldBase*>{};
    for (auto& e : fields_) out.push_back(e.field.get());
    return out;
}

bool ComponentType::hasRefs() const {
    return hasRefs_ || (base_ && base_->hasRefs());
}

void ComponentType::ReadFields(Component* c, const Json& fields, LoadContext& ctx) const {
    if (!fields.is_object()) return detail::WrongType(fields, "fields {\"name\": value}", ctx);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        LoadContext::Scope s(ctx, "." + it.key());
        void* (*cast)(Component*) = nullptr;
        const FieldBase* f = FindField(it.key(), &cast);
        if (!f) {
            ctx.Error("unknown field");
            continue;
        }
        // The cast turns the component pointer into one to the declaring class, and gives null if
        // the component is not of that class; the field is then skipped.
        if (void* owner = cast(c)) f->Read(owner, *it, ctx);
    }
}

void ComponentType::RemapFields(Component* c, const CloneMap& map) const {
    for (const ComponentType* t = this; t; t = t->base_) {
        // hasRefs_ covers one level only, so a level without handles is skipped while the walk
        // goes on to its bases.
        if (!t->hasRefs_) continue;
        for (auto& e : t->fields_)
            if (e.field->hasRefs())
                if (void* owner = e.cast(c)) e.field->Remap(owner, map);
    }
}

// ---- Registry -------------------------------------------------------------------------------------------

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    static bool engineTypes = false;
    if (!engineTypes) {
        // Set before the call, because registering a type goes through Instance() again and would
        // otherwise recurse without end. The call also sits outside the constructor, since
        // re-entering a local static's initialisation is undefined.
        engineTypes = true;
        RegisterEngineTemplateTypes();
    }
    return registry;
}

TypeRegistry::TypeRegistry() {
    SetComponentClonedHook([](Component& copy, const CloneMap& map) {
        // typeid of the reference gives the copy's dynamic type. The lookup is exact, so a
        // component whose own class is not registered is left alone even if its base is.
        const ComponentType* t = TypeRegistry::Instance().Find(typeid(copy));
        if (t && t->hasRefs()) t->RemapFields(&copy, map);
    });
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The name is the key: a second registration returns the first entry with added false, and
// RegisterComponent then adds no fields or handlers again. A different C++ type under a taken name
// is logged and also gets the first entry.
ComponentType& TypeRegistry::Add(std::string name, std::type_index type, bool& added) {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        added = false;
        if (it->second->type() != type) LogError("Template registry: two component types named " + name);
        return *it->second;
    }
    added = true;
    auto ct = std::make_unique<ComponentType>(name, type);
    // byName_ owns the type and byType_ borrows it. The unique_ptr keeps the address fixed when
    // the maps rehash, so base pointers and returned references stay valid.
    ComponentType* raw = ct.get();
    byName_.emplace(std::move(name), std::move(ct));
    byType_.emplace(type, raw);
    return *raw;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (auto& [n, t] : byName_) out.push_back(t.get());
    // The hash map has no useful order, so sorting by name gives callers a stable list.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return out;
}

// ---- Assets ---------------------------------------------------------------------------------------------

namespace {
// A function-local static exists from its first use, so loaders can be registered during static
// initialisation in any order.
std::unordered_map<std::type_index, detail::AnyAssetLoader>& AssetLoaders() {
    static std::unordered_map<std::type_index, detail::AnyAssetLoader> loaders;
    return loaders;
}
// Keyed by type and path together, so one path read as two asset types gives two entries. The
// shared pointers keep the assets alive until the cache is cleared.
struct AssetCache : EngineSystem {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> assets;
};
}  // namespace

void detail::RegisterAssetLoader(std::type_index type, AnyAssetLoader loader) {
    // Registering a type again replaces its loader, but assets already cached stay as they are.
    AssetLoaders()[type] = std::move(loader);
}

// The result is untyped; it must be cast back to the same type the key was made from, as FieldIO
// does. The quiet flag silences the log for callers that report a missing asset themselves with
// its location.
std::shared_ptr<const void> detail::LoadAsset(std::type_index type, std::string_view path, bool quiet) {
    auto& cache = Engine::Instance().System<AssetCache>().assets;
    auto key = std::make_pair(type, std::string(path));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const void> asset;
    auto loader = AssetLoaders().find(type);
    if (loader == AssetLoaders().end()) {
        if (!quiet) LogError("Asset '" + std::string(path) + "': no loader for its type");
    } else if (!(asset = loader->second(path))) {
        if (!quiet) LogError("Asset '" + std::string(path) + "': missing");
    }
    // Failures are stored as null too, so a missing asset is looked up and logged once, and later
    // requests return null until ClearAssetCache.
    cache.emplace(std::move(key), asset);
    return asset;
}

void ClearAssetCache() {
    // Clearing drops the cache's share only: assets still held through a shared pointer elsewhere
    // live on, and the next request for their path loads a new copy.
    if (auto* c = Engine::Instance().FindSystem<AssetCache>()) c->assets.clear();
}

}  // namespace qiv
