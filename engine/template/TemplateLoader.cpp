/*
 * Turns template and scene JSON into GameObject trees. A Builder walks the nodes recursively,
 * creating or cloning each object, applying its members and entering ids in a LoadContext that one
 * load shares for places, ids and the error count. Only when the tree stands are the context's top
 * objects set and its deferred work run, and the animation events are checked after that. A bad
 * value is logged and skipped, so one load can report many errors and still give a usable tree.
 * Prototypes are built detached and handed to the caller, while scene roots are built under a
 * switched-off holder and woken together at the end.
 */
#include "engine/template/TemplateLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Animator.h"

namespace qiv {

namespace {

using Vec2Setter = void (Transform::*)(Vec2);

// Rect values, applied in the order given (offsets after the anchors they are measured from).
Vec2Setter RectSetter(const std::string& key) {
    // Built on the first call and searched in sequence, which is fine for seven entries.
    // ApplyTransform takes the null result for any other key as its sign that the key is unknown.
    static const std::pair<const char*, Vec2Setter> setters[] = {
        {"anchorMin", &Transform::SetAnchorMin}, {"anchorMax", &Transform::SetAnchorMax},
        {"pivot", &Transform::SetPivot},         {"anchoredPosition", &Transform::SetAnchoredPosition},
        {"sizeDelta", &Transform::SetSizeDelta}, {"offsetMin", &Transform::SetOffsetMin},
        {"offsetMax", &Transform::SetOffsetMax}};
    for (auto& [name, set] : setters)
        if (key == name) return set;
    return nullptr;
}

// Applies only the keys present, so a nested instance keeps the rest of the transform it was
// cloned with. Each key opens its own scope, which makes an error name the exact value, as in
// ":transform.scale".
void ApplyTransform(GameObject& go, const Json& t, LoadContext& ctx) {
    LoadContext::Scope s(ctx, ":transform");
    if (!t.is_object()) return detail::WrongType(t, "{\"anchoredPosition\", \"sizeDelta\", ...}", ctx);
    Transform& tr = go.transform();
    for (auto it = t.begin(); it != t.end(); ++it) {
        LoadContext::Scope f(ctx, "." + it.key());
        if (it.key() == "position") {
            // Starts from the current value, so a part the reader does not write goes back
            // unchanged. Scale and rotation are read the same way.
            Vec3 v = tr.localPosition();
            FieldIO<Vec3>::Read(v, *it, ctx);
            tr.SetLocalPosition(v);
        } else if (it.key() == "scale") {
            Vec3 v = tr.localScale();
            // A single number scales all axes alike: 2 gives (2, 2, 2).
            if (it->is_number()) {
                float k = it->get<float>();
                v = {k, k, k};
            } else {
                FieldIO<Vec3>::Read(v, *it, ctx);
            }
            tr.SetLocalScale(v);
        } else if (it.key() == "rotation") {
            float r = tr.localRotationZ();
            FieldIO<float>::Read(r, *it, ctx);
            tr.SetLocalRotationZ(r);
        } else if (Vec2Setter set = RectSetter(it.key())) {
            // Unlike position, this starts from a default Vec2 and not from the current value. The
            // error count is therefore compared before and after the read, and the setter runs
            // only if it did not rise; a bad value leaves the rect as it was.
            Vec2 v;
            int before = ctx.errors();
            FieldIO<Vec2>::Read(v, *it, ctx);
            if (ctx.errors() == before) (tr.*set)(v);
        } else {
            ctx.Error("unknown transform value");
        }
    }
}

// Builds the nodes of one document. Node calls itself for children, with pathPrefix_ following the
// depth, and the context outlives the builder because it is held by reference. Only a node without
// a parent fills root_, which TakeRoot then hands over.
class Builder {
  public:
    Builder(LoadContext& ctx) : ctx_(ctx) {}

