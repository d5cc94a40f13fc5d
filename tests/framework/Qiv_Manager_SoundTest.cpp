/*
 * Runs the start scene's sound player on a silent mixer, with engine time stepped by hand. The
 * fixture loads the scene, initialises the player and declares clips of known length, so positions
 * and volumes can be worked out in advance. Music uses one source: switching tracks stores the old
 * position by name, restores the new one and starts a fade. Effects use a growing list of other
 * sources, reused once idle. Two flags in the local data switch music and effects separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"
#include "tests/framework/StartScene.h"

using namespace qiv;

namespace {

// The start scene's sound player with three long tracks and an effect on the silent mixer.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadStartScene();
        sound = Qiv_Manager_Sound::GetInstance();
        ASSERT_NE(sound, nullptr);
        sound->Init();
        // At 120 seconds no track reaches its end within a test, so the positions never wrap
        // round.
        for (const char* name : {"A", "B", "C"}) sound->_soundDictionary[name] = Mixer::Instance().DeclareClip(name, 120);
        sound->_soundDictionary["Pop"] = Mixer::Instance().DeclareClip("Pop", 0.5f);
        music = sound->bgAudioSource.get();
        ASSERT_NE(music, nullptr);
    }
    Engine& e = Engine::Instance();
    Qiv_Manager_Sound* sound = nullptr;
    AudioSource* music = nullptr;
};

using Qiv_Manager_Sound_Music = SoundTest;
using Qiv_Manager_Sound_Effects = SoundTest;

}  // namespace

TEST_F(Qiv_Manager_Sound_Music, TracksResumeWhereTheyWereLeft) {
    EXPECT_TRUE(sound->PlayBGaudio("A"));
    e.RunFor(42);
    // Time advances in whole frames, so positions are compared with a small tolerance.
    EXPECT_NEAR(sound->GetBGaudioTime(), 42, 0.05);
    EXPECT_TRUE(sound->PlayBGaudio("B"));
    EXPECT_FLOAT_EQ(sound->GetBGaudioTime(), 0);
    e.RunFor(5);
    // A was left at 42 s and B is left at 5 s by this call; each must come back at its own
    // position.
    EXPECT_TRUE(sound->PlayBGaudio("A"));
    EXPECT_NEAR(sound->GetBGaudioTime(), 42, 0.05);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(sound->PlayBGaudio("B"));
    EXPECT_NEAR(sound->GetBGaudioTime(), 5, 0.05);
    EXPECT_EQ(sound->m_Str_OldBgName, "B");

    // The track already on the source: false, nothing changes.
    e.RunFor(3);
    // A volume the fade would not produce at its start: if the refused call restarted the fade, it
    // would drop to 0.
    sound->SetMusicVolume(0.3f);
    EXPECT_FALSE(sound->PlayBGaudio("B"));
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_EQ(music->clip()->name, "B");

    // A name without a clip: the track plays on, the fade restarts and the name becomes the current one.
    EXPECT_TRUE(sound->PlayBGaudio("Nope"));
    EXPECT_FLOAT_EQ(music->volume(), 0);
    EXPECT_EQ(music->clip()->name, "B");
    EXPECT_EQ(sound->m_Str_OldBgName, "Nope");
}

TEST_F(Qiv_Manager_Sound_Music, FadeInOverTwoSecondsGoesOnWhileTheCallerIsHidden) {
    GameObject* screen = MakeObject("Screen");
    Tool::IE_DelayTimeFunc(screen, 0.1f, [&] {
        sound->PlayBGaudio("A");
        // The object whose delayed call started the music is switched off at once. A fade that ran
        // on this object would stop here, so it has to run elsewhere.
        screen->SetActive(false);
    });
    e.RunFor(0.1f);
    ASSERT_FALSE(screen->activeSelf());
    ASSERT_EQ(music->clip()->name, "A");

    // At 60 frames per second: the volume at each frame is elapsed / 2 s, exactly 1 from 2 s on. The fade
    // took its first two steps in the frame that started it (once at the start, once at the frame's end).
    EXPECT_NEAR(music->volume(), 1 / 120.0f, 2e-4);
    std::vector<float> volumes;
    for (int i = 0; i < 125; ++i) {
        e.Tick(1 / 60.0f);
        volumes.push_back(music->volume());
    }
    // Index 0 is 2/120 and index 117 is 119/120, the last value below 1. Index 118 falls right on
    // 2 s, where rounding of the summed frame times decides, so it is left out; index 119 is past
    // it and must be exactly 1.
    for (int i = 0; i < 118; ++i) {
        EXPECT_NEAR(volumes[i], (i + 2) / 120.0f, 2e-4) << "frame " << i;
        EXPECT_LT(volumes[i], 1);
    }
    EXPECT_FLOAT_EQ(volumes.back(), 1);
    EXPECT_EQ(volumes[119], 1.0f);
}

TEST_F(Qiv_Manager_Sound_Music, MusicOffSwitchesButStaysPausedUntilResumed) {
    sound->PlayBGaudio("A");
    e.RunFor(10);
    // With the flag off, the switch still sets B's clip and stores A's 10 s, but the source does
    // not start, so B stays at 0 through the next three seconds.
    Qiv_LocalData::GetInstance().m_Bool_IsPlayMusic = false;
    EXPECT_TRUE(sound->PlayBGaudio("B"));
    EXPECT_EQ(music->clip()->name, "B");
    EXPECT_FALSE(music->isPlaying());
    e.RunFor(3);
    EXPECT_FLOAT_EQ(sound->GetBGaudioTime(), 0);
    EXPECT_NEAR(sound->m_Dict_BgTime["A"], 10, 0.05);

    // Resuming works although the test has not turned the music flag back on.
    sound->ReBGaudio();
    EXPECT_TRUE(music->isPlaying());
    e.RunFor(2);
    EXPECT_NEAR(sound->GetBGaudioTime(), 2, 0.05);
    sound->StopBGaudio();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(Qiv_Manager_Sound_Effects, EffectsReuseTheFirstIdleSource) {
    // Three effects overlap, so none can share a source and the list grows to three.
    AudioSource* first = sound->PlayAudioEffect("Pop", false);
    AudioSource* second = sound->PlayAudioEffect("Pop", false);
    AudioSource* loop = sound->PlayAudioEffect("A", true);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(loop->loop);
    EXPECT_FALSE(first->loop);
    EXPECT_EQ(sound->audioSourceEffectList.size(), 3u);
    EXPECT_NE(first, music);

    e.RunFor(1);  // both pops are over; the loop plays on
    // The search goes from the front of the list: the first two pops get the two idle sources in
    // order. The third finds both busy again and may not take the loop, so a fourth source is
    // added.
    EXPECT_EQ(sound->PlayAudioEffect("Pop", false), first);
    EXPECT_EQ(sound->PlayAudioEffect("Pop", false), second);
    EXPECT_NE(sound->PlayAudioEffect("Pop", false), loop);
    EXPECT_EQ(sound->audioSourceEffectList.size(), 4u);
}

TEST_F(Qiv_Manager_Sound_Effects, NothingPlaysWhileSoundIsOffBeforeInitOrForAnUnknownName) {
    LogCapture log;
    EXPECT_EQ(sound->PlayAudioEffect("Nope", false), nullptr);
    EXPECT_TRUE(log.Contains("音效播放错误Nope"));

    Qiv_LocalData::GetInstance().m_Bool_IsPlaySound = false;
    EXPECT_EQ(sound->PlayAudioEffect("Pop", false), nullptr);
    // Still empty, so neither the unknown name nor the switched-off call created a source.
    EXPECT_TRUE(sound->audioSourceEffectList.empty());
    // Back on, so that the next null can come only from the init flag.
    Qiv_LocalData::GetInstance().m_Bool_IsPlaySound = true;

    sound->m_Bool_IsInit = false;
    EXPECT_EQ(sound->PlayAudioEffect("Pop", false), nullptr);
    EXPECT_TRUE(sound->audioSourceEffectList.empty());
}

// Does not use the fixture, whose SetUp already calls Init; this test needs the state before it.
TEST(Qiv_Manager_Sound, InitLoadsEveryClipOfTheSoundFolder) {
    LoadStartScene();
    Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance();
    EXPECT_EQ(sound->PlayAudioEffect("Btn", false), nullptr);  // before Init: skipped
    sound->Init();
    for (const char* name : {"BGM_Menu", "Msg", "MsgClose", "Btn", "CameraShot"}) {
        // Checked before the lookup below, because indexing a missing name would insert an empty
        // entry and then dereference it.
        ASSERT_TRUE(sound->_soundDictionary.count(name)) << name;
        EXPECT_GT(sound->_soundDictionary[name]->length, 0) << name;
    }
    EXPECT_TRUE(sound->PlayBGaudio("BGM_Menu"));
    EXPECT_EQ(sound->PlayAudioEffect("CameraShot", false)->clip()->name, "CameraShot");
}
