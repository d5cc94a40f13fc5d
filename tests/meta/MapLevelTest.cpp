// The main menu's map page on the real menu template: layout and chapters, centring, overscroll and gears,
// node recycling over a long map, node looks and taps (MapLayout); the controls (MapControls); the unlock
// after a win (MapUnlock, in MapUnlockTest.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Tool.h"
#include "support/MapHarness.h"

using namespace qiv;
using namespace qiv::test;
using Icon = MapLevelResIconType;
using E_Type = Item_Map_Level::E_Type;
using E_SubType = Item_Map_Level::E_SubType;

namespace {

// Every node object under the content, pooled ones included.
std::vector<Item_Map_Level*> AllNodes(SubUI_Main_MapLevel* map) {
    std::vector<Item_Map_Level*> out;
    GameObject* content = map->m_URTrans_MapContent.get();
    for (std::size_t i = 0; i < content->childCount(); ++i)
        if (auto* n = content->GetChild(i)->GetComponent<Item_Map_Level>()) out.push_back(n);
    return out;
}

// Matches names that start with the prefix, since rfind with position 0 can only match at the
// start. Icons are looked for among the content's direct children, beside the nodes and not inside
// them.
std::vector<GameObject*> AllIcons(SubUI_Main_MapLevel* map, const std::string& prefix) {
    std::vector<GameObject*> out;
    GameObject* content = map->m_URTrans_MapContent.get();
    for (std::size_t i = 0; i < content->childCount(); ++i)
        if (content->GetChild(i)->name().rfind(prefix, 0) == 0) out.push_back(content->GetChild(i));
    return out;
}

// Live nodes are exactly the visible levels; every node and icon is in the list or its pool, never both.
void ExpectPoolsSound(SubUI_Main_MapLevel* map, const std::string& where) {
    // ASSERT works here because the function returns void, but it leaves only this helper; the
    // calling test goes on.
    SCOPED_TRACE(where);
    std::set<int> live, visible;
    std::set<GameObject*> attached;
    for (auto& ref : map->m_List_LevelScript) {
        Item_Map_Level* n = ref.get();
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->gameObject()->activeSelf());
        EXPECT_TRUE(live.insert(n->m_Int_LevelIndex).second) << "two nodes of level " << n->m_Int_LevelIndex;
        // A node without a resource has no icon, and that is valid. Icons that are attached are
        // collected here to be matched with the icon objects further down.
        if (GameObject* icon = n->m_UGObj_Res.get()) {
            EXPECT_TRUE(icon->activeSelf());
            attached.insert(icon);
        }
    }
    // Visibility is worked out again from all level positions, independently of the list, so a
    // missing node and one left over after scrolling both show up as a difference between the
    // sets.
    for (int i = 0; i < static_cast<int>(map->m_List_LevelItemPos.size()); ++i)
        if (map->LevelItemIsVisible(i)) visible.insert(i);
    EXPECT_EQ(live, visible);
    Qiv_Manager_Pool& pool = Qiv_Manager_Pool::GetInstance();
    const auto nodes = AllNodes(map);
    // An object that is neither listed nor pooled makes the left side larger; one that is both
    // listed and pooled makes the right side larger.
    EXPECT_EQ(nodes.size(), map->m_List_LevelScript.size() + pool.Count(SubUI_Main_MapLevel::STR_POOL_MAP_LEVEL_KEY));
    std::set<Item_Map_Level*> listed;
    for (auto& ref : map->m_List_LevelScript) listed.insert(ref.get());
    // Active and listed must go together in both directions: a pooled node that is still active
    // would be drawn over the map, and a listed one that is inactive would leave a gap.
    for (Item_Map_Level* n : nodes) EXPECT_EQ(n->gameObject()->activeSelf(), listed.count(n) == 1);
    std::size_t attachedKeys = 0, attachedCards = 0;
    // The conditional picks which counter to increment. Anything not named Map_Key counts as a
    // card, so a third kind of icon would need its own branch here.
    for (GameObject* g : attached) (g->name().rfind("Map_Key", 0) == 0 ? attachedKeys : attachedCards)++;
    const auto keys = AllIcons(map, "Map_Key"), cards = AllIcons(map, "Map_Card");
    EXPECT_EQ(keys.size(), attachedKeys + pool.Count(SubUI_Main_MapLevel::STR_POOL_MAP_KEY_KEY));
    EXPECT_EQ(cards.size(), attachedCards + pool.Count(SubUI_Main_MapLevel::STR_POOL_MAP_CARD_KEY));
    for (GameObject* g : keys) EXPECT_EQ(g->activeSelf(), attached.count(g) == 1);
    for (GameObject* g : cards) EXPECT_EQ(g->activeSelf(), attached.count(g) == 1);
}

}  // namespace

