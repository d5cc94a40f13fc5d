#pragma once
// Plays the engine's audio sources through SDL_mixer: a looping clip of some length is the one music stream
// (a later one takes it over), everything else an effect on a channel. The engine's mixer keeps the play
// positions; this only makes them heard.
#include <unordered_map>

#include "engine/platform/Audio.h"

namespace qiv::sdl {

class SdlMixer;

class AudioBridge : public AudioOutput {
  public:
    explicit AudioBridge(SdlMixer& mixer) : mixer_(mixer) {}
    ~AudioBridge() override;

    // Becomes the current engine's audio output (and leaves it).
    void Attach();
    void Detach();

    void OnSource(const AudioSource& source, Change change) override;
    void OnSourceGone(const AudioSource& source) override;

    // Loops at least this long play as music.
    static constexpr float kMusicSeconds = 5;
    bool IsMusic(const AudioSource& s) const;
    const AudioSource* musicOwner() const { return musicOwner_; }
    int channelOf(const AudioSource& s) const;

  private:
    void Silence(const AudioSource& s);
    SdlMixer& mixer_;
    const AudioSource* musicOwner_ = nullptr;
    std::unordered_map<const AudioSource*, int> channels_;
};

}  // namespace qiv::sdl
