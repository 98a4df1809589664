#pragma once
// The sky: a dome of rings around the camera whose colours (the ground colour below the horizon,
// the horizon, the zenith, the glow around the sun) are worked out per vertex, and the sun's disc
// as one small quad, and a distant city's silhouettes all round the horizon, so a level does not
// end at the haze. Its pixels only interpolate a colour: a per-pixel gradient cost a software
// renderer a fifth of the frame. Drawn first, without the depth test, over a frame cleared to the
// ground's colour: the dome ends where its colour has become the ground's, a little below the
// horizon, so the clear (far cheaper a pixel for a software renderer) fills what lies below.
//
//   SkyDome sky(window.isGles());
//   sky.draw(projection * viewWithoutTranslation, {zenith, horizon, ground, sunDirection});
#include <epoxy/gl.h>

#include <memory>

#include "app/GlProgram.h"
#include "platform/core/Math.h"

namespace app {

class SkyDome {
public:
    struct Colors {
        core::Vec3 zenith, horizon, ground;
        core::Vec3 sunDirection;  // the way the sunlight travels (unit)
    };

    explicit SkyDome(bool gles);
    ~SkyDome();
    SkyDome(const SkyDome&) = delete;
    SkyDome& operator=(const SkyDome&) = delete;

    // Leaves the depth test, face culling and blending off.
    void draw(const core::Mat4& rotationViewProj, const Colors& colors) const;

private:
    std::unique_ptr<GlProgram> dome_, sun_, skyline_;
    GLint skylineViewProj_, skylineHorizon_, skylineGround_;
    GLuint skylineVao_ = 0, skylineVbo_ = 0;
    GLsizei skylineCount_ = 0;
    GLint domeViewProj_, zenith_, horizon_, ground_, domeSunDir_;
    GLint sunViewProj_, sunCenter_, sunRight_, sunUp_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, sunVao_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace app
