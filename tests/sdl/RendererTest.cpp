#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "engine/platform/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Particles.h"
#include "engine/ui/ScreenBlur.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/sdl/Player.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TtfTextMetrics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/TempDir.h"

using namespace qiv;

namespace {

struct RGBA {
    int r, g, b, a;
};

// A headless player at 540 x 960 whose canvases scale the 1080 x 1920 reference by one half.
class Draw : public ::testing::Test {
  protected:
    void SetUp() override {
        sdl::PlayerOptions o;
        o.headless = true;
        o.audio = false;
        player = std::make_unique<sdl::Player>(o);
        ASSERT_TRUE(player->Start()) << player->error();
    }
    void TearDown() override { player.reset(); }

    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<Canvas>()->SetSortingOrder(order);
        g->AddComponent<CanvasScaler>();
        return g;
    }
    // A box at a reference position from the canvas centre, with a colour.
    GameObject* Box(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color c) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform().SetAnchoredPosition(pos);
        g->transform().SetSizeDelta(size);
        g->AddComponent<Image>()->SetColor(c);
        return g;
    }
    void Frame() {
        Engine::Instance().RunFrames(1);
        ASSERT_TRUE(player->CaptureNow(shot));
    }
    // A pixel of the last frame, from the top-left in screen pixels.
    RGBA At(int x, int y) const {
        const auto* q = shot.at(x, y);
        return {q[0], q[1], q[2], q[3]};
    }
    // A reference point (from the canvas centre, y up) in screen pixels from the top-left.
    RGBA AtRef(float rx, float ry) const {
        return At(static_cast<int>(270 + rx / 2), static_cast<int>(480 - ry / 2));
    }

    std::unique_ptr<sdl::Player> player;
    sdl::Pixels shot;
};

void ExpectColor(RGBA p, int r, int g, int b, int tol = 3) {
    EXPECT_NEAR(p.r, r, tol);
    EXPECT_NEAR(p.g, g, tol);
    EXPECT_NEAR(p.b, b, tol);
}

}  // namespace

TEST_F(Draw, ImagesDrawTheirColourInCanvasOrderThenHierarchy) {
    GameObject* top = MakeCanvas("Top", 10);
    GameObject* low = MakeCanvas("Low", 0);
    Box("Red", low, {0, 0}, {400, 400}, {1, 0, 0, 1});
    Box("Green", low, {200, 0}, {400, 400}, {0, 1, 0, 1});  // later sibling: on top of red
    Box("Blue", top, {-200, 0}, {200, 200}, {0, 0, 1, 1});  // higher canvas, made first
    Frame();
    ExpectColor(AtRef(-100, 150), 255, 0, 0);   // red alone
    ExpectColor(AtRef(100, 0), 0, 255, 0);      // green over red
    ExpectColor(AtRef(-200, 0), 0, 0, 255);     // blue over red
    ExpectColor(AtRef(0, 300), 0, 0, 0);        // nothing
    ExpectColor(AtRef(-200, -110), 255, 0, 0);  // just past blue's edge
}

TEST_F(Draw, MasksClipAndGroupsFade) {
    GameObject* c = MakeCanvas("C", 0);
    GameObject* view = Box("View", c, {0, 0}, {200, 200}, {0, 0, 0, 0});
    view->AddComponent<RectMask2D>();
    Box("Content", view, {0, 0}, {800, 800}, {1, 1, 0, 1});
    // Rotated, so drawn as triangles after an opaque fill: still blended.
    GameObject* turned = Box("Turned", c, {0, -600}, {200, 200}, {0, 1, 0, 0.5f});
    turned->transform().SetLocalRotationZ(45);
    GameObject* faded = Box("Faded", c, {0, 600}, {200, 200}, {1, 0, 0, 1});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Frame();
    ExpectColor(AtRef(0, 0), 255, 255, 0);
    ExpectColor(AtRef(90, 90), 255, 255, 0);
    ExpectColor(AtRef(120, 0), 0, 0, 0);  // clipped content does not draw outside its mask
    ExpectColor(AtRef(0, -300), 0, 0, 0);
    ExpectColor(AtRef(0, 600), 128, 0, 0, 4);
    ExpectColor(AtRef(0, -600), 0, 128, 0, 4);
    ExpectColor(AtRef(0, -600 + 130), 0, 128, 0, 4);  // a corner of the turned square, past its upright edge
    ExpectColor(AtRef(95, -600 + 95), 0, 0, 0);       // and the upright corner is cut off
}

