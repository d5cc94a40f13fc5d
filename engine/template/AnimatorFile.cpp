/*
 * Turns JSON assets into animator controllers and easing curves. The two Load functions fetch the
 * text, parse it and open a LoadContext for messages; ParseAnimatorController then walks clips,
 * states, parameters and transitions, with Each handling lists and Get single members. Clips reach
 * ReadEaseCurve for their tracks, the same reader that LoadEaseCurve uses for a curve on its own.
 * Content errors are reported through the context and reading mostly goes on, so one pass can show
 * several mistakes.
 */
#include "engine/template/AnimatorFile.h"

#include "engine/platform/Assets.h"
#include "engine/core/Log.h"

namespace qiv {

namespace {

// Checks the members of one entry against the allowed names.
void CheckMembers(const Json& j, std::initializer_list<const char*> allowed, LoadContext& ctx) {
    // The scan goes on after an unknown name, so every misspelled member of the entry is reported.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) ctx.Error("unknown member \"" + it.key() + "\"");
    }
}

// A missing member leaves out untouched, so the default its struct was built with stands. The
// scope adds the key to the place named in messages while the value is read.
template <class T>
void Get(const Json& j, const char* key, T& out, LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    LoadContext::Scope s(ctx, std::string(".") + key);
    FieldIO<T>::Read(out, *it, ctx);
}

// Calls fn for each object in the list under key. A missing list counts as empty and gives true,
// and only a value that is not a list gives false. An entry that is not an object is reported and
// skipped, and the rest are still read.
bool Each(const Json& doc, const char* key, LoadContext& ctx, const std::function<void(const Json&)>& fn) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    // The dot is left out when nothing comes before the key, giving places such as clips[0] and,
    // deeper, clips[0].events[2].
    LoadContext::Scope s(ctx, (ctx.where().empty() ? "" : ".") + std::string(key));
    if (!it->is_array()) {
        detail::WrongType(*it, "a list", ctx);
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
        if (!(*it)[i].is_object()) {
            detail::WrongType((*it)[i], "an object", ctx);
            continue;
        }
        fn((*it)[i]);
    }
    return true;
}

// Returns a clip even when errors were reported. The length is read before the events because each
// event time is checked against it; the order of members in the JSON does not matter, as Get looks
// them up by key.
AnimationClip ReadClip(const Json& c, LoadContext& ctx) {
    CheckMembers(c, {"name", "length", "loop", "events", "tracks"}, ctx);
    AnimationClip clip;
    Get(c, "name", clip.name, ctx);
    Get(c, "length", clip.length, ctx);
    Get(c, "loop", clip.loop, ctx);
    if (clip.name.empty()) ctx.Error("a clip needs a name");
    Each(c, "events", ctx, [&](const Json& e) {
        CheckMembers(e, {"time", "function", "string", "float", "int"}, ctx);
        AnimationEvent ev;
        Get(e, "time", ev.time, ctx);
        Get(e, "function", ev.function, ctx);
        Get(e, "string", ev.stringParameter, ctx);
        Get(e, "float", ev.floatParameter, ctx);
        Get(e, "int", ev.intParameter, ctx);
        // At most one of these two errors is given per event. Both ends of the clip are allowed:
        // with length 0.5, a time of 0.5 passes and 0.6 is reported. The event is added either
        // way.
        if (ev.function.empty())
            ctx.Error("an event needs a function");
        else if (ev.time < 0 || ev.time > clip.length)
            ctx.Error("event time outside the clip");
        clip.events.push_back(std::move(ev));
    });
    Each(c, "tracks", ctx, [&](const Json& t) {
        CheckMembers(t, {"path", "property", "keys"}, ctx);
        AnimationTrack track;
        Get(t, "path", track.path, ctx);
        Get(t, "property", track.property, ctx);
        if (!AnimationProperties::Find(track.property))
            ctx.Error("unknown track property \"" + track.property + "\"");
        // A track without keys keeps its default curve and no error is raised.
        if (auto k = t.find("keys"); k != t.end()) {
            LoadContext::Scope s(ctx, ".keys");
            ReadEaseCurve(*k, track.curve, ctx);
        }
        clip.tracks.push_back(std::move(track));
    });
    return clip;
}

}  // namespace

