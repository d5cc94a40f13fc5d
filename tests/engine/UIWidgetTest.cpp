/*
 * Drives the UI widgets with simulated pointer, wheel and keyboard input and checks the state and
 * events that result. A test builds its objects under the fixture's canvas, injects input, runs
 * frames so the engine can act on it, then reads the widgets back. Events are collected by lambdas
 * that capture test locals by reference, so those events must not fire after the test body ends.
 * Positions rest on the 1080 x 1920 screen set before each test, whose centre is (540, 960).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

using namespace qiv;

namespace {

class UIWidgets : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* Box(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform().SetAnchoredPosition(pos);
        g->transform().SetSizeDelta(size);
        g->AddComponent<Image>();
        return g;
    }
    void Frame(int n = 1) { Engine::Instance().RunFrames(n); }
    // A press, moves of `step` for `frames` frames, and a release.
    void Drag(Vec2 from, Vec2 step, int frames) {
        // Each input gets its own frame, so a drag runs `frames` + 2 of them: a step of 60 over 4
        // frames moves the pointer 240 units in 6 frames.
        Input::PointerDown(from);
        Frame();
        Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            Input::PointerMove(p);
            Frame();
        }
        Input::PointerUp(p);
        Frame();
    }
    GameObject* canvas = nullptr;
};

// A vertical list: a 400 x 400 view over 1200 units of content, top edge shown first.
struct List {
    GameObject* view;
    GameObject* content;
    ScrollRect* scroll;
    std::vector<Vec2> changes;
};

List MakeList(GameObject* canvas, ScrollRect::MovementType type) {
    List l;
    l.view = GameObject::Create("List", canvas);
    l.view->transform().SetSizeDelta({400, 400});
    l.view->AddComponent<Image>();
    l.view->AddComponent<RectMask2D>();
    l.content = GameObject::Create("Content", l.view);
    // Both anchors lie on the view's top edge, so a size delta of 0 x 1200 means as wide as the
    // view and 1200 high.
    l.content->transform().SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, anchoredPosition().y is the distance scrolled: 0 at the top,
    // 1200 - 400 = 800 at the bottom.
    l.content->transform().SetPivot({0.5f, 1});
    l.content->transform().SetSizeDelta({0, 1200});
    l.scroll = l.view->AddComponent<ScrollRect>();
    l.scroll->SetContent(l.content);
    l.scroll->SetHorizontal(false);
    l.scroll->SetMovementType(type);
    return l;
}

TEST_F(UIWidgets, ScrollViewClampedAndElastic) {
    const Vec2 centre{540, 960};
    List clamped = MakeList(canvas, ScrollRect::MovementType::Clamped);
    // Normalised position runs the other way from y: 1 is the top and 0 the bottom.
    EXPECT_NEAR(clamped.scroll->verticalNormalizedPosition(), 1, 1e-4f);
    // Pulling the top edge down: clamped stays put.
    Drag(centre, {0, -60}, 4);
    EXPECT_NEAR(clamped.content->transform().anchoredPosition().y, 0, 1e-3f);
    // Pushed up within range it follows the pointer (less the 10 px drag threshold's first step).
    Drag(centre, {0, 60}, 4);
    Frame(120);
    float y = clamped.content->transform().anchoredPosition().y;
    // Four moves of 60 make 240; losing the first to the threshold leaves 180. Any glide can add
    // to that, up to the end of the range at 800.
    EXPECT_GE(y, 180 - 1e-3f);
    EXPECT_LE(y, 800 + 1e-3f);
    clamped.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(clamped.content->transform().anchoredPosition().y, 400, 1e-3f);
    EXPECT_NEAR(clamped.scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // The second list takes the same place on the canvas, so the first is destroyed and a frame
    // run before it is built.
    GameObject::Destroy(clamped.view);
    Frame();

    List elastic = MakeList(canvas, ScrollRect::MovementType::Elastic);
    // Drag() is not used here because the position must be read while the pointer is still down.
    Input::PointerDown(centre);
    Frame();
    // This 20 unit move passes the drag threshold, so the next one counts in full: 260 - 20 = 240.
    Input::PointerMove(centre + Vec2{0, -20});
    Frame();
    Input::PointerMove(centre + Vec2{0, -260});
    Frame();
    // Pulled 240 past the edge: the content follows with resistance.
    float pulled = elastic.content->transform().anchoredPosition().y;
    // Negative y means pulled below the top edge. A clamped list would stay at 0 and one without
    // resistance would reach -240.
    EXPECT_LT(pulled, -50);
    EXPECT_GT(pulled, -240);
    Input::PointerUp(centre + Vec2{0, -260});
    Frame();
    Engine::Instance().RunFor(1.5f);
    EXPECT_NEAR(elastic.content->transform().anchoredPosition().y, 0, 1);
    EXPECT_EQ(elastic.scroll->velocity(), Vec2{});
}

TEST_F(UIWidgets, FlingGlidesWithInertiaAndReportsNormalisedPosition) {
    List l = MakeList(canvas, ScrollRect::MovementType::Clamped);
    l.scroll->onValueChanged().AddListenerUnowned([&](Vec2 v) { l.changes.push_back(v); });
    // A quick upward flick of 40 px per frame.
    Drag({540, 900}, {0, 40}, 4);
    float released = l.content->transform().anchoredPosition().y;
    EXPECT_GT(l.scroll->velocity().y, 100);
    Engine::Instance().RunFor(5);
    float rest = l.content->transform().anchoredPosition().y;
    EXPECT_GT(rest, released + 50);  // it glided on
    EXPECT_EQ(l.scroll->velocity(), Vec2{});
    float n = l.scroll->verticalNormalizedPosition();
    EXPECT_NEAR(n, 1 - rest / 800, 1e-4f);
    // Strictly between the ends, so the list slowed to a stop by itself and was not halted by an
    // edge.
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 1);
    ASSERT_FALSE(l.changes.empty());
    EXPECT_NEAR(l.changes.back().y, n, 1e-4f);

    // A hard fling runs into the bottom edge and stops there.
    Drag({540, 780}, {0, 100}, 4);
    Engine::Instance().RunFor(3);
    EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(l.content->transform().anchoredPosition().y, 800, 1e-3f);

    // The wheel scrolls by its delta times the sensitivity; up shows the content above.
    l.scroll->SetScrollSensitivity(50);
    l.scroll->StopMovement();
    // The fling's pointer ended at y = 780 + 4 * 100 = 1180, above the view's top at 960 + 200 =
    // 1160, so it is moved back over the list for the wheel.
    Input::PointerMove({540, 960});
    Input::Scroll({0, 2});
    Frame();
    // From the bottom at 800, 2 * 50 = 100 back up gives 700.
    EXPECT_NEAR(l.content->transform().anchoredPosition().y, 700, 1e-3f);
}

TEST_F(UIWidgets, ButtonInsideAScrollViewLosesItsClickToADrag) {
    List l = MakeList(canvas, ScrollRect::MovementType::Clamped);
    GameObject* b = Box("Row", l.content, {0, -100}, {300, 100});
    // From here the position is measured from the content's top edge, which puts the row's centre
    // 100 below it.
    b->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    int clicks = 0;
    b->AddComponent<Button>()->onClick().AddListenerUnowned([&] { ++clicks; });
    Vec2 at = Input::CenterOf(b);
    Drag(at, {0, 30}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(l.content->transform().anchoredPosition().y, 50);
    Input::Tap(b);
    Frame(2);
    EXPECT_EQ(clicks, 1);
    // Clipped away by the view's mask, the row takes no taps.
    l.scroll->SetVerticalNormalizedPosition(0);
    // Scrolled by 800, the row's centre is 700 above the view's top edge, at y = 1160 + 700 =
    // 1860. That is still on the 1920 high screen, so it is the mask that must keep the tap off.
    Input::Tap(b);
    Frame(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIWidgets, InputFieldFiltersCapsAndReportsEdits) {
    GameObject* g = Box("Field", canvas, {0, 0}, {400, 80});
    auto* field = g->AddComponent<InputField>();
    GameObject* label = GameObject::Create("Text", g);
    auto* text = label->AddComponent<Text>();
    field->SetTextComponent(text);
    std::vector<std::string> changed, ended;
    field->onValueChanged().AddListenerUnowned([&](std::string s) { changed.push_back(s); });
    field->onEndEdit().AddListenerUnowned([&](std::string s) { ended.push_back(s); });
    field->SetCharacterLimit(5);

    Input::TypeText("ignored");  // not focused yet
    Frame();
    EXPECT_EQ(field->text(), "");
    Input::Tap(g);
    Frame(2);
    ASSERT_TRUE(field->isFocused());
    Input::TypeText("abc");
    Frame();
    Input::TypeText("defg");
    Frame();
    EXPECT_EQ(field->text(), "abcde");
    Input::TypeText("\b");
    Frame();
    EXPECT_EQ(text->text(), "abcd");
    Input::TypeText("\n");
    Frame();
    EXPECT_FALSE(field->isFocused());
    // One event per batch of typing that changed the text, each with the whole new text; `defg`
    // was cut to the two characters that fitted.
    EXPECT_EQ(changed, (std::vector<std::string>{"abc", "abcde", "abcd"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"abcd"}));

    // A press elsewhere ends the edit too.
    Input::Tap(g);
    Frame(2);
    Input::TapAt({10, 10});
    Frame(2);
    EXPECT_EQ(ended.size(), 2u);

    struct Case {
        InputField::ContentType type;
        const char* in;
        const char* out;
    };
    // Unwanted characters are dropped one by one and the rest kept: `-12a-3` loses the `a` and the
    // minus that is not in front, and `1.2.3` loses its second dot but not the 3. Standard keeps a
    // tab but drops the control character.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a-3", "-123"},
        {InputField::ContentType::DecimalNumber, "1.2.3", "1.23"},
        {InputField::ContentType::Alphanumeric, "a b_1", "ab1"},
        {InputField::ContentType::Pin, "12x34", "1234"},
        {InputField::ContentType::Standard, "a\tb\x01", "a\tb"},
    };
    // Zero does not mean an empty field: the cases below expect up to four characters to stay.
    field->SetCharacterLimit(0);
    for (const Case& c : cases) {
        field->SetContentType(c.type);
        field->SetText(c.in);
        EXPECT_EQ(field->text(), c.out) << c.in;
    }
    field->SetContentType(InputField::ContentType::Password);
    field->SetText("pass");
    EXPECT_EQ(text->text(), "****");
}

TEST_F(UIWidgets, DropdownOpensItsListAndFiresOnChange) {
    GameObject* g = Box("Drop", canvas, {0, 300}, {300, 60});
    auto* dd = g->AddComponent<Dropdown>();
    GameObject* caption = GameObject::Create("Label", g);
    dd->SetCaptionText(caption->AddComponent<Text>());
    // The template holds a content object with one sample item, a Toggle and a label, from which
    // the open list gets an item for each option.
    GameObject* tpl = Box("Template", g, {0, -200}, {300, 300});
    GameObject* content = GameObject::Create("Content", tpl);
    content->transform().SetSizeDelta({300, 300});
    GameObject* item = Box("Item", content, {0, 125}, {300, 50});
    item->AddComponent<Toggle>();
    GameObject::Create("Item Label", item)->AddComponent<Text>();
    tpl->SetActive(false);
    dd->SetTemplate(tpl);
    dd->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
    EXPECT_EQ(caption->GetComponent<Text>()->text(), "Easy");
    std::vector<int> values;
    dd->onValueChanged().AddListenerUnowned([&](int v) { values.push_back(v); });

    ASSERT_TRUE(Input::Tap("Canvas/Drop"));
    Frame(2);
    ASSERT_TRUE(dd->IsExpanded());
    // The opened list is a separate object named Dropdown List, and its items are named by index
    // and option text.
    GameObject* hard = Engine::Instance().Find("Canvas/Drop/Dropdown List/Content/Item 2: Hard");
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->GetComponentInChildren<Text>()->text(), "Hard");
    ASSERT_TRUE(Input::Tap(hard));
    Frame(2);
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(caption->GetComponent<Text>()->text(), "Hard");
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(Engine::Instance().Find("Canvas/Drop/Dropdown List"), nullptr);

    // A tap outside the list closes it without a change.
    Input::Tap(g);
    Frame(2);
    ASSERT_TRUE(dd->IsExpanded());
    Input::TapAt({10, 10});
    Frame(2);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(values.size(), 1u);
    dd->SetValue(7);  // clamped to the last option, unchanged: no event
    EXPECT_EQ(values.size(), 1u);
    dd->SetValue(0);
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
}

TEST_F(UIWidgets, ToggleGroupKeepsOneOn) {
    GameObject* groupObj = GameObject::Create("Tabs", canvas);
    auto* group = groupObj->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -300, 0 and 300 with a width of 200 leave gaps of 100, so the toggles do
        // not overlap.
        GameObject* g = Box(("T" + std::to_string(i)).c_str(), groupObj, {-300.0f + 300 * i, 0}, {200, 100});
        GameObject* check = Box("Check", g, {}, {50, 50});
        auto* t = g->AddComponent<Toggle>();
        t->SetGraphic(check->GetComponent<Image>());
        // State first, then group, then listener: the group takes in one toggle that is on, and
        // the set-up leaves nothing in the log.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged().AddListenerUnowned(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Input::Tap(toggles[1]->gameObject());
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    EXPECT_EQ(toggles[0]->graphic()->tint().a, 0);
    EXPECT_EQ(toggles[1]->graphic()->tint().a, 1);
    Input::Tap(toggles[1]->gameObject());  // the one that is on stays on
    Frame(2);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(log.size(), 2u);
    group->SetAllowSwitchOff(true);
    Input::Tap(toggles[1]->gameObject());
    Frame(2);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UIWidgets, TemplateBoundListenersAreCountedAndFollowClones) {
    GameObject* screen = GameObject::Create("Screen", canvas);
    GameObject* ok = Box("Ok", screen, {}, {100, 100});
    auto* button = ok->AddComponent<Button>();
    std::vector<std::string> calls;
    button->onClick().AddPersistentListener(screen, "OnClick_Ok", [&](Object* target, auto&&...) {
        calls.push_back(static_cast<GameObject*>(target)->name());
    });
    button->onClick().AddListenerUnowned([&] { calls.push_back("runtime"); });
    EXPECT_EQ(button->onClick().GetPersistentEventCount(), 1);
    EXPECT_EQ(button->onClick().GetPersistentMethodName(0), "OnClick_Ok");
    button->onClick().RemoveAllListeners();  // run-time ones only
    EXPECT_EQ(button->onClick().GetPersistentEventCount(), 1);
    EXPECT_EQ(button->onClick().listenerCount(), 0);

    // The listener is bound to `screen`, the root being copied, so the clone's button must call
    // back with the clone and not the original.
    GameObject* copy = GameObject::Instantiate(screen, canvas);
    copy->GetComponentInChildren<Button>()->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Screen(Clone)"}));
    // A bound target that is gone is skipped.
    GameObject::Destroy(copy);
    Button* orphan = nullptr;
    {
        GameObject* other = GameObject::Create("Other", canvas);
        orphan = ok->AddComponent<Button>();
        orphan->onClick().AddPersistentListener(other, "Gone", [&](Object*) { calls.push_back("gone"); });
        GameObject::Destroy(other);
    }
    // The frame completes the destruction before the event is invoked.
    Frame();
    orphan->onClick().Invoke();
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
