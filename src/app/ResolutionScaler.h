#pragma once
// Draws the 3D world at a share of the screen's resolution: an off-screen colour and depth target
// of the scaled size, copied onto the screen with filtering when the frame is done. The software
// renderer's cost is mostly per pixel, so 75 % of the resolution is about half the work.
//
//   const glm::ivec2 size = scaler.begin(screen, 0.75f);   // draw into (0, 0, size)
//   ...
//   scaler.end(screen, origin);                              // onto the screen's rectangle
// At a scale of 1 nothing is bound and begin() returns the screen's size.
#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace app {

class ResolutionScaler {
public:
    ResolutionScaler() = default;
    ~ResolutionScaler();
    ResolutionScaler(const ResolutionScaler&) = delete;
    ResolutionScaler& operator=(const ResolutionScaler&) = delete;

    glm::ivec2 begin(glm::ivec2 screen, float scale);
    void end(glm::ivec2 screen, glm::ivec2 origin);
    // Drawing goes to the off-screen target (between begin and end).
    bool active() const { return active_; }

private:
    void resize(glm::ivec2 size);

    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    GLint previous_ = 0;  // the framebuffer bound before begin()
    bool active_ = false;
};

}  // namespace app
