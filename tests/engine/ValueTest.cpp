/*
 * Checks the ValueList that carries mixed arguments and the typed reads out of it with Arg<T>()
 * and Get<T>(). A read of a fitting type returns the value silently, a wrong type or index logs a
 * message and returns the default, and a handle whose target was destroyed reads null without a
 * message. Each test captures the log, so silence is checked as well as the values.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Value.h"

using namespace qiv;

namespace {
enum class Entrance { Normal = 0, LevelBag = 1 };
enum class Other { A, B };
struct StepRecord {
    std::string input;
};
class Marker : public Component {
    QIV_COMPONENT(Marker)
};
class OtherMarker : public Component {
    QIV_COMPONENT(OtherMarker)
};
}  // namespace

TEST(ValueTest, EveryKindReadsBack) {
    GameObject* go = GameObject::Create("Holder");
    auto* marker = go->AddComponent<Marker>();
    auto record = std::make_shared<std::vector<StepRecord>>(std::vector<StepRecord>{{"OUT"}});
    int called = 0;
    ValueList args{true,
                   7,
                   2.5f,
                   'U',
                   std::string("OUT"),
                   Entrance::LevelBag,
                   Vec2{1, 2},
                   Vec3{1, 2, 3},
                   go,
                   marker,
                   std::function<void(bool)>([&](bool ok) { called += ok; }),
                   record};
    LogCapture log;
    EXPECT_TRUE(Arg<bool>(args, 0));
    EXPECT_EQ(Arg<int>(args, 1), 7);
    EXPECT_FLOAT_EQ(Arg<float>(args, 2), 2.5f);
    EXPECT_EQ(Arg<char>(args, 3), 'U');
    EXPECT_EQ(Arg<std::string>(args, 4), "OUT");
    EXPECT_EQ(Arg<Entrance>(args, 5), Entrance::LevelBag);
    EXPECT_EQ(Arg<int>(args, 5), 1);  // an enum reads as its number
    EXPECT_EQ(Arg<Vec2>(args, 6), (Vec2{1, 2}));
    EXPECT_EQ(Arg<Vec3>(args, 7), (Vec3{1, 2, 3}));
    EXPECT_EQ(Arg<GameObject*>(args, 8), go);
    EXPECT_EQ(Arg<Marker*>(args, 9), marker);
    Arg<std::function<void(bool)>>(args, 10)(true);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Arg<std::shared_ptr<std::vector<StepRecord>>>(args, 11)->at(0).input, "OUT");
    EXPECT_TRUE(log.lines().empty());
    // An int given where an enum is expected converts, as callers pass plain numbers for entrances.
    EXPECT_EQ(Value(1).Get<Entrance>(), Entrance::LevelBag);
}

TEST(ValueTest, WrongTypeIsLoggedAndGivesDefault) {
    GameObject* go = GameObject::Create("Holder");
    auto* marker = go->AddComponent<Marker>();
    ValueList args{std::string("7"),
                   1.5f,
                   Entrance::Normal,
                   marker,
                   std::function<void()>([] {}),
                   std::make_shared<StepRecord>()};
    LogCapture log;
    EXPECT_EQ(Arg<int>(args, 0), 0);
    // No rounding or parsing stands in for a match: 1.5 does not read as 1, nor the text 7 as a
    // number.
    EXPECT_EQ(Arg<int>(args, 1), 0);
    EXPECT_EQ(Arg<std::string>(args, 1), "");
    EXPECT_EQ(Arg<Other>(args, 2), Other::A);
    EXPECT_EQ(Arg<OtherMarker*>(args, 3), nullptr);
    EXPECT_EQ(Arg<GameObject*>(args, 3), nullptr);
    EXPECT_FALSE(Arg<std::function<void(bool)>>(args, 4));
    EXPECT_EQ(Arg<std::shared_ptr<std::string>>(args, 5), nullptr);
    // The list has six arguments, 0 to 5.
    EXPECT_EQ(Arg<int>(args, 9), 0);
    // One message for each of the nine reads above. This also covers the enum case: Normal and
    // Other::A are both 0, so the returned value alone would not show that the read was refused.
    EXPECT_EQ(log.Count("Value: expected"), 9);
    EXPECT_TRUE(log.Contains("holds text \"7\""));
    EXPECT_TRUE(log.Contains("argument 9"));
}

TEST(ValueTest, HandlesReadNullOnceTheTargetIsGone) {
    GameObject* go = GameObject::Create("Holder");
    Value v(go), c(go->AddComponent<Marker>());
    GameObject::Destroy(go);
    // The frame completes the destruction. The marker goes with its object, so one Destroy()
    // covers both handles.
    Engine::Instance().RunFrames(1);
    LogCapture log;
    // The Value keeps its type after the target is gone, so reading null here is a match and not a
    // logged mismatch.
    EXPECT_TRUE(v.Is<GameObject*>());
    EXPECT_EQ(v.Get<GameObject*>(), nullptr);
    EXPECT_EQ(c.Get<Marker*>(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}
