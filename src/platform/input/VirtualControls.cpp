/*
 * Keeps named axes and buttons in two vectors searched linearly by name; setAxis(), addDelta() and
 * press() create an entry on first use, while reading an unknown name gives 0 or false. Absolute
 * axes change at once, but relative ones gather deltas in `pending` until beginFrame() publishes
 * them, so that call belongs once at the start of each frame. Buttons hold a pressed flag and the
 * frame stamps of their last changes, which the edge queries compare with the caller's frame
 * count.
 */
#include "platform/input/VirtualControls.h"

namespace input {

VirtualControls::VirtualControls() {
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Tilt X", "Tilt Y"})
        axes_.push_back({name});
    buttons_.reserve(16);
}

const VirtualControls::Axis* VirtualControls::findAxis(std::string_view name) const {
    for (const Axis& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

VirtualControls::Axis& VirtualControls::axisSlot(std::string_view name) {
    for (Axis& a : axes_)
        if (a.name == name) return a;
    // Growing the vector can move its entries, so a reference or pointer to an axis must not be
    // kept across a call that may add a name.
    axes_.push_back({std::string(name)});
    return axes_.back();
}

float VirtualControls::axis(std::string_view name) const {
    const Axis* a = findAxis(name);
    return a ? a->value : 0.f;
}

bool VirtualControls::hasAxis(std::string_view name) const {
    return findAxis(name) != nullptr;
}

void VirtualControls::setAxis(std::string_view name, float value) {
    Axis& a = axisSlot(name);
    a.value = value;
    a.pending = 0.f;
    // Leaving relative mode stops beginFrame() from overwriting the value set here.
    a.relative = false;
}

void VirtualControls::addDelta(std::string_view name, float delta) {
    Axis& a = axisSlot(name);
    if (!a.relative) {
        a.relative = true;
        a.pending = 0.f;
    }
    a.pending += delta;
}

void VirtualControls::beginFrame() {
    for (Axis& a : axes_) {
        if (!a.relative) continue;
        a.value = a.pending;
        a.pending = 0.f;
    }
}

const VirtualControls::Button* VirtualControls::findButton(std::string_view name) const {
    for (const Button& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

VirtualControls::Button& VirtualControls::buttonSlot(std::string_view name) {
    for (Button& b : buttons_)
        if (b.name == name) return b;
    buttons_.push_back({std::string(name)});
    return buttons_.back();
}

void VirtualControls::press(std::string_view name, long frame) {
    Button& b = buttonSlot(name);
    // A repeated press while held keeps the first stamp, so holding a button gives one down edge.
    if (b.pressed) return;
    b.pressed = true;
    b.downFrame = frame;
}

void VirtualControls::release(std::string_view name, long frame) {
    for (Button& b : buttons_) {
        if (b.name != name) continue;
        if (!b.pressed) return;
        b.pressed = false;
        b.upFrame = frame;
        return;
    }
}

void VirtualControls::releaseAll(long frame) {
    for (Button& b : buttons_) {
        if (!b.pressed) continue;
        b.pressed = false;
        b.upFrame = frame;
    }
}

bool VirtualControls::button(std::string_view name) const {
    const Button* b = findButton(name);
    return b && b->pressed;
}

bool VirtualControls::buttonDown(std::string_view name, long frame) const {
    const Button* b = findButton(name);
    // A press stamped 10 reads true in frame 11 only; the initial -2 matches no frame from 0 on.
    return b && b->downFrame == frame - 1;
}

bool VirtualControls::buttonUp(std::string_view name, long frame) const {
    const Button* b = findButton(name);
    return b && b->upFrame == frame - 1;
}

void VirtualControls::clear() {
    *this = VirtualControls();
}

}  // namespace input