TEST_F(Draw, FilledImagesShowTheirPart) {
    GameObject* c = MakeCanvas("C", 0);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vec2 shown, hidden;  // reference offsets from the image's centre (image is 400 x 400)
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, {-100, 0}, {100, 0}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {180, 0}, {0, 0}},
        {Image::FillMethod::Vertical, 0, 0.5f, {0, -100}, {0, 100}},
        {Image::FillMethod::Vertical, 1, 0.5f, {0, 100}, {0, -100}},
        {Image::FillMethod::Radial360, 2, 0.25f, {100, 100}, {-100, 100}},  // from the top, clockwise
        {Image::FillMethod::Radial360, 0, 0.5f, {-100, 0}, {100, 0}},       // from the bottom: the left half
        {Image::FillMethod::Radial90, 0, 0.5f, {-150, 150}, {150, -150}},  // bottom-left corner, from the top
        {Image::FillMethod::Radial180, 0, 0.5f, {-100, 50}, {100, 50}},    // bottom: the left quarter
    };
    Image* img = Box("Fill", c, {0, 0}, {400, 400}, {1, 1, 1, 1})->GetComponent<Image>();
    img->SetType(Image::Type::Filled);
    for (const Case& k : cases) {
        img->SetFillMethod(k.method);
        img->SetFillOrigin(k.origin);
        img->SetFillAmount(k.amount);
        Frame();
        SCOPED_TRACE(static_cast<int>(k.method) * 100 + k.origin);
        ExpectColor(AtRef(k.shown.x, k.shown.y), 255, 255, 255);
        ExpectColor(AtRef(k.hidden.x, k.hidden.y), 0, 0, 0);
    }
    img->SetFillAmount(0);
    Frame();
    ExpectColor(AtRef(0, 0), 0, 0, 0);
}

TEST_F(Draw, SpritesLoadFromTheAssets) {
    test::TempDir dir;
    // A 4 x 2 sprite: red left half, blue right half.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect right{2, 0, 2, 2};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    std::filesystem::create_directories(dir / "Pics");
    ASSERT_EQ(IMG_SavePNG(s, (dir / "Pics/duo.png").c_str()), 0);
    SDL_FreeSurface(s);
    Assets::SetRoot(dir.path());

    GameObject* c = MakeCanvas("C", 0);
    Image* duo = Box("Duo", c, {0, 300}, {10, 10}, {1, 1, 1, 1})->GetComponent<Image>();
    duo->SetSprite("Pics/duo");
    duo->SetNativeSize();
    EXPECT_EQ(duo->transform().rect().width, 4);
    duo->transform().SetSizeDelta({400, 200});
    Image* plain = Box("Plain", c, {0, -300}, {200, 200}, {0, 1, 0, 1})->GetComponent<Image>();
    Frame();
    ExpectColor(AtRef(-100, 300), 255, 0, 0);
    ExpectColor(AtRef(100, 300), 0, 0, 255);
    ExpectColor(AtRef(0, -300), 0, 255, 0);
    // A raw image's texture named by its asset path (as templates give it) or by its file.
    for (std::string path : {std::string("Pics/duo"), dir / "Pics/duo.png"}) {
        auto t = std::make_shared<Texture>();
        t->path = path;
        GameObject* raw = Box("Raw", c, {0, 700}, {400, 200}, {1, 1, 1, 1});
        GameObject::Destroy(raw->GetComponent<Image>());
        Engine::Instance().RunFrames(1);
        raw->AddComponent<RawImage>()->SetTexture(t);
        Frame();
        ExpectColor(AtRef(-100, 700), 255, 0, 0);
        ExpectColor(AtRef(100, 700), 0, 0, 255);
        GameObject::Destroy(raw);
    }

    // Grey material: equal channels, on a sprite and on a plain colour.
    auto grey = Material::Create("Shader/Materials/Gray");
    duo->SetMaterial(grey);
    plain->SetMaterial(grey);
    Frame();
    for (RGBA p : {AtRef(-100, 300), AtRef(100, 300), AtRef(0, -300)}) {
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
        EXPECT_GT(p.r, 10);
    }
}

