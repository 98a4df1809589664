/*
 * Holds prefabs in one name-sorted map, created on first use so registrations made during static
 * initialisation find it ready.
 */
#include "platform/core/Prefab.h"

namespace core {

std::map<std::string, Prefab, std::less<>>& PrefabRegistry::table() {
    static std::map<std::string, Prefab, std::less<>> prefabs;
    return prefabs;
}

void PrefabRegistry::add(Prefab prefab) {
    // Copied because the prefab is moved from below; adding a known name again replaces its
    // prefab.
    std::string key = prefab.name;
    table()[std::move(key)] = std::move(prefab);
}

const Prefab& PrefabRegistry::get(std::string_view name) {
    static const Prefab empty;
    auto it = table().find(name);
    return it == table().end() ? empty : it->second;
}

bool PrefabRegistry::has(std::string_view name) {
    return table().find(name) != table().end();
}

}  // namespace core
