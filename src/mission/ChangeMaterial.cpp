/*
 * On start, gives its mesh the material at the shared index mat, changing nothing if mesh, index
 * or material is missing.
 */
#include "mission/ChangeMaterial.h"

#include "platform/render/MeshRenderer.h"

namespace mission {

void ChangeMaterial::start() {
    auto* mesh = getComponent<render::MeshRenderer>();
    if (mesh && mat >= 0 && mat < static_cast<int>(myMaterials.size()) && myMaterials[static_cast<std::size_t>(mat)])
        mesh->sharedMaterial = myMaterials[static_cast<std::size_t>(mat)];
}

}  // namespace mission