// Checks all keys before building anything, so out is assigned only on success and keeps its old
// value when false is returned.
bool ReadEaseCurve(const Json& keys, EaseCurve& out, LoadContext& ctx) {
    if (!keys.is_array() || keys.empty()) {
        detail::WrongType(keys, "a list of keys [time, value]", ctx);
        return false;
    }
    bool tangents = false;
    for (const Json& k : keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); })) {
            detail::WrongType(k, "a key [time, value] or [time, value, inTangent, outTangent]", ctx);
            return false;
        }
        // One key with four numbers switches the whole curve to tangent mode.
        tangents = tangents || k.size() == 4;
    }
    if (!tangents) {
        std::vector<std::pair<float, float>> points;
        for (const Json& k : keys) points.emplace_back(k[0].get<float>(), k[1].get<float>());
        out = EaseCurve::Linear(std::move(points));
    } else {
        std::vector<Keyframe> frames;
        for (const Json& k : keys) {
            Keyframe f{k[0].get<float>(), k[1].get<float>()};
            // In a mixed list such as [[0, 0], [1, 1, 0, 0]], the first key keeps the default
            // tangents of Keyframe.
            if (k.size() == 4) {
                f.inTangent = k[2].get<float>();
                f.outTangent = k[3].get<float>();
            }
            frames.push_back(f);
        }
        out = EaseCurve(std::move(frames));
    }
    return true;
}

