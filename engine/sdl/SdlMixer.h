#pragma once
// SDL2_mixer behind the engine's audio: effects on mixing channels (decoded once per file) and one music
// stream. Without an audio device it stays closed and every call does nothing: no device is not an error.
#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace qiv::sdl {

class SdlMixer {
  public:
    SdlMixer() = default;
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Opens the default device (or the named SDL audio driver, "dummy" for silence). False when there is
    // none; the reason is logged once.
    bool Open(const char* driver = nullptr);
    void Close();
    bool isOpen() const { return open_; }

    // Effects. The channel, or -1 when it cannot play.
    int PlayEffect(const std::string& file, float volume, bool loop, double startSeconds = 0);
    void SetChannelVolume(int channel, float volume);
    void PauseChannel(int channel, bool paused);
    void StopChannel(int channel);
    bool ChannelPlaying(int channel) const;

    // The one music stream: a later PlayMusic replaces the earlier one.
    bool PlayMusic(const std::string& file, float volume, bool loop, double startSeconds = 0);
    void SetMusicVolume(float volume);
    void PauseMusic(bool paused);
    void SeekMusic(double seconds);
    void StopMusic();
    bool MusicPlaying() const;
    // Seconds into the music; 0 when none.
    double MusicPosition() const;
    const std::string& musicFile() const { return musicFile_; }

  private:
    Mix_Chunk* Chunk(const std::string& file);
    bool open_ = false;
    bool audioInit_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null = unreadable
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
};

}  // namespace qiv::sdl
