#pragma once
// Where the UI's 3D pictures are drawn, once, offscreen: lit primitive meshes with their style
// textures into an RGBA target drawn at twice the size and averaged down (smooth edges without
// multisampling), clear where nothing was drawn, read back as UI pixels.
//
//   PictureStudio studio(gles, 512, 256);
//   studio.begin(lighting);                        // the camera and the sun; the target cleared
//   studio.draw(MeshShape::Box, model, colour, StyleTextures::indexOf("metal"));
//   Icons::Picture picture = studio.read();        // rows top-down; the window's framebuffer bound again
#include <vector>

#include <epoxy/gl.h>

#include "app/GpuMeshes.h"
#include "app/Icons.h"
#include "app/MeshPrograms.h"

namespace app {

class PictureStudio {
public:
    PictureStudio(bool gles, int width, int height);
    ~PictureStudio();
    PictureStudio(const PictureStudio&) = delete;
    PictureStudio& operator=(const PictureStudio&) = delete;

    void begin(const MeshPrograms::Lighting& lighting);
    // A mesh placed by `model` (its scale taken from it); `style` a StyleTextures slot, -1 flat.
    void draw(render::MeshShape shape, const core::Mat4& model, const core::Vec4& colour, int style,
              bool unlit = false);
    // Leaves framebuffer 0 bound, depth test and culling off; the caller sets its viewport.
    Icons::Picture read();

private:
    static constexpr int kOver = 2;
    int width_, height_;
    GpuMeshes meshes_;
    MeshPrograms programs_;
    std::vector<GLuint> textures_;  // the style textures, by StyleTextures slot
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace app