// The reading order matters: states look up their clips, and transitions and the default state
// look up states, so each list must be filled before the next is checked. Null is returned only
// when the outer shape is wrong; errors further in are reported and the controller is still
// returned.
std::shared_ptr<AnimatorController> ParseAnimatorController(const Json& doc, LoadContext& ctx) {
    if (!doc.is_object() || !doc.contains("animator") || !doc["animator"].is_object()) {
        ctx.Error("not an animator controller: expected {\"animator\": {...}}");
        return nullptr;
    }
    const Json& a = doc["animator"];
    CheckMembers(a, {"clips", "states", "parameters", "transitions", "defaultState"}, ctx);
    auto c = std::make_shared<AnimatorController>();
    Each(a, "clips", ctx, [&](const Json& j) { c->AddClip(ReadClip(j, ctx)); });
    Each(a, "states", ctx, [&](const Json& j) {
        CheckMembers(j, {"name", "clip", "speed"}, ctx);
        AnimatorState st;
        Get(j, "name", st.name, ctx);
        Get(j, "clip", st.clip, ctx);
        Get(j, "speed", st.speed, ctx);
        // A state may leave out its clip when both share a name: {"name": "UI_In"} plays the clip
        // UI_In.
        if (st.clip.empty()) st.clip = st.name;
        if (!c->FindClip(st.clip)) ctx.Error("state \"" + st.name + "\" plays no clip of this controller");
        c->AddState(std::move(st));
    });
    Each(a, "parameters", ctx, [&](const Json& j) {
        CheckMembers(j, {"name", "type", "default"}, ctx);
        AnimatorParameter p;
        Get(j, "name", p.name, ctx);
        // A parameter without a type is a bool.
        std::string type = "bool";
        Get(j, "type", type, ctx);
        if (type == "float")
            p.type = AnimatorParameterType::Float;
        else if (type == "int")
            p.type = AnimatorParameterType::Int;
        else if (type == "bool")
            p.type = AnimatorParameterType::Bool;
        else if (type == "trigger")
            p.type = AnimatorParameterType::Trigger;
        else
            ctx.Error("parameter type is float, int, bool or trigger, not \"" + type + "\"");
        // Defaults are stored as float for all parameter types, so true becomes 1 and false 0;
        // other values go through the float reader.
        if (auto d = j.find("default"); d != j.end()) {
            LoadContext::Scope s(ctx, ".default");
            if (d->is_boolean())
                p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            else
                FieldIO<float>::Read(p.defaultValue, *d, ctx);
        }
        c->AddParameter(std::move(p));
    });
    Each(a, "transitions", ctx, [&](const Json& j) {
        CheckMembers(j, {"from", "to", "hasExitTime", "exitTime", "conditions"}, ctx);
        AnimatorTransition t;
        Get(j, "from", t.from, ctx);
        Get(j, "to", t.to, ctx);
        Get(j, "hasExitTime", t.hasExitTime, ctx);
        Get(j, "exitTime", t.exitTime, ctx);
        if (!c->FindState(t.to)) ctx.Error("transition to unknown state \"" + t.to + "\"");
        Each(j, "conditions", ctx, [&](const Json& k) {
            CheckMembers(k, {"mode", "parameter", "threshold"}, ctx);
            AnimatorCondition cond;
            std::string mode = "If";
            Get(k, "mode", mode, ctx);
            static const std::pair<const char*, AnimatorCondition::Mode> modes[] = {
                {"If", AnimatorCondition::Mode::If},
                {"IfNot", AnimatorCondition::Mode::IfNot},
                {"Greater", AnimatorCondition::Mode::Greater},
                {"Less", AnimatorCondition::Mode::Less},
                {"Equals", AnimatorCondition::Mode::Equals},
                {"NotEqual", AnimatorCondition::Mode::NotEqual}};
            bool known = false;
            // The text must match a name exactly, including case. An unknown mode is reported and
            // the condition is still added with its initial mode.
            for (auto& [n, m] : modes)
                if (mode == n) cond.mode = m, known = true;
            if (!known) ctx.Error("unknown condition mode \"" + mode + "\"");
            Get(k, "parameter", cond.parameter, ctx);
            Get(k, "threshold", cond.threshold, ctx);
            t.conditions.push_back(std::move(cond));
        });
        c->AddTransition(std::move(t));
    });
    // The default state is set only when the name belongs to a state read above.
    if (auto d = a.find("defaultState"); d != a.end()) {
        std::string name;
        LoadContext::Scope s(ctx, "defaultState");
        if (detail::ReadText(*d, name, ctx)) {
            if (c->FindState(name))
                c->SetDefaultState(name);
            else
                ctx.Error("unknown state \"" + name + "\"");
        }
    }
    return c;
}

// Gives null if the text cannot be loaded, does not parse or is not a controller. The path is
// copied to a string because the messages and the context need one.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path) {
    std::string file(path);
    auto text = Assets::LoadTemplate(path);
    if (!text) return nullptr;
    Json doc;
    if (!ParseJson(*text, doc, "animator controller '" + file + "'")) return nullptr;
    LoadContext ctx(file);
    return ParseAnimatorController(doc, ctx);
}

std::shared_ptr<const EaseCurve> LoadEaseCurve(std::string_view path) {
    std::string file(path);
    auto text = Assets::LoadTemplate(path);
    if (!text) return nullptr;
    Json doc;
    if (!ParseJson(*text, doc, "curve '" + file + "'")) return nullptr;
    LoadContext ctx(file);
    if (!doc.is_object() || !doc.contains("curve")) {
        ctx.Error("not a curve: expected {\"curve\": [[time, value], ...]}");
        return nullptr;
    }
    // The curve is filled in place and handed out only after ReadEaseCurve succeeds, so callers
    // never get a half-read one.
    auto curve = std::make_shared<EaseCurve>();
    LoadContext::Scope s(ctx, "curve");
    if (!ReadEaseCurve(doc["curve"], *curve, ctx)) return nullptr;
    return curve;
}

}  // namespace qiv
