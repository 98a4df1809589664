#pragma once
// Draws a primitive mesh at its object's transform. Level geometry, characters and weapons are
// built from primitives, scaled by the transform.
//
//   auto* mesh = wall->addComponent<render::MeshRenderer>();
//   mesh->shape = render::MeshShape::Box;            // unit cube, scaled by the transform
//   mesh->sharedMaterial = render::Material::get("brick");
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace render {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer : public core::Behaviour {
public:
    MeshShape shape = MeshShape::Box;
    std::shared_ptr<Material> sharedMaterial = Material::get("default");
    bool castShadows = true;
    // Not drawn while its bounds cover fewer pixels across than this: a detail (a soldier's eyes,
    // his rifle's magazine) that no one sees from afar costs no draw there.
    float minScreenPixels = 0.f;
};

}  // namespace render
