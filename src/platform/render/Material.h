#pragma once
// Surface look of a mesh: a colour and a named texture style the renderer knows
// ("concrete", "brick", "metal", "cloth", ...). Materials are shared by name.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace render {

struct Material {
    std::string name;
    core::Vec4 color{1.f};
    std::string style;   // texture style, empty for flat colour
    bool unlit = false;  // sky, muzzle flashes, UI-like effects

    // Shared materials by name; get() makes a white one on first use.
    static std::shared_ptr<Material> get(std::string_view name);
    static std::shared_ptr<Material> define(std::string name, core::Vec4 color, std::string style = {});

private:
    static std::map<std::string, std::shared_ptr<Material>, std::less<>>& table();
};

}  // namespace render
