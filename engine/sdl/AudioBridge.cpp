/*
 * Turns the source changes it is told of into calls on the SDL mixer. Long looping clips go to the
 * single music stream, owned by musicOwner_, and other clips to effect channels kept in channels_.
 * Both refer to sources by address, so Silence must drop a source's entries when it stops or goes
 * away.
 */
#include "engine/sdl/AudioBridge.h"

#include "engine/sdl/SdlMixer.h"

namespace qiv::sdl {

namespace {

float Loudness(const AudioSource& s) {
    return s.mute() ? 0.0f : s.volume();
}

}  // namespace

AudioBridge::~AudioBridge() {
    Detach();
}

void AudioBridge::Attach() {
    Mixer::Instance().SetOutput(this);
}

void AudioBridge::Detach() {
    // The output is cleared only if it is still this bridge, so one attached later stays in place.
    if (Engine* e = Engine::Live())
        if (Mixer* m = e->FindSystem<Mixer>(); m && m->output() == this) m->SetOutput(nullptr);
    musicOwner_ = nullptr;
    channels_.clear();
}

// A short loop, or a long clip played once, counts as an effect.
bool AudioBridge::IsMusic(const AudioSource& s) const {
    return s.loop && s.clip() && s.clip()->length >= kMusicSeconds;
}

int AudioBridge::channelOf(const AudioSource& s) const {
    auto it = channels_.find(&s);
    return it == channels_.end() ? -1 : it->second;
}

void AudioBridge::Silence(const AudioSource& s) {
    if (musicOwner_ == &s) {
        mixer_.StopMusic();
        musicOwner_ = nullptr;
    }
    if (auto it = channels_.find(&s); it != channels_.end()) {
        mixer_.StopChannel(it->second);
        channels_.erase(it);
    }
}

void AudioBridge::OnSource(const AudioSource& s, Change change) {
    switch (change) {
        case Change::Play: {
            // Stops what the source was playing first; a second Play would otherwise overwrite its
            // channel number and leave the old sound out of reach.
            Silence(s);
            if (!s.clip() || s.clip()->file.empty()) return;
            if (IsMusic(s)) {
                if (mixer_.PlayMusic(s.clip()->file, Loudness(s), true, s.time())) musicOwner_ = &s;
            } else {
                int ch = mixer_.PlayEffect(s.clip()->file, Loudness(s), s.loop);
                if (ch < 0) return;
                // A channel reused by SDL_mixer no longer belongs to the source that had it.
                for (auto it = channels_.begin(); it != channels_.end();)
                    it = it->second == ch ? channels_.erase(it) : std::next(it);
                channels_[&s] = ch;
            }
            return;
        }
        case Change::Pause:
        case Change::Resume: {
            bool paused = change == Change::Pause;
            if (musicOwner_ == &s) mixer_.PauseMusic(paused);
            if (int ch = channelOf(s); ch >= 0) mixer_.PauseChannel(ch, paused);
            return;
        }
        case Change::Stop:
        case Change::Clip:
            Silence(s);
            return;
        // Only music follows a seek; a source on an effect channel plays on from where it is.
        case Change::Seek:
            if (musicOwner_ == &s) mixer_.SeekMusic(s.time());
            return;
        case Change::Volume:
            if (musicOwner_ == &s) mixer_.SetMusicVolume(Loudness(s));
            if (int ch = channelOf(s); ch >= 0) mixer_.SetChannelVolume(ch, Loudness(s));
            return;
    }
}

void AudioBridge::OnSourceGone(const AudioSource& s) {
    Silence(s);
}

}  // namespace qiv::sdl
