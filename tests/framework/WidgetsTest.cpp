/*
 * Drives the UI widgets with simulated pointer input and stepped engine time, then checks what a
 * player would see, hear or trigger. SetUp loads the start scene, prepares the sound manager and
 * puts a widget fixture under the safe area; the fixture's events call WidgetProbe, which records
 * them in order for the tests to compare. Input is followed by frames, since the widgets'
 * reactions are checked once the engine has advanced. The screen adaptation test stands apart: it
 * resets the engine and builds its own canvas for each screen size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/template/Registry.h"
#include "engine/ui/Screen.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_Button.h"
#include "framework/Qiv_ClickBlankClose.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_OutScreenCulling.h"
#include "framework/Qiv_SuperimpositionParentScroll.h"
#include "framework/Qiv_SuperimpositionScroll.h"
#include "framework/Qiv_WipesLight.h"
#include "tests/framework/FixtureTemplate.h"
#include "tests/framework/StartScene.h"

using namespace qiv;

// The handlers the widget fixture binds.
class WidgetProbe : public Component {
    QIV_COMPONENT(WidgetProbe)
  public:
    std::vector<std::string> heard;
    void OnPlay() { heard.push_back("play" + EffectsNow()); }
    void OnFlat() { heard.push_back("flat" + EffectsNow()); }
    void OnClose() { heard.push_back("close"); }
    // Effects started so far, to show that the action runs before the click sound.
    static std::string EffectsNow() {
        // Names the effect started last, so a handler that runs before its own click sound reports
        // the previous one: the second click below gives "flat after Btn", where a sound started
        // first would give "flat after Msg".
        auto& list = Qiv_Manager_Sound::GetInstance()->audioSourceEffectList;
        return list.empty() ? "" : " after " + list.back()->clip()->name;
    }
    QIV_HANDLERS(WidgetProbe, OnPlay, OnFlat, OnClose)
};
QIV_REGISTER_COMPONENT(WidgetProbe)

namespace {

class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadStartScene();
        e.Find("Canvas_Blur")->SetActive(false);
        Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance();
        sound->Init();
        // Clips the manager already holds are kept; a stand-alone clip is declared just for a name
        // that is absent, so that the buttons have something to play.
        for (const char* clip : {"Btn", "Msg"})
            if (!sound->_soundDictionary.count(clip)) sound->_soundDictionary[clip] = Mixer::Instance().DeclareClip(clip, 0.3f);
        screen = InstantiateFixture("Framework/Canvas_QivWidgets", e.Find("Canvas_UIs/Safe Area"));
        // A fatal failure in SetUp makes the test framework skip the test body, which would
        // otherwise follow a null screen in Child.
        ASSERT_NE(screen, nullptr);
        probe = screen->GetComponent<WidgetProbe>();
        e.RunFrames(1);
    }
    GameObject* Child(const char* path) const { return screen->Find(path); }
    Vec2 Center(const char* path) const { return Input::CenterOf(Child(path)); }
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (auto& s : Qiv_Manager_Sound::GetInstance()->audioSourceEffectList) out.push_back(s->clip()->name);
        return out;
    }

    Engine& e = Engine::Instance();
    GameObject* screen = nullptr;
    WidgetProbe* probe = nullptr;
};

using Qiv_Button_Test = WidgetsTest;
using Qiv_ClickBlankClose_Test = WidgetsTest;
using Qiv_SuperimpositionScroll_Test = WidgetsTest;
using Qiv_WipesLight_Test = WidgetsTest;
using Qiv_OutScreenCulling_Test = WidgetsTest;

std::string MaterialOf(GameObject* g) {
    auto& m = g->GetComponent<Image>()->material();
    // An image without a material gives an empty name, which is how the tests recognise the
    // restored state.
    return m ? m->name() : "";
}

}  // namespace

TEST_F(Qiv_Button_Test, PressDragOffReleaseAndClick) {
    GameObject* play = Child("Btn_Play");
    GameObject* icon = Child("Btn_Play/Icon");
    const Vec2 c = Center("Btn_Play");

    // Pressed: both pictures lit, shrinking to 0.95.
    Input::PointerDown(c);
    // The shrink is animated, so time has to pass before the scale can be compared with its end
    // value.
    e.RunFor(0.2f);
    EXPECT_EQ(MaterialOf(play), "Brightness");
    EXPECT_EQ(MaterialOf(icon), "Brightness");
    EXPECT_NEAR(play->transform().localScale().x, 0.95f, 1e-4);
    // Dragged off and released outside: no click, everything back.
    Input::PointerMove({c.x + 600, c.y});
    Input::PointerUp({c.x + 600, c.y});
    e.RunFor(0.2f);
    EXPECT_TRUE(probe->heard.empty());
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(MaterialOf(play), "");
    EXPECT_EQ(MaterialOf(icon), "");
    EXPECT_NEAR(play->transform().localScale().x, 1, 1e-4);

    // Pressed and released inside: restored at the release, then the action, then "Btn".
    Input::PointerDown(c);
    // One frame after the press the shrink is still under way, so this release interrupts it.
    // Material, action and sound are checked one frame later, the scale after the animation back
    // has had its time.
    e.RunFrames(1);
    Input::PointerUp(c);
    e.RunFrames(1);
    EXPECT_EQ(MaterialOf(play), "");
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"play"}));
    EXPECT_EQ(Effects(), (std::vector<std::string>{"Btn"}));
    e.RunFor(0.2f);
    EXPECT_NEAR(play->transform().localScale().x, 1, 1e-4);

    // Press scale 1: no shrinking; its own sound.
    GameObject* flat = Child("Btn_Flat");
    Input::PointerDown(Center("Btn_Flat"));
    e.RunFor(0.2f);
    EXPECT_FLOAT_EQ(flat->transform().localScale().x, 1);
    EXPECT_EQ(MaterialOf(flat), "");  // no brightness material set on this one
    Input::PointerUp(Center("Btn_Flat"));
    e.RunFrames(1);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"play", "flat after Btn"}));
    EXPECT_EQ(Effects().back(), "Msg");
}

TEST_F(Qiv_Button_Test, GreyButtonsTakeNoTapsUntilRestored) {
    auto* button = Child("Btn_Play")->GetComponent<Qiv_Button>();
    button->SetGray(true);
    EXPECT_EQ(MaterialOf(Child("Btn_Play")), "Gray");
    EXPECT_EQ(MaterialOf(Child("Btn_Play/Icon")), "Gray");
    Input::Tap(Child("Btn_Play"));
    e.RunFrames(3);
    EXPECT_TRUE(probe->heard.empty());

    button->SetGray(false);
    EXPECT_EQ(MaterialOf(Child("Btn_Play")), "");
    EXPECT_EQ(MaterialOf(Child("Btn_Play/Icon")), "");
    Input::Tap(Child("Btn_Play"));
    e.RunFrames(3);
    // "play" without an "after" part also shows that the tap on the grey button started no sound:
    // the effect list was still empty when the action ran.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"play"}));
}

TEST(Qiv_Adaptation, TallScreensKeepClearOfTheEdges) {
    struct Case {
        int width, height;
        bool tall;
        float match;
    };
    // Height over width decides. 2340/1080 is about 2.17 and counts as tall, while 2160/1080 is
    // exactly 2 and does not, though it still matches by width (0). 1920/1080, about 1.78, and
    // 2048/1536, about 1.33, match by height (1).
    const Case cases[] = {{1080, 2340, true, 0}, {1080, 2160, false, 0}, {1080, 1920, false, 1},
                          {1536, 2048, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Reset();
        Screen::SetSize(c.width, c.height);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        // 0.5 is none of the expected results, so a pass means the adaptation wrote the value
        // itself.
        scaler->SetMatchWidthOrHeight(0.5f);
        GameObject* safe = GameObject::Create("Safe Area", canvas);
        // Stays inactive until the component's fields are set. Switching it on below is what makes
        // the adaptation run, and the offsets are checked straight after, with no frame in
        // between.
        safe->SetActive(false);
        safe->transform().SetAnchorMin({0, 0});
        safe->transform().SetAnchorMax({1, 1});
        safe->transform().SetOffsetMin({0, 0});
        safe->transform().SetOffsetMax({0, 0});
        auto* adaptation = safe->AddComponent<Qiv_Adaptation>();
        adaptation->UIRTrans = safe;
        adaptation->m_CanvasScaler_My = scaler;
        safe->SetActive(true);

        // With anchors stretched over the whole parent, -80 lowers the top edge by 80 and 50
        // raises the bottom edge by 50.
        EXPECT_EQ(safe->transform().offsetMax(), c.tall ? (Vec2{0, -80}) : (Vec2{0, 0}));
        EXPECT_EQ(safe->transform().offsetMin(), c.tall ? (Vec2{0, 50}) : (Vec2{0, 0}));
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
        EXPECT_EQ(Qiv_Adaptation::IsIphoneX(), c.tall);
        EXPECT_EQ(Qiv_Adaptation::IsPad(), c.width == 1536);
        GameObject* backdrop = GameObject::Create("Backdrop", safe);
        backdrop->transform().SetAnchoredPosition({0, -30});
        adaptation->AdaptBackground(&backdrop->transform());
        // Those insets move the centre of the safe area by (50 - 80) / 2 = -15, and a backdrop at
        // 15 makes up for it. On other screens the position is left at -30.
        EXPECT_EQ(backdrop->transform().anchoredPosition(), c.tall ? (Vec2{0, 15}) : (Vec2{0, -30}));
        Canvas::ForceUpdateCanvases();
        EXPECT_FLOAT_EQ(adaptation->GetScreenHight(), safe->transform().rect().height);
        EXPECT_GT(adaptation->GetScreenWidth(), 0);
    }
}

TEST_F(Qiv_ClickBlankClose_Test, ATapOutsideTheContentCloses) {
    Child("Popup")->SetActive(true);
    e.RunFrames(1);
    struct Case {
        const char* name;
        Vec2 press, release;
        bool closes;
    };
    const Vec2 outside{100, 300};
    const Vec2 inside = Center("Popup/Panel");
    // The limit is the distance between press and release: (9, 12) is sqrt(81 + 144) = 15 px and
    // still a tap, 16 px is a drag.
    const Case cases[] = {
        {"tap outside", outside, outside, true},
        {"15 px tap-drag outside", outside, {outside.x + 9, outside.y + 12}, true},
        {"16 px tap-drag outside", outside, {outside.x, outside.y + 16}, false},
        {"tap on the content", inside, inside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe's close handler just records the call, so the popup stays open and serves all
        // the cases.
        probe->heard.clear();
        Input::PointerDown(c.press);
        e.RunFrames(1);
        Input::PointerMove(c.release);
        e.RunFrames(1);
        Input::PointerUp(c.release);
        e.RunFrames(2);
        EXPECT_EQ(probe->heard.size(), c.closes ? 1u : 0u);
    }
}

TEST_F(Qiv_SuperimpositionScroll_Test, ADragGoesToTheViewAlongItsDirection) {
    auto* pages = Child("Pages")->GetComponent<Qiv_SuperimpositionParentScroll>();
    auto* list = Child("Pages/Content/List")->GetComponent<Qiv_SuperimpositionScroll>();
    // The inner list needs this link to hand over drags that belong to the outer pages.
    ASSERT_EQ(list->parentScroll.get(), pages);
    std::vector<Component*> ends;
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::ScrollMoveEnd, screen,
                                              [&](const ValueList& args) { ends.push_back(args.at(0).AsComponent()); });
    struct Case {
        const char* name;
        Vec2 move;
        bool listMoves, pagesMove;
    };
    // The larger component picks the view: vertical goes to the list, horizontal to the pages, and
    // a tie such as (-200, 200) to the pages. (9, 12) is 15 px long and starts no drag.
    const Case cases[] = {
        {"up", {0, 300}, true, false},
        {"left", {-300, 0}, false, true},
        {"diagonal, |dy| = |dx|", {-200, 200}, false, true},
        {"mostly down", {-100, -250}, true, false},
        {"within 15 px", {9, 12}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* listContent = list->content();
        Transform* pagesContent = pages->content();
        listContent->SetAnchoredPosition({0, 0});
        pagesContent->SetAnchoredPosition({0, 0});
        ends.clear();
        const Vec2 start = Input::CenterOf(Child("Pages"));
        Input::PointerDown(start);
        e.RunFrames(1);
        // The move is spread over four frames, 75 px at a time for "up". In the last case the
        // steps grow from 3.75 to 15 px, so the threshold is approached but not passed.
        for (int i = 1; i <= 4; ++i) {
            Input::PointerMove(start + c.move * (i / 4.0f));
            e.RunFrames(1);
        }
        Input::PointerUp(start + c.move);
        e.RunFrames(2);
        EXPECT_EQ(listContent->anchoredPosition() != (Vec2{0, 0}), c.listMoves) << listContent->anchoredPosition().y;
        EXPECT_EQ(pagesContent->anchoredPosition() != (Vec2{0, 0}), c.pagesMove) << pagesContent->anchoredPosition().x;
        EXPECT_EQ(list->m_State, 0);
        // Every drag that began ends on the outer view too, which reports itself.
        if (c.listMoves || c.pagesMove) {
            EXPECT_EQ(ends, (std::vector<Component*>{pages}));
        }
    }
}

TEST_F(Qiv_WipesLight_Test, SweepWithTheDefaultTimes) {
    GameObject* card = Child("Card");
    auto* wipes = card->GetComponent<Qiv_WipesLight>();
    auto material = wipes->GetWipesLightMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(card->GetComponent<Image>()->material(), material);
    EXPECT_EQ(material->GetInt("_Width"), 5);
    EXPECT_FLOAT_EQ(material->GetFloat("_Brightness"), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Angle"), 0);
    EXPECT_EQ(material->GetVector("_UvRect"), (Vec4{0, 0, 1, 1}));

    // Restart the cycle and sample it at 50 frames per second: sweeps over [0, 1], [3, 4] and [6, 7] s.
    card->SetActive(false);
    card->SetActive(true);
    struct Sample {
        float at;
        bool sweeping;
    };
    // A sweep takes 1 s and the pause after it 2 s, so the cycle repeats every 3 s. The samples
    // fall in the middle of each second, away from the changes.
    const Sample samples[] = {{0.5f, true}, {1.5f, false}, {2.5f, false}, {3.5f, true},
                              {4.5f, false}, {5.5f, false}, {6.5f, true}};
    float now = 0;
    for (const Sample& s : samples) {
        // The small margin absorbs rounding in the summed steps, which could otherwise add a tick:
        // 0.5 s is meant to be 25 ticks of 0.02.
        while (now < s.at - 1e-4f) {
            e.Tick(0.02f);
            now += 0.02f;
        }
        const float x = material->GetFloat("_OffsetX");
        if (s.sweeping)
            EXPECT_NEAR(x, 0, 0.5f) << s.at;
        else
            EXPECT_FLOAT_EQ(x, 3.14f) << s.at;
    }
    card->SetActive(false);
    EXPECT_EQ(card->GetComponent<Image>()->material(), nullptr);
}

TEST_F(Qiv_OutScreenCulling_Test, RowsOffTheScreenFadeOut) {
    GameObject* row = Child("Row");
    auto* culling = row->GetComponent<Qiv_OutScreenCulling>();
    auto* group = row->GetComponent<CanvasGroup>();
    culling->OutScreenCulling();
    EXPECT_FLOAT_EQ(group->alpha(), 1);

    row->transform().SetAnchoredPosition({0, -1400});
    // The layout is brought up to date before culling, because no frame runs between the move and
    // the check.
    Canvas::ForceUpdateCanvases();
    culling->OutScreenCulling();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());

    row->transform().SetAnchoredPosition({0, 840});  // by the top edge
    Canvas::ForceUpdateCanvases();
    // Beyond keeping a row at the edge visible, this call has to undo the hiding above: alpha,
    // interaction and raycasts all come back.
    culling->OutScreenCulling();
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
}
