/*
 * Turns short descriptions (name, place, size, colour, tag) into scene objects. The helpers build
 * on one another: shape makes a scaled primitive, solid adds a collider to it, figure stacks three
 * solids into a body, and person hides that body under a modelled one. Sizes are carried by the
 * transform's scale, so meshes and colliders stay at unit size. The controller cache in animator
 * is the one piece of state here that outlives a call.
 */
#include "scenes/ActorParts.h"

#include <map>
#include <stdexcept>

#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/ContentPaths.h"
#include "scenes/MaterialPalette.h"
#include "scenes/SoldierModel.h"

namespace scenes {

// The size becomes the local scale, so whatever is parented to a part is stretched with it and
// must give its own position and size as fractions of that part.
core::GameObject* ActorParts::shape(core::Scene& scene, const std::string& name, core::Transform* parent,
                                    render::MeshShape mesh, const core::Vec3& at, const core::Vec3& size,
                                    const std::string& material) {
    core::GameObject* object = scene.createObject(name, parent);
    object->transform().setLocalPosition(at);
    object->transform().setLocalScale(size);
    auto* renderer = object->addComponent<render::MeshRenderer>();
    renderer->shape = mesh;
    renderer->sharedMaterial = MaterialPalette::resolve(material);
    return object;
}

core::GameObject* ActorParts::solid(core::Scene& scene, const std::string& name, core::Transform* parent,
                                    render::MeshShape mesh, const core::Vec3& at, const core::Vec3& size,
                                    const std::string& material, const std::string& tag) {
    core::GameObject* object = shape(scene, name, parent, mesh, at, size, material);
    if (mesh == render::MeshShape::Sphere) {
        // Collider sizes are in the object's unscaled units: a radius of 0.5 under the head's
        // scale of 0.27 comes to 0.135.
        object->addComponent<physics::SphereCollider>()->setRadius(0.5f);
    } else {
        object->addComponent<physics::BoxCollider>()->setSize(core::Vec3(1.f));
    }
    // An empty tag leaves the new object's own tag in place.
    if (!tag.empty()) object->tag = tag;
    return object;
}

std::shared_ptr<const anim::AnimatorController> ActorParts::animator(const std::string& file) {
    // The key is the full path, so after a change of content root the same file name loads afresh
    // instead of returning the other folder's controller.
    static std::map<std::filesystem::path, std::shared_ptr<const anim::AnimatorController>> loaded;
    const std::filesystem::path path = ContentPaths::root() / "animators" / file;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    anim::AnimatorController::LoadResult result = anim::AnimatorController::loadFile(path);
    if (!result.controller) {
        // The throw comes before the result is stored, so a failed load is not cached and a later
        // call reads the file again.
        std::string message = "broken content:";
        for (const schema::ContentError& e : result.errors) message += "\n  " + e.text();
        throw std::runtime_error(message);
    }
    return loaded[path] = result.controller;
}

// The parts stack upwards from the root's origin: legs from 0 to 0.9, torso from 0.9 to 1.5, head
// from about 1.53 to 1.8. Moving or resizing one means adjusting its neighbours.
ActorParts::Figure ActorParts::figure(core::Scene& scene, core::GameObject& root, const std::string& prefix,
                                      const std::string& clothes, const std::string& tag) {
    core::Transform* t = &root.transform();
    Figure f{};
    f.legs = solid(scene, prefix + "Legs", t, render::MeshShape::Box, {0.f, 0.45f, 0.f}, {0.34f, 0.9f, 0.26f},
                   "#2d3e5c", tag);
    f.torso =
        solid(scene, prefix + "Torso", t, render::MeshShape::Box, {0.f, 1.2f, 0.f}, {0.48f, 0.6f, 0.28f}, clothes, tag);
    f.head = solid(scene, prefix + "Head", t, render::MeshShape::Sphere, {0.f, 1.66f, 0.f}, core::Vec3(0.27f),
                   "#d9a882", tag);
    // A child of the scaled head, so its 0.35 offset is about 0.09 in the figure's units. It has
    // no collider and is not part of the returned Figure.
    shape(scene, prefix + "Hair", &f.head->transform(), render::MeshShape::Box, {0.f, 0.35f, -0.05f},
          {0.95f, 0.35f, 0.95f}, "#3b2a1e");
    return f;
}

ActorParts::Figure ActorParts::person(core::Scene& scene, core::GameObject& root, const std::string& prefix,
                                      const std::string& clothes, const std::string& tag, bool woman) {
    Figure f = figure(scene, root, prefix, clothes, tag);
    // The zones only catch shots: the low-poly body shows the person.
    for (core::GameObject* zone : {f.legs, f.torso, f.head})
        zone->getComponent<render::MeshRenderer>()->setEnabled(false);
    // Hair is missing from Figure, so it is looked up by the name figure() gave it; the two names
    // must stay the same.
    if (core::Transform* hair = f.head->transform().find(prefix + "Hair"))
        hair->gameObject().getComponent<render::MeshRenderer>()->setEnabled(false);
    characters::CharacterLook look = characters::CharacterLook::preset(woman ? characters::LookPreset::CivilianWoman
                                                                             : characters::LookPreset::Civilian);
    look.jacket = clothes;
    SoldierModel::build(scene, root, look);
    return f;
}

// Points are numbered from 0 in list order ("Walk0", "Walk1") and placed relative to the parent.
// An empty list gives an empty route.
std::vector<core::Ref<core::Transform>> ActorParts::points(core::Scene& scene, core::Transform& parent,
                                                           const std::string& kind, const std::vector<glm::vec3>& at) {
    std::vector<core::Ref<core::Transform>> out;
    for (std::size_t i = 0; i < at.size(); ++i) {
        core::GameObject* point = scene.createObject(kind + std::to_string(i), &parent);
        point->transform().setLocalPosition(at[i]);
        out.push_back(&point->transform());
    }
    return out;
}

}  // namespace scenes
