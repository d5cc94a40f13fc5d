/*
 * Plays sound effects and one music stream through SDL_mixer, and does nothing while no device is
 * open. Open has to succeed first: open_ gates playback, while audioInit_ records separately that
 * the SDL audio subsystem needs shutting down. Effects go through Chunk, which keeps each decoded
 * file until Close, and the channel number PlayEffect returns is the handle for the other channel
 * calls. Music keeps its last loaded file, so replaying it needs no reload.
 */
#include "engine/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace qiv::sdl {

namespace {

constexpr int kMaxChannels = 256;

// Maps 0..1 to the mixer's integer scale of 0 to 128, rounding to nearest: 0.5 gives 64, 0.3 gives
// 38 (from 38.4). The clamp matters below zero, because Mix_Volume takes a negative volume as a
// query and changes nothing.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixer::~SdlMixer() {
    Close();
}

bool SdlMixer::Open(const char* driver) {
    if (open_) return true;
    // SDL picks its audio driver during initialisation, so the hint has to come first.
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    audioInit_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogInfo(std::string("audio: no audio device (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit_ = false;
        return false;
    }
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

// Can run twice, as when the destructor follows an explicit Close, since handles and flags are
// reset on release. Playback stops first because the mixer reads chunks and music while they play.
void SdlMixer::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
    for (auto& [f, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    open_ = false;
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
}

Mix_Chunk* SdlMixer::Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) LogWarning("audio: cannot read " + file + ": " + Mix_GetError());
    // A failed load is stored as null too, so the file is neither read nor logged again until
    // Close.
    chunks_.emplace(file, c);
    return c;
}

int SdlMixer::PlayEffect(const std::string& file, float volume, bool loop, double startSeconds) {
    if (!open_) return -1;
    Mix_Chunk* c = Chunk(file);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // Mix_AllocateChannels(-1) only reports the current count. From the 32 of Open the pool
    // doubles to 64, 128 and 256; once 256 are busy the effect returns -1.
    if (ch < 0 && Mix_AllocateChannels(-1) < kMaxChannels) {
        // Every channel busy: take more.
        Mix_AllocateChannels(std::min(kMaxChannels, Mix_AllocateChannels(-1) * 2));
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    // A channel keeps the volume of whatever played on it before, so each effect sets its own.
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
    (void)startSeconds;  // effects are short: they always start at their beginning
    return ch;
}

void SdlMixer::SetChannelVolume(int channel, float volume) {
    if (open_ && channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixer::PauseChannel(int channel, bool paused) {
    if (!open_ || channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlMixer::StopChannel(int channel) {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixer::ChannelPlaying(int channel) const {
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlMixer::PlayMusic(const std::string& file, float volume, bool loop, double startSeconds) {
    if (!open_) return false;
    if (file != musicFile_ || !music_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(file.c_str());
        // A failed load leaves the name empty, so the next request tries the file again, unlike
        // effects.
        musicFile_ = music_ ? file : std::string();
        if (!music_) {
            LogWarning("audio: cannot read " + file + ": " + Mix_GetError());
            return false;
        }
    }
    Mix_VolumeMusic(MixVolume(volume));
    // Loop counts differ from effects: here 1 means play once, there 0 does.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) return false;
    if (startSeconds > 0) Mix_SetMusicPosition(startSeconds);
    return true;
}

void SdlMixer::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}

void SdlMixer::PauseMusic(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void SdlMixer::SeekMusic(double seconds) {
    if (open_ && music_) Mix_SetMusicPosition(std::max(0.0, seconds));
}

void SdlMixer::StopMusic() {
    if (open_) Mix_HaltMusic();
}

bool SdlMixer::MusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

double SdlMixer::MusicPosition() const {
    if (!open_ || !music_) return 0;
    double p = Mix_GetMusicPosition(music_);
    return p < 0 ? 0 : p;
}

}  // namespace qiv::sdl
