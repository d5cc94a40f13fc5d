/*
 * Runs tweens on UI components, anchored positions and a material value, then an animator clip on
 * the same kinds of property, and checks them partway and at the end. Tweens can belong to a
 * component or to its object, and the kill and destroy checks depend on that difference. Where a
 * test does not set a start value, the expected midpoint relies on the component's default, such
 * as a canvas group's alpha of 1.
 */
#include <gtest/gtest.h>

#include "engine/motion/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/TweenUI.h"
#include "engine/ui/Text.h"

using namespace qiv;

namespace {
Engine& E() {
    return Engine::Instance();
}
}  // namespace

TEST(TweenUITest, FadesColourFillAnchoredMoveAndMaterialFloat) {
    GameObject* go = GameObject::Create("Panel");
    auto* img = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    GameObject* label = GameObject::Create("Label", go);
    auto* text = label->AddComponent<Text>();
    img->SetColor({1, 0, 0, 1});
    img->SetFillAmount(0);
    auto mat = Material::Create("Dissolve");
    mat->SetFloat("_DissolveAmount", -0.3f);
    img->SetMaterial(mat);

    DoFade(img, 0, 1).SetEase(Ease::Linear);
    DoFade(group, 0.5f, 1).SetEase(Ease::Linear);
    DoColor(text, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);
    DoFillAmount(img, 1, 1).SetEase(Ease::Linear);
    DoAnchorPos(go, {100, 50}, 1).SetEase(Ease::Linear);
    DoAnchorPosY(label, -20, 1).SetEase(Ease::Linear);
    // The image is passed along with the material, whose value is what changes. Halfway from -0.3
    // to 1.5 is 0.6.
    DoFloat(img, mat, "_DissolveAmount", 1.5f, 1).SetEase(Ease::Linear);
    E().RunFor(0.5f);
    EXPECT_NEAR(img->alpha(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(img->color().r, 1);  // a fade keeps the colour
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-3f);
    EXPECT_NEAR(text->color().r, 0.5f, 1e-3f);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(go->transform().anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(label->transform().anchoredPosition().y, -10, 1e-3f);
    EXPECT_NEAR(mat->GetFloat("_DissolveAmount"), 0.6f, 1e-3f);
    E().RunFor(0.5f);
    EXPECT_FLOAT_EQ(img->alpha(), 0);
    EXPECT_EQ(text->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(go->transform().anchoredPosition(), (Vec2{100, 50}));
    EXPECT_FLOAT_EQ(mat->GetFloat("_DissolveAmount"), 1.5f);

    // A destroyed component takes its tweens along; the object's other tweens go on.
    DoFade(text, 1, 1);
    // Targets the label object and not its text component, so it outlives the component destroyed
    // next.
    Tween move = DoAnchorPosX(label, 30, 1);
    GameObject::Destroy(text);
    E().RunFor(0.5f);
    EXPECT_FALSE(IsTweening(text));
    EXPECT_TRUE(move.IsPlaying());
    // A count of 1 means the move was the label's last tween.
    EXPECT_EQ(KillTweens(label), 1);
}

TEST(TweenUITest, SubtreeFadeTakesEveryActiveGraphicAndKeepsTheirColours) {
    GameObject* root = GameObject::Create("Card");
    auto* a = root->AddComponent<Image>();
    a->SetColor({0.2f, 0.4f, 0.6f, 1});
    GameObject* child = GameObject::Create("Name", root);
    auto* b = child->AddComponent<Text>();
    GameObject* hidden = GameObject::Create("Hidden", root);
    auto* c = hidden->AddComponent<Image>();
    // Must come before the fade is built, so that this image is left out and keeps its alpha of 1.
    hidden->SetActive(false);
    bool done = false;
    DoFadeTree(root, 0, 0.5f).OnComplete([&] { done = true; });
    E().RunFor(0.5f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(a->alpha(), 0);
    EXPECT_FLOAT_EQ(a->color().g, 0.4f);
    EXPECT_FLOAT_EQ(b->alpha(), 0);
    EXPECT_FLOAT_EQ(c->alpha(), 1);
    // Killing by one graphic reaches its fade inside the sequence.
    Sequence s = DoFadeTree(root, 1, 1);
    // Removes one child before a frame has run: its text stays at 0 while the rest of the sequence
    // brings the root image back to 1.
    EXPECT_EQ(KillTweens(b), 1);
    E().RunFor(1);
    EXPECT_FLOAT_EQ(a->alpha(), 1);
    EXPECT_FLOAT_EQ(b->alpha(), 0);
}

TEST(TweenUITest, AnimatorTracksDriveUiProperties) {
    GameObject* go = GameObject::Create("Tip");
    auto* group = go->AddComponent<CanvasGroup>();
    auto c = std::make_shared<AnimatorController>();
    AnimationClip fade{"Fade_In", 0.5f, false, {}, {}};
    // Each track pairs a property name with a curve over the clip's 0.5 s.
    fade.tracks.push_back({"", "alpha", EaseCurve::Linear({{0, 0}, {0.5f, 1}})});
    fade.tracks.push_back({"", "anchoredPosition.y", EaseCurve::Linear({{0, -40}, {0.5f, 0}})});
    c->AddClip(fade);
    go->AddComponent<Animator>()->SetController(c);
    // No frame has run yet, so setting the controller already applies the clip's first keys.
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // 0.25 s is the middle of both curves: alpha 0.5 and y -20.
    E().RunFrames(15);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(go->transform().anchoredPosition().y, -20, 1e-3f);
}
