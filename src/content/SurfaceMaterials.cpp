/*
 * Keeps a fixed table of named surfaces and answers whether a text is one of them or a well-formed
 * hex colour. Lookup is a case-sensitive linear search, and returned pointers and spans stay valid
 * for the whole run.
 */
#include "content/SurfaceMaterials.h"

#include <array>
#include <cctype>

namespace content {

namespace {

constexpr std::array<SurfaceMaterials::Entry, 12> kEntries{{
    {"concrete", {0.62f, 0.61f, 0.58f}, "concrete"},
    {"brick", {0.58f, 0.30f, 0.22f}, "brick"},
    {"plaster", {0.84f, 0.78f, 0.66f}, "concrete"},
    {"metal", {0.45f, 0.48f, 0.52f}, "metal"},
    {"wood", {0.52f, 0.36f, 0.20f}, "wood"},
    {"asphalt", {0.22f, 0.22f, 0.24f}, "asphalt"},
    {"sand", {0.80f, 0.70f, 0.48f}, "sand"},
    {"roof", {0.40f, 0.20f, 0.16f}, "metal"},
    {"glass", {0.55f, 0.70f, 0.80f}, "glass"},
    {"grass", {0.33f, 0.50f, 0.24f}, "grass"},
    {"crate", {0.60f, 0.45f, 0.25f}, "wood"},
    {"container", {0.20f, 0.42f, 0.55f}, "metal"},
}};

}  // namespace

std::span<const SurfaceMaterials::Entry> SurfaceMaterials::all() {
    return kEntries;
}

const SurfaceMaterials::Entry* SurfaceMaterials::find(std::string_view name) {
    for (const Entry& e : kEntries)
        if (e.name == name) return &e;
    return nullptr;
}

// The length test comes first, so front() is never called on empty text. "#12ab3F" passes; "#fff"
// doesn't.
bool SurfaceMaterials::isColour(std::string_view text) {
    if (text.size() != 7 || text.front() != '#') return false;
    // isxdigit is undefined for negative values, which a plain char can hold, hence the cast.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace content
