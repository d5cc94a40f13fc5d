/*
 * Checks the background picture of the start scene: the scale that makes it cover a canvas, and
 * the swapping of pictures by number. Each test loads the scene afresh and works on the instance
 * found there. Loads are observed through the image's version counter, so setting the same picture
 * twice can be told apart from a real change.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "framework/Background.h"
#include "tests/framework/StartScene.h"

using namespace qiv;

TEST(Background, FitCoversTheScreensCanvas) {
    struct Case {
        float width, height, scale;
    };
    const Case cases[] = {
        {1080, 2340, 1.21875f},
        {1080, 1800, 1 / 0.9375f},
        {1080, 1920, 1},
        {886.15387f, 1920, 1.21875f},  // the 1080 x 2340 screen as the height-matched canvas sees it
        {1440, 1920, 1.3333334f},
    };
    // The scale is the ratio between the canvas aspect and 1080 x 1920, taken the way round that
    // is at least 1: 2340 / 1920 = 1.21875 for the tall screen, 1440 / 1080 = 1.3333 for the wide
    // one.
    for (const Case& c : cases) EXPECT_NEAR(Background::FitScale(c.width, c.height), c.scale, 1e-4) << c.width << "x" << c.height;

    // On the scene: fitted before its first frame to the canvas of the screens.
    Screen::SetSize(1080, 2340);
    LoadStartScene();
    Background* bg = Background::GetInstance();
    ASSERT_NE(bg, nullptr);
    Engine::Instance().RunFrames(1);
    EXPECT_NEAR(bg->transform().localScale().x, 1.21875f, 1e-4);
    EXPECT_NEAR(bg->transform().localScale().y, 1.21875f, 1e-4);
    EXPECT_FLOAT_EQ(bg->transform().localScale().z, 1);
}

TEST(Background, ChangesByNumberAndLoadsOnlyWhenTheNumberChanges) {
    LoadStartScene();
    Background* bg = Background::GetInstance();
    RawImage* image = bg->m_URImg_Background.get();
    ASSERT_NE(image->texture(), nullptr);  // the scene's own picture, background 0
    EXPECT_NE(image->texture()->path.find("gameBg/0."), std::string::npos) << image->texture()->path;

    struct Step {
        int id;
        bool loads;
    };
    // The order matters, as each step is judged against the one before: 0 is already shown by the
    // scene, and the last step loads 0 again after 7.
    for (const Step& s : {Step{0, false}, Step{3, true}, Step{3, false}, Step{7, true}, Step{0, true}}) {
        SCOPED_TRACE(s.id);
        auto before = image->texture();
        const auto version = image->version();
        bg->ChangeBackground(s.id);
        EXPECT_EQ(bg->m_BackgroundId, s.id);
        EXPECT_EQ(image->version() != version, s.loads);
        if (s.loads)
            EXPECT_NE(image->texture()->path.find("gameBg/" + std::to_string(s.id) + "."), std::string::npos);
        else
            EXPECT_EQ(image->texture(), before);
    }

    // A number without a picture: logged, the shown one stays.
    LogCapture log;
    // The loop ended on 0, so that picture must survive.
    auto shown = image->texture();
    bg->ChangeBackground(99);
    EXPECT_TRUE(log.Contains("gameBg/99"));
    EXPECT_EQ(image->texture(), shown);
}
