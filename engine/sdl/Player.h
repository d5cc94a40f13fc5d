#pragma once
// The desktop player's frame loop: a window (or the offscreen surface headless), the engine ticked at the
// target frame rate with real frame times (fixed steps headless), SDL events turned into engine input and
// application hooks, drawing through the renderer, audio through SDL_mixer, and PNG capture.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/Display.h"
#include "engine/sdl/PixelEffects.h"

namespace qiv::sdl {

class FontSet;
class Renderer;
class SdlMixer;
class SpriteCache;
class TextCache;
class AudioBridge;
class TtfTextMetrics;

// A click injected headless: screen pixels from the top-left (as in the screenshot), before a frame.
struct TapAt {
    float x = 0, y = 0;
    int frame = 1;  // 1 = before the first frame
};
// "X,Y@FRAME"; false when malformed.
bool ParseTap(std::string_view text, TapAt& out);

struct PlayerOptions {
    bool headless = false;
    int frames = -1;         // -1: until the window closes (windowed) or one second of frames (headless)
    std::string screenshot;  // PNG of the last frame, written at exit
    std::vector<TapAt> taps;
    int width = 540, height = 960;
    bool vsync = true;
    bool audio = true;           // windowed: sound through the default device when there is one
    bool headlessSound = false;  // headless: no audio device unless asked; then SDL's silent driver
};

class Player {
  public:
    explicit Player(PlayerOptions options);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Opens the display, fonts and audio and attaches them to the current engine (screen size, text metrics,
    // sprite sizes, drawing, screen capture, audio output). False when no display could be opened; error()
    // then holds the one-line message for the user.
    bool Start();
    const std::string& error() const { return error_; }

    // Runs frames until the window closes, quit is asked or the frame count is reached; then raises the
    // application's pause (closing a window is a trip to the background) and quit, and writes the
    // screenshot. The exit code.
    int Run();
    // One frame: events, taps due, the engine's tick (which draws), present. False once quit was asked.
    bool Frame(float dt);
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    int framesRun() const { return framesRun_; }

    // The frame drawn last (read back before it is presented).
    const Pixels& lastFrame() const { return lastFrame_; }
    bool CaptureNow(Pixels& out) const;
    bool WritePng(const Pixels& p, const std::string& path) const;

    Display& display() { return display_; }
    Renderer& renderer() { return *renderer_; }
    SpriteCache& sprites() { return *sprites_; }
    TextCache& texts() { return *texts_; }
    SdlMixer& mixer() { return *mixer_; }
    AudioBridge& audio() { return *audio_; }
    // Attaches to the current engine again (after Engine::Reset).
    void Attach();

  private:
    void PumpEvents();
    void Shutdown();

    PlayerOptions options_;
    Display display_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlMixer> mixer_;
    std::unique_ptr<AudioBridge> audio_;
    std::shared_ptr<TtfTextMetrics> metrics_;
    std::string error_;
    Pixels lastFrame_;
    bool sdlInit_ = false;
    bool quit_ = false;
    bool paused_ = false;
    int framesRun_ = 0;
    bool captureEachFrame_ = false;
};

}  // namespace qiv::sdl
