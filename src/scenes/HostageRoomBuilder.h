#pragma once
// The hostage room of a hostage-rescue level, built under the level object (which gets the
// HostageLevelController, so the game controller's pipe entry and the room's player trigger find
// it there):
//
//   HostageTrigger   trigger box, PlayerTriggerController with isHostageLevel
//   Hostage<i>       tied-up figures on chairs, Animator (animators/hostage.json), tagged "NPC"
//   Molotov          the bottle with a rigid body, hidden until thrown
//   Fire<i>          fire particles, in spreading order, hidden until they catch
//   Pipe<i>          pipe pieces tagged "Pipe"; shooting one starts the rescue
//   WaterStream<i>, PipeSmoke<i>  water and smoke where the pipe breaks, hidden
#include "content/HostageRecords.h"
#include "platform/core/Scene.h"

namespace scenes {

class HostageRoomBuilder {
public:
    static void build(core::Scene& scene, core::GameObject& level, const content::HostageRoom& room);
};

}  // namespace scenes
