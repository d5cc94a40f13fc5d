/*
 * Drives simulated pointer input through the UI and checks which object is hit, which events it
 * gets and what polling reports. The fixture's pointer helpers queue one input and run an engine
 * frame, since queued input is taken up by frames. Probe components write what they receive into
 * the fixture's log, which a test drains with Take before the next step. The ray-cast test needs
 * no input and asks UISystem directly through Hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

using namespace qiv;

namespace {

// Records every pointer event it receives as "name:event".
class Probe : public UIBehaviour,
              public PointerEnterHandler,
              public PointerExitHandler,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler {
    QIV_COMPONENT(Probe)
  public:
    // Points at the fixture's vector and is not owned; while it is null, events are dropped.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

  private:
    void Note(const char* e) {
        if (log) log->push_back(gameObject()->name() + ":" + e);
    }
};

class UIEvents : public ::testing::Test {
  protected:
    // Fixes the canvas centre at (540, 960), which the centre constant and the literal hit points
    // rely on.
    void SetUp() override { Screen::SetSize(1080, 1920); }

    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<Canvas>()->SetSortingOrder(order);
        return g;
    }
    // An image of the given size at a canvas position (from the canvas centre).
    GameObject* Box(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform().SetAnchoredPosition(pos);
        g->transform().SetSizeDelta(size);
        g->AddComponent<Image>();
        return g;
    }
    Probe* Watch(GameObject* g) {
        auto* p = g->AddComponent<Probe>();
        p->log = &log;
        return p;
    }
    std::string Hit(Vec2 screen) {
        GameObject* g = UISystem::Get().Raycast(screen);
        return g ? g->Path() : "none";
    }
    // Returns the log and leaves it empty, so each comparison covers only the events since the
    // last Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    void Frame() { Engine::Instance().RunFrames(1); }
    void Down(Vec2 p) {
        Input::PointerDown(p);
        Frame();
    }
    void Move(Vec2 p) {
        Input::PointerMove(p);
        Frame();
    }
    void Up(Vec2 p) {
        Input::PointerUp(p);
        Frame();
    }

    std::vector<std::string> log;
    const Vec2 centre{540, 960};
};

TEST_F(UIEvents, RaycastPicksTopmostAcrossCanvasesGroupsAndMasks) {
    GameObject* a = MakeCanvas("A", 0);
    Box("Back", a, {}, {1080, 1920});
    GameObject* b = MakeCanvas("B", 5);
    // Panel covers x 340 to 740 and y 760 to 1160 on screen, so Small and Pop both lie wholly
    // inside it and a hit on them depends on sorting alone.
    GameObject* panel = Box("Panel", b, {}, {400, 400});
    GameObject* c = MakeCanvas("C", 5);  // same order as B, later in the hierarchy: above B
    GameObject* small = Box("Small", c, {150, 150}, {100, 100});
    GameObject* nested = GameObject::Create("Nested", a);
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    GameObject* pop = Box("Pop", nested, {-150, -150}, {100, 100});

    EXPECT_EQ(Hit(centre), "B/Panel");
    EXPECT_EQ(Hit({540 + 150, 960 + 150}), "C/Small");
    EXPECT_EQ(Hit({10, 10}), "A/Back");
    // A nested canvas draws with its parent (order 0) unless it overrides the sorting.
    EXPECT_EQ(Hit({540 - 150, 960 - 150}), "B/Panel");
    // With the override on, Pop is sorted by its own canvas: 10 lifts it above B's 5, and -1 puts
    // it back below.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(10);
    EXPECT_EQ(Hit({540 - 150, 960 - 150}), "A/Nested/Pop");
    nestedCanvas->SetSortingOrder(-1);
    EXPECT_EQ(Hit({540 - 150, 960 - 150}), "B/Panel");
    // Raising a canvas's order lifts it over another.
    b->GetComponent<Canvas>()->SetSortingOrder(6);
    EXPECT_EQ(Hit({540 + 150, 960 + 150}), "B/Panel");
    // Back to 5 so that C is above B again; the mask check at the end needs that.
    b->GetComponent<Canvas>()->SetSortingOrder(5);

    // Each case pairs a change that takes Panel out of ray casts with its undo. The cases stay
    // independent, and the check after the undo catches a state that sticks.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    auto* group = b->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(true);
    Image* img = panel->GetComponent<Image>();
    const Case cases[] = {
        {"group blocks no ray casts", [&] { group->SetBlocksRaycasts(false); },
         [&] { group->SetBlocksRaycasts(true); }},
        {"graphic disabled", [&] { img->SetEnabled(false); }, [&] { img->SetEnabled(true); }},
        {"not a ray-cast target", [&] { img->SetRaycastTarget(false); },
         [&] { img->SetRaycastTarget(true); }},
        {"object inactive", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
        {"canvas disabled", [&] { b->GetComponent<Canvas>()->SetEnabled(false); },
         [&] { b->GetComponent<Canvas>()->SetEnabled(true); }},
    };
    for (const Case& k : cases) {
        k.apply();
        EXPECT_EQ(Hit(centre), "A/Back") << k.what;
        k.undo();
        EXPECT_EQ(Hit(centre), "B/Panel") << k.what;
    }
    // An invisible (alpha 0) graphic still takes hits; a transparent group does too.
    img->SetAlpha(0);
    group->SetAlpha(0);
    EXPECT_EQ(Hit(centre), "B/Panel");

    // A rect mask clips its children's hits to its rect.
    GameObject* view = GameObject::Create("View", c);
    view->transform().SetSizeDelta({200, 200});
    view->AddComponent<RectMask2D>();
    // Row spans 50 to 250 above the centre, and View reaches only to 100. A hit at 90 lands on
    // Row; one at 150 is clipped and falls through to Panel, which reaches to 200.
    Box("Row", view, {0, 150}, {200, 200});  // half outside the mask
    EXPECT_EQ(Hit({540, 960 + 90}), "C/View/Row");
    EXPECT_EQ(Hit({540, 960 + 150}), "B/Panel");
    (void)small;
    (void)pop;
}

TEST_F(UIEvents, ClickDragThresholdAndDragStaysWithItsOrigin) {
    GameObject* cv = MakeCanvas("Canvas", 0);
    Watch(Box("A", cv, {-200, 0}, {200, 200}));
    Watch(Box("B", cv, {200, 0}, {200, 200}));
    Vec2 a{340, 960}, b{740, 960};

    Down(a);
    Up(a);
    // Enter comes before down because the pointer first arrives with the press. It stays over A
    // after the release, so the next press logs no second enter.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click"}));

    // Under the threshold (10 px) no drag begins; past it the drag begins and follows the pointer over B.
    Down(a);
    Move(a + Vec2{6, 0});
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:down"}));
    // Only 6 px from the last move but 12 from the press point, so the threshold is measured from
    // the press.
    Move(a + Vec2{12, 0});
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:begin", "A:drag"}));
    Move(b);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:exit", "B:enter", "A:drag"}));
    // Released over B: the press and the drag end on A; nobody clicks.
    Up(b);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:up", "A:end"}));

    // Released outside everything.
    Down(b);
    // The pointer was left over B, so the press logs no enter. This one long move crosses the
    // threshold at once and gives begin and drag in the same frame.
    Move({1000, 100});
    Up({1000, 100});
    EXPECT_EQ(Take(), (std::vector<std::string>{"B:down", "B:exit", "B:begin", "B:drag", "B:up", "B:end"}));
}

TEST_F(UIEvents, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    GameObject* cv = MakeCanvas("Canvas", 0);
    GameObject* g = Box("Ok", cv, {}, {300, 120});
    auto* button = g->AddComponent<Button>();
    int clicks = 0;
    auto id = button->onClick().AddListenerUnowned([&] { ++clicks; });
    EXPECT_EQ(button->onClick().listenerCount(), 1);

    ASSERT_TRUE(Input::Tap("Canvas/Ok"));
    // Two frames, because a press and a release queued together are handled one per frame.
    Engine::Instance().RunFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::Tap("Canvas/Missing"));

    // Pressed, tint shows; dragged off and released outside: no click.
    Down(centre);
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_LT(g->GetComponent<Image>()->tint().r, 1.0f);
    Move({10, 10});
    Up({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g->GetComponent<Image>()->tint(), Color::White());

    button->SetInteractable(false);
    Input::Tap(g);
    Engine::Instance().RunFrames(2);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The group is on the canvas, so this checks that the button also obeys an ancestor's
    // interactable flag.
    auto* group = cv->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Input::Tap(g);
    Engine::Instance().RunFrames(2);
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);

    button->onClick().RemoveListener(id);
    EXPECT_EQ(button->onClick().listenerCount(), 0);
    // Both interactable flags are on again here, so the count can stay at 1 only because the
    // listener is gone.
    Input::Tap(g);
    Engine::Instance().RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEvents, TouchPollingPhasesWithMouseFallback) {
    // Expected state after one frame. The touches value holds for the touch source only, and phase
    // is compared only while a touch is reported.
    struct Step {
        const char* action;
        Vec2 at;
        int touches;
        bool any;
        TouchPhase phase;
    };
    // The mouse run must give the same first touch as the touch run, but with touchCount at 0.
    for (PointerSource src : {PointerSource::Touch, PointerSource::Mouse}) {
        const Step steps[] = {
            {"down", {100, 100}, 1, true, TouchPhase::Began},
            {"still", {100, 100}, 1, true, TouchPhase::Stationary},
            {"move", {120, 100}, 1, true, TouchPhase::Moved},
            {"up", {130, 100}, 1, true, TouchPhase::Ended},
            {"after", {130, 100}, 0, false, TouchPhase::Began},
        };
        for (const Step& s : steps) {
            std::string a = s.action;
            if (a == "down") Input::PointerDown(s.at, src);
            // Moves and releases name no source; they continue the pointer that the press started.
            // The "still" and "after" steps queue nothing and only let a frame pass.
            if (a == "move") Input::PointerMove(s.at);
            if (a == "up") Input::PointerUp(s.at);
            Frame();
            Touch t;
            bool any = Input::GetFirstTouch(t);
            EXPECT_EQ(any, s.any) << s.action;
            EXPECT_EQ(Input::touchCount(), src == PointerSource::Touch ? s.touches : 0) << s.action;
            if (any) {
                EXPECT_EQ(t.phase, s.phase) << s.action;
                EXPECT_EQ(t.position, s.at) << s.action;
            }
            EXPECT_EQ(Input::GetMouseButton(0),
                      src == PointerSource::Mouse && (a == "down" || a == "still" || a == "move"));
        }
    }
    // A press and a release queued together are seen in two frames.
    Input::PointerDown({5, 5}, PointerSource::Touch);
    Input::PointerUp({5, 5});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::PointerDown({5, 5}, PointerSource::Touch);
    Input::PointerCancel();
    Frame();
    Frame();
    // The first frame takes the press and the second the cancel, so the touch ends as Canceled,
    // not Ended.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
