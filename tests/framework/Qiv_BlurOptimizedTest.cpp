/*
 * Runs the start scene's camera blur through one show and one hide, comparing its strength after
 * each tick with a fixed list and checking that the shared ScreenBlur state follows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenBlur.h"
#include "framework/Qiv_BlurOptimized.h"
#include "tests/framework/StartScene.h"

using namespace qiv;

// Strength per frame of a show and a hide at 50 frames per second (0.02 s frames).
TEST(Qiv_BlurOptimized, StrengthFadesInAndOutAndTheEffectTurnsItselfOff) {
    LoadStartScene();
    Engine& e = Engine::Instance();
    auto* blur = e.Find("Main Camera")->GetComponent<Qiv_BlurOptimized>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->enabled());
    // ShowBlur takes its first step from the last frame's time, so a 0.02 s frame must have run
    // before it.
    e.Tick(0.02f);

    blur->SetEnabled(true);
    blur->ShowBlur();
    std::vector<float> in{blur->blurSize};  // the first step at once, by the last frame's time
    for (int i = 0; i < 10; ++i) {
        e.Tick(0.02f);
        in.push_back(blur->blurSize);
        EXPECT_TRUE(ScreenBlur::Get().enabled);
        EXPECT_FLOAT_EQ(ScreenBlur::Get().blurSize, blur->blurSize);
    }
    // Each frame adds 0.3, which is 15 per second times 0.02 s. The tenth value reaches 5.0 and
    // the eleventh stays there.
    const std::vector<float> wantIn{2.3f, 2.6f, 2.9f, 3.2f, 3.5f, 3.8f, 4.1f, 4.4f, 4.7f, 5.0f, 5.0f};
    ASSERT_EQ(in.size(), wantIn.size());
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(in[i], wantIn[i], 1e-4) << "frame " << i;
    EXPECT_EQ(blur->m_ShowAniState, 0);

    blur->HideBlur();
    std::vector<float> out;
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(blur->enabled()) << "frame " << i;
        e.Tick(0.02f);
        out.push_back(blur->blurSize);
    }
    // Nine steps lead down to 2.3; on the tenth the effect switches off and its strength reads 5.0
    // again.
    const std::vector<float> wantOut{4.7f, 4.4f, 4.1f, 3.8f, 3.5f, 3.2f, 2.9f, 2.6f, 2.3f, 5.0f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], wantOut[i], 1e-4) << "frame " << i;
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(ScreenBlur::Get().enabled);
    EXPECT_EQ(blur->downsample, 1);
    EXPECT_EQ(blur->blurIterations, 2);
}
