// The engine's components as templates see them, and the loaders of the engine's asset types.
#include "engine/motion/Animator.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Audio.h"
#include "engine/core/Log.h"
#include "engine/motion/Particles.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/AnimatorFile.h"
#include "engine/template/EngineEnums.h"
#include "engine/template/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"

namespace qiv {

// These two structs are the entries of lists that components take further down: Dropdown "options"
// and ParticleSystem "bursts".
QIV_TEMPLATE_FIELDS(Dropdown::OptionData, text, image)
QIV_TEMPLATE_FIELDS(ParticleSystem::Burst, time, count)

namespace {

// A path without a slash is returned whole, and one that ends in a slash gives an empty string.
std::string LastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Adds the properties that Image, RawImage and Text have in common. They are setters of the base
// class, written into each component's own entry, so a property added here appears in all three.
void AddGraphic(ComponentType& t) {
    t.Property("color", &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::SetRaycastTarget)
        .Property("maskable", &Graphic::SetMaskable)
        .Property("material", &Graphic::SetMaterial);
}

// Does for Button, Toggle, InputField and Dropdown what AddGraphic does for the drawn components:
// the shared base setters go into each widget's own entry.
void AddSelectable(ComponentType& t) {
    t.Property("interactable", &Selectable::SetInteractable)
        .Property("transition", &Selectable::SetTransition)
        .Property("colors", &Selectable::SetColors)
        .Property("targetGraphic", &Selectable::SetTargetGraphic);
}

// G serves only to choose at compile time which properties are added; t must already be the entry
// of that same type. All groups get padding and child alignment.
template <class G>
void AddLayoutGroup(ComponentType& t) {
    t.Property("padding", &LayoutGroup::SetPadding)
        .Property("childAlignment", &LayoutGroup::SetChildAlignment);
    // The grid does not derive from this base, so the branch is dropped for it; it registers its
    // own "spacing" with a different setter.
    if constexpr (std::is_base_of_v<HorizontalOrVerticalLayoutGroup, G>) {
        using H = HorizontalOrVerticalLayoutGroup;
        t.Property("spacing", &H::SetSpacing)
            .Property("childForceExpandWidth", &H::SetChildForceExpandWidth)
            .Property("childForceExpandHeight", &H::SetChildForceExpandHeight)
            .Property("childControlWidth", &H::SetChildControlWidth)
            .Property("childControlHeight", &H::SetChildControlHeight)
            .Property("reverseArrangement", &H::SetReverseArrangement);
    }
}

// Skeleton data given inline: [{"name": "ClickIdle", "duration": 1.2}, ...].
std::shared_ptr<SkeletonData> ReadSkeletonAnimations(const Json& j, LoadContext& ctx) {
    // Null means that the value was not a list at all. An empty list gives data without
    // animations, which is not null, so callers can tell the two apart.
    if (!j.is_array()) {
        detail::WrongType(j, "a list of {\"name\", \"duration\"}", ctx);
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
        const Json& a = j[i];
        std::string name;
        double duration = 0;
        // A faulty entry is reported under its index and skipped, while the other animations are
        // kept.
        if (!a.is_object() || !a.contains("name") || !a.contains("duration")) {
            detail::WrongType(a, "{\"name\", \"duration\"}", ctx);
            continue;
        }
        // The duration is read only if the name could be read, and the animation is added only if
        // both succeed, so data never holds half an entry.
        if (detail::ReadText(a["name"], name, ctx) && detail::ReadNumber(a["duration"], duration, ctx))
            data->Add(name, static_cast<float>(duration));
    }
    return data;
}

// Animation events reach registered handlers by name: no parameter, or the event's float, int or text.
bool DispatchAnimationEvent(Component& c, const AnimationEvent& e) {
    // Handlers are looked up in the registry entry of the component's type. False tells the caller
    // that nothing was called: the type is not registered, no handler has that name, or the
    // handler's arguments do not fit an event.
    const ComponentType* t = TypeRegistry::Instance().Find(typeid(c));
    if (!t) return false;
    // Overloads: the one without parameters first, then one taking the event's float, int or text.
    const HandlerInfo* h = nullptr;
    // The first match wins, as later rounds run only while h is null. If a component has both
    // OnHit() and OnHit(int), the one without parameters is called and the event's int is not
    // passed on.
    for (auto sig : {std::type_index(typeid(void())), std::type_index(typeid(void(float))),
                     std::type_index(typeid(void(int))), std::type_index(typeid(void(std::string)))})
        if (!h) h = t->FindHandler(e.function, [&](const HandlerInfo& x) { return x.signature == sig; });
    // Takes any handler of that name when no listed signature fits. One that needs other arguments
    // then ends in the warning below, which tells it apart from a name that does not exist.
    if (!h) h = t->FindHandler(e.function);
    if (!h) return false;
    if (h->arity == 0) {
        h->call(&c, nullptr);
        return true;
    }
    // Handlers get their argument through a pointer that is not const, while the event is const,
    // so the values are copied to locals. All three live until the call returns.
    float f = e.floatParameter;
    int i = e.intParameter;
    std::string s = e.stringParameter;
    void* arg[1];
    // The pointer must have exactly the type in the handler's signature, as void* carries no type
    // that could be checked later.
    if (h->signature == typeid(void(float)))
        arg[0] = &f;
    else if (h->signature == typeid(void(int)))
        arg[0] = &i;
    else if (h->signature == typeid(void(std::string)))
        arg[0] = &s;
    else {
        LogWarning("Animator: handler \"" + e.function + "\" of " + t->name() +
                   " takes arguments an event cannot give");
        return false;
    }
    h->call(&c, arg);
    return true;
}

// Registers one loader for each asset type that templates can refer to by path. A loader runs when
// an asset is first needed, not here, and returns null when it cannot supply one.
void RegisterAssetTypes() {
    RegisterAssetLoader<Material>([](std::string_view path) -> std::shared_ptr<const Material> {
        // Materials are named looks the back end draws ("Shader/Materials/Gray" -> "Gray").
        return Material::Create(LastPart(path));
    });
    RegisterAssetLoader<Texture>([](std::string_view path) -> std::shared_ptr<const Texture> {
        // This only confirms that the path leads to a sprite. The texture keeps the path as the
        // template wrote it, not the resolved file, and no pixels are read here.
        if (!Assets::ResolveSprite(path)) return nullptr;
        auto t = std::make_shared<Texture>();
        t->path = std::string(path);
        return t;
    });
    RegisterAssetLoader<AudioClip>([](std::string_view path) -> std::shared_ptr<const AudioClip> {
        std::string name = LastPart(path);
        // The mixer is asked first, by bare name, so a clip it already holds is used without
        // looking for a file. Two paths with the same last part, such as "UI/Btn" and "Game/Btn",
        // therefore share one clip.
        if (auto clip = Mixer::Instance().FindClip(name)) return clip;
        auto file = Assets::ResolveClip(path);
        if (!file) return nullptr;
        auto info = ReadClipInfo(*file);
        if (!info) return nullptr;
        // The clip is stored under the same bare name that the lookup above uses, whatever name
        // the file information carried.
        info->name = name;
        return Mixer::Instance().AddClip(*info);
    });
    RegisterAssetLoader<AnimatorController>(
        [](std::string_view path) -> std::shared_ptr<const AnimatorController> {
            return LoadAnimatorController(path);
        });
    RegisterAssetLoader<EaseCurve>(
        [](std::string_view path) -> std::shared_ptr<const EaseCurve> { return LoadEaseCurve(path); });
    RegisterAssetLoader<SkeletonData>([](std::string_view path) -> std::shared_ptr<const SkeletonData> {
        auto text = Assets::LoadTemplate(path);
        if (!text) return nullptr;
        std::string file(path);
        Json doc;
        if (!ParseJson(*text, doc, "skeleton '" + file + "'")) return nullptr;
        LoadContext ctx(file);
        // The outer object is checked before the "skeleton" member is read. Beyond that, null
        // comes only from a value that is not a list; faulty entries merely leave the data
        // shorter.
        if (!doc.is_object() || !doc.contains("skeleton")) {
            ctx.Error("not skeleton data: expected {\"skeleton\": [...]}");
            return nullptr;
        }
        // Places the list in messages, so that a faulty second entry is reported under "skeleton"
        // and [1].
        LoadContext::Scope s(ctx, "skeleton");
        return ReadSkeletonAnimations(doc["skeleton"], ctx);
    });
}

}  // namespace

// Makes the engine's components and assets known to templates: loaders first, then the hook that
// carries animation events to handlers, then one entry per component. The strings are the names
// template files use, so changing one breaks the templates that contain it. Property goes through
// a setter, Field through a data member, EventProperty names an event, and Custom supplies its own
// reader.
void RegisterEngineTemplateTypes() {
    RegisterAssetTypes();
    Animator::SetEventDispatcher(DispatchAnimationEvent);

    // Canvases and graphics.
    RegisterComponent<Canvas>()
        .Property("sortingOrder", &Canvas::SetSortingOrder)
        .Property("overrideSorting", &Canvas::SetOverrideSorting);
    RegisterComponent<CanvasScaler>()
        .Property("uiScaleMode", &CanvasScaler::SetUiScaleMode)
        .Property("referenceResolution", &CanvasScaler::SetReferenceResolution)
        .Property("screenMatchMode", &CanvasScaler::SetScreenMatchMode)
        .Property("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight)
        .Property("scaleFactor", &CanvasScaler::SetScaleFactor);
    RegisterComponent<CanvasGroup>()
        .Property("alpha", &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);
    // The entry is kept in a reference because the shared properties are added by a helper before
    // the component's own are chained on.
    ComponentType& image = RegisterComponent<Image>();
    AddGraphic(image);
    image.Property("sprite", &Image::SetSprite)
        .Property("type", &Image::SetType)
        .Property("fillMethod", &Image::SetFillMethod)
        .Property("fillOrigin", &Image::SetFillOrigin)
        .Property("fillAmount", &Image::SetFillAmount)
        .Property("fillClockwise", &Image::SetFillClockwise)
        .Property("preserveAspect", &Image::SetPreserveAspect)
        .Property("border", &Image::SetBorderText);
    ComponentType& raw = RegisterComponent<RawImage>();
    AddGraphic(raw);
    raw.Property("texture", &RawImage::SetTexture).Property("uvRect", &RawImage::SetUvRect);
    ComponentType& text = RegisterComponent<Text>();
    AddGraphic(text);
    text.Property("text", &Text::SetText)
        .Property("font", &Text::SetFont)
        .Property("fontSize", &Text::SetFontSize)
        .Property("fontStyle", &Text::SetFontStyle)
        .Property("lineSpacing", &Text::SetLineSpacing)
        .Property("alignment", &Text::SetAlignment)
        .Property("supportRichText", &Text::SetSupportRichText)
        .Property("horizontalOverflow", &Text::SetHorizontalOverflow)
        .Property("verticalOverflow", &Text::SetVerticalOverflow);
    RegisterComponent<Mask>().Property("showMaskGraphic", &Mask::SetShowMaskGraphic);
    // It has no properties, but the entry is still needed for templates to name the component.
    RegisterComponent<RectMask2D>();

    // Layout.
    AddLayoutGroup<HorizontalLayoutGroup>(RegisterComponent<HorizontalLayoutGroup>());
    AddLayoutGroup<VerticalLayoutGroup>(RegisterComponent<VerticalLayoutGroup>());
    ComponentType& grid = RegisterComponent<GridLayoutGroup>();
    // Adds only padding and child alignment here; the "spacing" below is the grid's own.
    AddLayoutGroup<GridLayoutGroup>(grid);
    grid.Property("cellSize", &GridLayoutGroup::SetCellSize)
        .Property("spacing", &GridLayoutGroup::SetSpacing)
        .Property("startCorner", &GridLayoutGroup::SetStartCorner)
        .Property("startAxis", &GridLayoutGroup::SetStartAxis)
        .Property("constraint", &GridLayoutGroup::SetConstraint)
        .Property("constraintCount", &GridLayoutGroup::SetConstraintCount);
    RegisterComponent<ContentSizeFitter>()
        .Property("horizontalFit", &ContentSizeFitter::SetHorizontalFit)
        .Property("verticalFit", &ContentSizeFitter::SetVerticalFit);
    RegisterComponent<LayoutElement>()
        .Property("ignoreLayout", &LayoutElement::SetIgnoreLayout)
        .Property("minWidth", &LayoutElement::SetMinWidth)
        .Property("minHeight", &LayoutElement::SetMinHeight)
        .Property("preferredWidth", &LayoutElement::SetPreferredWidth)
        .Property("preferredHeight", &LayoutElement::SetPreferredHeight)
        .Property("flexibleWidth", &LayoutElement::SetFlexibleWidth)
        .Property("flexibleHeight", &LayoutElement::SetFlexibleHeight)
        .Property("layoutPriority", &LayoutElement::SetLayoutPriority);

    // Widgets. Initial values are set without notifying, as a template's values are.
    ComponentType& button = RegisterComponent<Button>();
    AddSelectable(button);
    // Bound to the event member itself rather than to a setter, unlike the plain values around it.
    button.EventProperty("onClick", &Button::onClick);
    ComponentType& toggle = RegisterComponent<Toggle>();
    AddSelectable(toggle);
    toggle.Property("isOn", &Toggle::SetIsOnWithoutNotify)
        .Property("graphic", &Toggle::SetGraphic)
        .Property("group", &Toggle::SetGroup)
        .EventProperty("onValueChanged", &Toggle::onValueChanged);
    RegisterComponent<ToggleGroup>().Property("allowSwitchOff", &ToggleGroup::SetAllowSwitchOff);
    ComponentType& input = RegisterComponent<InputField>();
    AddSelectable(input);
    input.Property("text", &InputField::SetTextWithoutNotify)
        .Property("characterLimit", &InputField::SetCharacterLimit)
        .Property("contentType", &InputField::SetContentType)
        .Property("lineType", &InputField::SetLineType)
        .Property("textComponent", &InputField::SetTextComponent)
        .Property("placeholder", &InputField::SetPlaceholder)
        .EventProperty("onValueChanged", &InputField::onValueChanged)
        .EventProperty("onEndEdit", &InputField::onEndEdit);
    ComponentType& dropdown = RegisterComponent<Dropdown>();
    AddSelectable(dropdown);
    dropdown.Property("options", &Dropdown::SetOptions)
        .Property("value", &Dropdown::SetValueWithoutNotify)
        .Property("captionText", &Dropdown::SetCaptionText)
        .Property("captionImage", &Dropdown::SetCaptionImage)
        .Property("template", &Dropdown::SetTemplate)
        .EventProperty("onValueChanged", &Dropdown::onValueChanged);
    RegisterComponent<ScrollRect>()
        .Property("content", &ScrollRect::SetContent)
        .Property("viewport", &ScrollRect::SetViewport)
        .Property("horizontal", &ScrollRect::SetHorizontal)
        .Property("vertical", &ScrollRect::SetVertical)
        .Property("movementType", &ScrollRect::SetMovementType)
        .Property("elasticity", &ScrollRect::SetElasticity)
        .Property("inertia", &ScrollRect::SetInertia)
        .Property("decelerationRate", &ScrollRect::SetDecelerationRate)
        .Property("scrollSensitivity", &ScrollRect::SetScrollSensitivity)
        .EventProperty("onValueChanged", &ScrollRect::onValueChanged);

    // Motion and sound.
    RegisterComponent<Animator>()
        .Property("controller", &Animator::SetController)
        .Property("speed", &Animator::SetSpeed);
    // Skeleton data can come in two ways: "data" refers to a shared asset, and "animations" gives
    // the list inline. Both end in SetSkeletonData, so if a template has both, the one applied
    // last stands.
    RegisterComponent<SkeletonAnimation>()
        .Property("data", &SkeletonAnimation::SetSkeletonData)
        .Custom<SkeletonAnimation>("animations", FieldKind::List,
                                   [](SkeletonAnimation& s, const Json& j, LoadContext& ctx) {
                                       // A value that is not a list has already been reported, and
                                       // the data set earlier is left in place.
                                       if (auto data = ReadSkeletonAnimations(j, ctx))
                                           s.SetSkeletonData(data);
                                   })
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("color", &SkeletonAnimation::color)
        .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
        .Field("startingLoop", &SkeletonAnimation::startingLoop);
    using P = ParticleSystem;
    // Everything here is a data member written directly, with no setter involved. A value that
    // must trigger work when it changes would need a setter and Property instead.
    RegisterComponent<ParticleSystem>()
        .Field("duration", &P::duration)
        .Field("loop", &P::loop)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("startDelay", &P::startDelay)
        .Field("startLifetime", &P::startLifetime)
        .Field("startSpeed", &P::startSpeed)
        .Field("startSize", &P::startSize)
        .Field("endSizeFactor", &P::endSizeFactor)
        .Field("startColor", &P::startColor)
        .Field("endAlpha", &P::endAlpha)
        .Field("rateOverTime", &P::rateOverTime)
        .Field("bursts", &P::bursts)
        .Field("coneAngle", &P::coneAngle)
        .Field("radius", &P::radius)
        .Field("gravity", &P::gravity)
        .Field("maxParticles", &P::maxParticles)
        .Field("simulationSpeed", &P::simulationSpeed)
        .Field("sprite", &P::sprite)
        .Field("sortingOrder", &P::sortingOrder)
        .Field("seed", &P::seed);
    // Clip, volume and mute go through setters, while loop and playOnAwake are written straight to
    // their members.
    RegisterComponent<AudioSource>()
        .Property("clip", &AudioSource::SetClip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("volume", &AudioSource::SetVolume)
        .Property("mute", &AudioSource::SetMute);
}

}  // namespace qiv
