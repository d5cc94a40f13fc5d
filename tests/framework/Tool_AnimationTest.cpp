/*
 * Runs the timed effects of Tool_Animation, and the immediate Tool_Display::SetOpacity, on real
 * scene objects and samples their transforms and alphas. Time advances only when a test calls
 * RunFrames or RunFor, so each check sits at a known moment of the animation. The fixture resets
 * the engine around each test, and the frame counts assume 60 frames per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Tool_Animation.h"
#include "framework/Tool_Display.h"

using namespace qiv;

namespace {

float Distance(Vec3 a, Vec3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The engine is one shared instance, so objects and running animations would carry over to the
// next test without these resets. The tests create objects and leave their removal to the reset.
class Tool_AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

}  // namespace

TEST_F(Tool_AnimationTest, MoveCurvesThroughItsMiddlePointWithAScalePulse) {
    struct Case {
        Vec3 from, to;
        Vec3 middle;
    };
    // The middle y is halfway, and x goes a third of the horizontal distance beyond halfway: 150 +
    // 100 = 250 in the second row, 350 - 100 = 250 in the third. The z is that of the start, as
    // the 5 in the first row shows.
    const Case cases[] = {
        {{100, 200, 5}, {100, 800, 0}, {100, 500, 5}},       // the same x: straight up
        {{0, 0, 0}, {300, 600, 0}, {250, 300, 0}},           // a third of 300 beyond halfway
        {{500, 100, 0}, {200, 100, 0}, {250, 100, 0}},       // towards the target when it lies left
    };
    for (const Case& c : cases) {
        const Vec3 m = Tool_Animation::MiddlePoint(c.from, c.to);
        EXPECT_NEAR(m.x, c.middle.x, 1e-3f);
        EXPECT_NEAR(m.y, c.middle.y, 1e-3f);
        EXPECT_NEAR(m.z, c.middle.z, 1e-3f);

        GameObject* letter = GameObject::Create("Letter");
        letter->transform().SetPosition(c.from);
        int done = 0;
        // Slow enough for the frames to sample the path finely.
        Tool_Animation::Move(&letter->transform(), c.to, 1.5f, 6.0f, [&] { ++done; });
        float closest = std::numeric_limits<float>::max(), biggest = 0, biggestAt = 0;
        // 360 frames are the 6 seconds of the flight. The callback must stay silent before the
        // last of them; the extra frame after the loop leaves room for rounding in the summed
        // frame times.
        for (int f = 1; f <= 360; ++f) {
            Engine::Instance().RunFrames(1);
            closest = std::min(closest, Distance(letter->transform().position(), c.middle));
            // The strict comparison keeps the first frame that reaches the peak.
            if (letter->transform().localScale().x > biggest) {
                biggest = letter->transform().localScale().x;
                biggestAt = static_cast<float>(f) / 60;
            }
            if (f < 360) {
                EXPECT_EQ(done, 0);
            }
        }
        Engine::Instance().RunFrames(1);
        EXPECT_LT(closest, 5.0f) << "the path passes its middle point";
        // The scale overshoots its target by 6 percent, 1.5 * 1.06 = 1.59, two thirds of the way
        // through (4 of 6 seconds), then settles at 1.5.
        EXPECT_NEAR(biggest, 1.5f * 1.06f, 1e-3f);
        EXPECT_NEAR(biggestAt, 4.0f, 1.0f / 60);
        EXPECT_NEAR(Distance(letter->transform().position(), c.to), 0, 1e-3f);
        EXPECT_NEAR(letter->transform().localScale().y, 1.5f, 1e-4f);
        EXPECT_EQ(done, 1);
    }

    // The flight belongs to the letter: hidden on the way, it neither lands nor calls back.
    GameObject* letter = GameObject::Create("Letter");
    int done = 0;
    Tool_Animation::Move(&letter->transform(), {100, 100, 0}, 1, 0.3f, [&] { ++done; });
    Engine::Instance().RunFor(0.1f);
    letter->SetActive(false);
    // Well past the 0.2 seconds that were left, so a flight still running would have called back
    // by now.
    Engine::Instance().RunFor(0.5f);
    EXPECT_EQ(done, 0);
}

TEST_F(Tool_AnimationTest, OpacityReachesEveryActiveGraphicAndKeepsItsColour) {
    struct Case {
        const char* what;
        bool fade;
    };
    // Both ways must end in the same state, so one set of checks serves the immediate and the
    // gradual change.
    for (Case c : {Case{"SetOpacity", false}, Case{"DoOpacity", true}}) {
        GameObject* root = GameObject::Create("Panel");
        auto* own = root->AddComponent<Image>();
        own->SetColor({1, 0, 0, 1});
        auto* label = GameObject::Create("Label", root)->AddComponent<Text>();
        label->SetColor({0.2f, 0.3f, 0.4f, 0.8f});
        GameObject* hiddenChild = GameObject::Create("Hidden", root);
        auto* hidden = hiddenChild->AddComponent<Image>();
        hiddenChild->SetActive(false);
        auto* off = GameObject::Create("Off", root)->AddComponent<Image>();
        off->SetEnabled(false);

        if (c.fade) {
            Tool_Animation::DoOpacity(root, 0.25f, 0.5f);
            Engine::Instance().RunFor(0.25f);
            // Only wide bounds are checked halfway, which leaves the easing curve open.
            EXPECT_GT(own->alpha(), 0.3f) << c.what;  // on its way
            EXPECT_LT(own->alpha(), 1.0f) << c.what;
            Engine::Instance().RunFor(0.3f);
        } else {
            Tool_Display::SetOpacity(root, 0.25f);
        }
        EXPECT_FLOAT_EQ(own->alpha(), 0.25f) << c.what;
        EXPECT_FLOAT_EQ(own->color().r, 1) << c.what;
        // The opacity is set, not multiplied: the label goes from 0.8 to 0.25, not to 0.2.
        EXPECT_FLOAT_EQ(label->alpha(), 0.25f) << c.what;
        EXPECT_FLOAT_EQ(label->color().b, 0.4f) << c.what;
        // An inactive object and a disabled component on an active object are both skipped and
        // keep their alpha of 1.
        EXPECT_FLOAT_EQ(hidden->alpha(), 1) << c.what;
        EXPECT_FLOAT_EQ(off->alpha(), 1) << c.what;
    }
}

TEST_F(Tool_AnimationTest, ZoomInAndOutPulsesFromTheXScale) {
    GameObject* word = GameObject::Create("Word");
    word->transform().SetLocalScale({2, 1, 1});
    // The x scale is the base for both axes: 2 * 1.2 = 2.4 at the peak after 0.3 seconds, then
    // back to 2. The y scale therefore ends at 2 although it started at 1.
    Tool_Animation::ZoomInAndOut(&word->transform(), 1.2f, 99);
    Engine::Instance().RunFor(0.3f);
    EXPECT_NEAR(word->transform().localScale().x, 2.4f, 1e-3f);
    EXPECT_NEAR(word->transform().localScale().y, 2.4f, 1e-3f);
    Engine::Instance().RunFor(0.31f);
    EXPECT_NEAR(word->transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(word->transform().localScale().y, 2.0f, 1e-3f);
}
