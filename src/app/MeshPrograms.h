#pragma once
// The lit, fogged shader of the scene's meshes in its variants: with or without a style texture,
// with or without point lights, with or without sun shadows. A software renderer runs both sides of a branch on a
// uniform for every pixel (an unused point-light loop cost a third of the frame on llvmpipe), so each combination is a
// program of its own and the choice is made per draw on the CPU.
//
//   MeshPrograms programs(window.isGles());
//   programs.setFrame(lighting);                      // once a frame: every variant gets it
//   programs.use(style >= 0);                         // per draw, before its uniforms
//   programs.setDraw(model, scale, color, unlit);
//   meshes.draw(shape);
#include <array>
#include <memory>

#include "app/GlProgram.h"
#include "platform/core/Math.h"

namespace app {

class MeshPrograms {
public:
    static constexpr int kMaxPointLights = 4;

    struct Lighting {
        core::Mat4 viewProj{1.f};
        core::Vec3 sunDirection{0.f, -1.f, 0.f}, sunColor{1.f};
        core::Vec3 skyAmbient{0.f}, groundAmbient{0.f};
        core::Vec3 cameraPosition{0.f};
        core::Vec3 fogColor{0.f};
        float fogDensity = 0.f;
        std::array<core::Vec4, kMaxPointLights> pointPos{};  // xyz position, w range
        std::array<core::Vec3, kMaxPointLights> pointColor{};
        int pointCount = 0;
        // Sun shadows: the shadow map is bound on texture unit kShadowUnit; world to its
        // texture space and depth.
        bool shadows = false;
        core::Mat4 shadowMatrix{1.f};
    };
    static constexpr int kShadowUnit = 1;

    explicit MeshPrograms(bool gles);

    // The frame's camera, sun, fog and point lights, to every variant; the point-light count picks
    // the variants use() binds until the next call.
    void setFrame(const Lighting& lighting);
    // Another projection and fog for what follows (the first-person weapon), to every variant.
    void setView(const core::Mat4& viewProj, float fogDensity);
    // Binds the variant for a textured or a flat-coloured draw (the texture is bound by the caller
    // on unit 0); setDraw() goes to it.
    // `inShadowMap` false skips the shadow lookup for a mesh the map does not reach (the far city).
    void use(bool textured, bool inShadowMap = true);
    // One mesh's placement and material, to the bound variant.
    void setDraw(const core::Mat4& model, const core::Vec3& scale, const core::Vec4& color, bool unlit) const;

private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        GLint model, viewProj, normal, scale, color, unlit, sunDir, sunColor, skyAmbient, groundAmbient, camPos,
            fogColor, fogDensity, pointPos, pointColor, pointCount, shadowMatrix;
    };
    static std::size_t slot(bool textured, bool pointLit, bool shadowed) {
        return (textured ? 1u : 0u) + (pointLit ? 2u : 0u) + (shadowed ? 4u : 0u);
    }

    std::array<Variant, 8> variants_;
    const Variant* bound_ = nullptr;
    bool pointLit_ = false;
    bool shadowed_ = false;
};

}  // namespace app
