/*
 * Maps short asset paths to files under one root folder and reads them, at once or a slice per
 * frame. A path is checked, joined to the root, then tried with the extensions of its kind in
 * order. The synchronous loaders read the file whole, while the asynchronous ones queue a request
 * that the loader system advances in PreUpdate and then reports through callbacks. The root is
 * shared static state, worked out on first use unless it was set before.
 */
#include "engine/platform/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace qiv {
namespace {

struct State {
    bool set = false;
    std::string root;
};
State& S() {
    static State s;
    return s;
}

std::span<const char* const> Extensions(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text:
            return Assets::kTextExtensions;
        case AssetKind::Template:
            return Assets::kTemplateExtensions;
        case AssetKind::Sprite:
            return Assets::kSpriteExtensions;
        case AssetKind::Clip:
            return Assets::kClipExtensions;
    }
    return {};
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Missing lets LoadText go on to its next extension, while Failed and Refused end the search, so a
// later extension does not stand in for a file that was there.
enum class ReadResult { Ok, Missing, Failed, Refused };

// Logs as it refuses, so callers need no message of their own. Exactly kMaxTextBytes (16777216)
// still passes.
bool TooLarge(const std::string& path, std::uintmax_t size) {
    if (size <= Assets::kMaxTextBytes) return false;
    LogWarning("assets: " + path + " holds " + std::to_string(size) + " bytes, more than a text asset may (" +
               std::to_string(Assets::kMaxTextBytes) + "); refused");
    return true;
}

// Reads a regular file whole; Missing when there is no regular file at that path. Opened without waiting,
// so a named pipe there cannot block; checked before anything is read.
ReadResult ReadFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadResult::Missing;
    struct stat st {};
    // Examines the descriptor rather than the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::Missing;
    }
    if (TooLarge(path, static_cast<std::uintmax_t>(st.st_size))) {
        ::close(fd);
        return ReadResult::Refused;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    bool failed = false;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        // A read interrupted by a signal is tried again; any other error sets failed, and 0 means
        // the end of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);  // a file that shrank while being read
    ::close(fd);
    // On Failed, out holds the bytes read before the error, so callers must look at the result
    // first.
    return failed ? ReadResult::Failed : ReadResult::Ok;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::string text;
    if (ReadFile(path, text) != ReadResult::Ok) return std::nullopt;
    return text;
}

// True means the path was turned down and logged, so callers return at once.
bool Refuse(std::string_view path) {
    if (Assets::IsSafePath(path)) return false;
    LogWarning("assets: refused path \"" + std::string(path) + "\"");
    return true;
}

}  // namespace

// Advances the asynchronous loads each frame, a slice of bytes at a time.
class AssetLoader : public EngineSystem {
  public:
    // Requests not yet done, in the order they were started. The shared pointers keep a load going
    // even when the caller drops its handle.
    std::vector<std::shared_ptr<AssetRequest>> requests;

    // Resolves the file now, so a later change of root does not redirect the request. A missing or
    // refused path leaves file_ empty and is still queued: it finishes in PreUpdate, which leaves
    // the caller time to attach OnDone.
    static std::shared_ptr<AssetRequest> Start(std::string_view path, AssetKind kind) {
        auto request = std::make_shared<AssetRequest>();
        request->path_ = std::string(path);
        request->isTemplate_ = kind == AssetKind::Template;
        if (auto file = Assets::Resolve(path, kind)) request->file_ = *file;
        Engine::Instance().System<AssetLoader>().requests.push_back(request);
        return request;
    }

    // Spends one byte budget over the requests in order, so later ones wait once it is gone.
    // Callbacks run last, after finished requests have left the list, because a callback may start
    // a load or call Reset and so change requests.
    void PreUpdate() override {
        std::size_t budget = Assets::kAsyncBytesPerFrame;
        std::vector<std::shared_ptr<AssetRequest>> finished;
        for (auto& r : requests) {
            if (budget > 0) Advance(*r, budget);
            if (r->done_) finished.push_back(r);
        }
        std::erase_if(requests, [](const auto& r) { return r->done_; });
        for (auto& r : finished) {
            // Moving the callbacks out frees whatever they captured once they have run, even if
            // the caller keeps the request.
            auto callbacks = std::move(r->onDone_);
            r->onDone_.clear();
            for (auto& fn : callbacks) fn(*r);
        }
    }

  private:
    // Handles one slice at most. With the full budget of 262144 bytes to itself, a 600000-byte
    // file takes three frames: 262144, 262144, then 75712 bytes, with progress near 0.44 and 0.87
    // before it ends at 1.
    static void Advance(AssetRequest& r, std::size_t& budget) {
        if (!r.opened_) {
            r.opened_ = true;
            if (r.file_.empty()) return Finish(r, std::nullopt);
            std::error_code ec;
            if (!fs::is_regular_file(r.file_, ec)) return Finish(r, std::nullopt);
            auto size = fs::file_size(r.file_, ec);
            if (ec || TooLarge(r.file_, size)) return Finish(r, std::nullopt);
            r.size_ = static_cast<std::size_t>(size);
        }
        // Zero for an empty file, which skips the read and finishes with an empty text, not
        // nullopt.
        std::size_t want = std::min(budget, r.size_ - r.buffer_.size());
        if (want > 0) {
            // Opened anew for each slice, so no file stays open between frames; the buffer size
            // doubles as the read offset.
            std::ifstream in(r.file_, std::ios::binary);
            if (!in) return Finish(r, std::nullopt);
            in.seekg(static_cast<std::streamoff>(r.buffer_.size()));
            std::string chunk(want, '\0');
            in.read(chunk.data(), static_cast<std::streamsize>(want));
            std::size_t got = static_cast<std::size_t>(in.gcount());
            r.buffer_.append(chunk.data(), got);
            // Charges at least one byte, so a read that yields nothing still uses up budget.
            budget -= std::min(budget, std::max<std::size_t>(got, 1));
            if (got < want) r.size_ = r.buffer_.size();  // the file shrank meanwhile
        }
        if (r.buffer_.size() >= r.size_) return Finish(r, std::move(r.buffer_));
        r.progress_ = r.size_ ? static_cast<float>(r.buffer_.size()) / static_cast<float>(r.size_) : 0.0f;
    }
    static void Finish(AssetRequest& r, std::optional<std::string> text) {
        r.text_ = std::move(text);
        r.buffer_.clear();
        r.progress_ = 1.0f;
        r.done_ = true;
    }
};

