#include <gtest/gtest.h>

#include "engine/motion/Animator.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/Qiv_Config.h"

using namespace qiv;

// The packaged start scene: the objects the framework finds by name, with their values.
TEST(StartSceneTest, LoadsTheSceneObjectsTheFrameworkNames) {
    LogCapture log;
    auto roots = TemplateCache::Get().LoadScene("Scenes/Start");
    for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
    ASSERT_FALSE(roots.empty());
    Engine& e = Engine::Instance();

    for (const char* path : {"Main Camera", "Qiv_FrameManager", "QivGameSDK", "Qiv_Config",
                             "Qiv_Manager_Sound", "Canvas_Background/Background", "Canvas_UIs/Safe Area",
                             "Canvas_Blur/Safe Area", "Canvas_Sign/ProgressBack/Progress"})
        EXPECT_NE(e.Find(path), nullptr) << path;
    // Inactive at start: the blur camera, the mask, the banner and the capture flash.
    for (const char* path : {"Blur Camera", "Canvas_Mask/Loading", "Canvas_TopBanner/TopBanner/Img_gam/Text_tips",
                             "Canvas_ScreenCapture/Slash/Slash/URImg_ScreenCapture"}) {
        EXPECT_EQ(e.Find(path), nullptr) << path;
        EXPECT_NE(e.FindIncludingInactive(path), nullptr) << path;
    }

    GameObject* safe = e.Find("Canvas_UIs/Safe Area");
    EXPECT_EQ(safe->transform().anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(safe->transform().anchorMax(), (Vec2{1, 1}));
    EXPECT_NE(e.Find("Canvas_UIs")->GetComponent<Canvas>(), nullptr);

    // The loading screen starts transparent with a bar narrower than 579.
    EXPECT_FLOAT_EQ(e.Find("Canvas_Sign")->GetComponent<CanvasGroup>()->alpha(), 0);
    EXPECT_LT(e.Find("Canvas_Sign/ProgressBack/Progress")->transform().sizeDelta().x, 579);

    // The mask's backdrop is clear and its loading figure hidden until the SDK reason is set.
    GameObject* mask = e.FindIncludingInactive("Canvas_Mask");
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(mask->Find("Background")->GetComponent<Image>()->color(), Color::Clear());

    auto* banner = e.FindIncludingInactive("Canvas_TopBanner/TopBanner")->GetComponent<Animator>();
    ASSERT_NE(banner->controller(), nullptr);
    EXPECT_GT(banner->ClipLength("TopBannerIn"), 0);
    EXPECT_GT(banner->ClipLength("TopBannerOut"), 0);
    auto* slash = e.FindIncludingInactive("Canvas_ScreenCapture/Slash")->GetComponent<Animator>();
    EXPECT_GT(slash->ClipLength("Slash"), 0);
    EXPECT_NE(
        e.FindIncludingInactive("Canvas_ScreenCapture/Slash/Slash/URImg_ScreenCapture")->GetComponent<RawImage>(),
        nullptr);

    // The game configuration carries its scene values and has built its tables.
    auto* config = e.Find("Qiv_Config")->GetComponent<Qiv_Config>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config, Qiv_Config::GetInstance());
    EXPECT_EQ(config->m_E_GameModel, Qiv_Config::E_GameModel::Release);
    EXPECT_EQ(config->m_Config_HintGemPrice.m_Int_HintCount, 3);
    EXPECT_EQ(config->m_Config_HintGemPrice.m_Int_GemCount, 100);
    EXPECT_GT(config->m_Int_LevelCount, 0);
    EXPECT_FALSE(config->m_Dict_MirrorWords.empty());

    EXPECT_TRUE(e.Find("Qiv_Manager_Sound/BGAudio")->GetComponent<AudioSource>()->loop);
    e.RunFrames(2);
    EXPECT_NE(e.Find("Canvas_UIs/Safe Area"), nullptr);
}

// Every picture the scene names, and the backgrounds it shows, are shipped.
TEST(StartSceneTest, PicturesResolve) {
    auto roots = TemplateCache::Get().LoadScene("Scenes/Start");
    std::vector<Image*> images;
    for (GameObject* root : roots) root->GetComponentsInChildren<Image>(images, true);
    int named = 0;
    for (Image* image : images) {
        if (!image->hasSprite()) continue;
        ++named;
        EXPECT_TRUE(Assets::ResolveSprite(image->sprite())) << image->gameObject()->Path() << ": " << image->sprite();
    }
    EXPECT_GE(named, 8);  // loading backdrop, logo, bar and fill, banner, its mark, loading figure, capture flash
    for (int id = 0; id <= 7; ++id) EXPECT_TRUE(Assets::ResolveSprite("gameBg/" + std::to_string(id))) << id;
}
