#pragma once
// Dresses a gun model in the materials of the video-unlock gun in use ("CurrentGun" 0, 1 or 2).
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace menu {

class ChangeGunTexture : public core::Behaviour {
public:
    using Materials = std::vector<std::shared_ptr<render::Material>>;

    core::Ref<render::MeshRenderer> meshRenderer;
    Materials gun0;
    Materials gun1;
    Materials gun2;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace menu
