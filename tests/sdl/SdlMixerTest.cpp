/*
 * Checks audio playback without a sound device, first on the SDL mixer alone and then through the
 * bridge that carries engine audio sources to it. Clips are silent WAV files generated into a
 * temporary directory, so the assertions look at channel and music state instead of sound. The
 * bridge has to be attached before sources play, and is detached again at the end because the
 * engine mixer is shared.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdl/AudioBridge.h"
#include "engine/sdl/SdlMixer.h"
#include "support/TempDir.h"

namespace {

// A mono 16-bit WAV of silence.
std::string Wav(int samples, int rate = 22050) {
    // WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is written as
    // 22 56 00 00.
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>(v >> 8);
    };
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus 2 bytes a sample. For 22050 samples that is 44136.
    u32(w, 36 + samples * 2);
    w += "WAVEfmt ";
    u32(w, 16);
    u16(w, 1);
    u16(w, 1);
    u32(w, rate);
    // Bytes per second: one channel of 2-byte samples, so 44100 at the default rate.
    u32(w, rate * 2);
    u16(w, 2);
    u16(w, 16);
    w += "data";
    u32(w, samples * 2);
    w.append(samples * 2, '\0');
    return w;
}

}  // namespace

TEST(SdlMixer, PlaysEffectsAndMusicOnTheSilentDriver) {
    qiv::test::TempDir dir;
    // At the default rate this is one second of sound, long enough for the channel to be still
    // playing when it is checked.
    std::string clip = dir.Write("click.wav", Wav(22050));
    qiv::sdl::SdlMixer mixer;
    ASSERT_TRUE(mixer.Open("dummy"));
    int ch = mixer.PlayEffect(clip, 0.5f, false);
    EXPECT_GE(ch, 0);
    EXPECT_TRUE(mixer.ChannelPlaying(ch));
    mixer.StopChannel(ch);
    EXPECT_FALSE(mixer.ChannelPlaying(ch));

    EXPECT_TRUE(mixer.PlayMusic(clip, 1.0f, true));
    EXPECT_TRUE(mixer.MusicPlaying());
    EXPECT_EQ(mixer.musicFile(), clip);
    mixer.StopMusic();
    EXPECT_FALSE(mixer.MusicPlaying());
}

TEST(SdlMixer, UnreadableClipsAndAClosedMixerAreQuietNoOps) {
    qiv::LogCapture log;
    qiv::sdl::SdlMixer closed;
    // This mixer was never opened, so the calls must report failure through their return values.
    EXPECT_EQ(closed.PlayEffect("/nowhere.wav", 1, false), -1);
    EXPECT_FALSE(closed.PlayMusic("/nowhere.wav", 1, false));
    EXPECT_EQ(closed.MusicPosition(), 0);

    qiv::sdl::SdlMixer mixer;
    ASSERT_TRUE(mixer.Open("dummy"));
    EXPECT_EQ(mixer.PlayEffect("/nowhere.wav", 1, false), -1);
    // The same path is tried twice on purpose: both calls fail, but the log count below allows one
    // message only.
    EXPECT_EQ(mixer.PlayEffect("/nowhere.wav", 1, false), -1);
    EXPECT_EQ(log.Count("cannot read /nowhere.wav"), 1);  // remembered as unreadable
}

TEST(AudioBridge, SourcesPlayAsEffectsOrAsTheOneMusicStream) {
    qiv::test::TempDir dir;
    // 2205 samples last 0.1 s and the theme lasts 6 s; the first is expected on an effect channel,
    // the second on the music stream.
    std::string shortFile = dir.Write("click.wav", Wav(2205));
    std::string longFile = dir.Write("theme.wav", Wav(22050 * 6));
    qiv::sdl::SdlMixer mixer;
    ASSERT_TRUE(mixer.Open("dummy"));
    // Declared after the mixer it refers to, so it is destroyed first.
    qiv::sdl::AudioBridge bridge(mixer);
    bridge.Attach();
    qiv::Mixer& engineMixer = qiv::Mixer::Instance();
    EXPECT_EQ(engineMixer.output(), &bridge);

    auto clip = [&](const char* name, const std::string& file) {
        qiv::AudioClip c = qiv::ReadClipInfo(file).value();
        c.name = name;
        c.file = file;
        return engineMixer.AddClip(c);
    };
    qiv::GameObject* go = qiv::GameObject::Create("Sound");
    auto* effect = go->AddComponent<qiv::AudioSource>();
    effect->SetClip(clip("click", shortFile));
    auto* music = go->AddComponent<qiv::AudioSource>();
    music->SetClip(clip("theme", longFile));
    music->loop = true;

    effect->Play();
    int ch = bridge.channelOf(*effect);
    EXPECT_GE(ch, 0);
    EXPECT_TRUE(mixer.ChannelPlaying(ch));
    music->Play();
    EXPECT_EQ(bridge.musicOwner(), music);
    EXPECT_TRUE(mixer.MusicPlaying());
    EXPECT_EQ(mixer.musicFile(), longFile);
    music->Pause();
    music->UnPause();
    EXPECT_TRUE(mixer.MusicPlaying());

    effect->Stop();
    EXPECT_FALSE(mixer.ChannelPlaying(ch));
    EXPECT_EQ(bridge.channelOf(*effect), -1);
    qiv::GameObject::Destroy(music);
    // The destroyed source is checked after a frame has run, by which time the bridge must have
    // dropped its owner and stopped the music.
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(bridge.musicOwner(), nullptr);
    EXPECT_FALSE(mixer.MusicPlaying());
    bridge.Detach();
    EXPECT_EQ(engineMixer.output(), nullptr);
}
