/*
 * Passes finger events to the queue of the running engine's TouchScreen; no touch changes until
 * that screen's next beginFrame.
 */
#include "platform/input/TouchInjector.h"

#include "platform/input/InputSystem.h"

namespace input {

void TouchInjector::fingerDown(int fingerId, core::Vec2 position) {
    InputSystem::get().touchScreen().fingerDown(fingerId, position);
}
void TouchInjector::fingerMove(int fingerId, core::Vec2 position) {
    InputSystem::get().touchScreen().fingerMove(fingerId, position);
}
void TouchInjector::fingerUp(int fingerId) {
    InputSystem::get().touchScreen().fingerUp(fingerId);
}
void TouchInjector::fingerUp(int fingerId, core::Vec2 position) {
    InputSystem::get().touchScreen().fingerUp(fingerId, position);
}
void TouchInjector::cancel(int fingerId) {
    InputSystem::get().touchScreen().cancel(fingerId);
}
void TouchInjector::cancelAll() {
    InputSystem::get().touchScreen().cancelAll();
}

// The up waits a frame because the down has just changed the finger. If the finger was already
// down, the down counts as a move and the up applies in the same frame.
void TouchInjector::tap(int fingerId, core::Vec2 position) {
    fingerDown(fingerId, position);
    fingerUp(fingerId);
}

}  // namespace input
