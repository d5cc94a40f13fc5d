/*
 * Puts the main menu, a strip of three pages with a navigation bar, through its intro, its
 * returns, taps, drags and requests by event. Fake pages take the place of the real ones and count
 * their calls, so a test can tell which page was initialised and how often. The usual path is to
 * build a Menu, let Open play the intro out, act, then run simulated time before reading the
 * strip, the chain and the counters. That wait matters: a page is initialised about half a second
 * after the switch to it, and a newer switch or a drag cancels it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Host.h"
#include "engine/platform/ScriptedHost.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/SubUI_Main_MapLevel.h"
#include "meta/UI_Main.h"
#include "sdk/QivCode.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "support/MenuHarness.h"

using namespace qiv;
using namespace qiv::test;
using Page = UI_Main_E_SubUIType;
using E_EventId = Qiv_EventHelper::E_EventId;

namespace {

constexpr const char* kNav = "Canvas_Main(Clone)/UI_Main/Navigation/";

// A page class as the page issues write them: counts its initialisations and (the map) refreshes.
class FakePage : public Component, public SubUI_Main_Page, public SubUI_Main_MapLevel_Seam {
    QIV_COMPONENT(FakePage)

  public:
    int inits = 0, updates = 0;
    void Init() override { ++inits; }
    void UpdateUI() override { ++updates; }
    void UpdateCurLevel() override {}
    void OnClick_LuckyLetter() override {}
    void OnClick_StartGame() override {}
};

// Whether the menu itself is holding input back, as it does during the intro. Other mask types
// don't count here.
bool MainMask() {
    return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Canvas_Mask::E_MaskType::Main);
}

// The shipped strategy with one offer at the game-start node for everybody: the starter bundle.
std::string FixtureStrategy() {
    std::ifstream in(Assets::DefaultRoot() + "/QivConfig/OP_STRATEGY.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str());
    nlohmann::json nodes = nlohmann::json::array();
    for (auto& row : doc["OPSNODE"])
        if (row.value("NODE", "") != "pop_gameStart") nodes.push_back(row);
    // The rows for this node were left out of the copy above, so this is its single rule. The
    // condition holds for any level from 0 up, which keeps the offer from depending on the level
    // under test.
    nodes.push_back({{"NODE", "pop_gameStart"},
                     {"CONDITION", "(maxLv>=0)"},
                     {"CALCULATION", ""},
                     {"STRATEGY", "{pro_starter=1}"}});
    doc["OPSNODE"] = nodes;
    return doc.dump();
}

// The main menu on the start scene with fake pages, stand-ins for the screens it opens, and, when asked, the
// SDK started on a scripted phone with the fixture strategy.
struct Menu {
    MenuHarness h;
    UI_Main* menu = nullptr;
    FakePage* pages[3] = {};
    std::shared_ptr<ScriptedHost> host;
    int mainEvents = 0;

    // With sdk set the order counts: host answers first, then the SDK, then the record, and the
    // menu last.
    explicit Menu(Qiv_LocalData record = MenuHarness::NewRecord(), bool sdk = false)
        : h(sdk ? RuntimePlatform::Android : RuntimePlatform::Other, record) {
        if (sdk) {
            host = ScriptedHost::Install();
            // The answers are scripted before Init, so the SDK finds the fixture strategy and the
            // fake time from its first request on.
            host->Answer(QivInternalCode::UT_GET_ONLINE_CONFIG, FixtureStrategy());
            host->Answer(QivCode::UT_GET_UTC_TIME, std::to_string(DeviceClock::UtcNowSeconds()));
            GameObject* bridge = Engine::Instance().Find("QivGameSDK");
            // Added only if the scene object lacks it, so there are never two bridges on the
            // object.
            if (!bridge->GetComponent<QivGameSDK>()) bridge->AddComponent<QivGameSDK>();
            QivGameSDK::Init("a0", "");
            // Set after Init, so the menu runs on this test's record whatever the start-up left as
            // the current one.
            Qiv_LocalData::SetInstance(record);
        }
        Qiv_Component_UI* ui = h.Mount(E_UIType::Main);
        EXPECT_NE(ui, nullptr);
        menu = h.Screen<UI_Main>(E_UIType::Main);
        // The real map page makes way for the fake one.
        if (auto* map = menu->m_Array_SubUIGObj[1]->GetComponent<SubUI_Main_MapLevel>()) GameObject::Destroy(map);
        h.Frames(1);
        for (int i = 0; i < 3; ++i) pages[i] = menu->m_Array_SubUIGObj[i]->AddComponent<FakePage>();
        for (E_UIType t : {E_UIType::Shop, E_UIType::Setting, E_UIType::DailyReward, E_UIType::StarterBundle,
                           E_UIType::RemoveAds, E_UIType::Valentine, E_UIType::Pause, E_UIType::BuySuccess})
            h.Stub(t);
        GameObject* listener = GameObject::Create("Listener");
        // Counts events fired by the menu. The handler keeps a pointer to this Menu, so the
        // fixture has to stay where it was built.
        Qiv_Manager_Event::GetInstance().Register(E_EventId::OnClick_MainEvent, listener,
                                                  [this](const ValueList&) { ++mainEvents; });
    }
    ~Menu() {
        // Only a fixture that installed a host may reset it.
        if (host) Host::Reset();
    }
    // Opened as the title screen opens it: the intro, to its end.
    void Open(ValueList args = {}, float settle = 1.5f) {
        // With no arguments the menu plays its intro. A single bool argument is the quiet return
        // from another screen. The settle time of 1.5 s covers the whole intro.
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI, std::move(args));
        h.Run(settle);
        h.TakeLog();
    }
    float W() const { return menu->Width(); }
    // The strip moves against the pages: 0 shows the map, +W the page on its left, -W the shop on
    // its right.
    float StripX() const { return menu->m_URTrans_AboutScrollContent->transform().anchoredPosition().x; }
    // Places the strip without a drag, so a test that wants a reaction has to fire the scroll
    // event or call the handler itself.
    void SetStripX(float x) { menu->m_URTrans_AboutScrollContent->transform().SetAnchoredPosition({x, 0}); }
    // One digit per page from left to right: "010" means the map was initialised once and the
    // others not at all. It is readable while each count stays below ten.
    std::string Inits() const {
        return std::to_string(pages[0]->inits) + std::to_string(pages[1]->inits) +
               std::to_string(pages[2]->inits);
    }
    void ResetInits() {
        for (FakePage* p : pages) p->inits = 0;
    }
    // The queued pop-ups in their order: "DailyReward StarterBundle".
    std::string Queue() {
        std::string out;
        for (auto& q : h.Manager().m_List_CachePopup)
            out += (out.empty() ? "" : " ") + Qiv_UIHelper::GetName(q.e_UIType);
        return out;
    }
};

}  // namespace

QIV_REGISTER_COMPONENT(FakePage)

TEST(MainMenu, CreationLaysThePagesOutByScreenWidthAndRegistersTheMenu) {
    Menu m;
    m.Open();
    UI_Main* menu = m.menu;
    const float w = m.W();
    EXPECT_EQ(UI_Main_Seam::GetInstance(), menu);
    EXPECT_EQ(UI_Main::GetInstance(), menu);
    EXPECT_EQ(menu->GetMapLevel(), m.pages[1]);
    EXPECT_EQ(menu->GetSubUIType(), Page::MapLevel);
    EXPECT_EQ(menu->layerEnableCount, 3);
    EXPECT_EQ(menu->SubUITypeMapping, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(menu->eventBtnRTrans.get(), menu->m_Array_MenuAnimator[0]->gameObject());
    EXPECT_EQ(menu->m_Animator_Navigation.get(), menu->m_Animator_NavigationBar->gameObject());
    // One screen width per page.
    EXPECT_EQ(menu->m_URTrans_AboutScrollContent->transform().sizeDelta().x, 3 * w);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(menu->m_Array_SubUIGObj[i]->activeInHierarchy());
        // With a width of 600 the pages lie at -600, 0 and 600, the buttons at -200, 0 and 200,
        // and the strip rests at 600, 0 and -600 to bring each page to the middle.
        EXPECT_FLOAT_EQ(menu->m_Array_SubUIGObj[i]->transform().anchoredPosition().x, w * (i - 1));
        EXPECT_FLOAT_EQ(menu->m_Array_SubUIGObj[i]->transform().sizeDelta().x, w);
        EXPECT_FLOAT_EQ(menu->m_Array_MenuAnimator[i]->gameObject()->transform().anchoredPosition().x,
                        w * (i - 1) / 3);
        EXPECT_FLOAT_EQ(menu->RestingX(i), -w * (i - 1));
    }
    EXPECT_EQ(m.StripX(), 0);
    EXPECT_EQ(m.Inits(), "000");  // the strip rests on the map already
    // The button of the current page has the selected picture, the others the normal one.
    EXPECT_EQ(menu->m_Array_MenuButtonInfo[1].m_UImg_Icon->sprite(), "Main/icon_map_select");
    EXPECT_EQ(menu->m_Array_MenuButtonInfo[0].m_UImg_Icon->sprite(), "Main/icon_events_normal");
}

TEST(MainMenu, IntroHoldsInputUntilTheMapEntryEnds) {
    Menu m;
    // Opened through the manager and not through Open, which would run past the moments looked at
    // here.
    m.h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    UI_Main* menu = m.menu;
    EXPECT_TRUE(MainMask());
    EXPECT_TRUE(menu->isOpenDynamicStrategyUI);
    EXPECT_TRUE(menu->m_SubCanvas_TopInfo->gameObject()->activeSelf());
    EXPECT_EQ(menu->m_Script_TopInfo->m_E_UIType, E_UIType::Main);
    EXPECT_EQ(m.pages[1]->updates, 1);
    Animator* map = menu->m_Array_SubUIGObj[1]->GetComponent<Animator>();
    Animator* nav = menu->m_Animator_NavigationBar.get();
    Animator* top = menu->m_Script_TopInfo->m_Animator.get();
    // The three entries are put on their first pose and held there. They are let go together a few
    // frames later, so they stay in step.
    for (Animator* a : {map, nav, top}) EXPECT_EQ(a->speed(), 0);
    EXPECT_TRUE(map->IsCurrentState("MapLevel_In"));
    EXPECT_TRUE(nav->IsCurrentState("Navigation_In"));
    EXPECT_TRUE(top->IsCurrentState("TopInfo_In"));
    m.h.Frames(3);
    for (Animator* a : {map, nav, top}) EXPECT_EQ(a->speed(), 1);
    const float length = map->ClipLength("MapLevel_In");
    // The checks lie 0.1 s before and 0.1 s after the end of the clip, which needs a clip clearly
    // longer than that.
    ASSERT_GT(length, 0.2f);
    // The length is read from the clip, so a retimed animation needs no new numbers here.
    m.h.Run(length - 0.1f);
    EXPECT_TRUE(MainMask());  // until the map's entry has played
    m.h.Run(0.2f);
    EXPECT_FALSE(MainMask());
    EXPECT_FALSE(menu->isOpenDynamicStrategyUI);
    EXPECT_EQ(m.Queue(), "");  // level 0: nothing is due
}

TEST(MainMenu, HiddenDuringTheIntroItLetsGoOfInput) {
    Menu m;
    m.h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    // Far enough for the entries to have started, well before the map's clip ends.
    m.h.Frames(4);
    EXPECT_TRUE(MainMask());
    m.h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);  // a full screen hides the menu
    m.h.Frames(1);
    // The end of the intro is what normally lifts the mask. A menu hidden before then has to lift
    // it itself, or the screen above would take no taps.
    EXPECT_FALSE(MainMask());
    EXPECT_FALSE(m.menu->isOpenDynamicStrategyUI);
}

TEST(MainMenu, IntroQueuesItsPopUpsInOrder) {
    struct Case {
        const char* what;
        int level;
        bool newDay;
        bool lessonDone;
        const char* queue;
    };
    // Level 5 is too early for the daily prize even on a new day, and at level 9 the lesson no
    // longer comes, although it isn't done.
    const Case cases[] = {
        {"level 5: offer, then the events lesson", 5, true, false, "StarterBundle GameGuide"},
        {"level 5, lesson done", 5, true, true, "StarterBundle"},
        {"level 9 on a new day: daily prize, offer", 9, true, false, "DailyReward StarterBundle"},
        {"level 9, prize taken today", 9, false, false, "StarterBundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Installed before the record is filled, so that "today" and the menu's own date come from
        // the same clock.
        auto clock = FakeDeviceClock::Install();
        Qiv_LocalData record = MenuHarness::NewRecord();
        record.m_Int_CurLevel = c.level;
        record.m_Bool_IsGuideMainEvent = c.lessonDone;
        const CivilTime today = DeviceClock::ToCivil(DeviceClock::LocalNowSeconds());
        // Any past date makes the prize due; today's date says it was taken.
        record.m_DailyPrizeLastTime =
            c.newDay ? std::vector<int>{2020, 1, 1} : std::vector<int>{today.year, today.month, today.day};
        Menu m(record, true);
        // Set once the SDK is up and before the intro, which is when the offer is looked for.
        QivDUserData::GetInstance().USER_I_MAX_LV = c.level;
        m.Open();
        EXPECT_EQ(m.Queue(), c.queue);
        const auto& queue = m.h.Manager().m_List_CachePopup;
        ASSERT_FALSE(queue.empty());
        if (!queue.empty() && queue.back().e_UIType == E_UIType::GameGuide) {
            // The lesson comes last and goes in as a help layer, not as an ordinary pop-up, with
            // the lesson number as its one argument.
            EXPECT_EQ(queue.back().e_UIKinds, E_UIKinds::HelpUI);
            ASSERT_EQ(queue.back().args.size(), 1u);
            EXPECT_EQ(queue.back().args[0].AsInt(), 7);  // the events-page lesson
        }
        // Only the first opens now; the next waits for its close.
        EXPECT_EQ(m.h.Chain(), Qiv_UIHelper::GetName(queue.front().e_UIType) + "<Main");
        DeviceClock::Reset();
    }
}

TEST(MainMenu, ReturnsWithAnArgumentRefreshOnlyTheMap) {
    for (bool refresh : {false, true}) {
        SCOPED_TRACE(refresh);
        Menu m;
        // No settling time: the state is read straight after opening, where an intro would still
        // be masking input.
        m.Open({Value(refresh)}, 0.0f);
        EXPECT_FALSE(MainMask());
        EXPECT_FALSE(m.menu->isOpenDynamicStrategyUI);
        // With true the map isn't updated at all, with false exactly once.
        EXPECT_EQ(m.pages[1]->updates, refresh ? 0 : 1);
        EXPECT_TRUE(m.menu->m_SubCanvas_TopInfo->gameObject()->activeSelf());
        // The switched-off animator keeps the navigation bar from playing its entry.
        EXPECT_FALSE(m.menu->m_Animator_NavigationBar->enabled());
        // Long enough for an intro to have ended and queued its pop-ups, so the empty queue shows
        // that the quiet return queues none.
        m.h.Run(1.5f);
        EXPECT_EQ(m.Queue(), "");
    }
}

TEST(MainMenu, SwipeEndSnapsByASixthOfTheWidth) {
    struct Case {
        const char* what;
        Page from;
        float offset;  // strip x past the resting x of the page, in widths/6 (+ units)
        float extra;
        Page to;
        const char* inits;  // after 0.6 s
    };
    // The limit is strict. With a width of 600 a sixth is 100: from the map the strip at 100
    // stays, at 101 it goes to the page on the left. Staying still counts as an arrival, so the
    // same page is initialised again.
    const Case cases[] = {
        {"exactly W/6 right stays", Page::MapLevel, 1, 0, Page::MapLevel, "010"},
        {"exactly W/6 left stays", Page::MapLevel, -1, 0, Page::MapLevel, "010"},
        {"just over, right: the page before", Page::MapLevel, 1, 1, Page::PersonalData, "100"},
        {"just over, left: the page after", Page::MapLevel, -1, -1, Page::Shop, "001"},
        {"past the first page stays and initialises again", Page::PersonalData, 1, 40, Page::PersonalData,
         "100"},
        {"past the last page stays and initialises again", Page::Shop, -1, -40, Page::Shop, "001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        m.Open();
        m.menu->ToSubUI(static_cast<int>(c.from), false, true);
        // Lets the switch to the starting page finish, with its initialisation, before the
        // counters go back to zero.
        m.h.Run(1.0f);
        m.ResetInits();
        // The word "past" in a case's text selects this branch, so it must stay in those rows and
        // out of the others.
        const bool beyondCase = std::string(c.what).find("past") != std::string::npos;
        // Without its elastic pull the strip shows where the switch leaves it.
        if (beyondCase) m.menu->m_ScrollRect_About->SetMovementType(ScrollRect::MovementType::Unrestricted);
        const float rest = m.menu->RestingX(static_cast<int>(c.from));
        // For the shop at a width of 600: -600 - 100 - 40 = -740, outside the range of -600 to
        // 600.
        const float x = rest + c.offset * m.W() / 6 + c.extra;
        m.SetStripX(x);
        // The event names its scroll view, and the menu compares it with its own.
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::ScrollMoveEnd,
                                              {Value(m.menu->m_ScrollRect_About.get())});
        EXPECT_EQ(m.menu->GetSubUIType(), c.to);
        // One unit of slack keeps a strip resting exactly on an outer page from counting as beyond
        // it.
        const bool beyond = x < -m.W() - 1 || x > m.W() + 1;
        m.h.Frames(1);
        EXPECT_EQ(beyond, beyondCase);
        m.h.Run(0.4f);
        // Nothing yet at 0.4 s and done by 0.6 s: this pins the delay to about half a second.
        EXPECT_EQ(m.Inits(), "000");
        m.h.Run(0.2f);
        EXPECT_EQ(m.Inits(), c.inits);
        m.h.Run(1.0f);
        // Back at rest, or left where it was when the strip lay beyond the pages.
        EXPECT_FLOAT_EQ(m.StripX(), beyond ? x : m.menu->RestingX(static_cast<int>(c.to)));
    }
    // Another scroll view's drag end is not ours.
    Menu m;
    m.Open();
    // Half a width is well over the limit of a sixth, so the menu would change page if it took the
    // event for its own.
    m.SetStripX(-m.W() / 2);
    GameObject* other = GameObject::Create("Other");
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::ScrollMoveEnd,
                                          {Value(other->AddComponent<Qiv_SuperimpositionParentScroll>())});
    EXPECT_EQ(m.menu->GetSubUIType(), Page::MapLevel);
}

TEST(MainMenu, ARealDragMovesTheStripAndSnapsToTheNextPage) {
    Menu m;
    m.Open();
    GameObject* view = m.menu->m_ScrollRect_About->gameObject();
    const Vec2 c = Input::CenterOf(view);
    const float step = (view->transform().worldRect().width) / 8;  // a quarter of the width over four moves
    Input::PointerDown(c);
    m.h.Frames(1);
    for (int i = 1; i <= 4; ++i) {
        // The pointer ends a quarter of the width to the left, more than the sixth that a change
        // of page needs, so letting go leads to the shop.
        Input::PointerMove({c.x - step * static_cast<float>(i) / 2, c.y});
        m.h.Frames(1);
    }
    Input::PointerUp({c.x - step * 2, c.y});
    m.h.Frames(2);
    EXPECT_EQ(m.menu->GetSubUIType(), Page::Shop);
    m.h.Run(1.5f);
    EXPECT_FLOAT_EQ(m.StripX(), -m.W());
    EXPECT_EQ(m.Inits(), "001");

    // A drag that begins during a switch stops the strip and drops the page's pending initialisation.
    m.ResetInits();
    m.menu->OnClick_Menu(Page::MapLevel);
    // Still inside the half-second delay, so the map's initialisation is pending when the finger
    // comes down.
    m.h.Run(0.2f);
    Input::PointerDown(c);
    m.h.Frames(1);
    Input::PointerMove({c.x + 20, c.y});
    m.h.Frames(1);
    Input::PointerMove({c.x + 40, c.y});
    m.h.Frames(1);
    // Taken with the finger held still. If the switch were still moving the strip, it would have
    // drifted from here after a second.
    const float held = m.StripX();
    m.h.Run(1.0f);
    EXPECT_EQ(m.Inits(), "000");
    EXPECT_FLOAT_EQ(m.StripX(), held);
    // Lets go of the pointer and gives the strip time to settle, so the test doesn't end in the
    // middle of a drag.
    Input::PointerUp({c.x + 40, c.y});
    m.h.Run(1.5f);
}

TEST(MainMenu, TwoTapsWithinHalfASecondInitialiseOnlyTheSecondPage) {
    Menu m;
    m.Open();
    ASSERT_TRUE(m.h.Tap(std::string(kNav) + "UBtn_Events"));
    // The second tap comes before the first page is due, and the new switch replaces its pending
    // initialisation.
    m.h.Run(0.2f);
    ASSERT_TRUE(m.h.Tap(std::string(kNav) + "UBtn_Shop"));
    m.h.Run(2.0f);
    EXPECT_EQ(m.Inits(), "001");
    EXPECT_EQ(m.menu->GetSubUIType(), Page::Shop);
    EXPECT_FLOAT_EQ(m.StripX(), -m.W());
    // Both taps sound, although just one page was initialised.
    EXPECT_EQ(m.h.TakeLog(), "sound:Btn sound:Btn");
}

TEST(MainMenu, TheEventsButtonAlwaysFiresItsEventAndOnItsOwnPageNothingElse) {
    Menu m;
    m.Open();
    ASSERT_TRUE(m.h.Tap(std::string(kNav) + "UBtn_Events"));
    m.h.Run(1.5f);
    // The event goes out on every tap of this button, while the sound, the move and the
    // initialisation belong to a real change of page.
    EXPECT_EQ(m.mainEvents, 1);
    EXPECT_EQ(m.h.TakeLog(), "sound:Btn");
    EXPECT_EQ(m.Inits(), "100");
    ASSERT_TRUE(m.h.Tap(std::string(kNav) + "UBtn_Events"));
    m.h.Run(1.0f);
    EXPECT_EQ(m.mainEvents, 2);
    EXPECT_EQ(m.h.TakeLog(), "");  // no sound
    EXPECT_EQ(m.Inits(), "100");   // no move, no initialisation
    EXPECT_FLOAT_EQ(m.StripX(), m.W());
    // The same page again by request: nothing, not even the buttons' animation.
    m.menu->ToSubUI(0, true, false);
    // Pressed on the current page and Change on the one left behind are the states from the
    // earlier switch, which shows that the request restarted neither.
    EXPECT_TRUE(m.menu->m_Array_MenuAnimator[0]->IsCurrentState("Main_NavigationButton_Pressed"));
    EXPECT_TRUE(m.menu->m_Array_MenuAnimator[1]->IsCurrentState("Main_NavigationButton_Change"));
    // A type without a page is ignored.
    m.menu->OnClick_Menu(Page::End);
    // The value after the last page has no slot in the strip, so the menu stays where it was.
    EXPECT_EQ(m.menu->GetSubUIType(), Page::PersonalData);
}

TEST(MainMenu, HighlightFollowsTheStrip) {
    Menu m;
    m.Open();
    const float w = m.W();
    // The highlight moves the other way at a third of the distance, because three buttons share
    // the width that one page fills: a strip at w / 2 puts it at -w / 6.
    const struct { float strip, highlight; } cases[] = {{w, -w / 3}, {0, 0}, {-w, w / 3}, {w / 2, -w / 6}};
    for (auto c : cases) {
        m.SetStripX(c.strip);
        // Setting the position directly doesn't announce a move, so the handler is called by hand.
        // Its height stays at -140 throughout.
        m.menu->EventFunc_AboutScrollViewMove();
        const Vec2 at = m.menu->m_URTrans_SelectBackground->transform().anchoredPosition();
        EXPECT_NEAR(at.x, c.highlight, 0.01f) << c.strip;
        EXPECT_EQ(at.y, -140);
    }
    EXPECT_FLOAT_EQ(m.menu->m_URTrans_SelectBackground->transform().sizeDelta().x, w / 3);
    // Wired to the scroll view: a switch moves it along.
    m.menu->OnClick_Menu(Page::Shop);
    m.h.Run(1.5f);
    // Looser than the checks above, since the last reported scroll position may lie just short of
    // the page.
    EXPECT_NEAR(m.menu->m_URTrans_SelectBackground->transform().anchoredPosition().x, w / 3, 0.5f);
}

TEST(MainMenu, StoreRequestBadgeAndRedDot) {
    Menu m;
    UI_Main* menu = m.menu;
    m.Open();
    // The new record has never been on the events page, which is what this badge tells the player.
    EXPECT_TRUE(menu->m_UGObj_NewEvent->activeSelf());  // events never visited
    EXPECT_FALSE(menu->m_UGObj_Lv12->activeSelf());
    // Even an unlock reported with true shows no red dot while the badge is up.
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::Main_UnlockNewTheme, {Value(true)});
    EXPECT_FALSE(menu->redPoint->activeSelf());  // the badge speaks first

    Qiv_Manager_Event::GetInstance().Fire(E_EventId::Main_ToStore);
    EXPECT_EQ(m.h.TakeLog(), "sound:Btn");
    m.h.Run(1.5f);
    EXPECT_EQ(menu->GetSubUIType(), Page::Shop);
    // The store request turns to the shop page inside the menu; the separate Shop screen is not
    // opened.
    EXPECT_EQ(m.h.Chain(), "Main");

    menu->OnClick_Menu(Page::PersonalData);
    m.h.Run(1.5f);
    EXPECT_FALSE(menu->m_UGObj_NewEvent->activeSelf());
    // True means the page has been visited. It is kept in the record, so the badge doesn't return.
    EXPECT_TRUE(m.h.Data().m_Bool_NewEvent);
    // With the badge gone the dot simply follows the argument. The last value is true, so the dot
    // is lit when the page is left.
    for (bool arg : {true, false, true}) {
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::Main_UnlockNewTheme, {Value(arg)});
        EXPECT_EQ(menu->redPoint->activeSelf(), arg);
    }
    menu->OnClick_Menu(Page::MapLevel);
    m.h.Run(1.5f);
    // Leaving the page keeps the dot; the next arrival puts it out.
    EXPECT_TRUE(menu->redPoint->activeSelf());
    menu->OnClick_Menu(Page::PersonalData);
    m.h.Run(1.5f);
    EXPECT_FALSE(menu->redPoint->activeSelf());  // each visit clears it

    // Hidden, the menu hears nothing; shown again, the badge stays gone.
    m.h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    // A visible menu would turn to its shop page here. Staying on the events page shows that the
    // request reached nobody.
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::Main_ToStore);
    m.h.Run(1.5f);
    EXPECT_EQ(menu->GetSubUIType(), Page::PersonalData);
    m.h.Manager().CloseTopInUI();
    m.h.Run(0.5f);
    EXPECT_FALSE(menu->m_UGObj_NewEvent->activeSelf());
}

TEST(MainMenu, TemplateLoadsCleanWithItsArt) {
    // Uses the plain harness and not Menu, so the template keeps its real map page and its parts
    // load as shipped.
    MenuHarness h;
    // Capturing starts before the mount, so messages from loading the template are caught along
    // with those of the intro.
    LogCapture log;
    ASSERT_NE(h.Mount(E_UIType::Main), nullptr);
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Run(1.5f);
    // Any line above or below Info fails the test and is printed, such as a warning about a
    // picture that could not be found.
    for (auto& [level, line] : log.lines()) EXPECT_EQ(level, LogLevel::Info) << line;
}
