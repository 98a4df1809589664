#pragma once
// The named materials level content refers to ("brick", "concrete", ...) and "#rrggbb" colours.
#include <memory>
#include <string_view>

#include "platform/render/Material.h"

namespace scenes {

class MaterialPalette {
public:
    // A shared material for a content name or "#rrggbb" colour; an unknown name gets a plain one.
    static std::shared_ptr<render::Material> resolve(std::string_view nameOrColour);

private:
    static void defineDefaults();
};

}  // namespace scenes
