/*
 * Reads length and format from WAV and Ogg Vorbis files, keeps the clips by name, and tracks the
 * playback position of each source. No sound is made here: a source keeps its own state and
 * reports changes to the mixer's output, if one is set. Sources register with the mixer when
 * constructed and leave it when destroyed. Once per AfterRoutines call the mixer advances them,
 * which is where clips loop or end.
 */
#include "engine/platform/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

namespace qiv {

// ---------------------------------------------------------------------------------------------------------
// Clip headers.

namespace {

// Little-endian: bytes 44 AC 00 00 give 0xAC44, or 44100. The unsigned char casts keep bytes from
// 0x80 up from sign-extending over the others. The caller must make sure that at + 4 lies within
// b.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

// Walks the chunks after the 12-byte RIFF header until "data", which must follow "fmt " because
// the length is its size over the byte rate: 176400 bytes at 88200 per second last 2 seconds.
std::optional<AudioClip> ParseWavHeader(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    std::size_t at = 12;
    std::uint32_t byteRate = 0;
    AudioClip clip;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint32_t size = U32(b, at + 4);
        at += 8;
        if (id == "fmt ") {
            if (size < 16 || at + 16 > b.size()) return std::nullopt;
            clip.channels = U16(b, at + 2);
            clip.frequency = static_cast<int>(U32(b, at + 4));
            byteRate = U32(b, at + 8);
            haveFormat = true;
        } else if (id == "data") {
            // The data itself need not have been read: its size is enough.
            if (!haveFormat || byteRate == 0) return std::nullopt;
            clip.length = static_cast<float>(static_cast<double>(size) / byteRate);
            return clip;
        }
        // Chunks are padded to an even size, so one of 5 bytes takes up 6.
        at += size + (size & 1);
    }
    return std::nullopt;
}

std::optional<AudioClip> ParseOgg(std::string_view b) {
    // Identification header in the first page: "\x01vorbis", version, channels, rate.
    auto id = b.find("\x01vorbis");
    // The signature takes 7 bytes and the version 4, which puts the channels at 11 and the rate at
    // 12 to 15; hence the 16 bytes required.
    if (b.substr(0, 4) != "OggS" || id == std::string_view::npos || id + 16 > b.size()) return std::nullopt;
    AudioClip clip;
    clip.channels = static_cast<unsigned char>(b[id + 11]);
    clip.frequency = static_cast<int>(U32(b, id + 12));
    if (clip.frequency <= 0) return std::nullopt;
    // Length: granule position of the last page.
    auto last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return std::nullopt;
    std::uint64_t granule = U32(b, last + 6) | static_cast<std::uint64_t>(U32(b, last + 10)) << 32;
    // All ones marks a page on which no packet ends, so it is no position; the length then becomes
    // 0.
    if (granule == ~0ull) granule = 0;
    clip.length = static_cast<float>(static_cast<double>(granule) / clip.frequency);
    return clip;
}

// An Ogg file is read whole because its length comes from the last page. Any other extension is
// taken as WAV, for which a shortened header is put together in memory and given to
// ParseWavHeader.
std::optional<AudioClip> ReadClipInfo(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string ext = fs::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    std::optional<AudioClip> clip;
    if (ext == ".ogg") {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        clip = ParseOgg(bytes);
    } else {
        // Only the chunk headers and the format are read; other chunks (data, metadata) are skipped.
        std::string head(12, '\0');
        if (!in.read(head.data(), 12)) return std::nullopt;
        // The cap bounds the work on a file made of very many tiny chunks.
        for (int chunks = 0; chunks < 4096; ++chunks) {
            char ch[8];
            if (!in.read(ch, 8)) break;
            std::string_view id(ch, 4);
            std::uint32_t size = U32(std::string_view(ch, 8), 4);
            head.append(ch, 8);
            if (id == "data") break;
            // A "fmt " chunk above 1024 bytes is not read but written as empty below, and the
            // parser then rejects the clip for a format under 16 bytes.
            if (id == "fmt " && size <= 1024) {
                std::string body(size + (size & 1), '\0');
                if (!in.read(body.data(), static_cast<std::streamsize>(body.size()))) break;
                head += body;
                continue;
            }
            // A skipped chunk is written as empty so that the parser walks on to the next one.
            head.replace(head.size() - 4, 4, std::string(4, '\0'));
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
            if (!in) break;
        }
        clip = ParseWavHeader(head);
    }
    if (clip) clip->file = file;
    return clip;
}

// ---------------------------------------------------------------------------------------------------------
// Mixer.

Mixer& Mixer::Instance() {
    return Engine::Instance().System<Mixer>();
}

AudioClipPtr Mixer::DeclareClip(std::string name, float seconds) {
    AudioClip c;
    c.name = std::move(name);
    c.length = std::max(0.0f, seconds);
    return AddClip(std::move(c));
}

// A clip with a name already in use replaces the old one for later lookups; sources that hold the
// old pointer keep it.
AudioClipPtr Mixer::AddClip(AudioClip clip) {
    auto p = std::make_shared<const AudioClip>(std::move(clip));
    clips_[p->name] = p;
    return p;
}

AudioClipPtr Mixer::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<AudioClipPtr> Mixer::LoadFolder(std::string_view folder) {
    std::vector<AudioClipPtr> out;
    if (!folder.empty() && !Assets::IsSafePath(folder)) {
        LogWarning("Audio: refused folder \"" + std::string(folder) + "\"");
        return out;
    }
    std::string dir = folder.empty() ? Assets::Root() : Assets::Root() + "/" + std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* e : Assets::kClipExtensions)
            if (ext == e) files.push_back(it->path());
    }
    // By name, then by the extension order (the first of a name wins).
    auto rank = [](const fs::path& p) {
        std::string ext = p.extension().string();
        for (std::size_t i = 0; i < std::size(Assets::kClipExtensions); ++i)
            if (ext == Assets::kClipExtensions[i]) return i;
        return std::size(Assets::kClipExtensions);
    };
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        auto sa = a.stem().string(), sb = b.stem().string();
        return sa != sb ? sa < sb : rank(a) < rank(b);
    });
    std::string lastName;
    for (const fs::path& f : files) {
        std::string name = f.stem().string();
        if (name == lastName) continue;
        std::optional<AudioClip> info = ReadClipInfo(f.string());
        if (!info) {
            LogWarning("Audio: cannot read the clip " + f.string());
            continue;
        }
        // Set only after a successful read, so when a.wav cannot be read, a.ogg still gets its
        // turn under the same name.
        lastName = name;
        info->name = name;
        out.push_back(AddClip(std::move(*info)));
    }
    return out;
}