TEST(MapLayout, ContentHeightChapterLockAndCounter) {
    struct Case {
        const char* name;
        std::vector<int> chapters;
        int level, keys;
        float h;
        bool lock, soon;
    };
    // The chapters are given as sizes. In the last case level index 15 falls in the second
    // chapter, which covers 10 to 29; no chapter follows it, so the lock gives way to the
    // coming-soon sign.
    const Case cases[] = {
        {"first chapter of 30", {30, 60}, 0, 0, 7978, true, false},
        {"27 shown", {27, 60}, 0, 0, 7364, true, false},
        {"28 shown", {28, 60}, 0, 0, 7529, true, false},
        {"26 shown", {26, 60}, 0, 0, 7075, true, false},
        // All keys held: the next chapter (40 levels) shows too.
        {"all keys", {10, 40, 60}, 5, 3, 6144 + 1220 + 2502 + 80, true, false},
        {"last chapter", {10, 20}, 15, 0, 1220 + 4158 + 80, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapHarness m(MapHarness::Record(c.level, c.keys), c.chapters);
        m.Open();
        SubUI_Main_MapLevel* map = m.map;
        EXPECT_FLOAT_EQ(map->ContentHeight(), c.h);
        EXPECT_EQ(map->m_URTrans_ChapterLock->activeSelf(), c.lock);
        EXPECT_EQ(map->m_UGObj_Comingsoon->activeSelf(), c.soon);
        EXPECT_EQ(map->m_UTxMP_KeyCount->text(), std::to_string(c.keys) + "/3");
        // The content's y is 0 at the top end and grows to height minus view height at the bottom
        // end, where level 1 is. A new player must therefore start at the largest value.
        if (c.level == 0) {
            EXPECT_FLOAT_EQ(map->ContentY(), map->ContentHeight() - map->ViewHeight());
        }
    }
}

TEST(MapLayout, CentringClampsToTheMapsEnds) {
    MapHarness m(MapHarness::Record(0), {270});
    m.Open();
    SubUI_Main_MapLevel* map = m.map;
    const float h = map->ContentHeight(), v = map->ViewHeight();
    // 970 is twice level 1's distance from the bottom, 485. In a taller view, centring level 1
    // would give h - 485 - v / 2, which is more than h - v and past the bottom end, so the clamp
    // really is exercised.
    ASSERT_GT(v, 970);
    EXPECT_FLOAT_EQ(map->m_List_LevelItemPos[0].y, 485);
    EXPECT_FLOAT_EQ(map->GetMapContentYByLevel(0), h - v);                // level 1: the bottom end
    // Near the top end (in a view taller than twice the top margin): the top end.
    map->m_URTrans_MapScrollView->transform().SetOffsetMin({0, 0});
    // Makes sure the unclamped value, height minus position minus half the view, is negative for
    // the last level; otherwise the expected 0 would not come from the clamp.
    ASSERT_GT(map->ViewHeight() / 2, map->ContentHeight() - map->m_List_LevelItemPos[269].y);
    EXPECT_FLOAT_EQ(map->GetMapContentYByLevel(269), 0);
    // The next expectation uses v, measured before the view was enlarged, so the offset has to
    // return to the value that gives that height.
    map->m_URTrans_MapScrollView->transform().SetOffsetMin({0, 240});
    EXPECT_FLOAT_EQ(map->GetMapContentYByLevel(100), h - map->m_List_LevelItemPos[100].y - v / 2);
    // A map shorter than the view: H - V, negative.
    MapHarness shortMap(MapHarness::Record(0), {1});
    shortMap.Open();
    SubUI_Main_MapLevel* s = shortMap.map;
    EXPECT_LT(s->ContentHeight(), s->ViewHeight());
    // Here the two limits cross, since H - V is below 0, and the bottom end has to win. Clamping
    // to 0 last would push level 1 away from the bottom.
    EXPECT_FLOAT_EQ(s->GetMapContentYByLevel(0), s->ContentHeight() - s->ViewHeight());
}

TEST(MapLayout, OverscrollStopsAndTurnsTheGears) {
    MapHarness m(MapHarness::Record(0), {30, 60});
    m.Open();
    SubUI_Main_MapLevel* map = m.map;
    auto gears = [&] {
        std::vector<float> z;
        for (auto& g : map->m_Array_LockGearRTrans) z.push_back(g->transform().localRotationZ());
        return z;
    };
    // A pull of 300 past the top end is cut back to 230. The gear angles follow the position after
    // the cut: 230 / 2 = 115 for the first three, with differing signs, and 230 / 3 = 76.67 for
    // the fourth.
    map->m_URTrans_MapContent->transform().SetAnchoredPosition({0, -300});
    map->EventFunc_MapContentPosChange();
    EXPECT_FLOAT_EQ(map->ContentY(), -230);
    const auto z = gears();
    ASSERT_EQ(z.size(), 4u);
    EXPECT_FLOAT_EQ(z[0], 115);
    EXPECT_FLOAT_EQ(z[1], -115);
    EXPECT_FLOAT_EQ(z[2], -115);
    EXPECT_NEAR(z[3], -76.67f, 0.01f);
    // Back at the top end: at rest; and the scroll view's own change calls the handler.
    map->m_URTrans_MapContent->transform().SetAnchoredPosition({0, 0});
    // The handler is not called by hand this time; the scroll view has to notice the change itself
    // within these frames.
    m.h.Frames(2);
    EXPECT_EQ(gears(), (std::vector<float>{0, 0, 0, 0}));
}

TEST(MapLayout, ScrollingALongMapKeepsOnlyTheVisibleNodes) {
    // 270 levels in one chapter, a key every fifth level and a card every seventh.
    MapHarness m(MapHarness::Record(0), {270}, [](int i) {
        // The key test comes first, so a level that matches both rules gets a key: index 17 leaves
        // 2 when divided by 5 and 3 when divided by 7.
        return MapHarness::Spec{0, i % 5 == 2 ? Icon::Key : i % 7 == 3 ? Icon::Rotate : Icon::Normal};
    });
    m.Open();
    SubUI_Main_MapLevel* map = m.map;
    ASSERT_EQ(map->m_List_LevelItemPos.size(), 270u);
    const float bottom = map->ContentHeight() - map->ViewHeight();
    // Calls the handler directly, so each position is processed without running frames and a long
    // scroll stays cheap.
    auto scrollTo = [&](float a) {
        map->m_URTrans_MapContent->transform().SetAnchoredPosition({0, a});
        map->EventFunc_MapContentPosChange();
    };
    ExpectPoolsSound(map, "opened");
    for (float a = bottom; a > 0; a -= 37) scrollTo(a);
    // The loop above stops before it would scroll to 0 or below, so the top end itself has to be
    // visited separately.
    scrollTo(0);
    ExpectPoolsSound(map, "up in small steps");
    for (float a = 0; a < bottom; a += 2500) {
        scrollTo(a);
        // Checked after every jump, because a node lost or doubled by one jump could be hidden by
        // the recycling in the next.
        ExpectPoolsSound(map, "down in jumps at " + std::to_string(a));
    }
    for (float a = bottom; a > 0; a -= 611) scrollTo(a);
    scrollTo(bottom / 2);
    ExpectPoolsSound(map, "back to the middle");
    // A handful of nodes exist, not hundreds; a card icon shows its card.
    EXPECT_LT(AllNodes(map).size(), 30u);
    int cards = 0;
    for (auto& ref : map->m_List_LevelScript)
        if (ref->m_E_MapLevelResIconType == Icon::Rotate) {
            ++cards;
            EXPECT_EQ(ref->m_UGObj_Res->Find("Img_Luck_Words")->GetComponent<Image>()->sprite(), "ResIcon/Rotate");
        }
    // Without this the sprite check would pass unnoticed if no card level were in view at the
    // middle.
    EXPECT_GT(cards, 0);
}

TEST(MapLayout, NodeLooksByStateAndDifficulty) {
    MapHarness m(MapHarness::Record(0), {30});
    m.Open();
    Item_Map_Level* node = m.map->GetLevelBaseScript(0);
    ASSERT_NE(node, nullptr);
    struct Case {
        E_Type type;
        E_SubType sub;
        const char* sprite;
        float labelY;
        const char* colour;
        bool taps;
    };
    // The same node goes through all rows, so each Init has to replace the whole look of the row
    // before. The label sits at 5 only on plain locked and passed nodes, and at 12 on the current
    // one and on all harder ones. Locked nodes take no taps at any difficulty.
    const Case cases[] = {
        {E_Type::Lock, E_SubType::Normal, "Map/level_locked", 5, "#7E8794", false},
        {E_Type::Select, E_SubType::Normal, "Map/level_current", 12, "#FFFFFF", true},
        {E_Type::Unlock, E_SubType::Normal, "Map/level_passed", 5, "#FFFFFF", true},
        {E_Type::Lock, E_SubType::Hard, "Map/level_locked_hard", 12, "#B0303C", false},
        {E_Type::Select, E_SubType::Hard, "Map/level_open_hard", 12, "#FFFFFF", true},
        {E_Type::Unlock, E_SubType::Hard, "Map/level_open_hard", 12, "#FFFFFF", true},
        {E_Type::Lock, E_SubType::SuperHard, "Map/level_locked_superhard", 12, "#7E8794", false},
        {E_Type::Unlock, E_SubType::SuperHard, "Map/level_open_superhard", 12, "#FFFFFF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        node->Init(c.type, c.sub);
        EXPECT_EQ(node->m_UImg_Icon->sprite(), c.sprite);
        EXPECT_EQ(node->m_UImg_Icon->raycastTarget(), c.taps);
        EXPECT_FLOAT_EQ(node->m_URTrans_LevelIndex->transform().anchoredPosition().y, c.labelY);
        EXPECT_EQ(node->m_UTxMP_LevelIndex->color(), Tool::ParseHtmlString(c.colour));
    }
    // The cast makes a subtype that no row above uses; the lookup must answer it without a sprite
    // path.
    EXPECT_EQ(node->LoadMapLevelIcon(E_Type::Lock, static_cast<E_SubType>(7)), "");
}

TEST(MapLayout, NodeTapsStartTheirLevel) {
    // Record(8) makes indices 0 to 7 passed, 8 the current level and 9 onwards locked.
    Qiv_LocalData record = MapHarness::Record(8);
    record.m_Bool_IsGetLuckyCard = false;
    MapHarness m(record, {30});
    m.Open();
    SubUI_Main_MapLevel* map = m.map;
    // The node is looked up anew on each call, since nodes are recycled and an earlier pointer may
    // by then show another level. The result of Input::Tap is ignored because the locked node is
    // expected to refuse it.
    auto tap = [&](int index) {
        Item_Map_Level* node = map->GetLevelBaseScript(index);
        EXPECT_NE(node, nullptr) << index;
        if (!node) return std::string();
        Input::Tap(node->m_UImg_Icon->gameObject());
        m.h.Frames(2);
        return m.h.TakeLog();
    };
    EXPECT_EQ(tap(9), "");                                // locked: nothing, no sound
    EXPECT_EQ(tap(6), "sound:Btn LuckyLetter[int 1]");        // level 7 before the lucky card: its lesson
    // The tap before this one opened another screen, so the map has to be opened again before its
    // nodes can be tapped.
    m.Open();
    EXPECT_EQ(tap(5), "sound:Btn Game[enum 0,int 5]");        // a passed level is replayed
    m.Open();
    EXPECT_EQ(tap(8), "sound:Btn Game[enum 0,int 8]");        // the current one
    // The start button plays the current level.
    m.Open();
    Input::Tap(map->m_UGObj_StartBtn.get());
    m.h.Frames(2);
    // The start button logs the level before the click sound, the reverse of a node tap, though
    // both start the same level.
    EXPECT_EQ(m.h.TakeLog(), "Game[enum 0,int 8] sound:Btn");
}
