#pragma once
// Kit-wide settings of the first-person kit: the game's call-backs, the sound player and the
// tags the kit reads. Class-wide, so they outlive scene changes; null means "none attached".
//
//   fpskit::Kit::setHooks(&missionHooks);
//   fpskit::Kit::setSoundPlayer([](std::string_view clip, const core::Vec3& at) { audio.playAt(clip, at); });
//   if (fpskit::Kit::isBodyPartTag(hit.collider->tag())) ...
#include <functional>
#include <string_view>

#include "platform/core/Math.h"

namespace fpskit {

class GameHooks;

class Kit {
public:
    using SoundPlayer = std::function<void(std::string_view clip, const core::Vec3& position)>;

    static constexpr std::string_view kTagPlayer = "Player";
    static constexpr std::string_view kTagBulletPoint = "BulletPoint";
    static constexpr std::string_view kTagHead = "Head";
    static constexpr std::string_view kTagBody = "Body";
    static constexpr std::string_view kTagLegs = "Legs";
    static constexpr std::string_view kTagCivilian = "Civilian";

    static void setHooks(GameHooks* hooks) { hooks_ = hooks; }
    static GameHooks* hooks() { return hooks_; }

    // Weapons ask it to play their fire, reload and empty clips; unset, they stay silent.
    static void setSoundPlayer(SoundPlayer player) { soundPlayer_ = std::move(player); }
    static void playSound(std::string_view clip, const core::Vec3& position);

    // "Head", "Body" or "Legs": the hit zones explosions damage.
    static bool isBodyPartTag(std::string_view tag) { return tag == kTagHead || tag == kTagBody || tag == kTagLegs; }
    // The hit colliders of the game's other enemies, which its own receivers handle.
    static bool isEnemyPartTag(std::string_view tag) { return tag == "EnemyHead" || tag == "EnemyBody"; }
    // What the auto-shoot ray reacts to: the hit zones and civilians.
    static bool isAutoShootTag(std::string_view tag) { return isBodyPartTag(tag) || tag == kTagCivilian; }

private:
    static inline GameHooks* hooks_ = nullptr;
    static inline SoundPlayer soundPlayer_;
};

}  // namespace fpskit
