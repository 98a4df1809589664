#pragma once
// The shown body of a soldier or a civilian: a low-poly figure of primitives (torso, upper and lower
// arms, hands, thighs, shins, boots, neck, a head with eyes, nose and mouth, headgear) under a
// "Model" child of the figure, each piece a RigPiece on a bone of characters::SoldierRig. Armed
// looks carry a rifle in both hands. The pieces only show: hit zones and colliders are the
// figure's own (see SoldierPrefab). Names a fallen body keeps: "Head", "Body" (the chest) and
// "Legs" (the hips).
//
//   core::GameObject* figure = scene.createObject("Guard", parent);
//   scenes::SoldierModel::build(scene, *figure, characters::CharacterLook::preset(characters::LookPreset::Tactical));
//   figure->addComponent<characters::SoldierPose>();   // after the model: it binds the pieces in awake
//
// Without a SoldierPose the pieces stay in the standing pose they are built in.
#include "characters/CharacterLook.h"
#include "platform/core/Scene.h"

namespace scenes {

class SoldierModel {
public:
    static core::GameObject* build(core::Scene& scene, core::GameObject& figure, const characters::CharacterLook& look);
};

}  // namespace scenes
