/*
 * Sends drawing into a smaller framebuffer and stretches its colour onto the one that was bound
 * before. begin() remembers that framebuffer and sets active_; end() does its work only while the
 * flag is set, so it may follow a begin() that fell back to the full screen. begin() leaves the
 * viewport to the caller, while end() sets it to the screen's rectangle.
 */
#include "app/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

namespace app {

ResolutionScaler::~ResolutionScaler() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Keeps the same GL names and only gives them new storage. Leaves framebuffer_ bound.
void ResolutionScaler::resize(glm::ivec2 size) {
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    size_ = size;
}

glm::ivec2 ResolutionScaler::begin(glm::ivec2 screen, float scale) {
    active_ = false;
    if (scale >= 0.999f || screen.x <= 0 || screen.y <= 0) return screen;
    // 1280 x 720 at 0.75 gives 960 x 540. The minimum of 1 keeps a very small scale from rounding
    // to an empty target.
    const glm::ivec2 size{std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.x) * scale))),
                          std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.y) * scale)))};
    // Must be read before resize(), which binds framebuffer_ and would make that the remembered
    // one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
    // Resized only when the window or the scale changes, never in a steady frame.
    if (size != size_) resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
        return screen;
    }
    active_ = true;
    return size;
}

void ResolutionScaler::end(glm::ivec2 screen, glm::ivec2 origin) {
    if (!active_) return;
    active_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_));
    // Only colour is copied, since GL allows linear filtering for colour but not for depth.
    glBlitFramebuffer(0, 0, size_.x, size_.y, origin.x, origin.y, origin.x + screen.x, origin.y + screen.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glViewport(origin.x, origin.y, screen.x, screen.y);
}

}  // namespace app
