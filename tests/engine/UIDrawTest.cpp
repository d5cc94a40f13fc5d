/*
 * Checks the draw list that UISystem builds from a small hierarchy of canvases and graphics, and
 * how an Image takes its native size from a sprite. The tests create objects under a Canvas,
 * change component properties and then ask for the result. The draw test builds the list again
 * after each group of changes, because the items carry computed values such as the final colour
 * and clip rect.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace qiv;

namespace {

std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> out;
    for (auto& d : list) out.push_back(d.graphic->gameObject()->name());
    return out;
}

TEST(UIDraw, DrawListInOrderWithAlphaClipAndKinds) {
    GameObject* top = GameObject::Create("Top");
    // Created first but sorted at 10, so Banner must come out last: sorting order outranks
    // creation order.
    top->AddComponent<Canvas>()->SetSortingOrder(10);
    GameObject::Create("Banner", top)->AddComponent<Image>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->transform().SetSizeDelta({200, 100});
    auto* img = panel->AddComponent<Image>();
    img->SetColor({1, 0, 0, 0.5f});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    panel->AddComponent<RectMask2D>();
    GameObject* label = GameObject::Create("Label", panel);
    label->AddComponent<Text>()->SetText("hi");
    GameObject* shot = GameObject::Create("Shot", canvas);
    shot->AddComponent<RawImage>();
    GameObject* hidden = GameObject::Create("Hidden", canvas);
    // Alpha 0 keeps this image out of the list altogether, so Hidden is absent from the names
    // below.
    hidden->AddComponent<Image>()->SetAlpha(0);

    DrawList list;
    UISystem::Get().BuildDrawList(list);
    // An ASSERT, because the lines below index up to list[3] and would read past the end of a
    // shorter list.
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Panel", "Label", "Shot", "Banner"}));
    EXPECT_EQ(list[0].kind, DrawItem::Kind::Image);
    EXPECT_EQ(list[0].image, img);
    EXPECT_FLOAT_EQ(list[0].color.a, 0.25f);  // 0.5 colour alpha times 0.5 group alpha
    EXPECT_FALSE(list[0].clipped);            // a mask clips its children, not itself
    EXPECT_EQ(list[1].kind, DrawItem::Kind::Text);
    EXPECT_TRUE(list[1].clipped);
    EXPECT_FLOAT_EQ(list[1].clip.width, 200);
    EXPECT_FLOAT_EQ(list[1].groupAlpha, 0.5f);
    EXPECT_EQ(list[2].kind, DrawItem::Kind::RawImage);
    EXPECT_EQ(list[3].sortingOrder, 10);
    Vec2 centre = list[0].world.Apply(list[0].rect.center());
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);

    // Sibling order is drawing order; a tint multiplies the colour.
    shot->SetAsFirstSibling();
    img->SetTint({1, 1, 1, 0.5f});
    // The same list is passed in again; the exact comparison shows that old items are replaced,
    // not appended to.
    UISystem::Get().BuildDrawList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Shot", "Panel", "Label", "Banner"}));
    // Panel is now at index 1: 0.5 colour times 0.5 tint times 0.5 group gives 0.125.
    EXPECT_FLOAT_EQ(list[1].color.a, 0.125f);
    // Mask graphics can be hidden while still clipping.
    panel->AddComponent<Mask>()->SetShowMaskGraphic(false);
    UISystem::Get().BuildDrawList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Shot", "Label", "Banner"}));
}

TEST(UIDraw, NativeSizeComesFromTheSpriteSource) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* img = GameObject::Create("Icon", canvas)->AddComponent<Image>();
    img->transform().SetSizeDelta({10, 10});
    img->SetSprite("ResIcon/Hint");
    img->SetNativeSize();  // no source: the size stays
    EXPECT_EQ(img->transform().sizeDelta(), (Vec2{10, 10}));
    // The source reports an unknown sprite by returning false, and SetNativeSize then leaves the
    // size alone, as the missing sprite below shows.
    UISystem::Get().SetSpriteSizeSource([](const std::string& path, Vec2& size) {
        if (path != "ResIcon/Hint") return false;
        size = {64, 48};
        return true;
    });
    img->SetNativeSize();
    EXPECT_EQ(img->transform().sizeDelta(), (Vec2{64, 48}));
    img->SetSprite("ResIcon/Missing");
    img->SetNativeSize();
    EXPECT_EQ(img->transform().sizeDelta(), (Vec2{64, 48}));
    // Fill amounts above 1 are clamped.
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

}  // namespace
