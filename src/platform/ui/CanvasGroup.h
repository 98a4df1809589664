#pragma once
// Settings for a whole UI subtree: its alpha (multiplied into every graphic under it, for fades),
// whether its selectables can be used, and whether its graphics take touches. Groups nest by
// multiplying (and-ing); a group with ignoreParentGroups starts afresh. A disabled group does
// nothing.
//
//   auto* group = panel->addComponent<ui::CanvasGroup>();
//   group->alpha = 0.f;               // tween it up to fade the panel in
//   group->blocksRaycasts = false;    // touches go through to what lies beneath
//   group->interactable = false;      // buttons under it show disabled and ignore taps
#include "platform/core/Behaviour.h"

namespace ui {

class CanvasGroup : public core::Behaviour {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // This group applied under the parent groups' effect.
    Effect under(const Effect& parent) const;
    // The effect of every enabled group on the object and above it.
    static Effect combined(const core::GameObject& object);
    // The enabled groups on one object applied under `parent` (for top-down walks).
    static Effect applyOwn(const core::GameObject& object, Effect parent);

    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace ui
