/*
 * Checks how anchors, pivot, size and position turn into rects, and how points convert between
 * screen and local space. MakeCanvas gives each test a canvas with a 1080 x 1920 reference that is
 * scaled by width, so one canvas unit is the screen width divided by 1080 in pixels. World rects
 * come out in screen pixels with the origin at the bottom left. The tests change the screen, a
 * size or a parent and read the values straight back, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

using namespace qiv;

namespace {

GameObject* MakeCanvas(const char* name = "Canvas") {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Canvas>();
    auto* s = g->AddComponent<CanvasScaler>();
    s->SetReferenceResolution({1080, 1920});
    s->SetMatchWidthOrHeight(0);
    return g;
}

void ExpectRect(const Rect& r, const Rect& e, const char* what) {
    EXPECT_NEAR(r.x, e.x, 0.01f) << what;
    EXPECT_NEAR(r.y, e.y, 0.01f) << what;
    EXPECT_NEAR(r.width, e.width, 0.01f) << what;
    EXPECT_NEAR(r.height, e.height, 0.01f) << what;
}

TEST(UIRect, WorldRectsForAnchorPivotSizeCasesAtSeveralScreens) {
    struct Case {
        const char* name;
        Vec2 amin, amax, pivot, size, pos;
        Rect at1080x1920, at1080x2340;  // 540x960 is the first halved
    };
    // The pivot sits at the anchor point plus pos, and size adds to the span between the anchors.
    // Stretched: 1080 - 100 = 980 wide, with the margin split so that it starts at 50. Top bar:
    // its top is 1920 - 30 = 1890, and 150 less gives 1740. Top-left pivot: the pivot is at (590,
    // 920), so the rect's bottom is 920 - 200 = 720.
    const Case cases[] = {
        {"centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {200, 100},
         {0, 0},
         {440, 910, 200, 100},
         {440, 1120, 200, 100}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 100},
         {-10, -10},
         {970, 1810, 100, 100},
         {970, 2230, 100, 100}},
        {"stretched",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-100, -200},
         {0, 0},
         {50, 100, 980, 1720},
         {50, 100, 980, 2140}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 150}, {0, -30}, {0, 1740, 1080, 150}, {0, 2160, 1080, 150}},
        {"top-left pivot",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {300, 200},
         {50, -40},
         {590, 720, 300, 200},
         {590, 930, 300, 200}},
    };
    GameObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create(c.name, canvas);
        Transform& t = g->transform();
        t.SetAnchors(c.amin, c.amax);
        t.SetPivot(c.pivot);
        t.SetSizeDelta(c.size);
        t.SetAnchoredPosition(c.pos);
    }
    // The objects are built once and only the screen changes, so the rects have to follow a
    // resize. 1080 x 2340 keeps the scale at 1 and makes the canvas 420 units taller: items
    // anchored at the top move up by 420, centred ones by 210.
    for (int screen = 0; screen < 3; ++screen) {
        if (screen == 0) Screen::SetSize(1080, 1920);
        if (screen == 1) Screen::SetSize(540, 960);
        if (screen == 2) Screen::SetSize(1080, 2340);
        for (const Case& c : cases) {
            Rect e = screen == 2 ? c.at1080x2340 : c.at1080x1920;
            if (screen == 1) e = {e.x / 2, e.y / 2, e.width / 2, e.height / 2};
            ExpectRect(canvas->Find(c.name)->transform().worldRect(), e, c.name);
        }
    }
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f, 1e-5f);
}

TEST(UIRect, MatchHeightScalesByHeight) {
    Screen::SetSize(1080, 2340);
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    // At this scale of 1.21875 the canvas is still 1920 units high but only about 886 wide.
    float s = 2340.0f / 1920.0f;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-5f);
    EXPECT_NEAR(canvas->transform().size().x, 1080 / s, 0.01f);
    EXPECT_NEAR(canvas->transform().size().y, 1920, 0.01f);
}

TEST(UIRect, ParentResizeMovesAnchoredChildren) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->transform().SetSizeDelta({400, 400});
    GameObject* corner = GameObject::Create("Corner", panel);
    corner->transform().SetAnchors({1, 1}, {1, 1});
    corner->transform().SetSizeDelta({10, 10});
    // The top-right anchor of a 400 wide panel is 200 from its centre.
    EXPECT_NEAR(corner->transform().localPosition().x, 200, 1e-4f);
    panel->transform().SetSizeDelta({600, 400});
    EXPECT_NEAR(corner->transform().localPosition().x, 300, 1e-4f);
    EXPECT_NEAR(corner->transform().anchoredPosition().x, 0, 1e-4f);
    // Setting the local position writes the anchored one.
    corner->transform().SetLocalPosition({250, 150, 0});
    // The anchor of the 600 x 400 panel is at (300, 200), so (250, 150) lies 50 to the left of it
    // and 50 below.
    EXPECT_NEAR(corner->transform().anchoredPosition().x, -50, 1e-4f);
    EXPECT_NEAR(corner->transform().anchoredPosition().y, -50, 1e-4f);
}

TEST(UIRect, ScreenLocalConversionsThroughScaleAndRotation) {
    Screen::SetSize(540, 960);
    GameObject* canvas = MakeCanvas();
    GameObject* row = GameObject::Create("Row", canvas);
    row->transform().SetSizeDelta({400, 100});
    row->transform().SetAnchoredPosition({100, 0});
    row->transform().SetLocalScale({2, 2, 1});
    row->transform().SetLocalRotationZ(90);
    // Row centre: canvas centre (270, 480) + 100 canvas units * 0.5 scale.
    Vec2 centre = row->transform().LocalToScreen({0, 0});
    EXPECT_NEAR(centre.x, 320, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    // Local +x points up on screen after the quarter turn; one local unit is 0.5 * 2 pixels.
    Vec2 p = row->transform().LocalToScreen({10, 0});
    EXPECT_NEAR(p.x, 320, 1e-3f);
    EXPECT_NEAR(p.y, 490, 1e-3f);
    Vec2 back;
    // The point is (10, 20) from the row's centre at (320, 480). Turning it back a quarter gives
    // (20, -10), and at one pixel per local unit the scale leaves it so.
    ASSERT_TRUE(row->transform().ScreenPointToLocal({330, 500}, back));
    EXPECT_NEAR(back.x, 20, 1e-3f);
    EXPECT_NEAR(back.y, -10, 1e-3f);
    EXPECT_TRUE(row->transform().ContainsScreenPoint({320, 670}));  // 190 units up along the row
    // 80 px to the right of the centre is -80 along local y, past the half height of 50.
    EXPECT_FALSE(row->transform().ContainsScreenPoint({400, 480}));
    Vec2 c[4];
    row->transform().GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 370, 1e-3f);  // bottom-left corner (-200, -50) turned a quarter
    EXPECT_NEAR(c[0].y, 280, 1e-3f);
    // A zero scale cannot be inverted.
    row->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(row->transform().ScreenPointToLocal({0, 0}, back));
}

TEST(UIRect, OffsetsAndSetParentKeepingWorldPosition) {
    GameObject* canvas = MakeCanvas();
    GameObject* root = GameObject::Create("Root", canvas);
    root->transform().SetAnchors({0, 0}, {1, 1});
    root->transform().SetSizeDelta({0, 0});
    root->transform().SetOffsetMax({0, -80});
    root->transform().SetOffsetMin({0, 50});
    // Offsets are measured from the anchored corners: the bottom is at 50 and the top at 1920 - 80
    // = 1840, so the rect is 1790 high.
    ExpectRect(root->transform().worldRect(), {0, 50, 1080, 1790}, "offsets");
    EXPECT_EQ(root->transform().offsetMax(), (Vec2{0, -80}));
    EXPECT_EQ(root->transform().offsetMin(), (Vec2{0, 50}));

    GameObject* a = GameObject::Create("A", canvas);
    a->transform().SetAnchoredPosition({-300, 200});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* item = GameObject::Create("Item", canvas);
    item->transform().SetAnchoredPosition({100, 100});
    Vec3 before = item->transform().position();
    // Keeping the world position means new local values: A is at (-300, 200) with scale 2, so the
    // item goes to (400, -100) / 2 = (200, -50) and its own scale to 0.5.
    item->SetParent(a, true);
    Vec3 after = item->transform().position();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(item->transform().localScale().x, 0.5f, 1e-5f);
    item->SetParent(canvas, false);
    // With false the local values stay, so x is the 200 it had under A, not the 100 it started
    // with.
    EXPECT_NEAR(item->transform().anchoredPosition().x, 200, 1e-3f);
    // Instantiate copies the rect values.
    item->transform().SetAnchors({0, 1}, {0, 1});
    item->transform().SetSizeDelta({33, 44});
    GameObject* copy = GameObject::Instantiate(item, a);
    EXPECT_EQ(copy->transform().anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(copy->transform().sizeDelta(), (Vec2{33, 44}));
    EXPECT_EQ(copy->transform().anchoredPosition(), item->transform().anchoredPosition());
}

}  // namespace
