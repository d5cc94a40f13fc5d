// qivwords: the desktop player.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
};

bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int Usage() {
    std::fprintf(stderr, "usage: qivwords [--headless] [--frames N]\n");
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
        } else {
            return Usage();
        }
    }
    if (!opt.headless) {
        // No window back end yet: run headless for one second of frames.
        std::fprintf(stderr, "qivwords: no window back end in this build; running headless\n");
    }
    qiv::Engine& engine = qiv::Engine::Instance();
    int frames = opt.frames < 0 ? qiv::Time::targetFrameRate() : opt.frames;
    for (int i = 0; i < frames; ++i) engine.Tick(engine.FrameDelta());
    qiv::LogInfo("qivwords: ran " + std::to_string(frames) + " frames");
    return 0;
}
