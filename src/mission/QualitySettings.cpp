/*
 * A press stores the new value first and then runs apply(), which reads it back from the store,
 * hands it to the renderer and words the labels from what the renderer reports. Labels are
 * optional, so the settings work without them.
 */
#include "mission/QualitySettings.h"

#include <cmath>
#include <string>

#include "mission/SavedKeys.h"
#include "platform/render/RenderQuality.h"

namespace mission {

void QualitySettings::awake() {
    apply();
}

void QualitySettings::shadowsOnClick() {
    SavedKeys::Shadows.set(SavedKeys::Shadows.get() == 0 ? 1 : 0);
    apply();
}

void QualitySettings::resolutionOnClick() {
    // The next lower scale, from the lowest back to full.
    const auto& scales = render::RenderQuality::kScales;
    const float now = render::RenderQuality::nearestScale(SavedKeys::ResolutionScale.get());
    std::size_t at = 0;
    while (at < scales.size() && scales[at] != now) ++at;
    // The remainder wraps the last scale round to the first: with three scales, index 2 gives (2 +
    // 1) % 3 = 0. The search above compares floats exactly, which works because nearestScale() has
    // already snapped the stored value.
    SavedKeys::ResolutionScale.set(scales[(at + 1) % scales.size()]);
    apply();
}

void QualitySettings::applyStored() {
    render::RenderQuality::set(
        {.shadows = SavedKeys::Shadows.get() != 0,
         .resolutionScale = render::RenderQuality::nearestScale(SavedKeys::ResolutionScale.get())});
}

void QualitySettings::apply() {
    applyStored();
    const bool shadows = render::RenderQuality::get().shadows;
    const float scale = render::RenderQuality::get().resolutionScale;
    if (shadowsLabel) shadowsLabel->text = shadows ? "SHADOWS ON" : "SHADOWS OFF";
    if (resolutionLabel)
        resolutionLabel->text = "RESOLUTION " + std::to_string(static_cast<int>(std::lround(scale * 100.f))) + "%";
}

}  // namespace mission
