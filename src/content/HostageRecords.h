#pragma once
// The hostage room of a hostage-rescue level: where the player's walk throws the molotov, the
// tied-up hostages, the fires in spreading order and the water pipe whose pieces break when it
// is shot, each with its water stream and smoke. Limits in HostageSchema.cpp.
#include <vector>

#include <glm/vec3.hpp>

namespace content {

// One piece of the water pipe; the player's shot at any piece breaks the whole pipe.
struct PipePiece {
    glm::vec3 center{};
    glm::vec3 size{};
};

struct HostageRoom {
    glm::vec3 triggerCenter{};  // the player walking into this box throws the molotov
    glm::vec3 triggerSize{};
    std::vector<glm::vec3> hostages;  // feet
    glm::vec3 molotovPosition{};
    std::vector<glm::vec3> fires;
    std::vector<PipePiece> pipePieces;    // each tagged "Pipe"
    std::vector<glm::vec3> waterStreams;  // one per piece, and at least four
    std::vector<glm::vec3> smoke;         // one per piece
};

}  // namespace content
