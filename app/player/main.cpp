// qivwords: the desktop player.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/core/Random.h"
#include "engine/platform/SimulatedPhoneHost.h"
#include "engine/platform/StopSignals.h"
#include "engine/core/Time.h"
#include "engine/template/TemplateCache.h"
#include "editor/LevelEditorScreen.h"
#include "sdk/QivGameSDK.h"
#if QIV_HAVE_SDL
#include "app/player/DemoScreen.h"
#include "engine/sdl/ContactSheet.h"
#include "engine/sdl/Player.h"
#endif

namespace {

// The command line as parsed, with defaults for what was not given. Combinations of options are
// checked after parsing, so their order does not matter.
struct Options {
    bool headless = false;
    // -1 means that --frames was not given. The SDL player receives the -1 as it is; the loops
    // built without SDL replace it with one target frame rate's worth of frames.
    int frames = -1;
    std::string dataDir;
    std::string assets;
    qiv::RuntimePlatform platform = qiv::RuntimePlatform::Android;
    bool logHost = false;
    std::string screenshot;
    // Kept as raw text here; only the SDL build parses them, after the argument loop.
    std::vector<std::string> taps;
    bool demo = false;
    // A separate flag, because 0 is a valid seed and cannot stand for "not given".
    bool hasSeed = false;
    std::uint32_t seed = 0;
    std::string contactSheet;
    bool editor = false;
    int editorMode = -1;  // -1: the scene's own
    // Tells an explicit --platform android from the Android default: the editor replaces the
    // default but refuses the explicit choice.
    bool hasPlatform = false;
};

// Succeeds only when the whole text is one int. "12" passes; "12x" fails because parsing stops
// before the x, yet out already holds 12 by then, so callers must not use out after a failure.
// Empty text, a leading plus and values outside int also fail.
bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Returns the exit code for a bad command line, so that main can print and leave in one statement.
int Usage() {
    std::fprintf(
        stderr,
        "usage: qivwords [--headless] [--frames N] [--screenshot OUT.png] [--tap X,Y@FRAME ...] [--demo]\n"
        "                [--data-dir DIR] [--assets DIR] [--seed N] [--log-host] [--contact-sheet OUT.png]\n"
        "                [--platform android|ios|windows-editor|macos-editor|other]\n"
        "       qivwords --editor [--editor-mode pack|chapter] [--assets DIR] [--platform windows-editor|macos-editor]\n"
        "                [--headless] [--frames N] [--screenshot OUT.png] [--tap X,Y@FRAME ...]\n");
    return 2;
}

// The demo screen's run: the SDK bridge object and the SDK, without the game.
void BootSdk() {
    qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    QivGameSDK::Init("a0", "");
}

// The game: the start scene, whose loading screen boots it. False when the scene cannot be loaded.
// The level editor: its own scene instead of the game. False when the scene cannot be loaded.
bool BootEditor(int editorMode) {
    // Set before the scene loads, so the choice is in place during loading. A negative mode sets
    // no override.
    if (editorMode >= 0) LevelEditorScreen::SetEditorModelOverride(editorMode);
    if (!qiv::TemplateCache::Get().LoadScene("Scenes/LevelEditor").empty()) return true;
    qiv::LogError("qivwords: no level editor scene (Scenes/LevelEditor)");
    return false;
}

// Failure is only logged here; the caller then falls back to the SDK-only boot.
bool BootGame() {
    if (!qiv::TemplateCache::Get().LoadScene("Scenes/Start").empty()) return true;
    qiv::LogError("qivwords: no start scene; showing the demo screen");
    return false;
}

// The level editor's run: no preferences, no host, no SDK; the project's assets are read and written in
// place.
int RunEditor(const Options& opt
#if QIV_HAVE_SDL
              ,
              const qiv::sdl::PlayerOptions& playerOptions
#endif
) {
#if QIV_HAVE_SDL
    qiv::sdl::Player player(playerOptions);
    // The player has to start before the scene is loaded; if either step fails, the process exits
    // with 1 and no frame is run.
    if (!player.Start()) {
        std::fprintf(stderr, "%s\n", player.error().c_str());
        return 1;
    }
    if (!BootEditor(opt.editorMode)) return 1;
    int code = player.Run();
    qiv::LogInfo("qivwords: editor ran " + std::to_string(player.framesRun()) + " frames");
    return code;
#else
    qiv::Engine& engine = qiv::Engine::Instance();
    if (!BootEditor(opt.editorMode)) return 1;
    int frames = opt.frames < 0 ? qiv::Time::targetFrameRate() : opt.frames;
    qiv::StopSignals::Install();
    int ran = 0;
    // The signal is looked at between ticks, so a stop request lets the current frame finish.
    while (ran < frames && !qiv::StopSignals::Raised()) {
        engine.Tick(engine.FrameDelta());
        ++ran;
    }
    qiv::LogInfo("qivwords: editor ran " + std::to_string(ran) + " frames");
    return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    // An option that takes a value matches only when another argument follows, so a trailing
    // "--frames" drops through to the usage text. The following argument is taken whatever it
    // looks like: "--data-dir --demo" names a directory called "--demo".
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            // Zero is accepted. Negative counts are refused, which keeps -1 free as the "not
            // given" mark.
            if (!ParseInt(argv[++i], opt.frames) || opt.frames < 0) return Usage();
        } else if (a == "--data-dir" && i + 1 < argc) {
            opt.dataDir = argv[++i];
            if (opt.dataDir.empty()) return Usage();
        } else if (a == "--assets" && i + 1 < argc) {
            opt.assets = argv[++i];
            if (opt.assets.empty()) return Usage();
        } else if (a == "--platform" && i + 1 < argc) {
            auto p = qiv::Platform::Parse(argv[++i]);
            if (!p) return Usage();
            opt.platform = *p;
            opt.hasPlatform = true;
        } else if (a == "--editor") {
            opt.editor = true;
        } else if (a == "--editor-mode" && i + 1 < argc) {
            std::string_view m = argv[++i];
            if (m == "pack")
                opt.editorMode = 0;
            else if (m == "chapter")
                opt.editorMode = 1;
            else
                return Usage();
        } else if (a == "--log-host") {
            opt.logHost = true;
        } else if (a == "--demo") {
            opt.demo = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            opt.screenshot = argv[++i];
            if (opt.screenshot.empty()) return Usage();
        } else if (a == "--contact-sheet" && i + 1 < argc) {
            opt.contactSheet = argv[++i];
            if (opt.contactSheet.empty()) return Usage();
        } else if (a == "--tap" && i + 1 < argc) {
            opt.taps.push_back(argv[++i]);
        } else if (a == "--seed" && i + 1 < argc) {
            int seed = 0;
            if (!ParseInt(argv[++i], seed)) return Usage();
            opt.hasSeed = true;
            // Seeds are read as int, and a negative one wraps modulo 2^32: -1 becomes 4294967295.
            opt.seed = static_cast<std::uint32_t>(seed);
        } else {
            return Usage();
        }
    }
    if (opt.editorMode >= 0 && !opt.editor) {
        std::fprintf(stderr, "qivwords: --editor-mode needs --editor\n");
        return 2;
    }
    if (opt.editor) {
        // The editor runs only on the engine's editor platforms.
        if (!opt.hasPlatform) opt.platform = qiv::RuntimePlatform::WindowsEditor;
        if (opt.platform != qiv::RuntimePlatform::WindowsEditor &&
            opt.platform != qiv::RuntimePlatform::OSXEditor) {
            std::fprintf(stderr, "qivwords: --editor runs only on windows-editor or macos-editor\n");
            return 2;
        }
        if (opt.demo || !opt.dataDir.empty() || opt.logHost || !opt.contactSheet.empty()) {
            std::fprintf(stderr, "qivwords: --editor takes no --demo, --data-dir, --log-host or --contact-sheet\n");
            return 2;
        }
    }
