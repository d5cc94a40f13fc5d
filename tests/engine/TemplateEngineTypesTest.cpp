/*
 * Loads fixture templates and inline JSON through TemplateCache and checks that UI, animation,
 * particle and skeleton components receive their values, references and listeners. Handlers of the
 * WidgetScreen test component write a line per call to the list g_calls points at, and the tests
 * compare that list to see which handler ran, with which argument and in what order. Other tests
 * capture the log and expect errors that name the template and the place inside it. The fixture
 * sets the asset root and the call list before each test and undoes both afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Particles.h"
#include "engine/motion/Skeleton.h"
#include "engine/platform/Assets.h"
#include "engine/template/AnimatorFile.h"
#include "engine/template/EngineEnums.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/template/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace qiv;

namespace {

// Components are created by the template cache, which has no way to hand them the test's list, so
// they reach it through this pointer. It is null outside a running test, and Note then drops the
// line.
std::vector<std::string>* g_calls = nullptr;

// A screen hook: an engine event whose listeners take the open argument list.
class HookEvent : public Event<ValueList&> {};

// A screen class with the handlers its template binds.
class WidgetScreen : public Component {
    QIV_COMPONENT(WidgetScreen)
  public:
    // Filled from references in the template. In a copy they must point at the copy's own Text and
    // ScrollRect, which the tests check against a lookup by path.
    WeakRef<Text> title;
    WeakRef<ScrollRect> list;
    HookEvent onReady, onShown;
    // Takes the open list itself and reads its first element as an int, so a list holding 12 gives
    // "ReadyInUI 12".
    void ReadyInUI(ValueList& args) { Note("ReadyInUI " + std::to_string(Arg<int>(args, 0))); }
    void OnClick_Ok() { Note("OnClick_Ok"); }
    // Serves two kinds of binding: the Ok button supplies a constant from the template, while the
    // dropdown passes the index just chosen.
    void OnPick(int index) { Note("OnPick " + std::to_string(index)); }
    void OnMusic(bool on) { Note(std::string("OnMusic ") + (on ? "on" : "off")); }
    void OnWord(const std::string& word) { Note("OnWord " + word); }
    void OnHalfway() { Note("OnHalfway"); }
    void OnStep(int step) { Note("OnStep " + std::to_string(step)); }
    QIV_FIELDS(WidgetScreen, title, list, onReady, onShown)
    QIV_HANDLERS(WidgetScreen, ReadyInUI, OnWord, OnClick_Ok, OnPick, OnMusic, OnHalfway, OnStep)

  private:
    void Note(std::string s) {
        if (g_calls) g_calls->push_back(std::move(s));
    }
};
QIV_REGISTER_COMPONENT(WidgetScreen)

class TemplateEngineTypesTest : public ::testing::Test {
  protected:
    // The root has to be set before the first Instantiate, because the tests name their files
    // relative to it, such as "Canvas_UI/Canvas_Widgets".
    void SetUp() override {
        Assets::SetRoot(std::string(QIV_FIXTURES) + "/templates");
        g_calls = &calls;
    }
    // The list is a member of the fixture and dies with it, so the pointer is cleared first; a
    // component that outlives the test then finds null instead of a destroyed vector.
    void TearDown() override {
        g_calls = nullptr;
        Assets::Reset();
    }
    // Hands over the recorded lines and leaves the list empty, so each comparison sees only the
    // calls made since the previous one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(TemplateEngineTypesTest, UiComponentsTakeTheirTemplateValues) {
    // The capture must exist before the template is instantiated, or errors logged while loading
    // would be missed.
    LogCapture log;
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Widgets");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TemplateCache::Get().ErrorCount("Canvas_UI/Canvas_Widgets"), 0);
    // The message indexes the first log line, which is fine because gtest evaluates the streamed
    // part only on failure, when the log has at least one line.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].second;

    auto* canvas = screen->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 10);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_FLOAT_EQ(screen->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_FALSE(screen->GetComponent<CanvasGroup>()->blocksRaycasts());
    // (the root canvas fits itself to the screen once live; the prototype keeps the template's anchors)
    EXPECT_EQ(TemplateCache::Get().Load("Canvas_UI/Canvas_Widgets")->transform().anchorMax(), (Vec2{1, 1}));

    GameObject* panel = screen->Find("Panel");
    EXPECT_EQ(panel->transform().anchoredPosition(), (Vec2{0, -40}));
    EXPECT_EQ(panel->transform().sizeDelta(), (Vec2{600, 300}));
    EXPECT_EQ(panel->transform().pivot(), (Vec2{0.5f, 1}));
    auto* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->sprite(), "ResIcon/Gem");
    // Colours in the file are bytes, scaled to 0..1 on loading: 0x66 is 102, and 102 / 255 = 0.4.
    EXPECT_NEAR(image->color().g, 0x66 / 255.0f, 1e-6);
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FALSE(image->raycastTarget());

    auto* text = screen->Find("m_UTx_Title")->GetComponent<Text>();
    EXPECT_EQ(text->text(), "<b>Daily</b>");
    EXPECT_FLOAT_EQ(text->fontSize(), 48);
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    auto* ws = screen->GetComponent<WidgetScreen>();
    // The handle was resolved by the loader and the pointer found by path; equality shows that the
    // reference leads into this copy.
    EXPECT_EQ(ws->title.get(), text);

    auto* scroll = screen->Find("List")->GetComponent<ScrollRect>();
    EXPECT_EQ(ws->list.get(), scroll);
    EXPECT_EQ(scroll->content(), &screen->Find("List/Content")->transform());
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    auto* layout = screen->Find("List/Content")->GetComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(layout->spacing(), 12);
    EXPECT_EQ(layout->padding(), (RectOffset{4, 0, 8, 0}));
    EXPECT_EQ(layout->childAlignment(), TextAnchor::UpperCenter);

    auto* figure = screen->Find("Figure")->GetComponent<SkeletonAnimation>();
    // Both steps are asserted, not just expected, since the next line dereferences the data and
    // the animation found in it.
    ASSERT_NE(figure->skeletonData(), nullptr);
    ASSERT_NE(figure->skeletonData()->Find("ClickHold"), nullptr);
    EXPECT_FLOAT_EQ(figure->skeletonData()->Find("ClickHold")->duration, 0.5f);
    EXPECT_EQ(figure->startingAnimation, "ClickIdle");
    auto* sparks = screen->Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(sparks->duration, 2);
    EXPECT_FALSE(sparks->loop);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(sparks->bursts.size(), 1u);
    EXPECT_EQ(sparks->bursts[0].count, 30);
    EXPECT_FLOAT_EQ(sparks->startColor.g, 0.8f);
}

TEST_F(TemplateEngineTypesTest, BoundListenersAreCountedAndCallTheCopysHandlers) {
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Widgets");
    auto* ok = screen->Find("Btn_Ok")->GetComponent<Button>();
    auto* quiet = screen->Find("Btn_Quiet")->GetComponent<Button>();
    // The count covers the listeners bound in the template: the Ok button has two, numbered from 0
    // in file order, and the quiet one has none.
    EXPECT_EQ(ok->onClick().GetPersistentEventCount(), 2);
    EXPECT_EQ(quiet->onClick().GetPersistentEventCount(), 0);
    EXPECT_EQ(ok->onClick().GetPersistentMethodName(1), "OnPick");
    EXPECT_EQ(ok->onClick().GetPersistentTarget(0), screen->GetComponent<WidgetScreen>());
    EXPECT_EQ(ok->targetGraphic(), screen->Find("Btn_Ok")->GetComponent<Image>());

    auto* ws = screen->GetComponent<WidgetScreen>();
    EXPECT_EQ(ws->onReady.GetPersistentEventCount(), 1);
    EXPECT_EQ(ws->onShown.GetPersistentEventCount(), 0);
    // The event takes its list by non-const reference, so the list has to be a named variable and
    // cannot be built inside the Invoke call.
    ValueList args{12};
    ws->onReady.Invoke(args);
    // A click carries no argument. The 2 in the expected "OnPick 2" is therefore the constant
    // stored with the second binding.
    ok->onClick().Invoke();
    auto* toggle = screen->Find("Toggle_Music")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The toggle starts on, as checked above, so this is a real change and notifies OnMusic with
    // the new state.
    toggle->SetIsOn(false);
    auto* input = screen->Find("Input_Word")->GetComponent<InputField>();
    EXPECT_EQ(input->text(), "OUT");
    EXPECT_EQ(input->characterLimit(), 8);
    EXPECT_EQ(input->contentType(), InputField::ContentType::Alphanumeric);
    // Raises the event directly with its own text; the handler receives "THIN", not the "OUT" held
    // by the field.
    input->onEndEdit().Invoke("THIN");
    auto* dropdown = screen->Find("Dropdown_Model")->GetComponent<Dropdown>();
    ASSERT_EQ(dropdown->options().size(), 2u);
    EXPECT_EQ(dropdown->options()[1].image, "ResIcon/Picture");
    EXPECT_EQ(dropdown->value(), 1);
    // Moves the selection from 1 to 0, and the handler gets the new index.
    dropdown->SetValue(0);
    // One list for all five controls also fixes the order: lines appear in the order the events
    // were raised above, with both Ok listeners in binding order.
    EXPECT_EQ(Take(), (std::vector<std::string>{"ReadyInUI 12", "OnClick_Ok", "OnPick 2", "OnMusic off",
                                                "OnWord THIN", "OnPick 0"}));

    // A second copy's button calls its own screen, not the first one's.
    GameObject* other = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Widgets");
    // A binding copied unchanged would still name the prototype's screen or the first copy's, so
    // the target is compared with the component on this copy.
    EXPECT_EQ(other->Find("Btn_Ok")->GetComponent<Button>()->onClick().GetPersistentTarget(0),
              other->GetComponent<WidgetScreen>());
    // With the first screen destroyed and a frame run, the second copy's button must still reach a
    // living handler. The Take above emptied the list, so the two lines below can come only from
    // this click.
    GameObject::Destroy(screen);
    Engine::Instance().RunFrames(1);
    other->Find("Btn_Ok")->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnClick_Ok", "OnPick 2"}));
}

TEST_F(TemplateEngineTypesTest, AnimatorControllerFileDrivesATrackAndAnEventAtItsTime) {
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Widgets");
    auto* animator = screen->GetComponent<Animator>();
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_FLOAT_EQ(animator->ClipLength("Panel_In"), 1.0f);
    EXPECT_FLOAT_EQ(animator->ClipLength("Panel_Idle"), 2.0f);
    EXPECT_EQ(animator->controller()->defaultState(), "Panel_Idle");

    // Panel_In lasts 1 s and the default state is Panel_Idle, so the clip has to be started by
    // name. The three runs below stop at 0.25, 0.75 and 1.25 s.
    animator->Play("Panel_In");
    Engine::Instance().RunFor(0.25f);
    GameObject* panel = screen->Find("Panel");
    // The scale grows with the clip's time, about 0.25 after 0.25 s. The tolerance of 0.02 is a
    // little more than one frame of 1/60 s.
    EXPECT_NEAR(panel->transform().localScale().x, 0.25f, 0.02f);
    EXPECT_TRUE(Take().empty());
    Engine::Instance().RunFor(0.5f);
    // OnHalfway has to fire between 0.25 and 0.75 s, and once only: the list was empty at the
    // earlier stop.
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnHalfway"}));
    Engine::Instance().RunFor(0.5f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnStep 7"}));
    // At 1.25 s the 1 s clip is over, so the animator has moved on to the idle state, with the
    // panel left at full scale.
    EXPECT_TRUE(animator->IsCurrentState("Panel_Idle"));
    EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-5);
}

TEST_F(TemplateEngineTypesTest, ControllerErrorsNameTheFileAndPlace) {
    struct Case {
        // The value of the "animator" member; the loop wraps it into a whole document.
        const char* json;
        // The place and the start of the message. The place is a path through the JSON with
        // indexes from 0, so "clips[0].events[0]" is the first event of the first clip.
        const char* expected;
    };
    std::vector<Case> cases = {
        {R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
         "at clips[0].events[0]: event time outside the clip"},
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "wobble", "keys": [[0, 1]]}]}]})",
         "at clips[0].tracks[0]: unknown track property \"wobble\""},
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "alpha", "keys": [[0]]}]}]})",
         "at clips[0].tracks[0].keys: wrong type"},
        {R"({"clips": [{"name": "A", "length": "long"}]})", "at clips[0].length: wrong type"},
        {R"({"states": [{"name": "B"}]})", "at states[0]: state \"B\" plays no clip"},
        {R"({"clips": [{"name": "A"}], "transitions": [{"to": "Z"}]})",
         "at transitions[0]: transition to unknown state \"Z\""},
        {R"({"clips": [{"name": "A"}], "defaultState": "Q"})", "at defaultState: unknown state \"Q\""},
        {R"({"clips": [{"name": "A"}], "parameters": [{"name": "p", "type": "colour"}]})",
         "at parameters[0]: parameter type is"},
    };
    for (auto& c : cases) {
        // A fresh capture for each case, so that a message from an earlier case cannot satisfy a
        // later one.
        LogCapture log;
        // The name given here is what the error prints as the file; nothing is read from that
        // path, as the document is parsed from the text below.
        LoadContext ctx("Animators/Bad");
        auto doc = ParseJson(std::string(R"({"animator": )") + c.json + "}");
        ASSERT_TRUE(doc) << c.json;
        ParseAnimatorController(*doc, ctx);
        EXPECT_TRUE(log.Contains(std::string("Template 'Animators/Bad' ") + c.expected))
            << c.json << "\n got: " << (log.lines().empty() ? "" : log.lines()[0].second);
    }
    LogCapture log;
    // From a template the fault is placed by object, component and field, not by a JSON path, and
    // the missing asset is named as well.
    TemplateCache::Get().LoadFromText(
        "T/NoController",
        R"({"root": {"name": "R", "components": [{"type": "Animator", "fields": {"controller": "Animators/None"}}]}})");
    EXPECT_TRUE(
        log.Contains("Template 'T/NoController' at R (Animator).controller: no asset 'Animators/None'"));
}

TEST_F(TemplateEngineTypesTest, AsynchronousLoadsReportProgressAndCompleteOnDemand) {
    auto& cache = TemplateCache::Get();
    auto widgets = cache.LoadAsync("Canvas_UI/Canvas_Widgets");
    auto forced = cache.LoadAsync("Animators/Panel");  // not a template: completes with an error
    // No frame has run since the two calls, so the load is still pending with progress 0. Frames
    // drive it to completion.
    EXPECT_FALSE(widgets->isDone());
    EXPECT_FLOAT_EQ(widgets->progress(), 0);
    Engine::Instance().RunFrames(3);
    EXPECT_TRUE(widgets->isDone());
    EXPECT_FLOAT_EQ(widgets->progress(), 1);
    GameObject* proto = widgets->Get();
    ASSERT_NE(proto, nullptr);
    // The asynchronous and the direct load must yield the same cached prototype, not two equal
    // ones.
    EXPECT_EQ(proto, cache.Load("Canvas_UI/Canvas_Widgets"));
    // The template is cached by now, so the request is born finished and needs no frame.
    auto again = cache.LoadAsync("Canvas_UI/Canvas_Widgets");
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->Get(), proto);

    // The capture begins after the three frames, so the message expected next has to be logged by
    // Get() finishing the load on demand.
    LogCapture log;
    EXPECT_EQ(forced->Get(), nullptr);
    EXPECT_TRUE(log.Contains("Template 'Animators/Panel': not a template"));
    auto early = cache.LoadAsync("Canvas_UI/Missing");
    EXPECT_EQ(early->Get(), nullptr);  // completed at once, before any frame
    EXPECT_TRUE(log.Contains("Template 'Canvas_UI/Missing': missing"));
}

TEST_F(TemplateEngineTypesTest, EveryAnimationEventNeedsAHandlerOnTheAnimatorsObject) {
    struct Case {
        const char* what;
        const char* root;  // the Animators/Panel controller fires OnHalfway and OnStep
        // Missing handlers are counted per event: the controller fires two, so an object with
        // neither handler gives 2.
        int errors;
    };
    const std::vector<Case> cases = {
        {"handlers beside the animator",
         R"({"name": "R", "components": [{"type": "Animator", "fields": {"controller": "Animators/Panel"}},
                                         {"type": "WidgetScreen"}]})",
         0},
        {"handlers on the parent only",
         R"({"name": "R", "components": [{"type": "WidgetScreen"}],
             "children": [{"name": "Popup",
                           "components": [{"type": "Animator", "fields": {"controller": "Animators/Panel"}}]}]})",
         2},
        {"no handlers at all",
         R"({"name": "R", "components": [{"type": "Animator", "fields": {"controller": "Animators/Panel"}},
                                         {"type": "Image"}]})",
         2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        TemplateCache::Get().LoadFromText("T/Events", std::string(R"({"root": )") + c.root + "}");
        // Every case reuses the name "T/Events". The expected counts 0, 2, 2 are those of the
        // latest load, not a sum over the loads.
        EXPECT_EQ(TemplateCache::Get().ErrorCount("T/Events"), c.errors) << c.what;
        if (c.errors) {
            EXPECT_TRUE(log.Contains("animation event \"OnHalfway\" of clip \"Panel_In\" has no handler"))
                << c.what;
        }
    }
    // A scene is checked the same way.
    LogCapture log;
    TemplateCache::Get().LoadSceneFromText(
        "Scenes/Events",
        R"({"scene": [{"name": "Top", "components": [{"type": "Animator", "fields": {"controller": "Animators/Panel"}}]}]})");
    // "Top" carries only the Animator, so both events lack a handler; this looks for the second,
    // the loop above for the first.
    EXPECT_TRUE(log.Contains("Template 'Scenes/Events' at Top: animation event \"OnStep\""));
}

TEST_F(TemplateEngineTypesTest, PrototypesRefuseChangesThatWouldEmptyTheirCopies) {
    GameObject* proto = TemplateCache::Get().LoadFromText(
        "T/Row", R"({"root": {"name": "Row", "children": [{"name": "Icon", "components": [{"type": "Image"}]},
                                                         {"name": "Label"}]}})");
    ASSERT_NE(proto, nullptr);
    GameObject* icon = proto->Find("Icon");
    // An ordinary object outside the prototype. It serves as the new parent for the icon and as a
    // foreign child for the row, so both directions of reparenting are tried.
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"Destroy", [&] { GameObject::Destroy(icon); }},
        {"Destroy", [&] { GameObject::Destroy(icon->GetComponent<Image>()); }},
        {"SetActive", [&] { icon->SetActive(false); }},
        {"SetParent", [&] { icon->SetParent(elsewhere); }},
        {"SetParent", [&] { elsewhere->SetParent(proto); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.act();
        // The frame gives a destroy that waits for the end of a frame the chance to happen, so the
        // copy made later would show the loss.
        Engine::Instance().RunFrames(1);
        // The quote after Row is left open on purpose of matching: the text fits both 'Row' itself
        // and a path below it such as 'Row/Icon'.
        EXPECT_TRUE(log.Contains(std::string(c.what) + ": 'Row")) << c.what;
    }
    // Copied after all five attempts: the icon must still be there, active and with its Image, and
    // "Elsewhere" must not have come along.
    GameObject* copy = TemplateCache::Get().Instantiate("T/Row");
    ASSERT_NE(copy->Find("Icon"), nullptr);
    EXPECT_TRUE(copy->Find("Icon")->activeInHierarchy());
    EXPECT_NE(copy->Find("Icon")->GetComponent<Image>(), nullptr);
    EXPECT_EQ(copy->Find("Elsewhere"), nullptr);
    // The copy is an ordinary object.
    GameObject::Destroy(copy->Find("Label"));
    // The destroyed label is looked up only after a frame, when the removal has taken effect.
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(copy->Find("Label"), nullptr);
}
