/*
 * Registers this object's transform with the shared off-screen indicator on enable and removes it
 * on disable, doing nothing when no indicator exists.
 */
#include "mission/ObjIndicator.h"

#include "platform/extras/OffScreenIndicator.h"

namespace mission {

void ObjIndicator::onEnable() {
    if (auto* indicator = extras::OffScreenIndicator::instance()) indicator->addIndicator(transform(), 0);
}

void ObjIndicator::onDisable() {
    if (auto* indicator = extras::OffScreenIndicator::instance()) indicator->removeIndicator(transform());
}

}  // namespace mission
