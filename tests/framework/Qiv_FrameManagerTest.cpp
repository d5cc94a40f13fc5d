/*
 * Drives the frame manager from outside and watches its effects: the frame rate it hands to the
 * engine, the once-a-second event it puts on the bus, and the save it makes when the SDK reports
 * the home key. The first two need engine frames; the third follows directly from the SDK
 * callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"
#include "tests/framework/StartScene.h"

using namespace qiv;
using E_EventId = Qiv_EventHelper::E_EventId;


TEST(Qiv_FrameManager, SceneValuesAndTheFrameRateBeforeTheFirstFrame) {
    LoadStartScene();
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    ASSERT_NE(fm, nullptr);
    EXPECT_EQ(fm->gameObject(), Engine::Instance().Find("Qiv_FrameManager"));
    EXPECT_EQ(fm->E_StartUIType, Qiv_UIHelper::E_UIType::Login);
    EXPECT_NE(fm->m_Script_Mask.get(), nullptr);
    EXPECT_NE(fm->m_Canvas_ScreenCapture.get(), nullptr);
    EXPECT_NE(fm->m_Animator_TopBanner.get(), nullptr);
    EXPECT_NE(fm->m_UCamera_Blur.get(), nullptr);

    // The value is changed between loading the scene and the first tick, so that tick must pass on
    // 30 and not the scene's own setting.
    fm->m_Int_TargetFrameRate = 30;
    Engine::Instance().Tick(1 / 60.0f);
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

TEST(Qiv_FrameManager, SecondUpdateOnceASecondWithoutCarryingTheRest) {
    GameObject* g = MakeObject("Qiv_FrameManager");
    g->AddComponent<Qiv_FrameManager>();
    std::vector<int> frames;
    Qiv_Manager_Event::GetInstance().Register(E_EventId::SecondUpdate, g,
                                              [&](const ValueList& args) {
                                                  EXPECT_TRUE(args.empty());
                                                  frames.push_back(Time::frameCount());
                                              });
    Engine& e = Engine::Instance();
    // Five seconds at 60 frames each, plus 10 frames of slack, because rounding in the countdown
    // can make a second last 61 frames.
    e.RunFrames(60 * 5 + 10);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_TRUE(frames[0] == 60 || frames[0] == 61) << frames[0];
    for (std::size_t i = 1; i < frames.size(); ++i) {
        int gap = frames[i] - frames[i - 1];
        EXPECT_TRUE(gap == 60 || gap == 61) << gap;
    }

    // A 3 s frame yields one tick, and the countdown starts again from 1.
    frames.clear();
    e.Tick(3.0f);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_FLOAT_EQ(g->GetComponent<Qiv_FrameManager>()->m_Float_RefreshFrequency, 1);
    // 59 frames stay just short of a second. Had the 2 s left over from the long frame been
    // carried on, another tick would have come at once.
    e.RunFrames(59);
    EXPECT_EQ(frames.size(), 1u);
}

TEST(Qiv_FrameManager, SavesTheRecordOnHomeOnly) {
    GameObject* g = MakeObject("Qiv_FrameManager");
    g->AddComponent<Qiv_FrameManager>();
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    Prefs& prefs = Prefs::Instance();
    // With the key removed first, HasKey reports only writes made from here on.
    prefs.DeleteKey(Qiv_LocalData::STR_SAVE_KEY);

    data.m_Int_CurLevel = 7;
    QivGameSDK::CallBack.Invoke(QivCode::EV_KEY_HOME_RESUME, "12");
    QivGameSDK::CallBack.Invoke(2311, "");
    EXPECT_FALSE(prefs.HasKey(Qiv_LocalData::STR_SAVE_KEY));

    QivGameSDK::CallBack.Invoke(QivCode::EV_KEY_HOME, "");
    ASSERT_TRUE(prefs.HasKey(Qiv_LocalData::STR_SAVE_KEY));
    EXPECT_EQ(Qiv_LocalData::ReadJson(prefs.GetString(Qiv_LocalData::STR_SAVE_KEY))->m_Int_CurLevel, 7);

    data.m_Int_CurLevel = 9;
    QivGameSDK::CallBack.Invoke(QivCode::EV_KEY_HOME_RESUME, "30");
    // Memory holds 9 while the stored text still says 7, so the resume code saved nothing; the
    // next home key writes 9.
    EXPECT_EQ(Qiv_LocalData::ReadJson(prefs.GetString(Qiv_LocalData::STR_SAVE_KEY))->m_Int_CurLevel, 7);
    QivGameSDK::CallBack.Invoke(QivCode::EV_KEY_HOME, "");
    EXPECT_EQ(Qiv_LocalData::ReadJson(prefs.GetString(Qiv_LocalData::STR_SAVE_KEY))->m_Int_CurLevel, 9);
}
