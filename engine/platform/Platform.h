#pragma once
// The runtime platform, the app's data folder and the app version. Process-wide; Reset() for tests.
#include <optional>
#include <string>
#include <string_view>

namespace qiv {

enum class RuntimePlatform { Android, IPhonePlayer, WindowsEditor, OSXEditor, Other };

class Platform {
  public:
    static RuntimePlatform Current();
    static void Set(RuntimePlatform platform);
    // Windows editor or macOS editor.
    static bool IsEditor();

    // The app's data folder (preferences, screenshots). "" until set.
    static const std::string& DataPath();
    static void SetDataPath(std::string path);
    // $XDG_DATA_HOME/qivwords, else ~/.local/share/qivwords, else ./qivwords-data.
    static std::string DefaultDataPath();

    static const std::string& AppVersion();
    static void SetAppVersion(std::string version);

    // Flag texts: android, ios, windows-editor, macos-editor, other.
    static std::optional<RuntimePlatform> Parse(std::string_view text);
    static std::string_view Name(RuntimePlatform platform);

    // Other, no data folder, the built-in version.
    static void Reset();

    static constexpr const char* kDefaultAppVersion = "1.0.0";
};

}  // namespace qiv
