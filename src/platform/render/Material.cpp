/*
 * Keeps one shared material per name in a table that lives as long as the program.
 */
#include "platform/render/Material.h"

namespace render {

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Material::table() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    return materials;
}

std::shared_ptr<Material> Material::get(std::string_view name) {
    auto it = table().find(name);
    if (it != table().end()) return it->second;
    return define(std::string(name), core::Vec4(1.f));
}

// Redefining a name changes the existing object in place, so every holder of the pointer sees the
// new colour and style; unlit is left alone.
std::shared_ptr<Material> Material::define(std::string name, core::Vec4 color, std::string style) {
    auto& slot = table()[name];
    if (!slot) slot = std::make_shared<Material>();
    slot->name = std::move(name);
    slot->color = color;
    slot->style = std::move(style);
    return slot;
}

}  // namespace render
