/*
 * Owns SDL, the display, the renderer with its caches and the mixer, hooks them into the engine
 * and drives its frames. Start builds the parts and Attach registers them; Run then repeats Frame,
 * which takes events and taps, ticks the engine, captures if asked and presents. Events, stop
 * signals and the loops meet in quit_, while lastFrame_ carries the picture from Frame to the end
 * of Run. Shutdown undoes the hooks and frees the parts before the display they draw on.
 */
#include "engine/sdl/Player.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/StopSignals.h"
#include "engine/core/Time.h"
#include "engine/sdl/AudioBridge.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TtfTextMetrics.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace qiv::sdl {

namespace {

// The whole text has to be a number: "12px" and an empty string are both refused.
bool ParseFloat(std::string_view s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// "270,480@3" taps at x 270, y 480 before the third frame. The result is written only when
// everything parsed.
bool ParseTap(std::string_view text, TapAt& out) {
    auto at = text.find('@');
    auto comma = text.find(',');
    if (at == std::string_view::npos || comma == std::string_view::npos || comma > at) return false;
    TapAt t;
    if (!ParseFloat(text.substr(0, comma), t.x) || !ParseFloat(text.substr(comma + 1, at - comma - 1), t.y) ||
        !ParseInt(text.substr(at + 1), t.frame))
        return false;
    // The finite checks are needed because from_chars accepts "inf" and "nan". Frames count from
    // 1, so frame 0 would never come up.
    if (t.frame < 1 || !std::isfinite(t.x) || !std::isfinite(t.y) || t.x < 0 || t.y < 0) return false;
    out = t;
    return true;
}

Player::Player(PlayerOptions options) : options_(std::move(options)) {}

Player::~Player() {
    Shutdown();
}

bool Player::Start() {
    if (options_.headless) {
        // No window to close: SIGTERM and Ctrl-C end the run the same way, through pause and quit. Ours are
        // installed first, so SDL leaves them alone.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        StopSignals::Install();
    }
    // After a failed display open SDL stays initialised, and another Start goes on from here
    // without a second SDL_Init.
    if (!sdlInit_) {
        // Starts no subsystem; the display brings up video itself, and only for a window.
        if (SDL_Init(0) != 0) {
            error_ = std::string("qivwords: SDL failed to start: ") + SDL_GetError();
            return false;
        }
        sdlInit_ = true;
    }
    DisplayOptions d;
    d.headless = options_.headless;
    d.width = options_.width;
    d.height = options_.height;
    d.vsync = options_.vsync;
    if (!display_.Open(d)) {
        error_ =
            options_.headless ? "qivwords: " + display_.error() : Display::NoDisplayMessage(display_.error());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    // Each part is built on earlier ones: the caches need the display's renderer, the text cache
    // the fonts, and the renderer both caches. Shutdown has to take them down the other way round.
    fonts_ = std::make_unique<FontSet>();
    sprites_ = std::make_unique<SpriteCache>(display_.renderer());
    texts_ = std::make_unique<TextCache>(display_.renderer(), *fonts_);
    renderer_ = std::make_unique<Renderer>(display_, *sprites_, *texts_);
    metrics_ = std::make_shared<TtfTextMetrics>();
    mixer_ = std::make_unique<SdlMixer>();
    // Headless runs open no device unless asked (closing even the silent one costs a wait at exit).
    if (options_.headless ? options_.headlessSound : options_.audio)
        mixer_->Open(options_.headless ? "dummy" : nullptr);
    audio_ = std::make_unique<AudioBridge>(*mixer_);
    // In a window nobody knows which frame will be the last, so each one is read back. Headless,
    // Run switches this on for the final frame alone.
    captureEachFrame_ = !options_.headless && !options_.screenshot.empty();
    Attach();
    return true;
}

void Player::Attach() {
    Screen::SetSize(display_.width(), display_.height());
    UISystem& ui = UISystem::Get();
    // If the fonts cannot be measured, the UI system keeps the metrics it already has.
    if (metrics_->available()) ui.SetTextMetrics(metrics_);
    // The callback holds a bare pointer into sprites_, so it must not be called once the cache is
    // gone; Shutdown removes it.
    SpriteCache* sprites = sprites_.get();
    ui.SetSpriteSizeSource(
        [sprites](const std::string& path, Vec2& size) { return sprites->Size(path, size); });
    renderer_->Attach();
    audio_->Attach();
    // Both callbacks capture this player, which is why Shutdown clears them before anything else.
    ScreenCapture::Get().SetBackend(
        [this]() -> std::shared_ptr<Texture> {
            Pixels p;
            if (!CaptureNow(p)) return nullptr;
            auto t = std::make_shared<Texture>();
            t->width = p.width;
            t->height = p.height;
            t->rgba = std::move(p.rgba);
            return t;
        },
        [this](const Texture& t, const std::string& path) {
            Pixels p;
            p.width = t.width;
            p.height = t.height;
            p.rgba = t.rgba;
            return WritePng(p, path);
        });
}

// The engine may already be gone or lack one of the systems; each unhooking is skipped when its
// lookup gives null.
void Player::Shutdown() {
    if (Engine* e = Engine::Live())
        if (auto* capture = e->FindSystem<ScreenCapture>()) capture->SetBackend(nullptr, nullptr);
    if (audio_) audio_->Detach();
    audio_.reset();
    if (renderer_) renderer_->Detach();
    renderer_.reset();
    // The caches were made on the display's renderer, so they go before display_.Close(), and the
    // text cache goes before the fonts it refers to.
    texts_.reset();
    sprites_.reset();
    fonts_.reset();
    if (Engine* e = Engine::Live())
        if (auto* ui = e->FindSystem<UISystem>()) {
            // Metrics that someone else has installed since are left in place.
            if (metrics_ && &ui->textMetrics() == metrics_.get()) ui->SetTextMetrics(nullptr);
            ui->SetSpriteSizeSource(nullptr);
        }
    metrics_.reset();
    // The bridge refers to the mixer, so it was detached and freed before this point.
    if (mixer_) mixer_->Close();
    mixer_.reset();
    display_.Close();
    // SDL_Quit ends SDL for the whole process, so it runs only if this player initialised it.
    if (sdlInit_) {
        IMG_Quit();
        SDL_Quit();
    }
    sdlInit_ = false;
}

void Player::PumpEvents() {
    // Headless input comes from the listed taps, and stopping comes from the signal check in
    // Frame.
    if (options_.headless) return;
    Engine& engine = Engine::Instance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The engine hears of a new size only when the drawing size in pixels
                        // really changed.
                        if (display_.RefreshSize()) Screen::SetSize(display_.width(), display_.height());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag keeps pause and resume messages in pairs, and tells Run not to
                        // send a second pause when the window is closed while minimised.
                        if (!paused_) engine.SendApplicationPause(true);
                        paused_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (paused_) engine.SendApplicationPause(false);
                        paused_ = false;
                        break;
                    default:
                        break;
                }
                break;
            default:
                renderer_->HandleEvent(e);
                break;
        }
    }
}