TEST_F(Draw, AMissingPictureWarnsOnceByNameAndDrawsAPlaceholder) {
    test::TempDir dir;
    Assets::SetRoot(dir.path());
    LogCapture log;
    GameObject* c = MakeCanvas("C", 0);
    for (Vec2 at : {Vec2{-250, 0}, Vec2{250, 0}})
        Box("Gone", c, at, {400, 400}, {0, 1, 0, 1})->GetComponent<Image>()->SetSprite("Pics/none");
    Box("Other", c, {0, 600}, {200, 200}, {0, 1, 0, 1})->GetComponent<Image>()->SetSprite("Pics/other");
    // A raw image whose picture is missing draws the placeholder too.
    auto gone = std::make_shared<Texture>();
    gone->path = "Pics/raw";
    GameObject* raw = GameObject::Create("Raw", c);
    raw->transform().SetAnchoredPosition({0, -600});
    raw->transform().SetSizeDelta({200, 200});
    raw->AddComponent<RawImage>()->SetTexture(gone);
    Frame();
    Frame();
    EXPECT_EQ(log.Count("\"Pics/none\""), 1);
    EXPECT_EQ(log.Count("\"Pics/other\""), 1);
    // Not its colour: a pattern of two colours inside a white outline.
    std::set<std::tuple<int, int, int>> seen;
    for (int d = -60; d <= 60; d += 3) {
        RGBA p = AtRef(-250 + d, d / 2.0f);
        seen.insert({p.r, p.g, p.b});
        EXPECT_FALSE(p.g > 200 && p.r < 50) << "drawn as its colour";
    }
    EXPECT_GE(seen.size(), 2u);
    EXPECT_EQ(log.Count("Pics/raw"), 1);
    std::set<std::tuple<int, int, int>> rawSeen;
    for (int d = -60; d <= 60; d += 3) {
        RGBA p = AtRef(d, -600 + d / 2.0f);
        rawSeen.insert({p.r, p.g, p.b});
    }
    EXPECT_GE(rawSeen.size(), 2u);
    ExpectColor(At(270 - 125 - 100 + 0, 480), 255, 255, 255);  // the left edge of the left box
}

// A white right triangle (lower left half) as an SVG, drawn over black at 64 and at 128 screen pixels: each
// size is rasterised for itself, so at both sizes the filled width grows by one pixel a row and the edge is
// at most two pixels soft (a picture made at one size and stretched to the other fails one or the other).
TEST_F(Draw, AnSvgIsRasterisedSharpAtEachSizeItIsDrawn) {
    test::TempDir dir;
    dir.Write("Pics/wedge.svg",
              "<?xml version=\"1.0\"?>\n<!-- a wedge -->\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 32 32\">"
              "<path d=\"M0 0 L32 32 L0 32 Z\" fill=\"#ffffff\"/></svg>");
    Assets::SetRoot(dir.path());
    GameObject* c = MakeCanvas("C", 0);
    Image* img = Box("Wedge", c, {0, 0}, {10, 10}, {1, 1, 1, 1})->GetComponent<Image>();
    img->SetSprite("Pics/wedge");
    img->SetNativeSize();
    EXPECT_EQ(img->transform().rect().width, 64);  // the SVG's own size
    std::uint64_t before = player->sprites().rasterisations();
    for (int side : {64, 128}) {
        SCOPED_TRACE(side);
        img->transform().SetSizeDelta({side * 2.0f, side * 2.0f});  // reference units are half pixels
        Frame();
        int x0 = 270 - side / 2, y0 = 480 - side / 2;
        float last = -1;
        for (int row = 2; row < side - 2; ++row) {
            float width = 0;
            int soft = 0;
            for (int x = x0; x < x0 + side; ++x) {
                int v = At(x, y0 + row).r;
                width += v / 255.0f;
                if (v > 12 && v < 243) ++soft;
            }
            EXPECT_NEAR(width, row + 0.5f, 0.6f) << "row " << row;
            EXPECT_LE(soft, 2) << "row " << row;
            if (last >= 0) {
                EXPECT_NEAR(width - last, 1.0f, 0.35f) << "row " << row;
            }
            last = width;
        }
    }
    EXPECT_EQ(player->sprites().rasterisations() - before, 2u);
    Frame();  // drawn again at a size it has: no new rasterisation
    EXPECT_EQ(player->sprites().rasterisations() - before, 2u);
}

