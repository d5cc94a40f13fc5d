/*
 * Drives a SkeletonAnimation frame by frame and checks when its track entries start, complete and
 * end. The fixture's callbacks stamp each event with the frame number and append it to one list,
 * so a single comparison covers both order and timing. The frame counts rest on a step of 1/60 s:
 * 30 frames make the 0.5 s of "paishou".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Skeleton.h"
#include "engine/core/Time.h"

using namespace qiv;

namespace {

struct SkeletonTest : ::testing::Test {
    GameObject* go = GameObject::Create("Figure");
    SkeletonAnimation* ske = go->AddComponent<SkeletonAnimation>();
    std::vector<std::string> events;
    void SetUp() override {
        auto data = std::make_shared<SkeletonData>();
        data->Add("paishou", 0.5f).Add("Idle", 1.0f).Add("animation", 0.25f);
        ske->SetSkeletonData(data);
        ske->onStart = [this](TrackEntry& e) { Note("start", e); };
        ske->onComplete = [this](TrackEntry& e) { Note("complete", e); };
        ske->onEnd = [this](TrackEntry& e) { Note("end", e); };
    }
    void Note(const char* what, TrackEntry& e) {
        events.push_back(std::string(what) + " " + e.animationName() + "@" +
                         std::to_string(Time::frameCount()));
    }
};

}  // namespace

TEST_F(SkeletonTest, TrackQueuesTheNextAnimationAtTheTrackEnd) {
    // Only the first entry runs at frames 1 to 30. The queued one starts in the frame the first
    // completes, so complete, end and start all carry @30, and the 1 s loop of Idle first
    // completes 60 frames later, at @90.
    auto first = ske->SetAnimation(0, "paishou", false);
    first->mixDuration = 0;
    auto next = ske->AddAnimation(0, "Idle", true);
    EXPECT_FLOAT_EQ(first->animationEnd(), 0.5f);
    EXPECT_FLOAT_EQ(next->delay, 0.5f);
    Engine::Instance().RunFrames(30);
    EXPECT_EQ(ske->GetCurrent(0), next);
    EXPECT_TRUE(first->isComplete());
    Engine::Instance().RunFor(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start paishou@1", "complete paishou@30", "end paishou@30",
                                                "start Idle@30", "complete Idle@90"}));
    // Clearing ends the looping entry at once, without a further frame, so the stamp is still 90.
    ske->ClearTracks();
    EXPECT_EQ(events.back(), "end Idle@90");
    EXPECT_EQ(ske->GetCurrent(0), nullptr);
}

TEST_F(SkeletonTest, TimeScaleDelaysReplacementAndMissingNames) {
    ske->timeScale = 2;  // 0.25 s at double speed
    auto e = ske->SetAnimation(1, "animation", false);
    bool completed = false;
    e->onComplete = [&](TrackEntry&) { completed = true; };
    // At double speed 7 frames advance the track by 7/60 * 2 = 0.233 s, short of 0.25; the eighth
    // brings it to 0.267.
    Engine::Instance().RunFrames(7);
    EXPECT_FALSE(completed);
    Engine::Instance().RunFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(ske->GetCurrent(1), e);  // a finished single pass stays until replaced or cleared
    ske->ClearTrack(1);

    // A positive delay counts from the previous entry's start.
    ske->timeScale = 1;
    events.clear();
    ske->SetAnimation(0, "Idle", true);
    auto b = ske->AddAnimation(0, "paishou", false, 0.2f);
    // 12 frames are 0.2 s, the delay given above, so "paishou" replaces Idle long before Idle's 1
    // s pass is over.
    Engine::Instance().RunFrames(12);
    EXPECT_EQ(ske->GetCurrent(0), b);
    // SetAnimation ends the current entry and drops the queue without events for it.
    ske->AddAnimation(0, "Idle", true);
    auto d = ske->SetAnimation(0, "animation", false);
    EXPECT_EQ(events.back(), "end paishou@" + std::to_string(Time::frameCount()));
    Engine::Instance().RunFor(1);
    EXPECT_EQ(ske->GetCurrent(0), d);
    // The one match is the Idle set directly after the list was emptied; the Idle queued behind
    // "paishou" never starts.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& l) { return l.starts_with("start Idle"); }),
              1);

    // A missing animation is logged and plays as zero length: complete at once, then the queue moves on.
    LogCapture log;
    events.clear();
    ske->SetAnimation(2, "nope", false);
    ske->AddAnimation(2, "animation", false);
    Engine::Instance().RunFrames(1);
    EXPECT_TRUE(log.Contains("no animation \"nope\""));
    EXPECT_EQ(ske->GetCurrent(2)->animationName(), "animation");
    const std::string f = "@" + std::to_string(Time::frameCount());
    EXPECT_EQ(events, (std::vector<std::string>{"start nope" + f, "complete nope" + f, "end nope" + f,
                                                "start animation" + f}));
}
