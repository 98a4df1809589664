#include "scenes/MaterialPalette.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <string>

namespace scenes {

void MaterialPalette::defineDefaults() {
    static bool done = false;
    if (done) return;
    done = true;
    struct Entry {
        const char* name;
        core::Vec4 color;
        const char* style;
    };
    static const Entry entries[] = {
        {"concrete", {0.62f, 0.61f, 0.58f, 1.f}, "concrete"}, {"brick", {0.58f, 0.30f, 0.22f, 1.f}, "brick"},
        {"plaster", {0.84f, 0.78f, 0.66f, 1.f}, "concrete"},  {"metal", {0.45f, 0.48f, 0.52f, 1.f}, "metal"},
        {"wood", {0.52f, 0.36f, 0.20f, 1.f}, "wood"},         {"asphalt", {0.22f, 0.22f, 0.24f, 1.f}, "asphalt"},
        {"sand", {0.80f, 0.70f, 0.48f, 1.f}, "sand"},         {"roof", {0.40f, 0.20f, 0.16f, 1.f}, "metal"},
        {"glass", {0.55f, 0.70f, 0.80f, 1.f}, "glass"},       {"grass", {0.33f, 0.50f, 0.24f, 1.f}, "grass"},
        {"crate", {0.60f, 0.45f, 0.25f, 1.f}, "wood"},        {"container", {0.20f, 0.42f, 0.55f, 1.f}, "metal"},
    };
    for (const Entry& e : entries) render::Material::define(e.name, e.color, e.style);
}

std::shared_ptr<render::Material> MaterialPalette::resolve(std::string_view nameOrColour) {
    defineDefaults();
    if (nameOrColour.size() == 7 && nameOrColour[0] == '#') {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(nameOrColour.data() + 1, nameOrColour.data() + 7, value, 16);
        if (ec == std::errc{} && end == nameOrColour.data() + 7) {
            const core::Vec4 color{((value >> 16) & 0xff) / 255.f, ((value >> 8) & 0xff) / 255.f,
                                   (value & 0xff) / 255.f, 1.f};
            return render::Material::define(std::string(nameOrColour), color);
        }
    }
    if (nameOrColour.empty()) return render::Material::get("concrete");
    auto material = render::Material::get(nameOrColour);
    return material;
}

}  // namespace scenes