// A 32 x 32 panel with an 8-wide border: red corners, green edges, a blue centre. Stretched to 200 x 100 screen
// pixels (canvas scale one half: the border is 4 pixels), sliced keeps its corners 4 x 4 and red, stretches
// the edges and the centre; tiled repeats the centre at its own 8 pixels instead. The border comes from an
// SVG's data-border, a PNG's sidecar, or the image itself.
TEST_F(Draw, SlicedPanelsKeepTheirCornersAndTiledOnesRepeat) {
    test::TempDir dir;
    auto rect = [](int x, int y, int w, int h, const char* fill) {
        return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/>";
    };
    // viewBox units are half the SVG's own: its data-border of 4 is 8 native units.
    std::string body = rect(0, 0, 16, 16, "#00ff00") + rect(4, 4, 8, 8, "#0000ff") + rect(8, 4, 4, 8, "#ffff00");
    for (int x : {0, 12})
        for (int y : {0, 12}) body += rect(x, y, 4, 4, "#ff0000");
    dir.Write("Pics/panel.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 16 16\" "
              "data-border=\"4 4 4 4\">" + body + "</svg>");
    dir.Write("Pics/plain.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 16 16\">" +
                  body + "</svg>");
    // The same picture as a PNG with a sidecar.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    auto fill = [s](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect q{x * 2, y * 2, w * 2, h * 2};
        SDL_FillRect(s, &q, SDL_MapRGBA(s->format, r, g, b, 255));
    };
    fill(0, 0, 16, 16, 0, 255, 0);
    fill(4, 4, 8, 8, 0, 0, 255);
    fill(8, 4, 4, 8, 255, 255, 0);
    for (int x : {0, 12})
        for (int y : {0, 12}) fill(x, y, 4, 4, 255, 0, 0);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "Pics/bitmap.png").c_str()), 0);
    SDL_FreeSurface(s);
    dir.Write("Pics/bitmap.png.border", "8 8 8 8\n");
    Assets::SetRoot(dir.path());

    struct Case {
        const char* sprite;
        Image::Type type;
        const char* border;  // the image's own, or empty
        bool turned;         // upside down: drawn as triangles, not put together as one picture
    };
    const Case cases[] = {
        {"Pics/panel", Image::Type::Sliced, "", false},     {"Pics/bitmap", Image::Type::Sliced, "", false},
        {"Pics/plain", Image::Type::Sliced, "8 8 8 8", false}, {"Pics/panel", Image::Type::Tiled, "", false},
        {"Pics/panel", Image::Type::Sliced, "", true},
    };
    GameObject* c = MakeCanvas("C", 0);
    Image* img = Box("Panel", c, {0, 0}, {400, 200}, {1, 1, 1, 1})->GetComponent<Image>();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.sprite) + (k.type == Image::Type::Tiled ? " tiled" : " sliced"));
        img->SetSprite(k.sprite);
        img->SetType(k.type);
        img->SetBorderText(k.border);
        img->transform().SetLocalRotationZ(k.turned ? 180 : 0);
        Frame();
        const int x0 = 170, y0 = 430;  // the panel's top-left pixel
        for (int dx : {0, 3, 196, 199})
            for (int dy : {0, 3, 96, 99}) ExpectColor(At(x0 + dx, y0 + dy), 255, 0, 0, 8);
        // Just inside the corner: the centre, whose left is blue (yellow upside down).
        const int leftG = k.turned ? 255 : 0, leftB = k.turned ? 0 : 255;
        ExpectColor(At(x0 + 5, y0 + 5), leftG, leftG, leftB, 8);
        ExpectColor(At(x0 + 100, y0 + 1), 0, 255, 0, 8);
        ExpectColor(At(x0 + 1, y0 + 50), 0, 255, 0, 8);
        ExpectColor(At(x0 + 198, y0 + 50), 0, 255, 0, 8);
        // The centre: blue then yellow, stretched once across (sliced) or every 8 pixels (tiled).
        bool tiled = k.type == Image::Type::Tiled;
        ExpectColor(At(x0 + 6, y0 + 50), leftG, leftG, leftB, 8);
        ExpectColor(At(x0 + (tiled ? 10 : k.turned ? 60 : 140), y0 + 50), 255, 255, 0, 8);
        ExpectColor(At(x0 + (tiled ? 14 : k.turned ? 140 : 60), y0 + 50), 0, 0, 255, 8);
    }
    // A quarter turn: the panel stands 100 x 200, its left (blue) at the bottom, every piece turned with it.
    img->SetSprite("Pics/panel");
    img->SetType(Image::Type::Sliced);
    img->SetBorderText("");
    img->transform().SetLocalRotationZ(90);
    Frame();
    const int x0 = 220, y0 = 380;
    for (int dx : {1, 98})
        for (int dy : {1, 198}) ExpectColor(At(x0 + dx, y0 + dy), 255, 0, 0, 8);
    ExpectColor(At(x0 + 1, y0 + 100), 0, 255, 0, 8);
    ExpectColor(At(x0 + 50, y0 + 1), 0, 255, 0, 8);
    ExpectColor(At(x0 + 50, y0 + 40), 255, 255, 0, 8);
    ExpectColor(At(x0 + 50, y0 + 160), 0, 0, 255, 8);
    ExpectColor(At(x0 + 10, y0 + 5), 255, 255, 0, 8);
    ExpectColor(At(x0 + 90, y0 + 194), 0, 0, 255, 8);
}

