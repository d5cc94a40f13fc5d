// qivwords: the desktop player.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/SimulatedPhoneHost.h"
#include "engine/Time.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string assets;
    qiv::RuntimePlatform platform = qiv::RuntimePlatform::Android;
    bool logHost = false;
};

bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int Usage() {
    std::fprintf(stderr,
                 "usage: qivwords [--headless] [--frames N] [--data-dir DIR] [--assets DIR]\n"
                 "                [--platform android|ios|windows-editor|macos-editor|other] [--log-host]\n");
    return 2;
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
        } else if (a == "--assets" && i + 1 < argc) {
            opt.assets = argv[++i];
        } else if (a == "--platform" && i + 1 < argc) {
            auto p = qiv::Platform::Parse(argv[++i]);
            if (!p) return Usage();
            opt.platform = *p;
        } else if (a == "--log-host") {
            opt.logHost = true;
        } else {
            return Usage();
        }
    }
    if (!opt.headless) {
        // No window back end yet: run headless for one second of frames.
        std::fprintf(stderr, "qivwords: no window back end in this build; running headless\n");
    }
    qiv::Platform::Set(opt.platform);
    std::string dataDir = opt.dataDir.empty() ? qiv::Platform::DefaultDataPath() : opt.dataDir;
    qiv::Platform::SetDataPath(dataDir);
    if (!opt.assets.empty()) qiv::Assets::SetRoot(opt.assets);
    qiv::Prefs::Open(dataDir);
    // The phone's code paths run on the desktop against a simulated host.
    if (opt.platform == qiv::RuntimePlatform::Android) {
        qiv::SimulatedPhoneHost::Options hostOptions;
        hostOptions.logHost = opt.logHost;
        qiv::SimulatedPhoneHost::Install(hostOptions);
    }
    qiv::Engine& engine = qiv::Engine::Instance();
    int frames = opt.frames < 0 ? qiv::Time::targetFrameRate() : opt.frames;
    for (int i = 0; i < frames; ++i) engine.Tick(engine.FrameDelta());
    engine.SendApplicationQuit();
    qiv::Prefs::Instance().Save();
    qiv::LogInfo("qivwords: ran " + std::to_string(frames) + " frames");
    return 0;
}
