#pragma once
// Alternates a mesh between two materials from one mission to the next (the scenery's look).
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace mission {

class ChangeMaterial : public core::Behaviour {
public:
    static inline int mat = 1;
    std::vector<std::shared_ptr<render::Material>> myMaterials;
    void start() override;
};

}  // namespace mission
