/*
 * Holds one map from sprite name to native size, which all the methods reach through table().
 */
#include "platform/ui/SpriteTable.h"

#include <map>

namespace ui {

namespace {
// Built on first use, so static initialisers elsewhere can already register sprites. std::less<>
// lets find() take a string_view without building a string.
std::map<std::string, core::Vec2, std::less<>>& table() {
    static std::map<std::string, core::Vec2, std::less<>> sizes;
    return sizes;
}
}  // namespace

void SpriteTable::add(std::string_view name, core::Vec2 nativeSize) {
    auto& t = table();
    if (auto it = t.find(name); it != t.end()) {
        it->second = nativeSize;
    } else {
        t.emplace(std::string(name), nativeSize);
    }
}

void SpriteTable::remove(std::string_view name) {
    auto& t = table();
    if (auto it = t.find(name); it != t.end()) t.erase(it);
}

std::optional<core::Vec2> SpriteTable::nativeSize(std::string_view name) {
    const auto& t = table();
    if (auto it = t.find(name); it != t.end()) return it->second;
    return std::nullopt;
}

void SpriteTable::clear() {
    table().clear();
}

}  // namespace ui
