/*
 * Turns a material name or colour code from level content into a render material, defining the
 * surface table's materials before the first lookup.
 */
#include "scenes/MaterialPalette.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <string>

#include "content/SurfaceMaterials.h"

namespace scenes {

void MaterialPalette::defineDefaults() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const content::SurfaceMaterials::Entry& e : content::SurfaceMaterials::all())
        render::Material::define(std::string(e.name), core::Vec4(e.color, 1.f), std::string(e.style));
}

std::shared_ptr<render::Material> MaterialPalette::resolve(std::string_view nameOrColour) {
    defineDefaults();
    if (nameOrColour.size() == 7 && nameOrColour[0] == '#') {
        unsigned value = 0;
        // Parsing stops at the first character that is not hexadecimal, so the test on end sends
        // "#12x456" on to the lookup by name. "#ff8000" passes as 0xff8000 and gives red 1, green
        // 128/255 and blue 0, registered under the code itself.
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