    // Builds one node under parent (null: a detached root).
    GameObject* Node(const Json& node, GameObject* parent) {
        // A null result means nothing was created for this node. The caller goes on with the next
        // sibling.
        if (!node.is_object()) {
            detail::WrongType(node, "an object {\"name\", ...}", ctx_);
            return nullptr;
        }
        std::string name = "GameObject";
        if (auto n = node.find("name"); n != node.end()) detail::ReadText(*n, name, ctx_);

        // Names joined from the outermost node give the place shown in errors: "Title" under
        // "Panel" becomes "Panel/Title".
        std::string path = pathPrefix_.empty() ? name : pathPrefix_ + "/" + name;
        LoadContext::Place place(ctx_, path);

        GameObject* go = nullptr;
        std::unique_ptr<GameObject> detachedRoot;
        // A nested template is cloned from its prototype in place of an empty object. If its path
        // cannot be read or it does not resolve, the node is dropped with its children and
        // overrides, before any object exists.
        if (auto t = node.find("template"); t != node.end()) {
            std::string tpath;
            if (!detail::ReadText(*t, tpath, ctx_)) return nullptr;
            GameObject* proto = ctx_.ResolveTemplate(tpath);
            if (!proto) return nullptr;
            if (parent) {
                go = GameObject::Instantiate(proto, parent);
            } else {
                detachedRoot = GameObject::InstantiateDetached(proto);
                go = detachedRoot.get();
            }
            // Replaces the name the clone was given: the node's own name if it has one, else the
            // prototype's.
            go->SetName(node.contains("name") ? name : proto->name());
        } else if (parent) {
            go = GameObject::Create(name, parent);
        } else {
            detachedRoot = GameObject::CreateDetached(name);
            go = detachedRoot.get();
        }
        // The builder takes ownership before any member is read, so the detached tree has an owner
        // while its children are added. The raw pointer go stays valid, since moving a unique_ptr
        // does not move the object.
        if (!parent) root_ = std::move(detachedRoot);

        // Children see this node's path as their prefix. The old prefix is put back after the
        // loop, or the next sibling would be reported as lying inside this node.
        std::string saved = std::move(pathPrefix_);
        pathPrefix_ = path;
        // Members take effect in the order the JSON object yields them. "name" and "template" are
        // skipped because they were used above to create the object.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& k = it.key();
            if (k == "name" || k == "template") continue;
            if (k == "active") {
                bool a = true;
                if (detail::ReadBool(*it, a, ctx_)) go->SetActive(a);
            } else if (k == "id") {
                AddId(*it, go);
            } else if (k == "transform") {
                ApplyTransform(*go, *it, ctx_);
            } else if (k == "components") {
                Components(*go, *it);
            } else if (k == "children") {
                // Leaves only this member out; the node's other members are still applied.
                if (!it->is_array()) {
                    detail::WrongType(*it, "a list of objects", ctx_);
                    continue;
                }
                // The result is ignored on purpose: a child that could not be built has logged its
                // error and must not stop its siblings.
                for (const Json& child : *it) Node(child, go);
            } else if (k == "overrides") {
                Overrides(*go, *it);
            } else {
                LoadContext::Scope u(ctx_, "." + k);
                ctx_.Error("unknown object member");
            }
        }
        pathPrefix_ = std::move(saved);
        return go;
    }

    std::unique_ptr<GameObject> TakeRoot() { return std::move(root_); }

  private:
    // Objects and components share one set of ids per document. The first holder of an id keeps
    // it: a second "title" is logged and not entered. An empty id is ignored without an error.
    void AddId(const Json& id, Object* o) {
        std::string s;
        if (!detail::ReadText(id, s, ctx_) || s.empty()) return;
        if (!ctx_.ids.emplace(s, o).second) ctx_.Error("duplicate id \"" + s + "\"");
    }

    // Adds the components in list order. An entry that is no object, has an unknown type or cannot
    // be created is logged and skipped, and the following entries are still added.
    void Components(GameObject& go, const Json& list) {
        if (!list.is_array()) return detail::WrongType(list, "a list of components", ctx_);
        for (const Json& c : list) {
            if (!c.is_object()) {
                detail::WrongType(c, "a component {\"type\", \"fields\"}", ctx_);
                continue;
            }
            std::string typeName;
            if (auto t = c.find("type"); t != c.end()) detail::ReadText(*t, typeName, ctx_);
            LoadContext::Scope s(ctx_, " (" + typeName + ")");
            const ComponentType* type = TypeRegistry::Instance().Find(typeName);
            if (!type) {
                ctx_.Error("unknown component type");
                continue;
            }
            Component* comp = type->AddTo(go);
            if (!comp) {
                ctx_.Error("this component type cannot be created from a template");
                continue;
            }
            Apply(*type, comp, c, /*allowType=*/true);
        }
    }