#if QIV_HAVE_SDL
    qiv::sdl::PlayerOptions playerOptions;
    playerOptions.headless = opt.headless;
    if (opt.editor) {
        // A landscape desk window.
        playerOptions.width = 1280;
        playerOptions.height = 800;
    }
    playerOptions.frames = opt.frames;
    playerOptions.screenshot = opt.screenshot;
    for (const std::string& t : opt.taps) {
        qiv::sdl::TapAt tap;
        // A malformed tap ends the run here, before any global state is set or a player is made.
        if (!qiv::sdl::ParseTap(t, tap)) return Usage();
        playerOptions.taps.push_back(tap);
    }
#else
    // This only prints a notice and the run goes on. Since headless is off by default, a plain
    // start without options prints it too.
    if (!opt.headless || !opt.screenshot.empty() || !opt.taps.empty()) {
        std::fprintf(stderr,
                     "qivwords: built without SDL2: no window, screenshot or taps; running headless\n");
    }
#endif
    // Seed, platform, data path and asset root are set before any branch below loads a scene, so
    // the editor, the contact sheet and the game all see the same settings.
    if (opt.hasSeed) qiv::Random::Seed(opt.seed);
    qiv::Platform::Set(opt.platform);
    std::string dataDir = opt.dataDir.empty() ? qiv::Platform::DefaultDataPath() : opt.dataDir;
    qiv::Platform::SetDataPath(dataDir);
    if (!opt.assets.empty()) qiv::Assets::SetRoot(opt.assets);
    if (opt.editor) return RunEditor(opt
#if QIV_HAVE_SDL
                                     ,
                                     playerOptions
#endif
    );
    // Returns before the preferences are opened, so a contact sheet can be written while another
    // player is using the data directory.
    if (!opt.contactSheet.empty()) {
#if QIV_HAVE_SDL
        return qiv::sdl::WriteContactSheet(opt.contactSheet) ? 0 : 1;
#else
        std::fprintf(stderr, "qivwords: built without SDL2: no contact sheet\n");
        return 1;
#endif
    }
    // Only a directory claimed by another process stops the start. If opening fails for a
    // different reason, the run continues.
    if (!qiv::Prefs::Open(dataDir) && qiv::Prefs::Instance().claimedElsewhere()) {
        std::fprintf(stderr, "qivwords: %s is in use by another running qivwords; not starting a second one\n",
                     dataDir.c_str());
        return 1;
    }
    // The phone's code paths run on the desktop against a simulated host.
    if (opt.platform == qiv::RuntimePlatform::Android) {
        qiv::SimulatedPhoneHost::Options hostOptions;
        hostOptions.logHost = opt.logHost;
        qiv::SimulatedPhoneHost::Install(hostOptions);
    }
