/*
 * Loads a layout file into a canvas and turns content errors into one exception. build throws only
 * for a layout that fails to load, so check has to follow the caller's wiring to catch missing
 * elements.
 */
#include "scenes/ScreenLayout.h"

#include <stdexcept>

#include "scenes/ContentPaths.h"

namespace scenes {

UiBuilder ScreenLayout::build(core::Scene& scene, const std::string& fileName, const std::string& canvasName) {
    const std::filesystem::path file = ContentPaths::ui() / fileName;
    schema::ReadContext ctx(file.string());
    std::optional<UiLayout> layout = UiLayout::load(file, ctx);
    // fail does not return, so layout holds a value below.
    if (!layout) fail(ctx.errors());
    return UiBuilder::build(scene, *layout, canvasName, file.string());
}

void ScreenLayout::check(const UiBuilder& built) {
    if (!built.report().ok()) fail(built.errors());
}

void ScreenLayout::fail(const std::vector<schema::ContentError>& errors) {
    std::vector<std::string> texts;
    for (const auto& e : errors) texts.push_back(e.text());
    fail(texts);
}

void ScreenLayout::fail(const std::vector<std::string>& errors) {
    std::string message;
    // Each error gets an indented line of its own.
    for (const auto& e : errors) message += "\n  " + e;
    throw std::runtime_error("broken content:" + message);
}

}  // namespace scenes
