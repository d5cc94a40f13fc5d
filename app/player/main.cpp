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
#include "sdk/QivGameSDK.h"
#if QIV_HAVE_SDL
#include "app/player/DemoScreen.h"
#include "engine/sdl/ContactSheet.h"
#include "engine/sdl/Player.h"
#endif

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string assets;
    qiv::RuntimePlatform platform = qiv::RuntimePlatform::Android;
    bool logHost = false;
    std::string screenshot;
    std::vector<std::string> taps;
    bool demo = false;
    bool hasSeed = false;
    std::uint32_t seed = 0;
    std::string contactSheet;
};

bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: qivwords [--headless] [--frames N] [--screenshot OUT.png] [--tap X,Y@FRAME ...] [--demo]\n"
        "                [--data-dir DIR] [--assets DIR] [--seed N] [--log-host] [--contact-sheet OUT.png]\n"
        "                [--platform android|ios|windows-editor|macos-editor|other]\n");
    return 2;
}

// The demo screen's run: the SDK bridge object and the SDK, without the game.
void BootSdk() {
    qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    QivGameSDK::Init("a0", "");
}

// The game: the start scene, whose loading screen boots it. False when the scene cannot be loaded.
bool BootGame() {
    if (!qiv::TemplateCache::Get().LoadScene("Scenes/Start").empty()) return true;
    qiv::LogError("qivwords: no start scene; showing the demo screen");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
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
            opt.seed = static_cast<std::uint32_t>(seed);
        } else {
            return Usage();
        }
    }
#if QIV_HAVE_SDL
    qiv::sdl::PlayerOptions playerOptions;
    playerOptions.headless = opt.headless;
    playerOptions.frames = opt.frames;
    playerOptions.screenshot = opt.screenshot;
    for (const std::string& t : opt.taps) {
        qiv::sdl::TapAt tap;
        if (!qiv::sdl::ParseTap(t, tap)) return Usage();
        playerOptions.taps.push_back(tap);
    }
#else
    if (!opt.headless || !opt.screenshot.empty() || !opt.taps.empty()) {
        std::fprintf(stderr,
                     "qivwords: built without SDL2: no window, screenshot or taps; running headless\n");
    }
#endif
    if (opt.hasSeed) qiv::Random::Seed(opt.seed);
    qiv::Platform::Set(opt.platform);
    std::string dataDir = opt.dataDir.empty() ? qiv::Platform::DefaultDataPath() : opt.dataDir;
    qiv::Platform::SetDataPath(dataDir);
    if (!opt.assets.empty()) qiv::Assets::SetRoot(opt.assets);
    if (!opt.contactSheet.empty()) {
#if QIV_HAVE_SDL
        return qiv::sdl::WriteContactSheet(opt.contactSheet) ? 0 : 1;
#else
        std::fprintf(stderr, "qivwords: built without SDL2: no contact sheet\n");
        return 1;
#endif
    }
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
    if (opt.demo || !BootGame()) {
        BootSdk();
        qiv::player::OpenDemoScreen();
    }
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
    engine.SendApplicationPause(true);
    engine.SendApplicationQuit();
    qiv::Prefs::Instance().Save();
    qiv::LogInfo("qivwords: ran " + std::to_string(ran) + " frames");
    return 0;
#endif
}
