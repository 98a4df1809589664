#pragma once
// The briefing card's picture of the mission's target: the "TargetPortrait" image gets a sprite
// naming the target's figure in the level, and the renderer draws that figure's head and shoulders
// into it once. The target is the mission's named main target, else its first placed soldier;
// with neither the portrait's frame is hidden.
//
//   BriefingPortrait::wire(built, mission, *ui);               // after the level is built
//   BriefingPortrait::figureOf("portrait:3:RoofBoss");          // "RoofBoss"
#include <string>
#include <string_view>

#include "content/MissionDefinition.h"
#include "scenes/UiBuilder.h"

namespace scenes {

class BriefingPortrait {
public:
    static constexpr std::string_view kPrefix = "portrait:";

    static void wire(const UiBuilder& built, const content::MissionDefinition& mission, const core::Component& owner);
    // The name of the soldier whose face the briefing shows; empty when the mission has none.
    static std::string targetOf(const content::MissionDefinition& mission);
    // The figure a portrait sprite names (its object's name); empty for other sprites.
    static std::string_view figureOf(std::string_view sprite);
};

}  // namespace scenes
