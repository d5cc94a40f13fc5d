#pragma once
// Packaged assets under one root folder, loaded by path without extension ("LevelConfig/1-1").
//
// Paths are relative to the root, with "/" between folders; an absolute path or one with ".." is refused.
// A missing asset (nullopt) is distinct from an empty one (""). Anything but a regular file (a folder, a
// named pipe, a device) counts as missing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qiv {

class AssetRequest;

enum class AssetKind { Text, Template, Sprite, Clip };

class Assets {
  public:
    // The root in use: set, else assets/ beside the executable, else the source tree's assets/.
    static const std::string& Root();
    static void SetRoot(std::string dir);
    static std::string DefaultRoot();
    // Back to the default root; drops pending asynchronous requests.
    static void Reset();

    // Extensions tried in order for each kind of asset.
    static constexpr const char* kTextExtensions[] = {".txt", ".csv", ".json", ".bytes"};
    static constexpr const char* kSpriteExtensions[] = {".svg", ".png"};  // an SVG first
    static constexpr const char* kClipExtensions[] = {".wav", ".ogg"};
    static constexpr const char* kTemplateExtensions[] = {".json"};

    // A text asset (.txt .csv .json .bytes, or the path as given when it names a file).
    static std::optional<std::string> LoadText(std::string_view path);
    // A template (.json).
    static std::optional<std::string> LoadTemplate(std::string_view path);
    // Any text, sprite or clip under that path.
    static bool Exists(std::string_view path);

    // Full file paths, or nullopt when missing or refused.
    static std::optional<std::string> ResolveText(std::string_view path);
    static std::optional<std::string> ResolveTemplate(std::string_view path);
    static std::optional<std::string> ResolveSprite(std::string_view path);
    static std::optional<std::string> ResolveClip(std::string_view path);

    struct Entry {
        std::string name;  // file name without extension
        std::string content;
    };
    // Every text asset directly in a folder, ordered by name (then extension order). Empty when missing.
    static std::vector<Entry> LoadFolder(std::string_view path);
    // The asset paths ("Sounds/click") of one kind directly in a folder, ordered by name, each name once.
    static std::vector<std::string> ListFolder(std::string_view path, AssetKind kind);
    // Full file path of an asset of a kind, or nullopt when missing or refused.
    static std::optional<std::string> Resolve(std::string_view path, AssetKind kind);

    // Starts an asynchronous load of a text asset; advanced each frame by the engine.
    static std::shared_ptr<AssetRequest> LoadTextAsync(std::string_view path);
    static std::shared_ptr<AssetRequest> LoadTemplateAsync(std::string_view path);

    // True for a relative path without "..", "." or empty parts (what the resolvers accept).
    static bool IsSafePath(std::string_view path);
    // Text assets (templates included) above this size are refused with a log line: far above any shipped
    // file, far below what reading and parsing one whole would cost.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;
    // Bytes read per frame by the asynchronous loads, shared by all requests.
    static constexpr std::size_t kAsyncBytesPerFrame = 256 * 1024;
};

// An asynchronous load. Progress goes from 0 to 1 over the frames; done at the earliest on the next frame.
class AssetRequest {
  public:
    const std::string& path() const { return path_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The text once done; nullopt when missing.
    const std::optional<std::string>& text() const { return text_; }
    // Called once on the main thread when done (at once when already done).
    void OnDone(std::function<void(const AssetRequest&)> fn);

  private:
    friend class AssetLoader;
    std::string path_;
    std::string file_;
    std::string buffer_;
    std::size_t size_ = 0;
    bool opened_ = false;
    bool isTemplate_ = false;
    float progress_ = 0;
    bool done_ = false;
    std::optional<std::string> text_;
    std::vector<std::function<void(const AssetRequest&)>> onDone_;
};

}  // namespace qiv
