/*
 * Tests audio playback against the engine clock and the loading of clips from disk. The playback
 * test uses clips declared with just a name and a length, so it needs no sound data. The loading
 * test writes WAV files made by a small generator into a scratch folder, points the asset root
 * there, and reads them back through the mixer. Both the mixer and the asset root are shared
 * state, and the root is reset at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Assets.h"
#include "engine/platform/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace qiv;
namespace fs = std::filesystem;

namespace {

// A PCM WAV header (16-bit) followed by `seconds` of silence.
std::string Wav(int rate, int channels, float seconds) {
    // WAV stores numbers with the low byte first: 8000, or 0x1F40, becomes the bytes 40 1F 00 00.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 255), static_cast<char>(v >> 8 & 255),
                           static_cast<char>(v >> 16 & 255), static_cast<char>(v >> 24 & 255)};
    };
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v & 255), static_cast<char>(v >> 8)};
    };
    std::uint32_t byteRate = static_cast<std::uint32_t>(rate * channels * 2);
    // At 8000 Hz mono the byte rate is 16000, so 0.5 s gives 8000 bytes. A reader gets the length
    // back by dividing the two.
    std::uint32_t data = static_cast<std::uint32_t>(byteRate * seconds);
    // The RIFF size leaves out its own first 8 bytes. 36 covers "WAVE", the fmt chunk and the data
    // header; 8 + 100000 is the LIST chunk.
    std::string s = "RIFF" + u32(36 + 8 + 100000 + data) + "WAVE";
    // Placed ahead of fmt, it defeats a reader that expects the format at a fixed offset or looks
    // only at the start of the file.
    s += "LIST" + u32(100000) + std::string(100000, 'x');  // metadata to skip
    s += "fmt " + u32(16) + u16(1) + u16(static_cast<std::uint16_t>(channels)) +
         u32(static_cast<std::uint32_t>(rate)) + u32(byteRate) +
         u16(static_cast<std::uint16_t>(channels * 2)) + u16(16);
    s += "data" + u32(data) + std::string(data, '\0');
    return s;
}

}  // namespace

TEST(AudioTest, SourcePositionAdvancesWithTheClockAndResumesWherePaused) {
    AudioClipPtr clip = Mixer::Instance().DeclareClip("BGM_Menu", 10);
    GameObject* go = GameObject::Create("Music");
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(clip);
    src->loop = true;
    src->Play();
    Engine::Instance().RunFor(1);
    EXPECT_NEAR(src->time(), 1, 1e-3f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    Engine::Instance().RunFor(2);
    EXPECT_NEAR(src->time(), 1, 1e-3f);
    src->UnPause();
    Engine::Instance().RunFor(0.5f);
    EXPECT_NEAR(src->time(), 1.5f, 1e-3f);
    // Unscaled: the time scale does not slow the music.
    Time::SetTimeScale(0.5f);
    Engine::Instance().RunFor(1);
    // The scale is global, so it is restored at once. Had it applied, the position would be 2.0
    // and not 2.5.
    Time::SetTimeScale(1);
    EXPECT_NEAR(src->time(), 2.5f, 1e-3f);
    // A set position is where Play starts; a loop wraps at the clip's end.
    src->Stop();
    // From 9.5 s, one second leads to 10.5 s, which wraps to 0.5 s in the 10 s clip.
    src->SetTime(9.5f);
    src->Play();
    Engine::Instance().RunFor(1);
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
    EXPECT_TRUE(src->isPlaying());

    // A one-shot effect ends by itself and reads as free again.
    auto* fx = go->AddComponent<AudioSource>();
    fx->SetClip(Mixer::Instance().DeclareClip("Btn", 0.25f));
    fx->Play();
    // 0.25 s is 15 frames: after 14 the effect still plays, and the next one ends it and puts its
    // time back to 0.
    Engine::Instance().RunFrames(14);
    EXPECT_TRUE(fx->isPlaying());
    Engine::Instance().RunFrames(1);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FLOAT_EQ(fx->time(), 0);
    // Volume is clamped to 1, and muting leaves that value as it is.
    fx->SetVolume(3);
    fx->SetMute(true);
    EXPECT_FLOAT_EQ(fx->volume(), 1);
    EXPECT_TRUE(fx->mute());
    // Without a clip, or on an inactive object, nothing plays.
    auto* none = go->AddComponent<AudioSource>();
    none->Play();
    EXPECT_FALSE(none->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioTest, LoadsEveryClipOfAFolderWithLengthsFromHeaders) {
    fs::path root = fs::path(QIV_BINARY_DIR) / "audio_test_assets";
    // Clears whatever an interrupted run left behind, so the clip count below is exact.
    fs::remove_all(root);
    fs::create_directories(root / "AudioCilp");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // mixer reads it.
    std::ofstream(root / "AudioCilp" / "Btn.wav", std::ios::binary) << Wav(8000, 1, 0.5f);
    std::ofstream(root / "AudioCilp" / "BGM_Menu.wav", std::ios::binary) << Wav(4000, 2, 2.0f);
    std::ofstream(root / "AudioCilp" / "Broken.wav", std::ios::binary) << "not a wave";
    std::ofstream(root / "AudioCilp" / "notes.txt") << "ignored";
    Assets::SetRoot(root.string());
    LogCapture log;
    auto clips = Mixer::Instance().LoadFolder("AudioCilp");
    // Of the four files, the text file is ignored and Broken.wav is logged and skipped without
    // stopping the load. The order is by name, not by creation.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "BGM_Menu");
    EXPECT_FLOAT_EQ(clips[0]->length, 2.0f);
    EXPECT_EQ(clips[0]->channels, 2);
    EXPECT_EQ(clips[1]->name, "Btn");
    EXPECT_FLOAT_EQ(clips[1]->length, 0.5f);
    EXPECT_EQ(Mixer::Instance().FindClip("Btn"), clips[1]);
    EXPECT_EQ(Mixer::Instance().FindClip("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.wav"));
    EXPECT_TRUE(Mixer::Instance().LoadFolder("Missing").empty());
    EXPECT_TRUE(Mixer::Instance().LoadFolder("../etc").empty());
    Assets::Reset();
    fs::remove_all(root);
}
