// The SDL player's drawing, headless at 540 x 960 (software renderer):
//   - a screen of 100 SVG sprites against the same screen in PNG, once the first frame has rasterised them
//     (the SVG screen should cost no more);
//   - a text-heavy frame against the same scene drawn by plain SDL2 calls in the same run (the ratio counter
//     should stay within 1.1).
// The blurred demo frame is in bench_player (BM_DemoScreenBlurred; the aim is under 3.5 ms).
#include <benchmark/benchmark.h>

#if QIV_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeadlessPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qiv;

namespace {

using qiv::bench::StartHeadless;

// Compares drawing costs in two ways: SVG sprites against PNG sprites, and the engine's text
// against plain SDL calls. The sprite benchmarks share Sprites and differ only in the folder they
// name; BadgeFolder writes the pictures there, and its files must outlast the asset root that
// points at them. The text benchmark describes one scene twice, as engine objects and as lists of
// pixel rectangles, and draws both in turn on one SDL renderer. The pixel lists halve the canvas
// units and flip y around the centre (270, 480), so a layout change must be made in both
// descriptions.
GameObject* MakeCanvas() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    return root;
}

// Ten badges, as SVG and as PNG of the same picture at its native 96 x 96, in a folder of their own.
class BadgeFolder {
  public:
    BadgeFolder() {
        // The process id keeps two benchmark runs going at once from writing to, or deleting, each
        // other's folder.
        dir_ = (std::filesystem::temp_directory_path() / ("qivbench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir_ + "/Svg");
        std::filesystem::create_directories(dir_ + "/Png");
        const char* colours[10] = {"#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#38d9a9",
                                   "#4dabf7", "#748ffc", "#da77f2", "#f783ac", "#adb5bd"};
        for (int i = 0; i < 10; ++i) {
            std::string svg =
                std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" "
                            "viewBox=\"0 0 96 96\"><defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" "
                            "x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"#ffffff\"/>"
                            "<stop offset=\"100%\" stop-color=\"") +
                colours[i] +
                "\"/></linearGradient></defs><rect x=\"4\" y=\"4\" width=\"88\" height=\"88\" rx=\"20\" "
                "fill=\"url(#g)\" stroke=\"#3b2a1a\" stroke-width=\"5\"/><circle cx=\"48\" cy=\"48\" r=\"22\" "
                "fill=\"#ffffff\" opacity=\"0.7\"/></svg>";
            std::string name = "badge" + std::to_string(i);
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before anything loads the file.
            std::ofstream(dir_ + "/Svg/" + name + ".svg") << svg;
            // SDL reads straight from the string's memory without copying it, so svg has to stay
            // alive and unchanged until the surface is made.
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 96, 96);
            // The sized SVG loader doesn't close the stream it is given, so it is closed here
            // whether or not loading worked.
            SDL_RWclose(rw);
            // When the SVG can't be decoded the surface is null and no PNG is written for that
            // badge.
            if (s) {
                IMG_SavePNG(s, (dir_ + "/Png/" + name + ".png").c_str());
                SDL_FreeSurface(s);
            }
        }
    }
    ~BadgeFolder() {
        std::error_code ec;
        // The error_code overload reports file-system errors through ec instead of throwing, which
        // matters in a destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& path() const { return dir_; }

  private:
    std::string dir_;
};

void Sprites(benchmark::State& state, const char* folder) {
    auto player = StartHeadless();
    if (!player) {
        state.SkipWithError("no display");
        return;
    }
    // Created only once the player exists, so the early return leaves no folder behind and no
    // asset root changed.
    BadgeFolder badges;
    Assets::SetRoot(badges.path());
    GameObject* root = MakeCanvas();
    for (int i = 0; i < 100; ++i) {
        GameObject* g = GameObject::Create("Badge" + std::to_string(i), root);
        g->transform().SetAnchoredPosition({-450.0f + (i % 10) * 100, 700.0f - (i / 10) * 150});
        g->transform().SetSizeDelta({96, 96});
        // Names are relative to the asset root and carry no extension, so the folder alone picks
        // the format. Badge 37 uses picture 7, and each picture appears ten times.
        g->AddComponent<Image>()->SetSprite(std::string(folder) + "/badge" + std::to_string(i % 10));
    }
    Engine& e = Engine::Instance();
    e.RunFrames(3);  // rasterised at the first frame
    for (auto _ : state) player->Frame(e.FrameDelta());
    // Runs before badges is destroyed at the end of the function, so the asset root stops pointing
    // at the folder before it is deleted.
    Assets::Reset();
}
void BM_HundredSvgSprites(benchmark::State& state) {
    Sprites(state, "Svg");
}
void BM_HundredPngSprites(benchmark::State& state) {
    Sprites(state, "Png");
}
BENCHMARK(BM_HundredSvgSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredPngSprites)->Unit(benchmark::kMillisecond);

// A text-heavy frame: a background, 12 panels and 120 labels in 8 colours and 3 sizes. The plain program
// draws the same: one clear, the same fills, each label's texture rendered once in its colour and copied.
void BM_TextHeavyFrame(benchmark::State& state) {
    auto player = StartHeadless();
    if (!player) {
        state.SkipWithError("no display");
        return;
    }
    const Color colours[8] = {{1, 1, 1, 1},       {1, 0.85f, 0.2f, 1}, {0.2f, 0.2f, 0.25f, 1}, {1, 0.4f, 0.4f, 1},
                              {0.4f, 0.9f, 0.5f, 1}, {0.4f, 0.7f, 1, 1},  {0.8f, 0.5f, 1, 1},     {1, 0.6f, 0.2f, 1}};
    const float sizes[3] = {32, 40, 56};
    GameObject* root = MakeCanvas();
    GameObject* bg = GameObject::Create("Bg", root);
    bg->transform().SetSizeDelta({1080, 1920});
    bg->AddComponent<Image>()->SetColor({0.12f, 0.1f, 0.3f, 1});
    // One label as the plain program needs it: its own copy of the text and values already
    // converted to pixels, with no link to the engine object.
    struct Label {
        std::string text;
        int px;
        Color color;
        int x, y;  // screen pixels, top-left
    };
    std::vector<Label> labels;
    std::vector<SDL_Rect> panels;
    for (int p = 0; p < 12; ++p) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(p), root);
        Vec2 at{-270.0f + (p % 2) * 540, 750.0f - (p / 2) * 300};
        panel->transform().SetAnchoredPosition(at);
        panel->transform().SetSizeDelta({500, 280});
        panel->AddComponent<Image>()->SetColor({0.25f, 0.2f, 0.5f, 1});
        // The panel's centre is halved and flipped into pixels, then moved by half the 250 x 140
        // size to the top-left corner. Panel 3 at (270, 450) gives x = 270 + 135 - 125 = 280 and y
        // = 480 - 225 - 70 = 185.
        panels.push_back({static_cast<int>(270 + at.x / 2 - 125), static_cast<int>(480 - at.y / 2 - 70), 250, 140});
        for (int l = 0; l < 10; ++l) {
            // Numbers the labels 0 to 119 across panels, so sizes repeat every 3 labels, colours
            // every 8, and a pair of both every 24.
            int k = p * 10 + l;
            GameObject* g = GameObject::Create("Label" + std::to_string(l), panel);
            Vec2 pos{-120.0f + (l % 2) * 240, 100.0f - (l / 2) * 50};
            g->transform().SetAnchoredPosition(pos);
            g->transform().SetSizeDelta({240, 60});
            Text* t = g->AddComponent<Text>();
            t->SetFontSize(sizes[k % 3]);
            t->SetColor(colours[k % 8]);
            // 37 shares no factor with 1000, so the 120 labels all get different numbers and no
            // two have the same text.
            t->SetText("Word " + std::to_string(k * 37 % 1000));
            t->SetAlignment(TextAnchor::MiddleLeft);
            // Font sizes become 16, 20 and 28 pixels. Subtracting 120 moves from the label's
            // centre to its left edge. Label 0 gives x = 270 - 510 / 2 = 15 and y = 480 - 865 / 2
            // = 47.5, cut to 47.
            labels.push_back({t->text(), static_cast<int>(sizes[k % 3] / 2), colours[k % 8],
                              static_cast<int>(270 + (at.x + pos.x - 120) / 2), static_cast<int>(480 - (at.y + pos.y + 15) / 2)});
        }
    }
    Engine& e = Engine::Instance();
    e.RunFrames(30);

    // The plain program's textures.
    SDL_Renderer* r = player->display().renderer();
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Rect> rects;
    // SDL_ttf counts its initialisations, so the TTF_Quit at the end gives back only this one.
    if (TTF_Init() != 0) {
        state.SkipWithError("no SDL_ttf");
        return;
    }
    for (const Label& l : labels) {
        TTF_Font* f = TTF_OpenFont(sdl::FontFile(sdl::FontFamily::Body, false, false).c_str(), l.px);
        if (!f) {
            state.SkipWithError("no font");
            return;
        }
        // Channels from 0 to 1 are scaled and cut to whole bytes: 0.85 gives 216.
        SDL_Color c{static_cast<Uint8>(l.color.r * 255), static_cast<Uint8>(l.color.g * 255),
                    static_cast<Uint8>(l.color.b * 255), 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, l.text.c_str(), c);
        textures.push_back(SDL_CreateTextureFromSurface(r, s));
        SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
        // The target takes the rendered surface's own size, so the copy is never scaled.
        rects.push_back({l.x, l.y, s->w, s->h});
        // The texture holds its own copy of the pixels, so the surface and the font can go.
        SDL_FreeSurface(s);
        TTF_CloseFont(f);
    }
    auto plainFrame = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The fills are opaque and need no blending. This mode governs fills only; the copies
        // below follow each texture's own blend mode.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        // The engine background's 0.12, 0.1, 0.3 as rounded bytes; the panel colour below is
        // converted likewise.
        SDL_SetRenderDrawColor(r, 31, 26, 77, 255);
        SDL_Rect full{0, 0, 540, 960};
        SDL_RenderFillRect(r, &full);
        SDL_SetRenderDrawColor(r, 64, 51, 128, 255);
        for (const SDL_Rect& p : panels) SDL_RenderFillRect(r, &p);
        for (std::size_t i = 0; i < textures.size(); ++i) SDL_RenderCopy(r, textures[i], nullptr, &rects[i]);
        SDL_RenderFlush(r);
        player->display().Present();
    };
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, plainSeconds = 0;
    // The two programs alternate within each iteration, so a change in machine load tends to touch
    // both sums. t1 ends one span and starts the other.
    for (auto _ : state) {
        auto t0 = Clock::now();
        player->Frame(e.FrameDelta());
        auto t1 = Clock::now();
        plainFrame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1000;
    state.counters["plain_ms"] = plainSeconds / n * 1000;
    state.counters["ratio"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
    // Done while the player, and so the renderer that owns the textures, still exists.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    TTF_Quit();
}
BENCHMARK(BM_TextHeavyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

#else
void BM_NoSdl(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("built without SDL2");
}
BENCHMARK(BM_NoSdl);
#endif
