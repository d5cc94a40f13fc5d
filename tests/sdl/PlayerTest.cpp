/*
 * Runs the player inside the test process, both headless and with a window on SDL's offscreen
 * driver, and checks tap parsing, frame timing, shutdown order, audio, input and resizing.
 * Windowed tests push events onto SDL's queue, and the player picks them up in its next Frame or
 * Run. The video driver is chosen through an environment variable that the whole process shares,
 * so it is set before Start and unset or restored at the end of a test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdl/Player.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "support/TempDir.h"

using namespace qiv;

namespace {

// Writes the application hooks, in the order they arrive, into a vector that the test owns. The
// pointer is used without a null check, so it must be set before a hook can fire.
struct HookRecorder : Component {
    QIV_COMPONENT(HookRecorder)
    std::vector<std::string>* calls = nullptr;
    void OnApplicationPause(bool p) override { calls->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls->push_back("quit"); }
};

sdl::PlayerOptions Headless(int frames) {
    sdl::PlayerOptions o;
    o.headless = true;
    o.frames = frames;
    return o;
}

}  // namespace

TEST(Player, ParsesTaps) {
    struct Case {
        const char* text;
        bool ok;
        float x, y;
        int frame;
    };
    // A tap is written x,y@frame. Frame 0, negative or non-finite coordinates and leftover text
    // are refused: "1,2@4x" has a valid start, but the trailing x rejects the whole.
    const Case cases[] = {
        {"270,480@30", true, 270, 480, 30}, {"10.5,2@1", true, 10.5f, 2, 1}, {"270,480", false, 0, 0, 0},
        {"270@3", false, 0, 0, 0},          {"a,b@3", false, 0, 0, 0},       {"1,2@0", false, 0, 0, 0},
        {"-1,2@4", false, 0, 0, 0},         {"1,2@4x", false, 0, 0, 0},       {"nan,nan@1", false, 0, 0, 0},
        {"inf,2@1", false, 0, 0, 0},        {"1,-nan@1", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        sdl::TapAt t;
        EXPECT_EQ(sdl::ParseTap(c.text, t), c.ok) << c.text;
        // For refused text only the return value is checked, so nothing is promised about what t
        // holds then.
        if (c.ok) {
            EXPECT_FLOAT_EQ(t.x, c.x);
            EXPECT_FLOAT_EQ(t.y, c.y);
            EXPECT_EQ(t.frame, c.frame);
        }
    }
}

TEST(Player, HeadlessRunsTheFramesThenPausesBeforeQuitAndWritesTheScreenshot) {
    test::TempDir dir;
    std::vector<std::string> calls;
    GameObject::Create("Hooks")->AddComponent<HookRecorder>()->calls = &calls;
    sdl::PlayerOptions o = Headless(12);
    o.screenshot = dir / "shot.png";
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    EXPECT_EQ(player.Run(), 0);
    EXPECT_EQ(player.framesRun(), 12);
    EXPECT_EQ(Time::frameCount(), 12);
    // Headless time moves by a fixed step per frame, not by the wall clock: at a target rate of
    // 60, 12 frames give 0.2 seconds. The tolerance allows for rounding in the summed floats.
    EXPECT_NEAR(Time::time(), 12.0f / Time::targetFrameRate(), 1e-4);
    // Comparing the whole list also rules out a resume, a repeated call or a quit that comes
    // before the pause.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "quit"}));

    SDL_Surface* s = IMG_Load(o.screenshot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
}

TEST(Player, HeadlessOpensAnAudioDeviceOnlyWhenSoundIsAskedFor) {
    for (bool sound : {false, true}) {
        sdl::PlayerOptions o = Headless(1);
        o.headlessSound = sound;
        // Each player is destroyed at the end of its pass, so the silent one is gone before the
        // one with sound starts.
        sdl::Player player(o);
        ASSERT_TRUE(player.Start()) << player.error();
        EXPECT_EQ(player.mixer().isOpen(), sound);
        EXPECT_EQ(player.Run(), 0);
    }
}

TEST(Player, HeadlessNeedsNoDisplayAndWindowedWithoutOneSaysSo) {
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // The values are copied because unsetenv can invalidate the pointers. Afterwards the pointers
    // serve only as null checks, which tell a variable that was unset from one that was empty.
    std::string keep[3] = {display ? display : "", wayland ? wayland : "", driver ? driver : ""};
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    {
        sdl::Player headless(Headless(1));
        EXPECT_TRUE(headless.Start()) << headless.error();
    }
    {
        sdl::PlayerOptions o;
        sdl::Player windowed(o);
        EXPECT_FALSE(windowed.Start());
        EXPECT_NE(windowed.error().find("no display"), std::string::npos);
        EXPECT_NE(windowed.error().find("--headless"), std::string::npos);
        // The message must fit on one line, and it has to name both the missing display and the
        // flag that does without one.
        EXPECT_EQ(windowed.error().find('\n'), std::string::npos);
    }
    if (display) setenv("DISPLAY", keep[0].c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", keep[1].c_str(), 1);
    if (driver) setenv("SDL_VIDEODRIVER", keep[2].c_str(), 1);
}

TEST(Player, WindowOnTheOffscreenDriverClosesWithPauseThenQuit) {
    // The offscreen driver gives a real SDL window without a display, so the windowed path can run
    // on a machine that has none.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::vector<std::string> calls;
    GameObject::Create("Hooks")->AddComponent<HookRecorder>()->calls = &calls;
    sdl::PlayerOptions o;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    EXPECT_FALSE(player.display().headless());
    EXPECT_TRUE(player.Frame(1.0f / 60));
    // The close comes as a window event, not as SDL_QUIT; it waits in the queue until Run reads
    // it.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_EQ(player.Run(), 0);
    EXPECT_TRUE(player.quitRequested());
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "quit"}));
    unsetenv("SDL_VIDEODRIVER");
}

TEST(Player, WindowMouseAndKeyboardReachTheEngine) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    sdl::PlayerOptions o;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    GameObject* canvas = GameObject::Create("C");
    canvas->AddComponent<Canvas>();
    GameObject* b = GameObject::Create("B", canvas);
    b->transform().SetSizeDelta({100, 100});  // at the centre of the 540 x 960 window
    b->AddComponent<Image>();
    int clicks = 0;
    b->AddComponent<Button>()->onClick().AddListenerUnowned([&] { ++clicks; });
    std::string typed;

    // Motion and button data are separate members of SDL's event union, so the type decides which
    // one is filled. SDL_PushEvent copies the event, so the local may go out of scope.
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    // The button spans y 430 to 530, so 500 hits it. Being off the centre line, it also shows the
    // flip: 960 - 500 is 460, whereas 480 would map to itself.
    push(SDL_MOUSEMOTION, 270, 500);
    push(SDL_MOUSEBUTTONDOWN, 270, 500);
    player.Frame(1.0f / 60);
    Touch t;
    EXPECT_TRUE(Input::GetFirstTouch(t));
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.y, 960 - 500);  // y up from the bottom
    push(SDL_MOUSEBUTTONUP, 270, 500);
    // The release gets two frames to become a click, and the exact count catches a click reported
    // twice.
    player.Frame(1.0f / 60);
    player.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "hi");
    SDL_PushEvent(&text);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    // Backspace arrives as a key press, not as text input, yet must show up in the input string as
    // '\b'.
    back.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&back);
    // The input string is collected after each of three frames, so the test does not depend on
    // which frame delivers the text or the backspace.
    for (int i = 0; i < 3; ++i) {
        player.Frame(1.0f / 60);
        typed += Input::inputString();
    }
    EXPECT_NE(typed.find("hi"), std::string::npos);
    EXPECT_NE(typed.find('\b'), std::string::npos);

    // A resized window is the new screen size.
    EXPECT_EQ(Screen::width(), 540);
    // The new size is checked only after another Frame, which is where the player takes it over.
    SDL_SetWindowSize(player.display().window(), 600, 800);
    player.Frame(1.0f / 60);
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 800);
    unsetenv("SDL_VIDEODRIVER");
}