TEST_F(Draw, DissolveAndLightSweepMaterials) {
    GameObject* c = MakeCanvas("C", 0);
    Image* card = Box("Card", c, {0, 0}, {400, 400}, {0.4f, 0.4f, 0.4f, 1})->GetComponent<Image>();
    auto dissolve = Material::Create("Dissolve");
    card->SetMaterial(dissolve);
    dissolve->SetFloat("_DissolveAmount", -0.3f);
    Frame();
    ExpectColor(AtRef(0, 0), 102, 102, 102);
    dissolve->SetFloat("_DissolveAmount", 1.5f);
    Frame();
    ExpectColor(AtRef(0, 0), 0, 0, 0);
    ExpectColor(AtRef(150, -150), 0, 0, 0);

    auto sweep = Material::Create("Shader/Materials/WipesLight");
    card->SetMaterial(sweep);
    sweep->SetFloat("_OffsetX", 3.14f);  // waiting
    Frame();
    ExpectColor(AtRef(0, 0), 102, 102, 102);
    sweep->SetFloat("_OffsetX", 0.0f);  // mid sweep
    sweep->SetFloat("_Width", 5);
    sweep->SetFloat("_Brightness", 0.5f);
    Frame();
    EXPECT_GT(AtRef(0, 0).r, 160);
    ExpectColor(AtRef(-190, 0), 102, 102, 102);
    EXPECT_EQ(player->renderer().effectTextures(), 1u);

    // Pressed look: brighter, same hue.
    card->SetMaterial(Material::Create("Shader/Materials/Brigtness"));
    Frame();
    RGBA lit = AtRef(0, 0);
    EXPECT_GT(lit.r, 120);
    EXPECT_EQ(lit.r, lit.g);
}