#if QIV_HAVE_SDL
    qiv::sdl::Player player(playerOptions);
    if (!player.Start()) {
        std::fprintf(stderr, "%s\n", player.error().c_str());
        return 1;
    }
    // With --demo the start scene is not even tried, because the test stops at the first true
    // operand. Otherwise the demo screen is the fallback for a start scene that did not load.
    if (opt.demo || !BootGame()) {
        BootSdk();
        qiv::player::OpenDemoScreen();
    }
    // The player's exit code is kept while the preferences are saved, so a failed save does not
    // change it.
    int code = player.Run();
    qiv::Prefs::Instance().Save();
    qiv::LogInfo("qivwords: ran " + std::to_string(player.framesRun()) + " frames");
    return code;
#else
    qiv::Engine& engine = qiv::Engine::Instance();
    if (opt.demo || !BootGame()) BootSdk();
    int frames = opt.frames < 0 ? qiv::Time::targetFrameRate() : opt.frames;
    qiv::StopSignals::Install();
    int ran = 0;
    while (ran < frames && !qiv::StopSignals::Raised()) {
        engine.Tick(engine.FrameDelta());
        ++ran;
    }
    // Pause and quit go out before the save, so that preferences changed by their handlers are
    // still written.
    engine.SendApplicationPause(true);
    engine.SendApplicationQuit();
    qiv::Prefs::Instance().Save();
    qiv::LogInfo("qivwords: ran " + std::to_string(ran) + " frames");
    return 0;
#endif
}
