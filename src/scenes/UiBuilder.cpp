/*
 * Turns a parsed UiLayout into scene objects: a canvas root, then a depth-first walk in which add
 * creates an element, gives it its widget, indexes it by name and descends into its children.
 * Components are wired afterwards through that index, and the binding report gathers what they
 * asked for and what was missing. The report leaves in two ways: as content errors, or as
 * requirements kept in a process-wide map by layout file.
 */
#include "scenes/UiBuilder.h"

#include <charconv>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/UiStyle.h"

namespace scenes {

namespace {
// Tells the two forms apart by length: 7 characters carry no alpha and become opaque, 9 carry
// their own. "#ff8000" parses to 0xff8000, shifts to 0xff8000ff and yields about 1, 0.5, 0 and 1.
// Other text, the empty string included, gives the fallback.
ui::Color parseColour(const std::string& text, ui::Color fallback) {
    if (text.size() != 7 && text.size() != 9) return fallback;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    // from_chars stops quietly at the first non-hex character, so "#12345g" would pass as 0x12345
    // without the check on end.
    if (ec != std::errc{} || end != text.data() + text.size()) return fallback;
    if (text.size() == 7) value = (value << 8) | 0xffu;
    return {((value >> 24) & 0xff) / 255.f, ((value >> 16) & 0xff) / 255.f, ((value >> 8) & 0xff) / 255.f,
            (value & 0xff) / 255.f};
}

ui::Image* addImage(core::GameObject& object, const UiElement& e, ui::Color fallback) {
    auto* image = object.addComponent<ui::Image>();
    image->sprite = e.sprite;
    image->style = e.style;
    image->color = parseColour(e.color, fallback);
    if (e.fill != UiFill::none) {
        image->type = ui::Image::Type::Filled;
        image->fillMethod = e.fill == UiFill::vertical ? ui::Image::FillMethod::Vertical
                            : e.fill == UiFill::radial ? ui::Image::FillMethod::Radial360
                                                       : ui::Image::FillMethod::Horizontal;
    }
    return image;
}

void addText(core::GameObject& object, const UiElement& e) {
    auto* text = object.addComponent<ui::Text>();
    text->text = e.text;
    text->fontSize = e.fontSize;
    text->alignment = e.align;
    text->color = parseColour(e.color, ui::Color::white());
}
}  // namespace

UiBuilder UiBuilder::build(core::Scene& scene, const UiLayout& layout, const std::string& canvasName,
                           std::string file) {
    UiBuilder built;
    built.file_ = std::move(file);
    built.canvas_ = ui::RectTransform::createObject(scene, canvasName);
    auto* canvas = built.canvas_->addComponent<ui::Canvas>();
    canvas->referenceResolution = {layout.referenceResolution[0], layout.referenceResolution[1]};
    canvas->matchWidthOrHeight = layout.matchWidthOrHeight;
    canvas->sortOrder = layout.sortOrder;
    // The canvas is indexed as well, so a reference can name it like an element.
    built.byName_[canvasName] = built.canvas_;
    for (const UiElement& e : layout.elements) built.add(scene, e, &built.canvas_->transform());
    return built;
}

// Recursive: the new object's transform becomes the parent for its children, so the scene
// hierarchy mirrors the nesting in the layout.
void UiBuilder::add(core::Scene& scene, const UiElement& e, core::Transform* parent) {
    core::GameObject* object = ui::RectTransform::createObject(scene, e.name, parent);
    ui::RectTransform& rect = ui::RectTransform::of(*object);
    rect.setAnchors({e.anchor[0], e.anchor[1]}, {e.anchor[2], e.anchor[3]});
    rect.pivot = {e.pivot[0], e.pivot[1]};
    rect.anchoredPosition = {e.position[0], e.position[1]};
    rect.sizeDelta = {e.size[0], e.size[1]};
    if (e.scale != 1.f) rect.setLocalScale(core::Vec3(e.scale, e.scale, 1.f));

    switch (e.type) {
        case UiKind::panel:
            // Without a colour or sprite a panel gets no image and just groups its children.
            if (!e.color.empty() || !e.sprite.empty()) addImage(*object, e, ui::Color::white());
            break;
        case UiKind::image:
            addImage(*object, e, ui::Color::white());
            break;
        case UiKind::text:
            addText(*object, e);
            break;
        case UiKind::button: {
            ui::Image* face = addImage(*object, e, ui::Color::white());
            auto* button = object->addComponent<ui::Button>();
            button->setTargetGraphic(face);
            if (!e.text.empty()) {
                core::GameObject* label =
                    ui::RectTransform::createObject(scene, e.name + "Label", &object->transform());
                // An icon on a styled face takes a square at its left end; the label the rest.
                const bool icon = !e.style.empty() && !e.sprite.empty();
                face->iconAtStart = icon;
                // The inset is the button's height times a fixed factor, so the icon's room grows
                // with the button. Without an icon it is 0 and the label covers the whole face.
                ui::RectTransform::of(*label).stretch({icon ? e.size[1] * UiStyle::kIconColumn : 0.f, 0.f});
                // The element's colour has already tinted the face. The label works on a copy with
                // white set, or its text would take the face's colour.
                UiElement caption = e;
                caption.color = "#ffffff";
                addText(*label, caption);
                // The label is indexed under its derived name: a "FireButton" with text also makes
                // "FireButtonLabel" available to references.
                byName_[label->name] = label;
            }
            break;
        }
        case UiKind::slider: {
            addImage(*object, e, ui::Color::gray(0.3f, 0.8f));
            auto* slider = object->addComponent<ui::Slider>();
            slider->setMinValue(e.minValue);
            slider->setMaxValue(e.maxValue);
            // Set without notifying, so building the layout does not run change handlers.
            slider->setValueWithoutNotify(e.value);
            break;
        }
        case UiKind::toggle: {
            addImage(*object, e, ui::Color::white());
            object->addComponent<ui::Toggle>()->setIsOnWithoutNotify(e.isOn);
            break;
        }
    }
    // Stacking does not depend on the element's type. Padding holds the top first, then the
    // bottom.
    if (e.stack) {
        auto* stack = object->addComponent<ui::StackLayout>();
        stack->spacing = e.spacing;
        stack->paddingTop = e.padding[0];
        stack->paddingBottom = e.padding[1];
        stack->fitHeight = e.fitHeight;
        stack->reserveHidden = e.reserveHidden;
    }
    byName_[e.name] = object;
    for (const UiElement& child : e.children) add(scene, child, &object->transform());
    // Hidden elements are built and indexed like the others, so components can be wired to them
    // before they are shown.
    object->setActive(e.active);
}

// The map's transparent comparator lets a string_view be looked up without building a std::string.
core::GameObject* UiBuilder::findNamed(std::string_view name) const {
    auto it = byName_.find(name);
    return it != byName_.end() ? it->second : nullptr;
}

// The middle field stays empty because a binding problem has no position in the JSON; its text
// carries the details.
std::vector<schema::ContentError> UiBuilder::errors() const {
    std::vector<schema::ContentError> out;
    for (const core::BindingProblem& p : report_.problems()) out.push_back({file_, "", p.text()});
    return out;
}

namespace {
// A function-local static is constructed on first use, so callers need not care about
// initialisation order between source files.
std::map<std::string, std::vector<core::BindingRequirement>>& recorded() {
    static std::map<std::string, std::vector<core::BindingRequirement>> byFile;
    return byFile;
}
}  // namespace

// A file with nothing recorded gets an empty list inserted, so the reference is valid either way.
// It survives later insertions, but a new recording for the same file changes what it shows.
const std::vector<core::BindingRequirement>& UiBuilder::requirementsOf(const std::string& file) {
    return recorded()[file];
}

// Replaces the file's earlier list instead of adding to it. Call it after the attach, bind and
// require calls, since those fill the report.
void UiBuilder::recordRequirements() const {
    recorded()[file_] = report_.requirements();
}

}  // namespace scenes
