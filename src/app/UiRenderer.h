#pragma once
// Draws the UI canvases over the 3D frame, in the EventSystem's draw order: images (flat, sprite,
// filled horizontally, vertically or radially), texts, and the sniper scope's overlay. Screen
// pixels, origin bottom-left, as the UI lays out. Quads are batched per texture into one buffer
// that keeps its size between frames.
//
//   UiRenderer ui(window.isGles());
//   ui.begin({1280, 720});
//   if (scene.scopeView()) ui.drawScope(0.47f);
//   ui.drawCanvases();
//   ui.end();
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/GlProgram.h"
#include "app/Icons.h"
#include "app/TargetPortrait.h"
#include "app/TextCache.h"
#include "platform/core/Math.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "scenes/UiStyle.h"

namespace app {

class GunPictures;

class UiRenderer {
public:
    explicit UiRenderer(bool gles);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The screen's size, and where it sits in the window (a letterbox's band).
    void begin(glm::ivec2 screen, glm::ivec2 origin = {0, 0});
    // The scope's overlay: black beyond a lens of `lensRadius` screen heights about the centre.
    void drawScope(float lensRadius);
    void drawCanvases();
    // A glow along the screen's edges, `color` at the edge fading to clear a fifth of the screen in
    // (the hit flash).
    void drawEdgeGlow(const ui::Color& color);
    // Filled markers at screen points (off-screen indicators): a triangle pointing along `angle`.
    void drawMarker(core::Vec2 at, float angleRadians, float size, const ui::Color& color);
    void end();

    // The gun pictures are rendered from the 3D models one at a time, between frames (start-up
    // spreads them over its frames); false once every one is there.
    bool renderNextGunPicture();

    // Graphics drawn by the last drawCanvases() (for tests).
    int drawnGraphics() const { return drawnGraphics_; }
    TextCache& texts() { return texts_; }

private:
    struct Vertex {
        core::Vec2 position;
        core::Vec2 uv;
        core::Vec4 color;
    };
    void drawItem(const ui::DrawItem& item);
    void drawImage(const ui::DrawItem& item);
    void drawText(const ui::DrawItem& item);
    void drawStyled(const ui::DrawItem& item, const ui::Image& image, const scenes::UiStyle& style, core::Vec2 lo,
                    core::Vec2 hi);
    void drawIcon(const ui::DrawItem& item, const ui::Image& image, core::Vec2 lo, core::Vec2 hi);
    // The style's face stretched over lo..hi with corners of `radius`, shaded from `bottom` to `top`.
    void ninePatch(const ui::Affine2& map, core::Vec2 lo, core::Vec2 hi, float radius, const core::Vec4& bottom,
                   const core::Vec4& top);
    void quad(const ui::Affine2& map, core::Vec2 lo, core::Vec2 hi, core::Vec2 uvLo, core::Vec2 uvHi,
              const core::Vec4& color);
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void useTexture(GLuint texture);
    GLuint spriteTexture(const std::string& name);
    // The picture of the figure a portrait sprite names, drawn the first time it is asked for; 0 when
    // the figure is not in the scene.
    GLuint portraitTexture(const std::string& sprite, std::string_view figure, const core::GameObject& near);
    GLuint upload(const Icons::Picture& picture);
    void flush();

    bool gles_;
    std::unique_ptr<GunPictures> painter_;  // while pictures are left to render
    std::size_t nextPicture_ = 0;
    std::unique_ptr<GlProgram> program_, flatProgram_;  // textured, and for flat quads
    GLint screenUniform_ = -1, flatScreenUniform_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> batch_;
    GLuint batchTexture_ = 0;
    glm::ivec2 screen_{0};
    std::unordered_map<std::string, GLuint> sprites_;
    std::unordered_set<GLuint> pictures_;  // sprites rendered from 3D models
    std::vector<GLuint> styleFaces_;       // by scenes::UiStyle::all() slot
    std::unique_ptr<TargetPortrait> portraits_;
    std::string portraitSprite_;  // the one portrait kept: a briefing shows one target
    GLuint portraitTexture_ = 0;
    TextCache texts_;
    int drawnGraphics_ = 0;
};

}  // namespace app
