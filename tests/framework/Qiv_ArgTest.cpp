/*
 * Stores values of many types in Qiv_Arg and reads them back, by the right type, by a wrong one
 * and after the stored object is gone. Get is expected to log one error and return the fallback on
 * a wrong type, while Is answers the same question silently. The captured log therefore matters as
 * much as the value: it separates a type error from a null that is allowed. The small types
 * declared first serve as near misses, alike in shape but unrelated in type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Qiv_Arg.h"

using qiv::GameObject;

namespace {

enum class Entrance { Normal = 0, LevelBag = 1 };

class Marker : public qiv::Component {
    QIV_COMPONENT(Marker)
};
class Other : public qiv::Component {
    QIV_COMPONENT(Other)
};

struct Record {
    int steps = 0;
};
struct OtherRecord {
    int x = 0;
};

}  // namespace

TEST(QivArg, ReadsBackWhatWasStored) {
    GameObject* go = GameObject::Create("Button");
    auto* marker = go->AddComponent<Marker>();
    auto record = std::make_shared<Record>(Record{3});
    // The stored lambda holds this counter by reference, so reading the action back and calling it
    // must change this very variable.
    int ran = 0;
    Qiv_Args args = {true,
                     12,
                     2.5f,
                     'Q',
                     "text",
                     qiv::Vec2{1, 2},
                     qiv::Vec3{1, 2, 3},
                     Entrance::LevelBag,
                     marker,
                     go,
                     record,
                     [&] { ++ran; },
                     std::size_t{7}};

    qiv::LogCapture log;
    EXPECT_TRUE(args[0].Get<bool>());
    EXPECT_EQ(args[1].Get<int>(), 12);
    EXPECT_FLOAT_EQ(args[2].Get<float>(), 2.5f);
    EXPECT_EQ(args[3].Get<char>(), 'Q');
    EXPECT_EQ(args[4].Get<std::string>(), "text");
    EXPECT_EQ(args[5].Get<qiv::Vec2>(), (qiv::Vec2{1, 2}));
    EXPECT_EQ(args[6].Get<qiv::Vec3>(), (qiv::Vec3{1, 2, 3}));
    EXPECT_EQ(args[7].Get<Entrance>(), Entrance::LevelBag);
    EXPECT_EQ(args[7].Get<int>(), 1);  // enums travel as their number
    EXPECT_EQ(args[8].Get<Marker*>(), marker);
    // A component can also be read through its base class, not only as the class it was stored
    // with.
    EXPECT_EQ(args[8].Get<qiv::Component*>(), marker);
    EXPECT_EQ(args[9].Get<GameObject*>(), go);
    EXPECT_EQ(args[10].Get<std::shared_ptr<Record>>(), record);
    args[11].Get<Qiv_Arg::Action>()();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(args[12].Get<int>(), 7);
    EXPECT_TRUE(log.lines().empty());
}

TEST(QivArg, WrongTypeLogsAndGivesTheFallback) {
    GameObject* go = GameObject::Create("Button");
    auto* marker = go->AddComponent<Marker>();
    // Get takes its type as a template argument, so each row wraps its own call in a function to
    // let one loop run them all.
    struct Case {
        const char* what;
        std::function<bool()> readsFallback;
    };
    Qiv_Arg none, flag(true), number(5), text("5"), obj(marker), rec(std::make_shared<Record>());
    // The fallbacks are picked so that a silent conversion would show: true would convert to 1,
    // not -1, and 5 to 5.0, not 0.5.
    std::vector<Case> cases = {
        {"int from bool", [&] { return flag.Get<int>(-1) == -1; }},
        {"bool from int", [&] { return number.Get<bool>() == false; }},
        {"float from int", [&] { return number.Get<float>(0.5f) == 0.5f; }},
        {"int from text", [&] { return text.Get<int>() == 0; }},
        {"text from none", [&] { return none.Get<std::string>("d") == "d"; }},
        {"enum from text", [&] { return text.Get<Entrance>(Entrance::Normal) == Entrance::Normal; }},
        {"component of another class", [&] { return obj.Get<Other*>() == nullptr; }},
        {"object from int", [&] { return number.Get<GameObject*>() == nullptr; }},
        {"record of another type", [&] { return rec.Get<std::shared_ptr<OtherRecord>>() == nullptr; }},
        {"action from int", [&] { return !number.Get<Qiv_Arg::Action>(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row keeps the count at exactly one error per wrong read.
        qiv::LogCapture log;
        EXPECT_TRUE(c.readsFallback());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].first, qiv::LogLevel::Error);
        EXPECT_NE(log.lines()[0].second.find("Qiv_Arg"), std::string::npos);
    }
}

TEST(QivArg, ObjectHandlesReadNullOnceTheObjectIsGone) {
    GameObject* go = GameObject::Create("Cell");
    Qiv_Arg arg(go);
    EXPECT_TRUE(arg.Is<GameObject*>());
    GameObject::Destroy(go);
    // One frame runs after Destroy, so the handle is read once the engine has had its chance to
    // finish the removal.
    qiv::Engine::Instance().RunFrames(1);
    qiv::LogCapture log;
    EXPECT_EQ(arg.Get<GameObject*>(), nullptr);
    EXPECT_FALSE(arg.Is<GameObject*>());
    EXPECT_TRUE(log.lines().empty());  // a gone object is not a type error
}

TEST(QivArg, IsTellsTheKindWithoutLogging) {
    qiv::LogCapture log;
    // The record is stored as const and still matches the plain Record pointer below, so constness
    // does not make it another type.
    Qiv_Arg number(3), rec(std::make_shared<const Record>());
    EXPECT_TRUE(number.Is<int>());
    // An enum is held as an int, so a plain number answers to both; a float is a separate kind.
    EXPECT_TRUE(number.Is<Entrance>());
    EXPECT_FALSE(number.Is<float>());
    EXPECT_TRUE(rec.Is<std::shared_ptr<Record>>());
    EXPECT_FALSE(rec.Is<std::shared_ptr<OtherRecord>>());
    EXPECT_TRUE(Qiv_Arg().IsNone());
    EXPECT_EQ(number.kind(), Qiv_Arg::Kind::Int);
    EXPECT_TRUE(log.lines().empty());
}
