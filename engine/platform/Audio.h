#pragma once
// Audio clips by name with lengths, sources that play them, and a silent mixer that keeps each source's
// play position on the frame clock (unscaled time). A sound back end attaches as an AudioOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace qiv {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
    std::string file;  // full path when loaded from the assets, else empty
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Length and format of a sound file from its header: WAV (RIFF) or Ogg Vorbis. Nullopt when unreadable.
std::optional<AudioClip> ReadClipInfo(const std::string& file);
// The same from bytes already read (whole WAV header and data size; for Ogg the whole file).
std::optional<AudioClip> ParseWavHeader(std::string_view bytes);
std::optional<AudioClip> ParseOgg(std::string_view bytes);

class AudioSource;

// What a sound back end hears of the sources.
class AudioOutput {
  public:
    enum class Change { Play, Pause, Resume, Stop, Seek, Volume, Clip };
    virtual ~AudioOutput() = default;
    virtual void OnSource(const AudioSource& source, Change change) = 0;
    virtual void OnSourceGone(const AudioSource& source) = 0;
};

class Mixer : public EngineSystem {
  public:
    static Mixer& Instance();  // the current engine's

    // A clip by name and length (replaces one of the same name).
    AudioClipPtr DeclareClip(std::string name, float seconds);
    AudioClipPtr AddClip(AudioClip clip);
    // Null when unknown.
    AudioClipPtr FindClip(std::string_view name) const;
    // Every clip (.wav, .ogg) directly in an asset folder, by file name without extension, in name order.
    // Unreadable files are logged and left out; a missing folder gives none.
    std::vector<AudioClipPtr> LoadFolder(std::string_view folder);
    const std::map<std::string, AudioClipPtr, std::less<>>& clips() const { return clips_; }

    void SetOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }

    void AfterRoutines() override;

    // Sources register themselves while they exist.
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

  private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::vector<AudioSource*> sources_;
    AudioOutput* output_ = nullptr;
    bool stepping_ = false;
    bool holes_ = false;
};

class AudioSource : public Component {
    QIV_COMPONENT(AudioSource)

  public:
    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    AudioClipPtr clip() const { return clip_; }
    // Stops the source when the clip changes while it plays.
    void SetClip(AudioClipPtr clip);
    bool loop = false;
    bool playOnAwake = false;
    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // From the current position (0 after a stop or the end; the set position otherwise). A source that is
    // already playing starts over. Nothing without a clip or while inactive.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Play position in seconds, clamped to the clip.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);

    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Tell(AudioOutput::Change c) const;
    AudioClipPtr clip_;
    double time_ = 0;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace qiv
