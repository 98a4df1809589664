/*
 * Combines canvas groups into one effect, either step by step on the way down a tree with
 * applyOwn(), or for a single object by climbing to the root with combined().
 */
#include "platform/ui/CanvasGroup.h"

namespace ui {

CanvasGroup::Effect CanvasGroup::under(const Effect& parent) const {
    const Effect own{alpha, interactable, blocksRaycasts};
    if (ignoreParentGroups) return own;
    // A child can only tighten what its parents allow: two nested groups at alpha 0.5 give 0.25,
    // and one false flag is enough to switch the feature off.
    return {parent.alpha * own.alpha, parent.interactable && own.interactable,
            parent.blocksRaycasts && own.blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::applyOwn(const core::GameObject& object, Effect parent) {
    for (const auto& c : object.components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
            parent = group->under(parent);
    return parent;
}

CanvasGroup::Effect CanvasGroup::combined(const core::GameObject& object) {
    // Walking up: the effects multiply, so the order does not matter, until a group ignores its
    // parents.
    Effect e;
    for (const core::Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            e.alpha *= group->alpha;
            e.interactable = e.interactable && group->interactable;
            e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Groups higher up are left out: alpha 0.5 on a group that ignores its parents stays 0.5
        // under a parent at 0.2.
        if (stop) break;
    }
    return e;
}

}  // namespace ui
