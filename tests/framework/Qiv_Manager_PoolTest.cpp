/*
 * Follows three objects through the pool, which keeps idle objects by name, hands them out first
 * in, first out, and drops those destroyed while waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "framework/Qiv_Manager_Pool.h"
#include "tests/framework/StartScene.h"

using namespace qiv;

TEST(Qiv_Manager_Pool, PopHandsOutTheOldestIdleObjectActivated) {
    Qiv_Manager_Pool& pool = Qiv_Manager_Pool::GetInstance();
    GameObject* list = MakeObject("List");
    GameObject* a = MakeObject("a", list);
    GameObject* b = MakeObject("b", list);
    GameObject* c = MakeObject("c", list);

    EXPECT_EQ(pool.Pop("map_level"), nullptr);
    EXPECT_EQ(pool.Count("map_level"), 0u);

    pool.Add(a, "map_level", false);
    std::vector<GameObject*> rest{b, c};
    // The vector is emptied by the call, so the caller no longer holds the objects it gave away.
    pool.AddRange(rest, "map_level", false);
    EXPECT_TRUE(rest.empty());
    for (GameObject* g : {a, b, c}) {
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->parent(), list);
    }

    // b dies while waiting between a and c; the frame makes the destruction take effect before the
    // next Pop.
    GameObject::Destroy(b);
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(pool.Pop("map_level"), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.Pop("map_level"), c);  // the destroyed one is skipped
    EXPECT_EQ(pool.Pop("map_level"), nullptr);
    EXPECT_EQ(pool.Pop("hidden_words"), nullptr);

    // With true the object stays active while idle; false switched it off above.
    pool.Add(a, "game_step", true);
    EXPECT_TRUE(a->activeSelf());
    pool.Clear("game_step");
    Engine::Instance().RunFrames(1);
    // The search covers inactive objects too, so null means destroyed, not merely hidden.
    EXPECT_EQ(Engine::Instance().FindIncludingInactive("List/a"), nullptr);
    EXPECT_EQ(pool.Pop("game_step"), nullptr);
}
