#include "platform/render/CornerShading.h"

#include "platform/core/Ref.h"

namespace render {

namespace {

core::Ref<CornerShading>& currentRef() {
    static core::Ref<CornerShading> ref;
    return ref;
}

}  // namespace

CornerShading* CornerShading::current() {
    return currentRef().get();
}

void CornerShading::awake() {
    currentRef() = this;
}

void CornerShading::onDestroy() {
    if (currentRef() == this) currentRef().reset();
}

}  // namespace render
