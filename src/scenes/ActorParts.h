#pragma once
// Building blocks the prefabs of a level's people, animals and vehicles share: a coloured primitive
// part, an animator controller from content/animators (loaded once per content folder), a human
// figure, and the route points a character walks.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace anim {
class AnimatorController;
}

namespace scenes {

class ActorParts {
public:
    static core::GameObject* shape(core::Scene& scene, const std::string& name, core::Transform* parent,
                                   render::MeshShape mesh, const core::Vec3& at, const core::Vec3& size,
                                   const std::string& material);
    // The same with a collider of its shape and size (boxes, spheres; cylinders get a box).
    static core::GameObject* solid(core::Scene& scene, const std::string& name, core::Transform* parent,
                                   render::MeshShape mesh, const core::Vec3& at, const core::Vec3& size,
                                   const std::string& material, const std::string& tag);

    // "civilian.json" from the content's animators folder; a broken file fails the build with its errors.
    static std::shared_ptr<const anim::AnimatorController> animator(const std::string& file);

    // A person standing on the figure's origin: "<prefix>Legs", "<prefix>Torso", "<prefix>Head"
    // (and hair), each solid and tagged `tag`. Returns the three hit parts.
    struct Figure {
        core::GameObject* legs;
        core::GameObject* torso;
        core::GameObject* head;
    };
    static Figure figure(core::Scene& scene, core::GameObject& root, const std::string& prefix,
                         const std::string& clothes, const std::string& tag);
    // The same zones, unseen, under the low-poly body of an unarmed civilian in those clothes.
    static Figure person(core::Scene& scene, core::GameObject& root, const std::string& prefix,
                         const std::string& clothes, const std::string& tag, bool woman);

    static std::vector<core::Ref<core::Transform>> points(core::Scene& scene, core::Transform& parent,
                                                          const std::string& kind, const std::vector<glm::vec3>& at);
};

}  // namespace scenes
