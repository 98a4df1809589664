#include "app/TargetPortrait.h"

#include <glm/gtc/matrix_transform.hpp>

#include "app/StyleTextures.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace app {

namespace {

using core::Mat4;
using core::Vec3;
using core::Vec4;

// Head and shoulders: the view is centred a little below the chin and shows this much height.
constexpr float kBelowHead = 0.14f;
constexpr float kShownHeight = 0.85f;
constexpr float kFieldOfView = 24.f;

}  // namespace

Icons::Picture TargetPortrait::render(const core::GameObject& figure) {
    // Everything in the figure's own frame: where he stands or faces does not matter.
    const Mat4 toFigure = glm::inverse(figure.transform().localToWorldMatrix());
    const core::Transform* head = figure.transform().find("Model/Head");
    const Vec3 headAt = head ? Vec3(toFigure * Vec4(head->position(), 1.f)) : Vec3(0.f, 1.65f, 0.f);
    const Vec3 focus = headAt - Vec3(0.f, kBelowHead, 0.f);
    // From in front (+z) and a little to his right and above, as a file photo is taken.
    const Vec3 along = glm::normalize(Vec3(0.35f, 0.08f, 1.f));
    const float distance = kShownHeight * 0.5f / std::tan(glm::radians(kFieldOfView) * 0.5f);
    const Vec3 eye = focus + along * distance;
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), eye) * glm::mat4_cast(glm::quatLookAtLH(-along, core::kUp));
    const Mat4 view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
    const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    const Mat4 projection = glm::perspective(glm::radians(kFieldOfView), aspect, 0.05f, distance * 3.f);

    MeshPrograms::Lighting lighting;
    lighting.viewProj = projection * view;
    lighting.sunDirection = glm::normalize(Vec3(0.4f, -0.6f, -0.7f));
    lighting.sunColor = Vec3(0.95f, 0.9f, 0.82f);
    lighting.skyAmbient = Vec3(0.45f, 0.48f, 0.55f);
    lighting.groundAmbient = Vec3(0.2f, 0.19f, 0.18f);
    lighting.cameraPosition = eye;
    studio_.begin(lighting);
    for (const render::MeshRenderer* mesh : figure.getComponentsInChildren<render::MeshRenderer>()) {
        if (!mesh->enabled() || !mesh->sharedMaterial) continue;
        const render::Material& material = *mesh->sharedMaterial;
        studio_.draw(mesh->shape, toFigure * mesh->transform().localToWorldMatrix(), material.color,
                     StyleTextures::indexOf(material.style), material.unlit);
    }
    return studio_.read();
}

}  // namespace app
