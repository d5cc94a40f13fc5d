/*
 * Tests the template loader itself, using components, records, enumerations and events defined
 * here. JSON text goes into TemplateCache under a name, becomes a prototype, and Instantiate makes
 * copies whose handles and bound calls must point inside the copy. The Sample component has a
 * field for each supported kind of value and logs its Awake and handler calls through g_log, which
 * the fixture points at its own list. The remaining tests cover error messages and their places,
 * nested templates, scenes and asset loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/template/Value.h"

using namespace qiv;

namespace {

// A minimal template-bound event: bound calls only.
template <class... A>
class TestEvent {
  public:
    // The arguments are passed on as named values, not moved, so that every bound call receives
    // them intact, in the order of binding.
    void Invoke(A... a) {
        for (std::size_t i = 0; i < bound.size(); ++i) InvokeBound(bound[i], a...);
    }
    // Public so that the binder below can append to it and the tests can count it.
    std::vector<BoundCall> bound;
};

}  // namespace

// Teaches the template code to treat TestEvent as an event field. A specialisation of a qiv
// template cannot be declared inside the unnamed namespace, which is why that is closed before and
// reopened after. It must also come before the field list of Sample, which has such events.
template <class... A>
struct qiv::EventBinder<TestEvent<A...>> {
    static constexpr bool kIsEvent = true;
    using Signature = void(std::decay_t<A>...);
    // Called with one binding at a time; appending keeps the order of the file, which is the order
    // of the calls.
    static void AddBound(TestEvent<A...>& e, BoundCall call) { e.bound.push_back(std::move(call)); }
    // A copied event still holds the targets of its source. Each is replaced through the map, or a
    // copy's button would call the source's handlers.
    static void Remap(TestEvent<A...>& e, const CloneMap& map) {
        for (auto& b : e.bound) b.target = map.Remap(b.target);
    }
};

namespace {

// The values have gaps so that a name is not mistaken for a position: HelpUI is third in the list
// but has the value 100.
enum class Kind { Normal = 0, PopUi = 2, HelpUI = 100 };
// The names are what allow a template to say "HelpUI". The enumeration below has no such list, so
// it takes numbers and refuses "B".
QIV_ENUM_NAMES(Kind, Normal, PopUi, HelpUI)
enum class Plain { A, B, C };

struct Row {
    int count = 0;
    std::string name;
    Kind kind = Kind::Normal;
};
// The listed names are the only ones a row accepts; any other, such as "cnt", is reported as an
// unknown field.
QIV_TEMPLATE_FIELDS(Row, count, name, kind)

struct Table {
    std::vector<Row> rows;
    // A handle inside a plain struct: it has to be redirected into the copy just like one held
    // directly by a component.
    WeakRef<GameObject> icon;
};
QIV_TEMPLATE_FIELDS(Table, rows, icon)

// One field list for templates and the JSON record.
struct Prize {
    Kind kind = Kind::Normal;
    int count = 0;
};
QIV_RECORD(Prize, kind, count)
// A JSON record only: templates read it by field name too.
struct Window {
    int start = 0, end = 0;
};
QIV_JSON_RECORD(Window, start, end)

struct Clip {
    std::string name;
};

class Label : public Component {
    QIV_COMPONENT(Label)
  public:
    // Distinguishes one label from another: the tests read it to see which object a handle reached
    // and whether an override was applied.
    std::string text;
    QIV_FIELDS(Label, text)
};
QIV_REGISTER_COMPONENT(Label)

std::vector<std::string>* g_log = nullptr;

class Sample : public Component {
    QIV_COMPONENT(Sample)
  public:
    // The defaults matter where a value is rejected or absent, since the field then keeps what is
    // written here.
    bool flag = false;
    int count = 0;
    long long big = 0;
    float speed = 0;
    double precise = 0;
    char letter = ' ';
    std::string title;
    Kind kind = Kind::Normal;
    Plain plain = Plain::A;
    Vec2 point;
    Vec3 angles;
    Color tint;
    std::vector<int> numbers;
    std::vector<std::string> words;
    Table table;
    WeakRef<GameObject> target;
    WeakRef<Label> label;
    WeakRef<Sample> other;
    std::vector<WeakRef<Label>> labels;
    // Can be written as a path to an object of the same template or as {"template": name}, which
    // points at another template's prototype.
    WeakRef<GameObject> prefab;
    Asset<Clip> clip;
    std::vector<Prize> prizes;
    Window window;
    TestEvent<ValueList&> onReady;
    // Two bindings of different form share this event in the test document: a handler without
    // parameters and one given a constant.
    TestEvent<> onClick;
    TestEvent<bool> onToggle;
    TestEvent<float> onFade;
    QIV_FIELDS(Sample, flag, count, big, speed, precise, letter, title, kind, plain, point, angles, tint,
               numbers, words, table, target, label, other, labels, prefab, clip, prizes, window, onReady,
               onClick, onToggle, onFade)

    void Awake() override {
        // Logs the target's name at wake-up, or "-" when it is null, which makes visible whether
        // references were set before Awake ran.
        Note("Awake " + gameObject()->name() + " target=" + (target ? target->name() : "-"));
    }
    void ReadyInUI(ValueList& args) {
        Note(gameObject()->name() + ".ReadyInUI " + Arg<std::string>(args, 0));
    }
    void OnClick_Ok() { Note(gameObject()->name() + ".OnClick_Ok"); }
    void Choose(int index) { Note(gameObject()->name() + ".Choose " + std::to_string(index)); }
    void Toggle(bool on) { Note(gameObject()->name() + ".Toggle " + (on ? "on" : "off")); }
    void Exit() { Note("Exit"); }
    // std::to_string prints six decimals; four characters are kept, so 0.25 becomes "0.250000" and
    // then "0.25".
    void Exit(float after) { Note("Exit after " + std::to_string(after).substr(0, 4)); }
    // Exit is absent because its name alone does not say which overload is meant; both are
    // registered below, each with a cast that picks one.
    QIV_HANDLERS(Sample, ReadyInUI, OnClick_Ok, Choose, Toggle)

  private:
    void Note(std::string s) {
        // A component may wake or be called while no test is listening, and the line is then
        // dropped.
        if (g_log) g_log->push_back(std::move(s));
    }
};
QIV_REGISTER_COMPONENT(Sample)
// Overloads share a name; a binding picks the one its mode calls for.
[[maybe_unused]] const bool g_sampleOverloads =
    (RegisterComponent<Sample>()
         .Handler("Exit", static_cast<void (Sample::*)(float)>(&Sample::Exit))
         .Handler("Exit", static_cast<void (Sample::*)()>(&Sample::Exit)),
     true);

class TemplateTest : public ::testing::Test {
  protected:
    // Has to precede any Instantiate, as copies log from Awake.
    void SetUp() override { g_log = &calls; }
    // Cleared before the list, a member of the fixture, is destroyed.
    void TearDown() override { g_log = nullptr; }
    // Returns the lines so far and empties the list, so a test can discard set-up noise, such as
    // Awake lines, before the part it checks.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

// One document with every kind of field. References come in two spellings: a path below the root,
// such as "Top/Icon", and "#" followed by an id given to a component, such as "#second". A binding
// without "target" goes to the object that owns it; "mode": "dynamic" passes on the event's
// argument, while "value" supplies a constant. Icon has two Labels, so a path and an id can select
// different ones.
const char* kEveryKind = R"({"root": {
  "name": "Screen",
  "components": [{"type": "Sample", "id": "main", "fields": {
    "flag": true, "count": -7, "big": 8000000000, "speed": 2.5, "precise": 0.125, "letter": "U",
    "title": "Daily", "kind": "HelpUI", "plain": 2, "point": [1, 2], "angles": {"x": 3, "z": 4},
    "tint": "#ff000080", "numbers": [1, 2, 3], "words": ["A", "B"],
    "table": {"rows": [{"count": 5, "name": "Gem"}, {"count": 1, "kind": "PopUi"}], "icon": "Top/Icon"},
    "target": "Top", "label": "Top/Icon", "other": "#second", "labels": ["Top/Icon", "#label2"],
    "prefab": "Row", "clip": "AudioCilp/Btn",
    "prizes": [{"kind": "PopUi", "count": 50}], "window": {"start": 3, "end": 9},
    "onReady": [{"component": "Sample", "method": "ReadyInUI"}],
    "onClick": [{"target": "Top", "component": "Sample", "method": "OnClick_Ok"},
                {"component": "Sample", "method": "Choose", "value": 3}],
    "onToggle": [{"target": "#second", "component": "Sample", "method": "Toggle", "mode": "dynamic"},
                 {"component": "Sample", "method": "Exit"}],
    "onFade": [{"component": "Sample", "method": "Exit", "mode": "dynamic"}, {"component": "Sample", "method": "Exit", "value": 0.5}]
  }}],
  "children": [
    {"name": "Top", "components": [{"type": "Sample", "id": "second"}],
     "children": [{"name": "Icon", "transform": {"position": [10, 20], "scale": 2, "rotation": 45},
                   "components": [{"type": "Label", "fields": {"text": "icon"}}, {"type": "Label", "id": "label2"}]}]},
    {"name": "Row", "active": false, "components": [{"type": "Label", "fields": {"text": "row"}}]}
  ]
}})";

}  // namespace

TEST_F(TemplateTest, EveryFieldKindLoadsAndReferencesPointIntoTheCopy) {
    LogCapture log;
    auto& cache = TemplateCache::Get();
    ASSERT_NE(cache.LoadFromText("Canvas_UI/Canvas_Test", kEveryKind), nullptr);
    EXPECT_EQ(cache.ErrorCount("Canvas_UI/Canvas_Test"), 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].second;

    GameObject* screen = cache.Instantiate("Canvas_UI/Canvas_Test");
    ASSERT_NE(screen, nullptr);
    // Only the root's name gets the suffix; the children keep theirs, so the paths used below
    // still work.
    EXPECT_EQ(screen->name(), "Screen(Clone)");
    auto* s = screen->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->count, -7);
    // Larger than any 32-bit integer, so a loader going through int would fail here.
    EXPECT_EQ(s->big, 8000000000LL);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_DOUBLE_EQ(s->precise, 0.125);
    EXPECT_EQ(s->letter, 'U');
    EXPECT_EQ(s->title, "Daily");
    EXPECT_EQ(s->kind, Kind::HelpUI);
    // Given as the number 2, which is the third enumerator counting from 0.
    EXPECT_EQ(s->plain, Plain::C);
    EXPECT_EQ(s->point, (Vec2{1, 2}));
    // The file gives x and z only; the y left out stays 0.
    EXPECT_EQ(s->angles, (Vec3{3, 0, 4}));
    EXPECT_FLOAT_EQ(s->tint.r, 1);
    EXPECT_FLOAT_EQ(s->tint.g, 0);
    // The last two digits of "#ff000080" are the alpha: 0x80 is 128, a little over a half.
    EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(s->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->words, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(s->table.rows.size(), 2u);
    EXPECT_EQ(s->table.rows[0].count, 5);
    EXPECT_EQ(s->table.rows[0].name, "Gem");
    EXPECT_EQ(s->table.rows[1].kind, Kind::PopUi);
    EXPECT_EQ(s->clip.path(), "AudioCilp/Btn");
    ASSERT_EQ(s->prizes.size(), 1u);
    EXPECT_EQ(s->prizes[0].kind, Kind::PopUi);
    // The template named the kind "PopUi", but the JSON record writes an enumeration as its
    // number, 2.
    EXPECT_EQ(ToJsonText(s->prizes[0]), R"({"kind":2,"count":50})");
    EXPECT_EQ(s->window.end, 9);

    // Every handle points into the copy, not into the prototype.
    GameObject* top = screen->Find("Top");
    GameObject* icon = screen->Find("Top/Icon");
    ASSERT_TRUE(top && icon);
    EXPECT_EQ(s->target.get(), top);
    EXPECT_EQ(s->table.icon.get(), icon);
    EXPECT_EQ(s->label.get(), icon->GetComponent<Label>());
    EXPECT_EQ(s->label->text, "icon");
    EXPECT_EQ(s->other.get(), top->GetComponent<Sample>());
    ASSERT_EQ(s->labels.size(), 2u);
    // A path to an object takes its first matching component; reaching the second Label needs its
    // id.
    EXPECT_EQ(s->labels[0].get(), icon->components()[0].get());
    EXPECT_EQ(s->labels[1].get(), icon->components()[1].get());
    EXPECT_EQ(s->prefab.get(), screen->Find("Row"));
    EXPECT_FALSE(screen->Find("Row")->activeSelf());
    EXPECT_EQ(icon->transform().localPosition(), (Vec3{10, 20, 0}));
    // A single number for the scale applies to all three axes, and a position of two numbers
    // leaves z at 0.
    EXPECT_EQ(icon->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(icon->transform().localRotationZ(), 45);

    // A second copy is independent of the first.
    GameObject* second = cache.Instantiate("Canvas_UI/Canvas_Test");
    // Compared with the second copy's own child; a handle shared between copies would lead to the
    // first screen.
    EXPECT_EQ(second->GetComponent<Sample>()->target.get(), second->Find("Top"));
}

TEST_F(TemplateTest, BindingsCallTheirHandlersWithTheDynamicListOrAConstant) {
    TemplateCache::Get().LoadFromText("Canvas_UI/Canvas_Test", kEveryKind);
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Test");
    auto* s = screen->GetComponent<Sample>();
    Take();  // Awake lines

    EXPECT_EQ(s->onReady.bound.size(), 1u);
    EXPECT_EQ(s->onClick.bound.size(), 2u);
    // Top has a Sample too, but the document binds nothing on it. The bindings that merely target
    // Top belong to the root's events.
    EXPECT_EQ(screen->Find("Top")->GetComponent<Sample>()->onClick.bound.size(), 0u);

    ValueList args{std::string("level 3")};
    s->onReady.Invoke(args);
    s->onClick.Invoke();
    // The first binding is dynamic and passes true to Top's Toggle. The second has neither mode
    // nor value, so it picks the Exit without parameters and the argument is dropped.
    s->onToggle.Invoke(true);
    // Both bindings reach the Exit that takes a float: the dynamic one with the event's 0.25, the
    // other with its constant 0.5, whatever the event carries.
    s->onFade.Invoke(0.25f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Screen(Clone).ReadyInUI level 3", "Top.OnClick_Ok",
                                                "Screen(Clone).Choose 3", "Top.Toggle on", "Exit",
                                                "Exit after 0.25", "Exit after 0.50"}));
}

TEST_F(TemplateTest, ErrorsNameTheFileAndThePlaceAndLoadingGoesOn) {
    struct Case {
        const char* json;  // fields of a Sample on the root "R"
        // A place reads object path, component type in brackets, then the field with any nested
        // names and indexes: "R (Sample).numbers[1]" is the second element of numbers.
        const char* expected;
    };
    std::vector<Case> cases = {
        {R"("nope": 1)", "Template 'T/Bad' at R (Sample).nope: unknown field"},
        {R"("count": "seven")", "at R (Sample).count: wrong type: expected a whole number, got \"seven\""},
        {R"("count": 3000000000)", "at R (Sample).count: number out of range"},
        {R"("letter": "AB")", "at R (Sample).letter: wrong type: expected a one-character text"},
        {R"("kind": "Sideways")", "at R (Sample).kind: unknown enumeration value \"Sideways\""},
        {R"("plain": "B")", "at R (Sample).plain: this enumeration takes numbers"},
        {R"("point": [1])", "at R (Sample).point: expected 2 numbers"},
        {R"("tint": "red")", "at R (Sample).tint: a colour is"},
        {R"("numbers": [1, "x"])", "at R (Sample).numbers[1]: wrong type"},
        {R"("table": {"rows": [{"cnt": 1}]})", "at R (Sample).table.rows[0].cnt: unknown field"},
        {R"("target": "Missing/Child")", "at R (Sample).target: no object at path 'Missing/Child'"},
        {R"("label": "")", "at R (Sample).label: no Label on ''"},
        {R"("other": "#nobody")", "at R (Sample).other: no object or component with id '#nobody'"},
        {R"("onClick": [{"component": "Nope", "method": "X"}])",
         "onClick[0]: binding: unknown component type"},
        {R"("onClick": [{"component": "Sample", "method": "Missing"}])", "has no handler \"Missing\""},
        {R"("onClick": [{"component": "Sample", "method": "Choose"}])",
         "does not take the event's arguments"},
        {R"("onClick": [{"component": "Sample", "method": "Choose", "value": "x"}])",
         "onClick[0].value: wrong type"},
        {R"("onClick": [{"component": "Label", "method": "X"}])", "Label has no handler"},
        {R"("onClick": [{"target": "Nowhere", "component": "Sample", "method": "OnClick_Ok"}])",
         "onClick[0]: no object at path 'Nowhere'"},
        {R"("prefab": {"template": "T/Missing"})", "Template 'T/Missing': missing"},
    };
    for (auto& c : cases) {
        // Made anew for each case, so a message can only come from that case's load.
        LogCapture log;
        // The title is added behind the faulty field. Finding "after" in it later shows that one
        // bad value does not stop the rest from being read.
        std::string text =
            std::string(R"({"root": {"name": "R", "components": [{"type": "Sample", "fields": {)") + c.json +
            R"(, "title": "after"}}]}})";
        GameObject* proto = TemplateCache::Get().LoadFromText("T/Bad", text);
        // Even with a bad field the load yields a prototype; only that value is lost.
        ASSERT_NE(proto, nullptr) << c.json;
        EXPECT_TRUE(log.Contains(c.expected))
            << c.json << "\n got: " << (log.lines().empty() ? "" : log.lines()[0].second);
        // The values after a bad one are still read.
        EXPECT_EQ(proto->GetComponent<Sample>()->title, "after") << c.json;
    }
    struct DocCase {
        const char* text;
        const char* expected;
    };
    // Faults outside the fields of a component, from an unknown type up to text that is not JSON
    // at all.
    std::vector<DocCase> docs = {
        {R"({"root": {"name": "R", "components": [{"type": "Ghost"}]}})",
         "at R (Ghost): unknown component type"},
        {R"({"root": {"name": "R", "colour": 1}})", "at R.colour: unknown object member"},
        {R"({"root": {"name": "R", "children": [{"name": "A", "transform": {"skew": 1}}]}})",
         "at R/A:transform.skew: unknown transform value"},
        {R"({"root": {"name": "R", "children": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]}})",
         "at R/B: duplicate id \"x\""},
        {R"({"objects": []})", "not a template"},
        {R"({"root": )", "Template 'T/Bad': not valid JSON"},
    };
    for (auto& d : docs) {
        LogCapture log;
        // The result is not checked, because some of these texts describe an object with one fault
        // and others no object at all; only the message is common to all.
        TemplateCache::Get().LoadFromText("T/Bad", d.text);
        EXPECT_TRUE(log.Contains(d.expected))
            << d.text << "\n got: " << (log.lines().empty() ? "" : log.lines()[0].second);
    }
}

TEST_F(TemplateTest, NestedTemplatesAndTemplateReferences) {
    auto& cache = TemplateCache::Get();
    // Loaded first, since the list below refers to it by name and the cache must be able to find
    // it.
    cache.LoadFromText("Prefabs/Row", R"({"root": {"name": "Row", "components": [{"type": "Sample",
        "fields": {"target": "Text", "onClick": [{"component": "Sample", "method": "OnClick_Ok"}]}}],
        "children": [{"name": "Text", "components": [{"type": "Label", "fields": {"text": "row"}}]}]}})");
    // The paths in "overrides" start at the nested instance, so "Text" is First's child. The outer
    // component's own path starts at the list's root and reaches into the instance as
    // "First/Text".
    cache.LoadFromText("Canvas_UI/Canvas_List", R"({"root": {"name": "List",
        "components": [{"type": "Sample", "fields": {"prefab": {"template": "Prefabs/Row"}, "target": "First/Text"}}],
        "children": [{"name": "First", "template": "Prefabs/Row",
                      "overrides": [{"path": "Text", "type": "Label", "fields": {"text": "first"}}]},
                     {"template": "Prefabs/Row", "active": false}]}})");
    EXPECT_EQ(cache.ErrorCount("Canvas_UI/Canvas_List"), 0);

    GameObject* list = cache.Instantiate("Canvas_UI/Canvas_List");
    auto* s = list->GetComponent<Sample>();
    GameObject* first = list->Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s->target.get(), list->Find("First/Text"));
    EXPECT_EQ(first->Find("Text")->GetComponent<Label>()->text, "first");
    // The nested instance's own references point into that instance.
    EXPECT_EQ(first->GetComponent<Sample>()->target.get(), first->Find("Text"));
    // The second child gives no name, so it takes that of the template's root. Its text shows that
    // the override on its sibling did not leak into the shared prototype.
    GameObject* plain = list->GetChild(1);
    EXPECT_EQ(plain->name(), "Row");
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_EQ(plain->Find("Text")->GetComponent<Label>()->text, "row");
    // A template reference points at the cached prototype, which stays outside the scene.
    EXPECT_EQ(s->prefab.get(), cache.Load("Prefabs/Row"));
    EXPECT_FALSE(s->prefab->inScene());
    // Copies the prototype under the list the way game code would. The binding has no target, so
    // the click must reach the new row, whose name carries the suffix.
    GameObject* row = GameObject::Instantiate(s->prefab.get(), list);
    // Throws away the Awake lines of the copies made so far.
    Take();
    row->GetComponent<Sample>()->onClick.Invoke();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Row(Clone).OnClick_Ok"}));

    LogCapture log;
    // Without a check for this, building the prototype would include itself without end.
    cache.LoadFromText("Loop/A", R"({"root": {"name": "A", "children": [{"template": "Loop/A"}]}})");
    EXPECT_TRUE(log.Contains("Template 'Loop/A': includes itself"));
    EXPECT_EQ(cache.Instantiate("Canvas_UI/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Template 'Canvas_UI/Nothing': missing"));
}

TEST_F(TemplateTest, SceneRootsWakeAfterEveryReferenceIsSet) {
    // In a scene a path begins with the name of a root, so objects can refer across roots. Manager
    // and Safe Area point at each other, and Manager's target comes later in the file, so no order
    // of loading could satisfy both without setting references first.
    auto roots = TemplateCache::Get().LoadSceneFromText("Scenes/Test", R"({"scene": [
        {"name": "Manager", "components": [{"type": "Sample", "fields": {"target": "Canvas/Safe Area"}}]},
        {"name": "Canvas", "children": [{"name": "Safe Area", "components": [{"type": "Sample",
            "fields": {"target": "Manager", "onClick": [{"target": "Manager", "component": "Sample", "method": "OnClick_Ok"}]}}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Sample"}]}
    ]})");
    ASSERT_EQ(roots.size(), 3u);
    // Three roots but two lines: Hidden is inactive and does not wake. Neither line shows "-", so
    // both references were set before the first Awake.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Awake Manager target=Safe Area", "Awake Safe Area target=Manager"}));
    EXPECT_EQ(Engine::Instance().Find("Canvas/Safe Area"), roots[1]->GetChild(0));
    // The plain lookup skips inactive objects, hence the second one that includes them.
    EXPECT_EQ(Engine::Instance().Find("Hidden"), nullptr);
    EXPECT_NE(Engine::Instance().FindIncludingInactive("Hidden"), nullptr);
    roots[1]->GetChild(0)->GetComponent<Sample>()->onClick.Invoke();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Manager.OnClick_Ok"}));
    // Run before counting the roots, as the object used during loading goes away with the frame.
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(Engine::Instance().roots().size(), 3u);  // the loading holder is gone
}

TEST_F(TemplateTest, AssetPathsLoadThroughTheirTypesLoader) {
    int loads = 0;
    // Registered for the type Clip, so every Asset<Clip> is loaded through it. The counter shows
    // how often the loader is really asked.
    RegisterAssetLoader<Clip>([&](std::string_view path) -> std::shared_ptr<const Clip> {
        ++loads;
        // Returning null is how a loader reports that there is no such asset; the error is logged
        // by the caller, not here.
        if (path == "AudioCilp/None") return nullptr;
        return std::make_shared<Clip>(Clip{std::string(path)});
    });
    Asset<Clip> a("AudioCilp/Btn"), b("AudioCilp/Btn"), missing("AudioCilp/None");
    ASSERT_NE(a.get(), nullptr);
    EXPECT_EQ(a->name, "AudioCilp/Btn");
    // Two separate handles with the same path share one loaded object, which is why the loader ran
    // once for both.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(loads, 1);
    // Starts before the first access to the missing asset, since that access is what logs the
    // error.
    LogCapture log;
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_TRUE(log.Contains("Asset 'AudioCilp/None': missing"));
}
