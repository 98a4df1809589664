/*
 * Holds the wish in one function-local static that both methods share.
 */
#include "platform/render/VSync.h"

namespace render {

namespace {

bool& wanted() {
    static bool on = true;
    return on;
}

}  // namespace

void VSync::set(bool on) {
    wanted() = on;
}

bool VSync::isOn() {
    return wanted();
}

}  // namespace render