    // "id", "enabled" and "fields" of one component entry.
    void Apply(const ComponentType& type, Component* comp, const Json& c, bool allowType) {
        // Names the object whose component is being read for as long as its fields are read, then
        // restores the previous one so that the context is left as it was found.
        GameObject* prev = ctx_.current;
        ctx_.current = comp->gameObject();
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& k = it.key();
            if (k == "type" && allowType) continue;
            if (k == "id") {
                AddId(*it, comp);
            } else if (k == "enabled") {
                bool e = true;
                if (detail::ReadBool(*it, e, ctx_)) comp->SetEnabled(e);
            } else if (k == "fields") {
                type.ReadFields(comp, *it, ctx_);
            } else if (k != "type" && k != "path" && k != "index") {
                // "path" and "index" pass without an error because Overrides hands its whole entry
                // to this method, not just the component's part.
                ctx_.Error("unknown component member \"" + k + "\"");
            }
        }
        ctx_.current = prev;
    }

    // Changes inside a nested template instance: [{"path", "active", "type", "index", "fields"}].
    void Overrides(GameObject& go, const Json& list) {
        if (!list.is_array()) return detail::WrongType(list, "a list of overrides", ctx_);
        for (const Json& o : list) {
            if (!o.is_object()) {
                detail::WrongType(o, "an override {\"path\", ...}", ctx_);
                continue;
            }
            // Without a path, or with an empty one, the override applies to the instance's own top
            // object, shown as "." in errors.
            std::string path;
            if (auto p = o.find("path"); p != o.end()) detail::ReadText(*p, path, ctx_);
            LoadContext::Scope s(ctx_, " > " + (path.empty() ? std::string(".") : path));
            GameObject* target = path.empty() ? &go : go.Find(path);
            if (!target) {
                ctx_.Error("no object at this path in the instance");
                continue;
            }
            // Handled before the type is looked at, so an entry with only "path" and "active" is
            // complete and can switch an object on or off.
            if (auto a = o.find("active"); a != o.end()) {
                bool v = true;
                if (detail::ReadBool(*a, v, ctx_)) target->SetActive(v);
            }
            auto t = o.find("type");
            if (t == o.end()) {
                // Without a type there is no component to apply the rest to, so each leftover
                // member logs its own error. {"path", "index", "fields"} gives two.
                for (auto it = o.begin(); it != o.end(); ++it)
                    if (it.key() != "path" && it.key() != "active")
                        ctx_.Error("an override of fields needs a \"type\"");
                continue;
            }
            std::string typeName;
            detail::ReadText(*t, typeName, ctx_);
            LoadContext::Scope st(ctx_, " (" + typeName + ")");
            const ComponentType* type = TypeRegistry::Instance().Find(typeName);
            if (!type) {
                ctx_.Error("unknown component type");
                continue;
            }
            // Counts among the components of the wanted type only, starting at 0, so a missing
            // index means the first.
            long long index = 0;
            if (auto i = o.find("index"); i != o.end()) detail::ReadInteger(*i, index, 0, 1000, ctx_);
            Component* comp = nullptr;
            for (auto& c : target->components())
                if (type->IsInstance(c.get()) && index-- == 0) {
                    comp = c.get();
                    break;
                }
            if (!comp) {
                ctx_.Error("no such component on this object");
                continue;
            }
            Apply(*type, comp, o, true);
        }
    }

    LoadContext& ctx_;
    std::string pathPrefix_;
    // Owns the detached top object until TakeRoot moves it out. Stays null when building under a
    // parent.
    std::unique_ptr<GameObject> root_;
};

// An animation event reaches the components of the animator's own object by handler name.
bool HandlesAnimationEvent(const GameObject& go, const std::string& function) {
    for (const auto& c : go.components()) {
        const Component& comp = *c;
        if (dynamic_cast<const AnimationEventReceiver*>(&comp)) return true;  // decides at run time
        // typeid of the reference gives the component's actual class, not Component, so the
        // handlers of the registered derived type are searched. A class missing from the registry
        // is passed over.
        const ComponentType* t = TypeRegistry::Instance().Find(typeid(comp));
        if (t && t->FindHandler(function)) return true;
    }
    return false;
}

