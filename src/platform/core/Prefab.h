#pragma once
// A prefab (template): a named function that builds an object tree in a scene and returns its
// root. Scenes instantiate them; content refers to them by name through the registry.
//
//   PrefabRegistry::add({"Grenade", [](Scene& s) { return buildGrenade(s); }});
//   scene.instantiate(PrefabRegistry::get("Grenade"), hand->position(), hand->rotation());
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace core {

class GameObject;
class Scene;

struct Prefab {
    std::string name;
    std::function<GameObject*(Scene&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class PrefabRegistry {
public:
    static void add(Prefab prefab);
    // An empty prefab when the name is unknown (instantiating it logs and does nothing).
    static const Prefab& get(std::string_view name);
    static bool has(std::string_view name);

private:
    static std::map<std::string, Prefab, std::less<>>& table();
};

}  // namespace core