// False means the run is over: either before the tick, so that no frame was counted, or because
// quit_ was set while the frame ran.
bool Player::Frame(float dt) {
    PumpEvents();
    if (options_.headless && StopSignals::Raised()) quit_ = true;
    if (quit_) return false;
    // Taps are matched against the frame about to run and injected before its tick, so that this
    // tick can already see them.
    int next = framesRun_ + 1;
    for (const TapAt& t : options_.taps)
        if (t.frame == next) renderer_->InjectTap(t.x, t.y);
    Engine::Instance().Tick(dt);
    framesRun_ = next;
    // Has to come before Present, after which SDL does not promise to keep the drawn picture.
    if (captureEachFrame_) CaptureNow(lastFrame_);
    display_.Present();
    return !quit_;
}

int Player::Run() {
    if (!display_.isOpen() && !Start()) {
        std::fprintf(stderr, "%s\n", error_.c_str());
        return 1;
    }
    Engine& engine = Engine::Instance();
    int frames = options_.frames;
    if (options_.headless) {
        // Without a frame count, a headless run lasts as many frames as the target rate has per
        // second: 60 at a rate of 60.
        if (frames < 0) frames = Time::targetFrameRate();
        for (int i = 0; i < frames && !quit_; ++i) {
            // Only the last planned frame is read. A run that stops earlier has no picture, and
            // the screenshot step below returns 1.
            if (i == frames - 1 && !options_.screenshot.empty()) captureEachFrame_ = true;
            Frame(engine.FrameDelta());
        }
    } else {
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        while (!quit_ && (frames < 0 || framesRun_ < frames)) {
            // The step is the time between the starts of two loop rounds, so it includes the
            // previous frame's delay.
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
            last = now;
            // A long stall (a dragged window, a debugger) counts as one slow frame.
            dt = std::clamp(dt, 0.0f, 0.25f);
            if (!Frame(dt)) break;
            // Hold the target frame rate when vsync does not (or runs faster).
            double target = 1.0 / std::max(1, Time::targetFrameRate());
            // Time spent waiting for vsync inside Present is counted too. At 60 frames per second,
            // a frame that took 5 ms sleeps 11 ms, the fraction being cut off.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }
    // Leaving is a trip to the background first, so the game saves as it does on a phone.
    if (!paused_) engine.SendApplicationPause(true);
    paused_ = true;
    engine.SendApplicationQuit();
    int code = 0;
    if (!options_.screenshot.empty()) {
        // A missing frame and a failed write end alike, with exit code 1; pause and quit have
        // already been sent by then.
        if (lastFrame_.empty() || !WritePng(lastFrame_, options_.screenshot)) {
            LogError("qivwords: cannot write the screenshot " + options_.screenshot);
            code = 1;
        } else {
            LogInfo("qivwords: wrote " + options_.screenshot);
        }
    }
    return code;
}

bool Player::CaptureNow(Pixels& out) const {
    return display_.ReadPixels(out);
}

bool Player::WritePng(const Pixels& p, const std::string& path) const {
    if (p.empty()) return false;
    // The surface borrows the pixels instead of copying them, so p must outlive it, and freeing
    // the surface leaves them alone. RGBA32 means the byte order R, G, B, A on any machine, the
    // same as ReadPixels delivers.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.rgba.data()), p.width,
                                                        p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) LogWarning("png: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace qiv::sdl