// Every clip event of every animator in the tree needs a handler on that animator's object: a misspelt
// event would leave, say, a closing pop-up on screen, swallowing taps.
void CheckAnimationEvents(const GameObject& go, LoadContext& ctx) {
    // Each unhandled event of each clip is an error of its own and adds to the count the builders
    // report. The place is taken from the object's path, as the scopes used while building are
    // closed by now.
    for (const auto& c : go.components()) {
        const auto* animator = dynamic_cast<const Animator*>(c.get());
        const AnimatorController* controller = animator ? animator->controller() : nullptr;
        if (!controller) continue;
        for (const AnimationClip& clip : controller->clips())
            for (const AnimationEvent& e : clip.events)
                if (!HandlesAnimationEvent(go, e.function))
                    ctx.ErrorAt(go.Path(), "animation event \"" + e.function + "\" of clip \"" + clip.name +
                                               "\" has no handler on this object");
    }
    // Goes through the whole tree, including objects that came from nested templates.
    for (std::size_t i = 0; i < go.childCount(); ++i) CheckAnimationEvents(*go.GetChild(i), ctx);
}

}  // namespace

std::unique_ptr<GameObject> TemplateLoader::BuildPrototype(const Json& doc, std::string_view file,
                                                           const TemplateSource& source, int* errors) {
    LoadContext ctx{std::string(file)};
    ctx.loadTemplate = source;
    std::unique_ptr<GameObject> root;
    if (!doc.is_object() || !doc.contains("root")) {
        ctx.Error("not a template: expected {\"root\": {...}}");
    } else {
        // Unknown members beside "root" count as errors but do not stop the build.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "root") ctx.Error("unknown member \"" + it.key() + "\"");
        Builder b(ctx);
        // Paths inside a template start below its root.
        const Json& node = doc["root"];
        // made points to the object that root owns after TakeRoot. Both are null when the top node
        // could not be built, and then there is nothing to link or check.
        GameObject* made = b.Node(node, nullptr);
        root = b.TakeRoot();
        if (made) {
            // Must be set before RunDeferred, so that the deferred work finds the finished tree.
            ctx.tops.root = made;
            ctx.RunDeferred();
            CheckAnimationEvents(*made, ctx);
        }
    }
    // Read last, so that the count includes errors from the deferred work and the event check. The
    // caller may pass null.
    if (errors) *errors = ctx.errors();
    return root;
}

std::vector<GameObject*> TemplateLoader::BuildScene(const Json& doc, std::string_view file,
                                                    const TemplateSource& source, int* errors) {
    LoadContext ctx{std::string(file)};
    ctx.loadTemplate = source;
    std::vector<GameObject*> roots;
    // Runs parallel to roots: active[i] is the state the file asked for on roots[i].
    std::vector<bool> active;
    if (!doc.is_object() || !doc.contains("scene") || !doc["scene"].is_array()) {
        ctx.Error("not a scene: expected {\"scene\": [...]}");
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "scene") ctx.Error("unknown member \"" + it.key() + "\"");
        // Built under an inactive holder, so nothing wakes before every reference is set.
        GameObject* holder = GameObject::Create("(loading scene)");
        holder->SetActive(false);
        Builder b(ctx);
        // Nodes that fail are left out, so there can be fewer roots than entries in the file.
        for (const Json& node : doc["scene"])
            if (GameObject* r = b.Node(node, holder)) roots.push_back(r);
        ctx.tops.roots = roots;
        ctx.RunDeferred();
        // Each root's own state is noted and the root switched off before it leaves the holder.
        // Moved out while still active, it would wake with later roots not yet moved.
        for (GameObject* r : roots) {
            active.push_back(r->activeSelf());
            r->SetActive(false);
            r->SetParent(nullptr, false);
        }
        // Only after the loop above, when no root is under the holder any more.
        GameObject::Destroy(holder);
        for (GameObject* r : roots) CheckAnimationEvents(*r, ctx);
        // A separate loop, so the first root to wake finds the others already linked and at scene
        // level. With states true, false, true, the first and third are switched on and the second
        // stays off.
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (active[i]) roots[i]->SetActive(true);
    }
    if (errors) *errors = ctx.errors();
    return roots;
}

}  // namespace qiv
