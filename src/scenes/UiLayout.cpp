/*
 * Reads a layout file into a UiLayout in two passes and returns it only if the context holds no
 * errors. The schemas fill the structs, supply defaults and check single fields; checkElements
 * then walks the element tree for rules a field table does not express, such as unique names and
 * known styles. Both passes write to the same ReadContext, so one load can report several problems
 * together.
 */
#include "scenes/UiLayout.h"

#include <set>

#include "platform/schema/JsonParser.h"
#include "platform/schema/RecordSchema.h"
#include "scenes/UiStyle.h"

namespace scenes {

// The type_identity argument carries no data; it only selects the overload for a type, so no
// UiElement has to exist to ask for its schema.
const schema::RecordSchema<UiElement>& schemaFor(std::type_identity<UiElement>) {
    using E = UiElement;
    // Built by the lambda on the first call and shared afterwards, which makes returning a
    // reference sound.
    static const schema::RecordSchema<E> instance = [] {
        schema::RecordSchema<E> s("UiElement");
        // The item counts are a contract with UiBuilder, which reads anchor[3], pivot[1], size[1]
        // and padding[1] without checking lengths. The default anchor puts both corners at the
        // parent's middle. A colour's 9 characters fit "#rrggbbaa".
        s.field("name", &E::name, {.required = true, .nonEmpty = true})
            .field("type", &E::type)
            .field("anchor", &E::anchor,
                   {.defaultValue = std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f},
                    .min = 0,
                    .max = 1,
                    .minItems = 4,
                    .maxItems = 4})
            .field("pivot", &E::pivot,
                   {.defaultValue = std::vector<float>{0.5f, 0.5f}, .min = 0, .max = 1, .minItems = 2, .maxItems = 2})
            .field("position", &E::position,
                   {.defaultValue = std::vector<float>{0.f, 0.f},
                    .min = -10000,
                    .max = 10000,
                    .minItems = 2,
                    .maxItems = 2})
            .field("size", &E::size,
                   {.defaultValue = std::vector<float>{100.f, 100.f},
                    .min = -10000,
                    .max = 10000,
                    .minItems = 2,
                    .maxItems = 2})
            .field("scale", &E::scale, {.defaultValue = 1.f, .min = 0, .max = 10})
            .field("color", &E::color, {.maxLength = 9})
            .field("sprite", &E::sprite)
            .field("style", &E::style)
            .field("fill", &E::fill)
            .field("text", &E::text, {.maxLength = 2000})
            .field("fontSize", &E::fontSize, {.defaultValue = 24, .min = 4, .max = 200})
            .field("align", &E::align, {.defaultValue = ui::TextAnchor::MiddleCenter})
            .field("active", &E::active, {.defaultValue = true})
            .field("minValue", &E::minValue, {.defaultValue = 0.f})
            .field("maxValue", &E::maxValue, {.defaultValue = 1.f})
            .field("value", &E::value, {.defaultValue = 0.f})
            .field("isOn", &E::isOn)
            .field("stack", &E::stack)
            .field("spacing", &E::spacing, {.defaultValue = 0.f, .min = 0, .max = 1000})
            .field("padding", &E::padding,
                   {.defaultValue = std::vector<float>{0.f, 0.f}, .min = 0, .max = 1000, .minItems = 2, .maxItems = 2})
            .field("fitHeight", &E::fitHeight)
            .field("reserveHidden", &E::reserveHidden)
            .field("children", &E::children);
        return s;
    }();
    return instance;
}

const schema::RecordSchema<UiLayout>& schemaFor(std::type_identity<UiLayout>) {
    using L = UiLayout;
    static const schema::RecordSchema<L> instance = [] {
        schema::RecordSchema<L> s("UiLayout");
        // Exactly two items are needed here too, as the canvas takes width from the first and
        // height from the second. The minimum of 100 keeps either from being zero.
        s.field(
             "referenceResolution", &L::referenceResolution,
             {.defaultValue = std::vector<float>{1280.f, 720.f}, .min = 100, .max = 8000, .minItems = 2, .maxItems = 2})
            .field("matchWidthOrHeight", &L::matchWidthOrHeight, {.defaultValue = 1.f, .min = 0, .max = 1})
            .field("sortOrder", &L::sortOrder, {.defaultValue = 0, .min = -1000, .max = 1000})
            .field("elements", &L::elements, {.required = true});
        return s;
    }();
    return instance;
}

namespace {
// Empty is valid and means no colour was given, which leaves the choice to the widget's fallback.
// The search starts at index 1 to skip the '#'. Unlike parseColour, this insists on that '#', so a
// mistyped colour is reported here instead of silently turning into the fallback.
bool validColour(const std::string& c) {
    if (c.empty()) return true;
    if (c[0] != '#' || (c.size() != 7 && c.size() != 9)) return false;
    return c.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// Names are how builders wire elements, so each must be unique in its layout.
void checkElements(const std::vector<UiElement>& elements, const std::string& pointer, std::set<std::string>& names,
                   schema::ReadContext& ctx) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const UiElement& e = elements[i];
        // Grows with the nesting: the first child of the third element is
        // "/elements/2/children/0", so an error points at the exact place in the JSON.
        const std::string here = pointer + "/" + std::to_string(i);
        // insert reports false for a name already present, so the first use passes and each later
        // one is reported.
        if (!names.insert(e.name).second) ctx.error(here + "/name", "'" + e.name + "' is used twice in this layout");
        if (!validColour(e.color)) ctx.error(here + "/color", "must be #rrggbb or #rrggbbaa");
        if (!e.style.empty() && !UiStyle::find(e.style))
            ctx.error(here + "/style",
                      "'" + e.name + "' has no style '" + e.style + "' (one of " + UiStyle::namesList() + ")");
        // Equal limits are refused as well. Since maxValue defaults to 1, a slider that sets only
        // minValue to 1 fails here.
        if (e.type == UiKind::slider && !(e.minValue < e.maxValue))
            ctx.error(here + "/maxValue", "must be above minValue");
        // The same set goes down by reference, so two elements clash even when they sit under
        // different parents.
        checkElements(e.children, here + "/children", names, ctx);
    }
}
}  // namespace

// Gives nullopt both when the file does not parse and when its content breaks a rule; the reasons
// are left in ctx.
std::optional<UiLayout> UiLayout::load(const std::filesystem::path& file, schema::ReadContext& ctx) {
    std::optional<nlohmann::json> json = schema::JsonParser::parseFile(file, ctx.file(), ctx);
    if (!json) return std::nullopt;
    UiLayout layout;
    // The empty pointer stands for the document root, to which field paths are added.
    schemaFor(std::type_identity<UiLayout>{}).read(*json, layout, ctx, "");
    std::set<std::string> names;
    checkElements(layout.elements, "/elements", names, ctx);
    // Tested only after both passes, so schema errors do not hide those from checkElements.
    if (ctx.hasErrors()) return std::nullopt;
    return layout;
}

}  // namespace scenes
