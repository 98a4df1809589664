#pragma once
// The puzzle panels of the mission scene and their places in a level. The panels (keypad,
// computer hack, laser wires) are one canvas over the mission screen, laid out in
// content/ui/puzzles.json and tuned by content/ui/panels.json; each starts hidden. A mission's
// keypad and terminals are trigger volumes under its level object that open them.
//
//   if (auto errors = PuzzleBuilder::buildPanels(scene); !errors.empty()) fail(errors);
//   PuzzleBuilder::buildTerminals(scene, *level, mission);   // in the level builder
#include <vector>

#include "content/MissionDefinition.h"
#include "platform/core/Scene.h"
#include "platform/schema/ContentError.h"

namespace scenes {

class PuzzleBuilder {
public:
    // The panels' canvas; the problems of its two files, none when it built.
    static std::vector<schema::ContentError> buildPanels(core::Scene& scene);
    // The lock and the terminals `mission` places, and the path its hack opens.
    static void buildTerminals(core::Scene& scene, core::GameObject& level, const content::MissionDefinition& mission);
};

}  // namespace scenes
