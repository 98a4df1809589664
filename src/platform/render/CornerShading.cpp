/*
 * Registers the latest awoken shading as the current one; on destruction a component clears that
 * registration only if it still holds it.
 */
#include "platform/render/CornerShading.h"

#include "platform/core/Ref.h"

namespace render {

namespace {

core::Ref<CornerShading>& currentShading() {
    static core::Ref<CornerShading> ref;
    return ref;
}

}  // namespace

CornerShading* CornerShading::current() {
    return currentShading().get();
}

void CornerShading::awake() {
    currentShading() = this;
}

void CornerShading::onDestroy() {
    if (currentShading() == this) currentShading().reset();
}

}  // namespace render