// Goes by index up to the count at the start: sources added during the pass may reallocate the
// list and wait for the next pass. Those removed meanwhile leave null slots, so nothing shifts,
// and the slots are swept out afterwards.
void Mixer::AfterRoutines() {
    const double dt = Time::unscaledDeltaTime();
    stepping_ = true;
    const std::size_t n = sources_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (AudioSource* s = sources_[i]) s->Advance(dt);
    stepping_ = false;
    if (holes_) {
        sources_.erase(std::remove(sources_.begin(), sources_.end(), nullptr), sources_.end());
        holes_ = false;
    }
}

void Mixer::Add(AudioSource* s) {
    sources_.push_back(s);
}

// The output is told last, and from the source's destructor, so it must not keep the pointer after
// this call.
void Mixer::Remove(AudioSource* s) {
    auto it = std::find(sources_.begin(), sources_.end(), s);
    if (it == sources_.end()) return;
    if (stepping_) {
        *it = nullptr;
        holes_ = true;
    } else {
        sources_.erase(it);
    }
    if (output_) output_->OnSourceGone(*s);
}

// ---------------------------------------------------------------------------------------------------------
// Source.

namespace {
// Null when no engine is live or it has no mixer, so a source can still be destroyed or changed
// then.
Mixer* LiveMixer() {
    Engine* e = Engine::Live();
    return e ? e->FindSystem<Mixer>() : nullptr;
}
}  // namespace

AudioSource::AudioSource() {
    Mixer::Instance().Add(this);
}

// Leaves out the play state and position, so a copy does not take over playback in progress. It
// must register itself, or the mixer would not advance it.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      clip_(o.clip_),
      volume_(o.volume_),
      mute_(o.mute_) {
    Mixer::Instance().Add(this);
}

AudioSource::~AudioSource() {
    if (Mixer* m = LiveMixer()) m->Remove(this);
}

void AudioSource::Tell(AudioOutput::Change c) const {
    if (Mixer* m = LiveMixer(); m && m->output()) m->output()->OnSource(*this, c);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // Stops before the swap, so the output hears Stop while the old clip is still set.
    if (playing_ || paused_) Stop();
    clip_ = std::move(clip);
    time_ = 0;
    Tell(AudioOutput::Change::Clip);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Tell(AudioOutput::Change::Volume);
}

// Reported as a volume change; volume_ itself is kept for when the mute is lifted.
void AudioSource::SetMute(bool m) {
    mute_ = m;
    Tell(AudioOutput::Change::Volume);
}

// Restarts a source that is playing, but carries on from the kept position when paused or moved by
// SetTime. A position at the end goes back to 0: on a 2-second clip, SetTime(5) clamps to 2 and
// Play then starts from 0.
void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    if (playing_) time_ = 0;
    if (clip_->length > 0 && time_ >= clip_->length) time_ = 0;
    playing_ = true;
    paused_ = false;
    Tell(AudioOutput::Change::Play);
}

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    Tell(AudioOutput::Change::Pause);
}

void AudioSource::UnPause() {
    if (!paused_ || !isActiveAndEnabled()) return;
    paused_ = false;
    playing_ = true;
    Tell(AudioOutput::Change::Resume);
}

// Rewinds even an idle source, but reports only when it was playing or paused.
void AudioSource::Stop() {
    bool was = playing_ || paused_;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    if (was) Tell(AudioOutput::Change::Stop);
}

// Without a clip the range is empty and the position becomes 0.
void AudioSource::SetTime(float seconds) {
    double len = clip_ ? clip_->length : 0;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, len);
    Tell(AudioOutput::Change::Seek);
}

// A looping clip keeps the overshoot: at 1.9 of 2 seconds, a step of 0.3 gives 2.2 and wraps to
// 0.2. A clip of length 0 ends on its first step, even with loop set, which also keeps fmod from
// dividing by zero.
void AudioSource::Advance(double seconds) {
    if (!playing_ || !clip_) return;
    time_ += seconds;
    const double len = clip_->length;
    if (time_ < len) return;
    if (loop && len > 0) {
        time_ = std::fmod(time_, len);
    } else {
        playing_ = false;
        time_ = 0;
        Tell(AudioOutput::Change::Stop);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_ && !playing_) Play();
}

// Stop also clears a pause, so UnPause does nothing after the source is enabled again; playOnAwake
// then starts it from 0.
void AudioSource::OnDisable() {
    Stop();  // an inactive source falls silent
}

}  // namespace qiv
