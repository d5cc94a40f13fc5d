// Template and scene documents through the template cache: built once into a prototype, copied into the
// scene, a scene built from the same text, and a frame run over what was built. Two component types cover
// every kind of field and event binding the loader reads; the engine's own types are registered too.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/template/Value.h"

using namespace qiv;

namespace {

// An event that keeps its bound calls in order. Invoke walks them by index and reads the size
// again at every step, so it holds no iterator that a growing vector would invalidate.
template <class... A>
class FuzzEvent {
  public:
    void Invoke(A... a) {
        for (std::size_t i = 0; i < bound.size(); ++i) InvokeBound(bound[i], a...);
    }
    std::vector<BoundCall> bound;
};

}  // namespace

// A specialisation of a qiv template cannot sit in the unnamed namespace, which is why that is
// closed here and opened again below.
template <class... A>
struct qiv::EventBinder<FuzzEvent<A...>> {
    // Signature decays the argument types, so FuzzEvent<ValueList&> is described as
    // void(ValueList).
    static constexpr bool kIsEvent = true;
    using Signature = void(std::decay_t<A>...);
    static void AddBound(FuzzEvent<A...>& e, BoundCall call) { e.bound.push_back(std::move(call)); }
    // A copied event still holds the targets of the object it was copied from; the clone map turns
    // each into its counterpart.
    static void Remap(FuzzEvent<A...>& e, const CloneMap& map) {
        for (auto& b : e.bound) b.target = map.Remap(b.target);
    }
};

namespace {

// The values have gaps, so number and position differ: HelpUI is third but has the value 100.
// Plain, below, gets no name table, which gives the loader an enum of the other sort.
enum class Kind { Normal = 0, PopUi = 2, HelpUI = 100 };
QIV_ENUM_NAMES(Kind, Normal, PopUi, HelpUI)
enum class Plain { A, B, C };

// Used as the element type of Table::rows, so a Sample holds a record that holds a list of
// records.
struct Row {
    int count = 0;
    std::string name;
    Kind kind = Kind::Normal;
};
QIV_TEMPLATE_FIELDS(Row, count, name, kind)

struct Table {
    std::vector<Row> rows;
    WeakRef<GameObject> icon;
};
QIV_TEMPLATE_FIELDS(Table, rows, icon)

class Label : public Component {
    QIV_COMPONENT(Label)
  public:
    std::string text;
    QIV_FIELDS(Label, text)
};
QIV_REGISTER_COMPONENT(Label)

class Sample : public Component {
    QIV_COMPONENT(Sample)
  public:
    bool flag = false;
    int count = 0;
    long long big = 0;
    float speed = 0;
    double precise = 0;
    char letter = ' ';
    char16_t wide = u' ';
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
    WeakRef<GameObject> prefab;
    FuzzEvent<ValueList&> onReady;
    FuzzEvent<> onClick;
    FuzzEvent<bool> onToggle;
    FuzzEvent<int> onPick;
    QIV_FIELDS(Sample, flag, count, big, speed, precise, letter, wide, title, kind, plain, point, angles,
               tint, numbers, words, table, target, label, other, labels, prefab, onReady, onClick, onToggle,
               onPick)

    void Start() override {
        // A named list, because onReady passes ValueList& and a temporary would not bind to it.
        ValueList args{std::string("ready")};
        onReady.Invoke(args);
        onClick.Invoke();
        onToggle.Invoke(true);
        onPick.Invoke(count);
    }
    void ReadyInUI(ValueList& args) { seen += args.size(); }
    void OnClick_Ok() { ++seen; }
    // seen is unsigned, so a negative index from the document wraps round instead of overflowing.
    void Choose(int index) { seen += index; }
    void Toggle(bool on) { seen += on; }
    QIV_HANDLERS(Sample, ReadyInUI, OnClick_Ok, Choose, Toggle)

    std::size_t seen = 0;
};
QIV_REGISTER_COMPONENT(Sample)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qivfuzz::Round round;
    Assets::SetRoot(QIV_FIXTURES "/templates");  // the assets the seed templates refer to
    const std::string_view text = qivfuzz::Text(data, size);
    TemplateCache& cache = TemplateCache::Get();

    // A refused text is no failure. Once the cache accepts it, though, the template must count as
    // loaded and give a copy.
    if (cache.LoadFromText("Fuzz/Template", text)) {
        QIV_FUZZ_CHECK(cache.IsLoaded("Fuzz/Template"));
        GameObject* copy = cache.Instantiate("Fuzz/Template");
        QIV_FUZZ_CHECK(copy != nullptr);
        cache.Instantiate("Fuzz/Template", copy);
    }
    cache.ErrorCount("Fuzz/Template");
    // Runs whether or not the text was accepted as a template, so a text that suits just one of
    // the two loaders still gets its turn.
    cache.LoadSceneFromText("Fuzz/Scene", text);
    Engine::Instance().RunFrames(1);
    return 0;
}