TEST_F(Draw, TextRunsDrawInTheirColours) {
    GameObject* c = MakeCanvas("C", 0);
    GameObject* g = GameObject::Create("Label", c);
    g->transform().SetSizeDelta({1000, 200});
    Text* t = g->AddComponent<Text>();
    t->SetFontSize(120);
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->SetText("<color=#ff0000>MMM</color><color=#00ff00>MMM</color>");
    Frame();
    // The red run is on the left, the green one after it; lines are measured by the drawn font.
    float red = 0, green = 0;
    for (int x = 20; x < 520; ++x)
        for (int y = 440; y < 520; ++y) {
            RGBA p = At(x, y);
            if (p.r > 200 && p.g < 50) red += x;
            if (p.g > 200 && p.r < 50) green += x;
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
    sdl::TtfTextMetrics m;
    ASSERT_TRUE(m.available());
    float w = UISystem::Get().textMetrics().Width("MMM", {"", 120});
    EXPECT_FLOAT_EQ(w, m.Width("MMM", {"", 120}));
    EXPECT_NEAR(m.Width("MMM", {"", 60}) * 2, w, 0.01);
    EXPECT_GT(m.Width("MMM", {"", 120, true}), w);
}

TEST_F(Draw, FontNamesMapOntoTheDisplayAndBodyFaces) {
    sdl::TtfTextMetrics m;
    ASSERT_TRUE(m.available());
    auto width = [&m](const char* font) { return m.Width("Qiv words 123", {font, 64}); };
    LogCapture log;
    const float body = width("Body");
    EXPECT_NE(width("Display"), body);  // the rounded face is another face
    for (const char* same : {"", "body", "LiberationSans SDF", "NoSuchFont"}) EXPECT_EQ(width(same), body) << same;
    EXPECT_EQ(width("DISPLAY"), width("Display"));
    width("NoSuchFont");
    EXPECT_EQ(log.Count("\"NoSuchFont\""), 1);  // an unknown name is logged once

    // Rendered once per colour: a fade draws the same texture, a new colour renders again.
    GameObject* c = MakeCanvas("C", 0);
    GameObject* g = GameObject::Create("Label", c);
    g->transform().SetSizeDelta({1000, 200});
    Text* t = g->AddComponent<Text>();
    t->SetFont("Display");
    t->SetFontSize(100);
    t->SetText("Level 12");
    t->SetColor({1, 0.5f, 0, 1});
    Frame();
    std::uint64_t renders = player->texts().renders();
    t->SetColor({1, 0.5f, 0, 0.5f});
    Frame();
    EXPECT_EQ(player->texts().renders(), renders);
    t->SetColor({0, 0.5f, 1, 0.5f});
    Frame();
    EXPECT_EQ(player->texts().renders(), renders + 1);
}

TEST_F(Draw, BlurSoftensTheScreensBelowABlurKindCanvasOnly) {
    GameObject* low = MakeCanvas("Low", 10);
    Box("White", low, {-270, 0}, {540, 1920}, {1, 1, 1, 1});  // left half white, right black
    GameObject* top = MakeCanvas("Blur", 25);
    Box("Sharp", top, {0, 700}, {400, 100}, {1, 1, 1, 1});
    ScreenBlur& blur = ScreenBlur::Get();
    blur.enabled = true;
    blur.blurSize = 5;
    Frame();
    EXPECT_TRUE(player->renderer().stats().blurred);
    RGBA left = At(262, 700), right = At(278, 700);
    EXPECT_LT(left.r, 250);  // the edge between them is soft
    EXPECT_GT(right.r, 5);
    ExpectColor(At(100, 700), 255, 255, 255);
    // The blur-kind canvas stays sharp: its edge is one pixel wide.
    ExpectColor(AtRef(150, 700), 255, 255, 255);
    ExpectColor(AtRef(150, 654), 255, 255, 255);
    ExpectColor(AtRef(150, 756), 0, 0, 0);
    blur.enabled = false;
    Frame();
    ExpectColor(At(268, 700), 255, 255, 255);
    ExpectColor(At(272, 700), 0, 0, 0);
}

TEST_F(Draw, TheBlurIsReusedWhileNothingBelowItChanges) {
    GameObject* low = MakeCanvas("Low", 10);
    Image* white = Box("White", low, {-270, 0}, {540, 1920}, {1, 1, 1, 1})->GetComponent<Image>();
    GameObject* top = MakeCanvas("Blur", 25);
    Image* sharp = Box("Sharp", top, {0, 700}, {400, 100}, {1, 1, 1, 1})->GetComponent<Image>();
    ScreenBlur& blur = ScreenBlur::Get();
    blur.enabled = true;
    blur.blurSize = 5;
    Frame();
    EXPECT_FALSE(player->renderer().stats().blurReused);
    sdl::Pixels first = shot;
    // Above the blur changes do not matter; the picture below is the same.
    sharp->SetColor({1, 0, 0, 1});
    Frame();
    EXPECT_TRUE(player->renderer().stats().blurReused);
    EXPECT_EQ(player->renderer().stats().images, 1);  // the covered canvas is not drawn
    ExpectColor(AtRef(0, 700), 255, 0, 0);
    for (int x : {100, 262, 278, 500}) EXPECT_EQ(At(x, 300).r, first.at(x, 300)[0]) << x;
    // A change below is blurred anew.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<void()> check;
    };
    int edgeBefore = 0;
    const Change changes[] = {
        {"colour", [&] { white->SetColor({0, 0, 1, 1}); }, [&] { ExpectColor(At(100, 300), 0, 0, 255); }},
        {"move", [&] { white->transform().SetAnchoredPosition({270, 0}); },
         [&] {
             ExpectColor(At(100, 300), 0, 0, 0);
             ExpectColor(At(500, 300), 0, 0, 255);
         }},
        {"material", [&] { white->SetMaterial(Material::Create("Shader/Materials/Gray")); },
         [&] {
             RGBA p = At(500, 300);
             EXPECT_EQ(p.r, p.b);
             EXPECT_GT(p.r, 10);
             edgeBefore = At(265, 300).r;
         }},
        {"blur size", [&] { blur.blurSize = 1; }, [&] { EXPECT_LT(At(265, 300).r, edgeBefore); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        Frame();
        EXPECT_FALSE(player->renderer().stats().blurReused);
        c.check();
        Frame();
        EXPECT_TRUE(player->renderer().stats().blurReused);
        c.check();
    }
}

TEST_F(Draw, TheClearIsSkippedUnderAnOpaqueFullScreenBackground) {
    GameObject* c = MakeCanvas("C", 0);
    Image* bg = Box("Bg", c, {0, 0}, {1080, 1920}, {0.2f, 0.3f, 0.4f, 1})->GetComponent<Image>();
    struct Case {
        Color color;
        Vec2 size;
        bool cleared;
    };
    const Case cases[] = {
        {{0.2f, 0.3f, 0.4f, 1}, {1080, 1920}, false},
        {{0.2f, 0.3f, 0.4f, 0.5f}, {1080, 1920}, true},  // see-through
        {{0.2f, 0.3f, 0.4f, 1}, {1080, 1900}, true},     // a strip left uncovered
    };
    for (const Case& k : cases) {
        bg->SetColor(k.color);
        bg->transform().SetSizeDelta(k.size);
        Frame();
        EXPECT_EQ(player->renderer().stats().cleared, k.cleared) << k.color.a << " " << k.size.y;
        RGBA edge = At(270, 2);
        if (k.cleared && k.size.y < 1920) ExpectColor(edge, 0, 0, 0);
    }
}

TEST_F(Draw, AClickAtAButtonsCentreTriggersItHeadless) {
    GameObject* c = MakeCanvas("C", 0);
    GameObject* b = Box("Button", c, {200, -400}, {300, 120}, {0.2f, 0.5f, 1, 1});
    int clicks = 0;
    b->AddComponent<Button>()->onClick().AddListenerUnowned([&] { ++clicks; });
    Frame();
    player->renderer().InjectTap(270 + 100, 480 + 200);
    Engine::Instance().RunFrames(3);
    EXPECT_EQ(clicks, 1);
    player->renderer().InjectTap(10, 10);  // off the button
    Engine::Instance().RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Draw, RawImagesAndScreenCapture) {
    GameObject* c = MakeCanvas("C", 0);
    Box("Red", c, {0, 0}, {200, 200}, {1, 0, 0, 1});
    Frame();
    std::shared_ptr<Texture> screen = ScreenCapture::ReadScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, 540);
    EXPECT_EQ(screen->height, 960);
    test::TempDir dir;
    std::string file = dir / "Screenshot.png";
    EXPECT_TRUE(ScreenCapture::WritePng(*screen, file));
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    SDL_FreeSurface(back);

    // The capture shown by a raw image, shrunk into the lower left.
    GameObject* g = GameObject::Create("Shot", c);
    g->transform().SetAnchoredPosition({-270, -480});
    g->transform().SetSizeDelta({540, 960});
    g->AddComponent<RawImage>()->SetTexture(screen);
    Frame();
    ExpectColor(AtRef(-270, -480), 255, 0, 0);
    ExpectColor(AtRef(-270 - 100, -480), 0, 0, 0);
}

TEST_F(Draw, ParticlesDrawAsSpritesByTheirSortingOrder) {
    GameObject* c = MakeCanvas("C", 0);
    Box("Under", c, {0, 0}, {400, 400}, {0, 0, 1, 1});
    GameObject* cover = MakeCanvas("Cover", 20);
    Box("Over", cover, {300, 0}, {200, 200}, {0, 1, 0, 1});
    auto emitter = [&](const char* name, Vec2 ref, int order) {
        GameObject* g = GameObject::Create(name, c);
        g->transform().SetAnchoredPosition(ref);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = 0;
        ps->startSize = 60;
        ps->startLifetime = 10;
        ps->startColor = {1, 0, 0, 1};
        ps->sortingOrder = order;
        ps->Emit(1);
        return ps;
    };
    emitter("Sparks", {0, 0}, 5);     // over the blue canvas
    emitter("Hidden", {300, 0}, 10);  // under the green cover (order 20)
    Frame();
    EXPECT_EQ(player->renderer().stats().particles, 2);
    EXPECT_GT(AtRef(0, 0).r, 200);
    EXPECT_LT(AtRef(0, 0).b, 60);
    ExpectColor(AtRef(300, 0), 0, 255, 0);
    ExpectColor(AtRef(0, 100), 0, 0, 255);  // a particle is 60 units wide
}
