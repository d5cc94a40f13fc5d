#pragma once
// A stand-in for skeletal figures: named animations with durations played on tracks, with queues,
// complete and end events, a time scale, a colour and the object's activity. Nothing is drawn but the
// figure's timing, which is what the screens wait on.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/AnimationSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qiv {

// The figure's animations by name.
class SkeletonData {
  public:
    struct Animation {
        std::string name;
        float duration = 0;
    };
    SkeletonData& Add(std::string name, float duration);
    const Animation* Find(std::string_view name) const;
    const std::vector<Animation>& animations() const { return animations_; }

  private:
    std::vector<Animation> animations_;
};

// One animation on a track, current or queued.
class TrackEntry {
  public:
    const std::string& animationName() const { return name_; }
    int trackIndex() const { return track_; }
    bool loop = false;
    float timeScale = 1;
    float mixDuration = 0;  // kept for callers; changes are instant
    // Seconds after the previous entry's start at which a queued entry takes over.
    float delay = 0;
    // Seconds since the entry started.
    float trackTime() const { return static_cast<float>(trackTime_); }
    // Length of one pass of the animation (0 for a missing animation).
    float animationEnd() const { return duration_; }
    // When the entry ends by itself (endless unless set).
    float trackEnd = std::numeric_limits<float>::infinity();
    bool isComplete() const { return completions_ > 0; }

    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;

  private:
    friend class SkeletonAnimation;
    std::string name_;
    int track_ = 0;
    float duration_ = 0;
    double trackTime_ = 0;
    int completions_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

class SkeletonAnimation : public Component, public Animated {
    QIV_COMPONENT(SkeletonAnimation)

  public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o);
    ~SkeletonAnimation() override;

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeletonData() const { return data_.get(); }

    // Replaces the track's animation and its queue. A missing name is logged and plays as zero length.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queued after the track's last entry; delay <= 0 starts it when the previous one ends its pass
    // (plus delay), a positive delay that many seconds after the previous one started.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    float timeScale = 1;
    Color color = Color::White();
    // The animation a new figure starts with (looping), as set on the scene object.
    std::string startingAnimation;
    bool startingLoop = true;

    // Every entry's events, after the entry's own.
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;

    void StepAnimation(float deltaTime) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> Make(int track, std::string_view name, bool loop);
    Track& At(int track);
    void End(const std::shared_ptr<TrackEntry>& e);
    void Fire(const std::shared_ptr<TrackEntry>& e, int kind);
    bool StepTrack(int index, double dt);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
};

}  // namespace qiv