void AssetRequest::OnDone(std::function<void(const AssetRequest&)> fn) {
    if (!fn) return;
    if (done_) {
        fn(*this);
        return;
    }
    onDone_.push_back(std::move(fn));
}

std::string Assets::DefaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
#ifdef QIV_SOURCE_ASSETS
    return QIV_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

// Returns the shared string itself, so a later SetRoot or Reset changes what the reference shows.
const std::string& Assets::Root() {
    State& s = S();
    if (!s.set) {
        s.root = DefaultRoot();
        s.set = true;
    }
    return s.root;
}

void Assets::SetRoot(std::string dir) {
    S().root = std::move(dir);
    S().set = true;
}

// Requests dropped from the list stay not done and their callbacks do not run, even if a caller
// still holds them.
void Assets::Reset() {
    S() = State{};
    if (Engine* e = Engine::Live())
        if (auto* loader = e->FindSystem<AssetLoader>()) loader->requests.clear();
}

bool Assets::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // A NUL must be refused because open() takes a C string: it would stop there and reach a
    // different file from the one checked.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Added extensions come before the path as given: as Text, "1-1.json" is first tried as
// "1-1.json.txt" and so on, and only then as itself.
std::optional<std::string> Assets::Resolve(std::string_view path, AssetKind kind) {
    if (Refuse(path)) return std::nullopt;
    std::string base = Root() + "/" + std::string(path);
    for (const char* ext : Extensions(kind)) {
        std::string file = base + ext;
        if (IsFile(file)) return file;
    }
    // A path that already carries its extension.
    std::string_view name = path.substr(path.rfind('/') + 1);
    auto dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        std::string_view ext = name.substr(dot);
        for (const char* e : Extensions(kind))
            if (ext == e && IsFile(base)) return base;
    }
    return std::nullopt;
}

std::optional<std::string> Assets::ResolveText(std::string_view path) {
    return Resolve(path, AssetKind::Text);
}
std::optional<std::string> Assets::ResolveTemplate(std::string_view path) {
    return Resolve(path, AssetKind::Template);
}
std::optional<std::string> Assets::ResolveSprite(std::string_view path) {
    return Resolve(path, AssetKind::Sprite);
}
std::optional<std::string> Assets::ResolveClip(std::string_view path) {
    return Resolve(path, AssetKind::Clip);
}

std::optional<std::string> Assets::LoadText(std::string_view path) {
    if (Refuse(path)) return std::nullopt;
    // Open each candidate directly: one system call less than resolving first.
    std::string base = Root() + "/" + std::string(path);
    std::string text;
    for (const char* ext : kTextExtensions) {
        std::string file = base + ext;
        ReadResult r = ReadFile(file, text);
        if (r == ReadResult::Ok) return text;
        if (r == ReadResult::Refused) return std::nullopt;
        if (r == ReadResult::Failed) {
            LogWarning("assets: cannot read " + file);
            return std::nullopt;
        }
    }
    auto file = ResolveText(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Assets::LoadTemplate(std::string_view path) {
    auto file = ResolveTemplate(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

// Refuse runs up front so that a bad path is logged once, not once per kind. Templates need no
// turn, as .json is also a text extension.
bool Assets::Exists(std::string_view path) {
    if (Refuse(path)) return false;
    for (AssetKind k : {AssetKind::Text, AssetKind::Sprite, AssetKind::Clip})
        if (Resolve(path, k)) return true;
    return false;
}

std::vector<std::string> Assets::ListFolder(std::string_view path, AssetKind kind) {
    std::vector<std::string> out;
    if (!path.empty() && Refuse(path)) return out;
    std::string dir = path.empty() ? Root() : Root() + "/" + std::string(path);
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return out;
    auto exts = Extensions(kind);
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        std::string ext = it->path().extension().string();
        if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
        names.push_back(it->path().stem().string());
    }
    // unique drops only neighbouring repeats, so the sort must come first: 1-1.txt and 1-1.json
    // both give "1-1", which is listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& n : names) out.push_back(path.empty() ? n : std::string(path) + "/" + n);
    return out;
}

// Gives one entry per name: with both 1-1.txt and 1-1.json present, LoadText picks the .txt. An
// asset that cannot be read is left out.
std::vector<Assets::Entry> Assets::LoadFolder(std::string_view path) {
    std::vector<Entry> out;
    for (auto& asset : ListFolder(path, AssetKind::Text)) {
        auto text = LoadText(asset);
        if (!text) continue;
        out.push_back({asset.substr(asset.rfind('/') + 1), std::move(*text)});
    }
    return out;
}

std::shared_ptr<AssetRequest> Assets::LoadTextAsync(std::string_view path) {
    return AssetLoader::Start(path, AssetKind::Text);
}
std::shared_ptr<AssetRequest> Assets::LoadTemplateAsync(std::string_view path) {
    return AssetLoader::Start(path, AssetKind::Template);
}

}  // namespace qiv
