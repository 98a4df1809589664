#include "app/SceneDump.h"

#include "platform/core/Time.h"

namespace app {

std::map<std::string, SceneDump::Section>& SceneDump::sections() {
    static std::map<std::string, Section> table;
    return table;
}

void SceneDump::addSection(std::string name, Section section) { sections()[std::move(name)] = std::move(section); }
void SceneDump::removeSection(const std::string& name) { sections().erase(name); }

namespace {
void addObjects(nlohmann::json& objects, const core::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (!object || object->isDestroyRequested()) continue;
        const core::Vec3 p = object->transform().position();
        nlohmann::json entry = {{"active", object->activeInHierarchy()},
                                {"activeSelf", object->activeSelf()},
                                {"tag", object->tag},
                                {"layer", object->layer},
                                {"position", {p.x, p.y, p.z}}};
        std::string key = object->name;
        for (int n = 2; objects.contains(key); ++n) key = object->name + "#" + std::to_string(n);
        objects[key] = std::move(entry);
    }
}
}  // namespace

nlohmann::json SceneDump::capture(core::Engine& engine) {
    nlohmann::json dump;
    dump["scene"] = engine.activeScene().name();
    dump["buildIndex"] = engine.activeScene().buildIndex();
    dump["frame"] = core::Time::frameCount();
    dump["time"] = core::Time::time();
    dump["realTime"] = core::Time::unscaledTime();
    dump["timeScale"] = core::Time::timeScale();
    nlohmann::json objects = nlohmann::json::object();
    addObjects(objects, engine.activeScene());
    addObjects(objects, engine.persistentScene());
    dump["objects"] = std::move(objects);
    for (const auto& [name, section] : sections()) dump[name] = section();
    return dump;
}

}  // namespace app
