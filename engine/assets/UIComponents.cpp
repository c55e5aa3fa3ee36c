// Field tables of the interface components. Sprites, fonts and materials are assets named
// by id; references between controls and their graphics are object paths. Events
// (onClick, onValueChanged ...) are code, not data.
#include "engine/assets/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Adds the entries shared by graphic components to the table that b is building, so Image and Text
// offer them under the same names. T is deduced from the builder, and the member pointers are
// taken through T, so a type passed here must have color, material and the raycastTarget pair.
template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
    // raycastTarget goes through its getter and setter, while color and material are bound
    // straight to members. The word "template" is required because b's type depends on T; without
    // it the "<" after Property would parse as a comparison.
    b.Field("color", &T::color, true)
        .Field("material", &T::material)
        .template Property<bool>(
            "raycastTarget", FieldType::Bool, [](const T& g) { return g.raycastTarget(); },
            [](T& g, const bool& v) { g.SetRaycastTarget(v); });
}

// Adds what Button, Toggle, InputField and Slider have in common: the interactable flag, the
// target graphic and four state colours. A fifth control gets the same data names by calling this
// on its own builder.
template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    // Both entries use setters, so a value from data takes the same path as one set by code.
    // During instancing they run before the object is activated, so they must not rely on Awake
    // having run.
    b.template Property<bool>(
         "interactable", FieldType::Bool, [](const T& s) { return s.interactable(); },
         [](T& s, const bool& v) { s.SetInteractable(v); })
        .template ReferenceProperty<Graphic>(
            "targetGraphic", [](const T& s) { return s.targetGraphic(); },
            [](T& s, Graphic* g) { s.SetTargetGraphic(g); });
    // Pairs a name used in data with the ColorBlock member it stands for, so one loop can build
    // all four properties.
    struct Tint {
        const char* name;
        // A pointer to member holds no object, only which colour is meant; the accessors apply it
        // to the colors of whichever component they are given.
        Color Selectable::ColorBlock::*color;
    };
    // A new state colour needs only another row here. For the "pressedColor" row, color is
    // &ColorBlock::pressed, so the getter reads s.colors.pressed and the setter writes it.
    for (Tint tint : {Tint{"normalColor", &Selectable::ColorBlock::normal},
                      Tint{"highlightedColor", &Selectable::ColorBlock::highlighted},
                      Tint{"pressedColor", &Selectable::ColorBlock::pressed},
                      Tint{"disabledColor", &Selectable::ColorBlock::disabled}}) {
        // The lambdas capture this copy by value because they are called long after the loop has
        // ended; a reference to tint would dangle by then.
        const auto color = tint.color;
        b.template Property<glm::vec4>(
            tint.name, FieldType::Color, [color](const T& s) { return s.colors.*color; },
            [color](T& s, const glm::vec4& v) { s.colors.*color = v; });
    }
}

}  // namespace

