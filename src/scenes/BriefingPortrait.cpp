/*
 * Chooses the soldier shown on the briefing card, encodes mission number and name into a sprite
 * string, and decodes the name again for drawing. wire() and figureOf() must agree on that
 * string's format.
 */
#include "scenes/BriefingPortrait.h"

#include "platform/ui/Image.h"

namespace scenes {

std::string BriefingPortrait::targetOf(const content::MissionDefinition& mission) {
    // An explicit target wins over the placed soldiers, and those over the waves; empty waves are
    // skipped.
    if (const std::string& named = mission.levelMeta.shootASniper.mainTarget; !named.empty()) return named;
    if (!mission.enemies.empty()) return mission.enemies.front().name;
    for (const content::Wave& wave : mission.waves)
        if (!wave.enemies.empty()) return wave.enemies.front().name;
    return {};
}

void BriefingPortrait::wire(const UiBuilder& built, const content::MissionDefinition& mission,
                            const core::Component& owner) {
    auto* portrait = built.require<ui::Image>("TargetPortrait", owner);
    core::GameObject* frame = built.require<core::GameObject>("TargetPortraitFrame", owner);
    // Without both pieces nothing is changed.
    if (!portrait || !frame) return;
    const std::string target = targetOf(mission);
    // The mission's number keeps two missions' soldiers of one name apart in the renderer's cache.
    portrait->sprite =
        target.empty() ? std::string() : std::string(kPrefix) + std::to_string(mission.number) + ":" + target;
    frame->setActive(!target.empty());
}

std::string_view BriefingPortrait::figureOf(std::string_view sprite) {
    if (!sprite.starts_with(kPrefix)) return {};
    // The search starts behind the prefix: in "portrait:3:RoofBoss" it finds the colon at index 10
    // and returns what follows. Later colons stay part of the name. The result points into the
    // argument's text and must not outlive it.
    const std::size_t colon = sprite.find(':', kPrefix.size());
    return colon == std::string_view::npos ? std::string_view() : sprite.substr(colon + 1);
}

}  // namespace scenes
