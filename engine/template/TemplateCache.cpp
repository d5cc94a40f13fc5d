/*
 * Turns JSON template text into prototype objects, keeps them by path, and hands out copies of
 * them or builds whole scenes. Load, a finished TemplateRequest and LoadFromText all end in Build,
 * which parses the text, runs the loader and stores the result. Templates named inside a document
 * come back through Load, so building is recursive and shares entries_ and loading_ with the outer
 * build. Scenes use the same path for their templates but are not stored themselves.
 */
#include "engine/template/TemplateCache.h"

#include "engine/platform/Assets.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLoader.h"

namespace qiv {

namespace {
// Deeper documents are refused: building, copying and printing them recurse once per level.
constexpr int kMaxDepth = 512;

// Scans the raw text before parsing, so the limit applies before anything recurses. 512 nested
// arrays pass; the 513th opening bracket returns true. Brackets inside strings don't count, and a
// backslash skips the next character so that \" doesn't end the string.
bool TooDeep(std::string_view text) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::optional<Json> Parse(const std::string& path, std::string_view text) {
    if (TooDeep(text)) {
        LogError("Template '" + path + "': nested too deeply (more than " + std::to_string(kMaxDepth) +
                 " levels)");
        return std::nullopt;
    }
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        LogError("Template '" + path + "': not valid JSON");
        return std::nullopt;
    }
    return doc;
}
}  // namespace

GameObject* TemplateCache::Load(std::string_view path) {
    std::string key(path);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second.prototype.get();
    // A path is in loading_ only while its build runs, so finding it here means the include chain
    // has come back to it, as when A includes B and B includes A.
    if (loading_.count(key)) {
        LogError("Template '" + key + "': includes itself");
        return nullptr;
    }
    return Build(key, Assets::LoadTemplate(path));
}

std::shared_ptr<TemplateRequest> TemplateCache::LoadAsync(std::string_view path) {
    auto r = std::make_shared<TemplateRequest>();
    r->path_ = std::string(path);
    if (auto it = entries_.find(r->path_); it != entries_.end()) {
        r->built_ = true;
        r->prototype_ = it->second.prototype.get();
    } else {
        r->read_ = Assets::LoadTemplateAsync(path);
    }
    return r;
}

float TemplateRequest::progress() const {
    return built_ || !read_ ? 1.0f : read_->progress();
}

bool TemplateRequest::isDone() const {
    return built_ || !read_ || read_->isDone();
}

// The build happens here, on the first call; later calls return the same result, even a null one.
// The cache is checked again because the path may have been loaded since the request was made. If
// the read isn't finished, this falls back to the synchronous Load.
GameObject* TemplateRequest::Get() {
    if (built_) return prototype_.get();
    built_ = true;
    TemplateCache& cache = TemplateCache::Get();
    if (auto it = cache.entries_.find(path_); it != cache.entries_.end())
        prototype_ = it->second.prototype.get();
    else if (read_ && read_->isDone())
        prototype_ = cache.Build(path_, read_->text());
    else
        prototype_ = cache.Load(path_);
    read_.reset();
    return prototype_.get();
}

GameObject* TemplateCache::LoadFromText(std::string_view path, std::string_view text) {
    std::string key(path);
    // Load looks in entries_ before loading_, so an old entry left here would satisfy a
    // self-include instead of it being reported.
    entries_.erase(key);
    return Build(key, std::string(text));
}

GameObject* TemplateCache::Build(const std::string& path, std::optional<std::string> text) {
    if (!text) {
        LogError("Template '" + path + "': missing");
        // Nothing is stored for missing text, so the next Load asks Assets again.
        return nullptr;
    }
    Entry entry;
    if (auto doc = Parse(path, *text)) {
        loading_.insert(path);
        auto source = [this](std::string_view p, LoadContext&) { return Load(p); };
        entry.prototype = TemplateLoader::BuildPrototype(*doc, path, source, &entry.errors);
        loading_.erase(path);
    } else {
        entry.errors = 1;
    }
    // Taken before the entry is moved into the map, which leaves the local one without its
    // prototype.
    GameObject* proto = entry.prototype.get();
    if (proto) proto->MarkPrototype();
    // A broken template is remembered too: it is reported once, not parsed again at every use.
    entries_[path] = std::move(entry);
    return proto;
}

bool TemplateCache::IsLoaded(std::string_view path) const {
    auto it = entries_.find(std::string(path));
    return it != entries_.end() && it->second.prototype;
}

int TemplateCache::ErrorCount(std::string_view path) const {
    auto it = entries_.find(std::string(path));
    // Zero also means the path has no entry; text that fails to parse counts as 1.
    return it == entries_.end() ? 0 : it->second.errors;
}

GameObject* TemplateCache::Instantiate(std::string_view path, GameObject* parent) {
    GameObject* proto = Load(path);
    if (!proto) {
        LogError("Instantiate: no template '" + std::string(path) + "'");
        return nullptr;
    }
    return GameObject::Instantiate(proto, parent);
}

std::vector<GameObject*> TemplateCache::LoadScene(std::string_view path) {
    auto text = Assets::LoadTemplate(path);
    if (!text) {
        LogError("Scene '" + std::string(path) + "': missing");
        return {};
    }
    return LoadSceneFromText(path, *text);
}

std::vector<GameObject*> TemplateCache::LoadSceneFromText(std::string_view path, std::string_view text) {
    std::string key(path);
    auto doc = Parse(key, text);
    if (!doc) return {};
    auto source = [this](std::string_view p, LoadContext&) { return Load(p); };
    return TemplateLoader::BuildScene(*doc, key, source);
}

void TemplateCache::Clear() {
    entries_.clear();
}

}  // namespace qiv
