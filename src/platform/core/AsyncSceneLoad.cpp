/*
 * Defines the destructor where Scene is complete, so staged_ can be deleted.
 */
#include "platform/core/AsyncSceneLoad.h"

#include "platform/core/Scene.h"

namespace core {

AsyncSceneLoad::~AsyncSceneLoad() = default;

}  // namespace core