// Has to run before any template naming these components is loaded, because loading checks
// component types and field names. The strings are the names that content uses: changing one
// breaks existing data, whereas a C++ member can be renamed freely as long as its string stays.
void UIComponents::Register(ComponentRegistry& registry) {
    // The layout values are added to the same table as the fields from TransformFields, so one
    // entry in a template node can place an interface element completely. Each goes through its
    // setter, not a bare member.
    registry.Register<RectTransform>("RectTransform")
        .TransformFields()
        .Property<glm::vec2>(
            "anchorMin", FieldType::Vector2, [](const RectTransform& r) { return r.anchorMin(); },
            [](RectTransform& r, const glm::vec2& v) { r.SetAnchorMin(v); })
        .Property<glm::vec2>(
            "anchorMax", FieldType::Vector2, [](const RectTransform& r) { return r.anchorMax(); },
            [](RectTransform& r, const glm::vec2& v) { r.SetAnchorMax(v); })
        .Property<glm::vec2>(
            "pivot", FieldType::Vector2, [](const RectTransform& r) { return r.pivot(); },
            [](RectTransform& r, const glm::vec2& v) { r.SetPivot(v); })
        .Property<glm::vec2>(
            "anchoredPosition", FieldType::Vector2, [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); })
        .Property<glm::vec2>(
            "sizeDelta", FieldType::Vector2, [](const RectTransform& r) { return r.sizeDelta(); },
            [](RectTransform& r, const glm::vec2& v) { r.SetSizeDelta(v); });

    registry.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
    registry.Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("expand", &CanvasScaler::expand);
    // Only blocksRaycasts needs accessors here; alpha and interactable are plain members written
    // directly.
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Property<bool>(
            "blocksRaycasts", FieldType::Bool, [](const CanvasGroup& g) { return g.blocksRaycasts(); },
            [](CanvasGroup& g, const bool& v) { g.SetBlocksRaycasts(v); });
    // This type and the next have no fields to set, yet must still be registered, or a template
    // that lists them would fail its component type check.
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");

    // The builder is kept in a variable because GraphicFields takes a non-const reference, which a
    // temporary cannot bind to. The other types with shared fields do the same.
    auto image = registry.Register<Image>("Image");
    GraphicFields(image);
    // The enum name lists carry no values, so only position links a name to its enumerator:
    // "Filled" is the second type and "Radial360" the third fill method. Reordering the enum means
    // reordering the list.
    image.Field("sprite", &Image::sprite)
        .Enum("type", &Image::type, {"Simple", "Filled"})
        .Enum("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"})
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<float>(
            "fillAmount", FieldType::Float, [](const Image& i) { return i.fillAmount(); },
            [](Image& i, const float& v) { i.SetFillAmount(v); });

    auto text = registry.Register<Text>("Text");
    GraphicFields(text);
    // The alignment names run row by row, three to a row. Counting from zero, "MiddleCenter" is at
    // 1 * 3 + 1 = 4 and "LowerRight" at 2 * 3 + 2 = 8, an order that Text's alignment enum has to
    // match.
    text.Property<std::string>(
            "text", FieldType::String, [](const Text& t) { return t.text(); },
            [](Text& t, const std::string& v) { t.SetText(v); })
        .AssetProperty<Font>(
            "font", [](const Text& t) { return t.font(); }, [](Text& t, std::shared_ptr<Font> f) { t.SetFont(std::move(f)); })
        .Property<int>(
            "fontSize", FieldType::Int, [](const Text& t) { return t.fontSize(); },
            [](Text& t, const int& v) { t.SetFontSize(v); })
        .Enum("alignment", &Text::alignment,
              {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
               "LowerCenter", "LowerRight"})
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);

    auto button = registry.Register<Button>("Button");
    // The shared fields are all that a button reads from data, since its click handler is attached
    // in code.
    SelectableFields(button);

    auto toggle = registry.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // Setting the value from data tells no listener: nothing listens before the
    // instance is finished.
    toggle
        .Property<bool>(
            "isOn", FieldType::Bool, [](const Toggle& t) { return t.isOn(); },
            [](Toggle& t, const bool& v) { t.SetIsOn(v, false); })
        .ReferenceProperty<Graphic>(
            "graphic", [](const Toggle& t) { return t.graphic(); }, [](Toggle& t, Graphic* g) { t.SetGraphic(g); });

    auto input = registry.Register<InputField>("InputField");
    SelectableFields(input);
    // The two references differ in type: textComponent must lead to a Text, while placeholder
    // accepts a Graphic.
    input.Field("characterLimit", &InputField::characterLimit)
        .Property<std::string>(
            "text", FieldType::String, [](const InputField& f) { return f.text(); },
            [](InputField& f, const std::string& v) { f.SetText(v); })
        .ReferenceProperty<Text>(
            "textComponent", [](const InputField& f) { return f.textComponent(); },
            [](InputField& f, Text* t) { f.SetTextComponent(t); })
        .ReferenceProperty<Graphic>(
            "placeholder", [](const InputField& f) { return f.placeholder(); },
            [](InputField& f, Graphic* g) { f.SetPlaceholder(g); });

    // content and viewport refer to the RectTransform of the target object, which is its transform
    // and not an entry in its component list.
    registry.Register<ScrollRect>("ScrollRect")
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .ReferenceProperty<RectTransform>(
            "content", [](const ScrollRect& s) { return s.content(); },
            [](ScrollRect& s, RectTransform* r) { s.SetContent(r); })
        .ReferenceProperty<RectTransform>(
            "viewport", [](const ScrollRect& s) { return s.viewport(); },
            [](ScrollRect& s, RectTransform* r) { s.SetViewport(r); });

    auto slider = registry.Register<Slider>("Slider");
    SelectableFields(slider);
    // The range comes before the value in the table, and a value set from data tells no
    // listener (nothing listens before the instance is finished).
    slider.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property<float>(
            "value", FieldType::Float, [](const Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.SetValue(v, false); });
}

}  // namespace engine
