/*
 * Turns a character's activity into the animator bool that plays it. On start the activity is
 * looked up in a fixed table of names, and the bool found there is set to true once; nothing here
 * clears it or follows later changes to the activity.
 */
#include "characters/AudienceController.h"

#include <array>

#include "platform/anim/Animator.h"

namespace characters {

std::string_view AudienceController::boolFor(content::AnimType type) {
    // An entry's position is the numeric value of its activity, so a new activity must put its
    // name at the matching place. The empty strings at 0 and 10 keep the later entries aligned.
    static constexpr std::array<std::string_view, 19> bools{"",
                                                            "canForward",
                                                            "canHammer",
                                                            "canSpray",
                                                            "canSearching",
                                                            "canOilFilling",
                                                            "canCarrying",
                                                            "canTalking1",
                                                            "canTalking2",
                                                            "canChairSitting",
                                                            "",
                                                            "canCheering",
                                                            "canClapHand",
                                                            "canListen",
                                                            "canWalkMobilePhone",
                                                            "canWalkWithBriefCase",
                                                            "canThinking",
                                                            "canShouting",
                                                            "canWalkRifle"};
    // Catches a table whose length differs from the enum's, but not entries in the wrong order.
    static_assert(bools.size() == schema::EnumNames<content::AnimType>::names.size());
    const auto index = static_cast<std::size_t>(type);
    // A value outside the table gives an empty name, which start() treats like a base pose.
    return index < bools.size() ? bools[index] : std::string_view{};
}

void AudienceController::start() {
    audienceAnim = getComponent<anim::Animator>();
    const std::string_view name = boolFor(animType);
    if (audienceAnim && !name.empty()) audienceAnim->setBool(name, true);
}

}  // namespace characters
