/*
 * Holds the platform, data folder and app version in one process-wide state, and maps platforms to
 * flag texts through a single table read in both directions. Setters replace one value, Reset all
 * three.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>

namespace qiv {
namespace {
struct State {
    RuntimePlatform platform = RuntimePlatform::Other;
    std::string dataPath;
    std::string version = Platform::kDefaultAppVersion;
};
State& S() {
    static State s;
    return s;
}
struct NameOf {
    RuntimePlatform platform;
    std::string_view name;
};
// A new platform needs a row here: without one Parse rejects its text and Name answers "other".
constexpr NameOf kNames[] = {{RuntimePlatform::Android, "android"},
                             {RuntimePlatform::IPhonePlayer, "ios"},
                             {RuntimePlatform::WindowsEditor, "windows-editor"},
                             {RuntimePlatform::OSXEditor, "macos-editor"},
                             {RuntimePlatform::Other, "other"}};
}  // namespace

RuntimePlatform Platform::Current() {
    return S().platform;
}
void Platform::Set(RuntimePlatform platform) {
    S().platform = platform;
}
bool Platform::IsEditor() {
    return S().platform == RuntimePlatform::WindowsEditor || S().platform == RuntimePlatform::OSXEditor;
}
const std::string& Platform::DataPath() {
    // A reference to the stored string itself, so a later SetDataPath or Reset shows through it.
    return S().dataPath;
}
void Platform::SetDataPath(std::string path) {
    S().dataPath = std::move(path);
}
std::string Platform::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts; an empty or relative value falls through to HOME, which is
    // held to the same rule.
    if (xdg && *xdg == '/') return std::string(xdg) + "/qivwords";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.local/share/qivwords";
    return "qivwords-data";
}
const std::string& Platform::AppVersion() {
    return S().version;
}
void Platform::SetAppVersion(std::string version) {
    S().version = std::move(version);
}
std::optional<RuntimePlatform> Platform::Parse(std::string_view text) {
    // The match is exact, case included: "Android" gives nullopt.
    for (const auto& n : kNames)
        if (n.name == text) return n.platform;
    return std::nullopt;
}
std::string_view Platform::Name(RuntimePlatform platform) {
    for (const auto& n : kNames)
        if (n.platform == platform) return n.name;
    return "other";
}
void Platform::Reset() {
    S() = State{};
}

}  // namespace qiv
