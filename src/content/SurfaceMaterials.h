#pragma once
// The named surfaces level content may use for a box ("brick", "glass", ...): the colour each is
// drawn in and the texture style that gives it its grain. A box's material is one of these names
// or a "#rrggbb" colour; anything else is a content error, so a misspelt "brik" cannot slip
// through as a plain grey box.
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

namespace content {

class SurfaceMaterials {
public:
    struct Entry {
        std::string_view name;
        glm::vec3 color;
        std::string_view style;
    };

    static std::span<const Entry> all();
    // The entry of a name, null for an unknown one.
    static const Entry* find(std::string_view name);
    // A "#rrggbb" colour: '#' and six hex digits.
    static bool isColour(std::string_view text);
    // What a material field may hold: a known name or a colour.
    static bool isValid(std::string_view text) { return find(text) || isColour(text); }
};

}  // namespace content
