#include "characters/NavMeshBaker.h"

#include "platform/nav/NavMeshSystem.h"

namespace characters {

void NavMeshBaker::onEnable() {
    invoke("bake", 0.f, [this] { nav::NavMeshSystem::instance().bake(gameObject(), settings); });
}

}  // namespace characters
