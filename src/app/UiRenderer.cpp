/*
 * Turns the canvases' texts and images into triangles in screen pixels, collected in one vertex
 * batch. begin() sets the GL state and empties the batch, the draw methods append to it, and end()
 * sends what remains, so drawing belongs between those two. useTexture() has to come before the
 * vertices that need it: a change of texture flushes what was gathered, which also keeps the
 * drawing order. Sprite textures are made on first use and cached by name, while style faces are
 * built in the constructor and a single portrait is kept. Gun pictures enter the sprite cache
 * between frames.
 */
#include "app/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/GunPictures.h"
#include "app/Icons.h"
#include "app/PictureDecoder.h"
#include "app/UiStyleTextures.h"
#include "platform/core/GameObject.h"
#include "platform/ui/DownloadedPictures.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteTable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "scenes/BriefingPortrait.h"

namespace app {

namespace {

using core::Vec2;
using core::Vec3;
using core::Vec4;

using core::kPi;

// Flat quads (panels, bars, the scope's mask: most of the UI's pixels) have a program without the
// texture: a software renderer would otherwise sample the 1x1 white texture for each of them.
constexpr const char* kUiRendererVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiRendererFragment = R"(
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = texture(uTex, vUv) * vColor;
#else
    fragColor = vColor;
#endif
}
)";

// Put in front of both shader stages, so the vertex output vUv and the fragment input vUv appear
// or vanish together.
constexpr const char* kTextured = "#define TEXTURED\n";
// GL never hands out texture name 0, so this value cannot collide with an uploaded texture. It
// also means that a failed lookup returning 0 must not reach useTexture(), or it would draw as a
// solid rectangle.
constexpr GLuint kFlat = 0;  // the batch "texture" of flat quads

Vec4 toVec(const ui::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Where a ray from the rectangle's centre at `angle` leaves the rectangle, as a 0..1 position in it.
Vec2 edgePoint(float angle) {
    const Vec2 d{std::cos(angle), std::sin(angle)};
    // Stretches the unit direction until its longer component reaches half the square. At 45
    // degrees d is about (0.707, 0.707), t is 0.707 and the result is the corner (1, 1); at 0
    // degrees it is (1, 0.5). The longer component is at least 0.707, so the division is sound.
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * t;
}

// How far a label has sunk with the pressed styled face it sits on.
float pressDepthBelow(const core::GameObject& object) {
    // Only the direct parent is looked at: a label nested deeper under a pressed face stays where
    // it is.
    const core::Transform* parent = object.transform().parent();
    if (!parent) return 0.f;
    const auto* face = parent->gameObject().getComponent<ui::Image>();
    if (!face || face->style.empty() || !face->pressed()) return 0.f;
    const scenes::UiStyle* style = scenes::UiStyle::find(face->style);
    return style ? style->pressDepth : 0.f;
}

}  // namespace

UiRenderer::UiRenderer(bool gles) : gles_(gles) {
    program_ = std::make_unique<GlProgram>(std::string(kTextured) + kUiRendererVertex,
                                           std::string(kTextured) + kUiRendererFragment, gles, "ui");
    flatProgram_ = std::make_unique<GlProgram>(kUiRendererVertex, kUiRendererFragment, gles, "ui flat");
    screenUniform_ = program_->uniform("uScreen");
    flatScreenUniform_ = flatProgram_->uniform("uScreen");
    // glUniform1i acts on the program in use, so the program is bound first. The sampler then
    // stays on unit 0, the unit begin() makes active.
    program_->use();
    glUniform1i(program_->uniform("uTex"), 0);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // Each attribute pointer records the buffer bound at that moment in the vertex array. flush()
    // may later give this buffer new storage, but its name stays the same, so the layout need not
    // be set again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    batch_.reserve(6 * 512);
    // Pushed in the order of UiStyle::all(), because drawStyled() finds a face by the style's
    // position in that list.
    for (const scenes::UiStyle& style : scenes::UiStyle::all())
        styleFaces_.push_back(upload(UiStyleTextures::face(style)));
}

bool UiRenderer::renderNextGunPicture() {
    // Between frames, never inside one: drawing 3D into an offscreen target in the middle of a UI
    // frame would break the batch's state.
    const auto& names = GunPictures::names();
    // The call that renders the last picture still returns true; the one after it returns false.
    if (nextPicture_ >= names.size()) return false;
    if (!painter_) painter_ = std::make_unique<GunPictures>(gles_);
    const std::string name(names[nextPicture_++]);
    // The dereference relies on each listed name having a subject. The new texture is created
    // before the old one is deleted, so the two cannot share a name.
    const GLuint tex = upload(painter_->render(*GunPictures::subjectOf(name)));
    // A stand-in looked up before its picture was ready gives way to it.
    if (auto it = sprites_.find(name); it != sprites_.end()) glDeleteTextures(1, &it->second);
    sprites_[name] = tex;
    pictures_.insert(tex);
    // The painter is needed only while pictures remain, so its resources go as soon as the last
    // one is done.
    if (nextPicture_ == names.size()) painter_.reset();
    return true;
}

UiRenderer::~UiRenderer() {
    // sprites_ owns the gun pictures too. pictures_ only marks textures owned by sprites_ or
    // portraitTexture_, so it is not walked here; doing so would delete names twice. The GL
    // context must still be current.
    for (auto& [name, tex] : sprites_) glDeleteTextures(1, &tex);
    glDeleteTextures(static_cast<GLsizei>(styleFaces_.size()), styleFaces_.data());
    if (portraitTexture_) glDeleteTextures(1, &portraitTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::begin(glm::ivec2 screen, glm::ivec2 origin) {
    screen_ = screen;
    glViewport(origin.x, origin.y, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so the screen size is set on both, each while it is in use.
    flatProgram_->use();
    glUniform2f(flatScreenUniform_, static_cast<float>(screen.x), static_cast<float>(screen.y));
    program_->use();
    glUniform2f(screenUniform_, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    batchTexture_ = kFlat;
    batch_.clear();
}

void UiRenderer::end() {
    // The last batch may use a text texture from the cache, so it is drawn before the cache is
    // told that the frame has ended.
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    texts_.endFrame();
}

void UiRenderer::useTexture(GLuint texture) {
    // Neighbouring items with the same texture share one draw call. Otherwise the vertices
    // gathered so far are drawn with the old texture before the new one is noted; the GL binding
    // itself waits for flush().
    if (texture == batchTexture_) return;
    flush();
    batchTexture_ = texture;
}

void UiRenderer::flush() {
    if (batch_.empty()) return;
    if (batchTexture_ == kFlat) {
        flatProgram_->use();
    } else {
        program_->use();
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
    }
    // The array buffer binding is not part of the vertex array's state, so it is set again before
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (batch_.size() > capacity_) {
        // Grows to at least double, so a slowly growing UI does not reallocate at each step. With
        // room for 600 vertices, a batch of 700 makes it 1200, while one of 2000 makes it 2000.
        capacity_ = std::max(batch_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

void UiRenderer::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    batch_.insert(batch_.end(), {a, b, c});
}

void UiRenderer::quad(const ui::Affine2& map, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Vec4& color) {
    // Corners go round from lo: a bottom left, b bottom right, c top right, d top left. They are
    // mapped one by one, so a rotated map gives a rotated quad. The two triangles share the
    // diagonal from a to c.
    const Vertex a{map.apply(lo), uvLo, color}, b{map.apply({hi.x, lo.y}), {uvHi.x, uvLo.y}, color},
        c{map.apply(hi), uvHi, color}, d{map.apply({lo.x, hi.y}), {uvLo.x, uvHi.y}, color};
    batch_.insert(batch_.end(), {a, b, c, a, c, d});
}

GLuint UiRenderer::spriteTexture(const std::string& name) {
    // Icons drawn by name are cached just like downloaded pictures, so a download that arrives
    // after the first lookup does not replace the entry here.
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    std::optional<Icons::Picture> downloaded;
    // A downloaded picture comes first, cut to its region if it has one. If there are no bytes, or
    // decoding or cutting gives nothing, the icon drawn for the name is used.
    if (const std::string* bytes = ui::DownloadedPictures::bytes(name)) downloaded = PictureDecoder::png(*bytes);
    if (downloaded)
        if (auto region = ui::DownloadedPictures::region(name)) downloaded = PictureDecoder::cut(*downloaded, *region);
    const GLuint tex = upload(downloaded ? *downloaded : Icons::draw(name));
    sprites_.emplace(name, tex);
    return tex;
}

GLuint UiRenderer::portraitTexture(const std::string& sprite, std::string_view figureName,
                                   const core::GameObject& near) {
    // The name is stored before the figure is looked up, so a missing figure is remembered too:
    // the same sprite gives 0 again, without another search, until a different portrait is asked
    // for.
    if (sprite == portraitSprite_) return portraitTexture_;
    portraitSprite_ = sprite;
    if (portraitTexture_) {
        pictures_.erase(portraitTexture_);
        glDeleteTextures(1, &portraitTexture_);
        portraitTexture_ = 0;
    }
    const core::GameObject* figure = near.scene().findIncludingInactive(figureName);
    if (!figure) return 0;
    // Drawn here, once, in the middle of the UI: what is batched goes first, and the UI's target and
    // state come back after.
    flush();
    // The target and viewport are read back rather than assumed, since the UI may be drawn into an
    // offscreen target or into a letterbox's band. The program needs no saving because flush()
    // selects its own.
    GLint framebuffer = 0;
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (!portraits_) portraits_ = std::make_unique<TargetPortrait>(gles_);
    const Icons::Picture picture = portraits_->render(*figure);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    portraitTexture_ = upload(picture);
    pictures_.insert(portraitTexture_);
    // The batch is empty after the flush above, so the noted texture can be reset without losing
    // vertices.
    batchTexture_ = kFlat;
    return portraitTexture_;
}

GLuint UiRenderer::upload(const Icons::Picture& picture) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows of four-byte pixels are always a multiple of four bytes long, so this alignment holds
    // for any width. It is set here in case other code left a different value.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    // The minifying filter below reads mipmaps, so without them the texture would be incomplete
    // and could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The batch's texture binding is restored at the next flush.
    return tex;
}

void UiRenderer::drawCanvases() {
    drawnGraphics_ = 0;
    ui::EventSystem* events = ui::EventSystem::current();
    // With no event system there are no canvases to walk, and the count stays at zero.
    if (!events) return;
    for (ui::Canvas* canvas : events->canvasesInDrawOrder())
        canvas->forEachGraphic([this](const ui::DrawItem& item) { drawItem(item); });
}

void UiRenderer::drawItem(const ui::DrawItem& item) {
    // Fully transparent items are neither drawn nor counted. The count below covers items handed
    // to a draw method, even one that ends up adding no triangles, such as an empty text.
    if (item.color.a <= 0.f) return;
    if (dynamic_cast<const ui::Text*>(&item.graphic)) {
        drawText(item);
    } else if (dynamic_cast<const ui::Image*>(&item.graphic)) {
        drawImage(item);
    } else {
        return;
    }
    ++drawnGraphics_;
}

void UiRenderer::drawImage(const ui::DrawItem& item) {
    const auto& image = static_cast<const ui::Image&>(item.graphic);
    const ui::Rect& r = item.layout.rect;
    const ui::Affine2& map = item.layout.toScreen;
    Vec4 color = toVec(item.color);
    Vec2 lo = r.min, hi = r.max();
    // Radial fills skip the styled path, since a nine-patch can only be shortened along an axis.
    // An unknown style name also falls through to the plain drawing below.
    if (!image.style.empty() && image.fillMethod != ui::Image::FillMethod::Radial360) {
        if (const scenes::UiStyle* style = scenes::UiStyle::find(image.style)) {
            drawStyled(item, image, *style, lo, hi);
            return;
        }
    }
    GLuint tex = kFlat;
    if (!image.sprite.empty()) {
        const std::string_view figure = scenes::BriefingPortrait::figureOf(image.sprite);
        tex = figure.empty() ? spriteTexture(image.sprite) : portraitTexture(image.sprite, figure, item.object);
        // Returning here keeps a portrait without a figure from being taken for a flat quad, as 0
        // equals kFlat.
        if (!tex) return;
        // A rendered picture keeps its own colours; the image's colour only fades it.
        if (pictures_.contains(tex)) color = Vec4(1.f, 1.f, 1.f, color.a);
        if (image.preserveAspect) {
            if (auto native = ui::SpriteTable::nativeSize(image.sprite); native && native->y > 0.f && r.size.y > 0.f) {
                // Fits the whole picture inside the rectangle, centred. A 200x100 sprite in a
                // 100x100 rectangle has want 2 and have 1, so it takes the full width and a height
                // of 50.
                const float want = native->x / native->y, have = r.size.x / r.size.y;
                const Vec2 size = want > have ? Vec2(r.size.x, r.size.x / want) : Vec2(r.size.y * want, r.size.y);
                lo = r.center() - size * 0.5f;
                hi = r.center() + size * 0.5f;
            }
        }
    }
    useTexture(tex);
    const float fill = image.type == ui::Image::Type::Filled ? image.fillAmount() : 1.f;
    if (fill <= 0.f) return;
    if (fill >= 1.f || image.type == ui::Image::Type::Simple) {
        // v runs from 1 at the bottom to 0 at the top because the first uploaded row is the top of
        // the picture.
        quad(map, lo, hi, {0.f, 1.f}, {1.f, 0.f}, color);
        return;
    }
    const Vec2 size = hi - lo;
    switch (image.fillMethod) {
        case ui::Image::FillMethod::Horizontal: {
            // The texture range is cut along with the rectangle, so the picture is uncovered
            // rather than squeezed. A fill of 0.25 from origin 1 gives a = 0.75 and b = 1, the
            // right quarter of both.
            const float a = image.fillOrigin == 1 ? 1.f - fill : 0.f, b = image.fillOrigin == 1 ? 1.f : fill;
            quad(map, {lo.x + size.x * a, lo.y}, {lo.x + size.x * b, hi.y}, {a, 1.f}, {b, 0.f}, color);
            return;
        }
        case ui::Image::FillMethod::Vertical: {
            const float a = image.fillOrigin == 1 ? 1.f - fill : 0.f, b = image.fillOrigin == 1 ? 1.f : fill;
            quad(map, {lo.x, lo.y + size.y * a}, {hi.x, lo.y + size.y * b}, {0.f, 1.f - a}, {1.f, 1.f - b}, color);
            return;
        }
        case ui::Image::FillMethod::Radial360: {
            // Origins 0 to 3 start at the bottom, right, top and left, with angles counted
            // anticlockwise from the right; other values are clamped.
            static constexpr float kStart[4] = {-kPi / 2.f, 0.f, kPi / 2.f, kPi};
            const float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
            const float sweep = 2.f * kPi * fill * (image.fillClockwise ? -1.f : 1.f);
            // A full turn takes 72 steps of 5 degrees. A fill of 0.25 from the top, clockwise,
            // starts at 90 degrees and sweeps -90 in 18 steps, ending at the right edge's middle.
            const int steps = std::max(2, static_cast<int>(std::ceil(fill * 72.f)));
            auto vertexAt = [&](Vec2 n) { return Vertex{map.apply(lo + size * n), {n.x, 1.f - n.y}, color}; };
            const Vertex center = vertexAt(Vec2(0.5f));
            Vertex previous = vertexAt(edgePoint(start));
            for (int i = 1; i <= steps; ++i) {
                const Vertex next =
                    vertexAt(edgePoint(start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
                triangle(center, previous, next);
                previous = next;
            }
            return;
        }
    }
}

void UiRenderer::ninePatch(const ui::Affine2& map, Vec2 lo, Vec2 hi, float radius, const Vec4& bottom,
                           const Vec4& top) {
    // The share of the texture's side taken by one corner. Corners keep their shape at any size,
    // while the strips between them stretch along one axis and the middle along both.
    constexpr float kEdge = static_cast<float>(UiStyleTextures::kCorner) / static_cast<float>(UiStyleTextures::kSize);
    const std::array<float, 4> xs{lo.x, lo.x + radius, hi.x - radius, hi.x};
    const std::array<float, 4> ys{lo.y, lo.y + radius, hi.y - radius, hi.y};
    constexpr std::array<float, 4> us{0.f, kEdge, 1.f - kEdge, 1.f};
    std::array<std::array<Vertex, 4>, 4> grid;
    for (std::size_t j = 0; j < 4; ++j) {
        // The shading follows the real height, not the row number. With a height of 40 and a
        // radius of 10 the rows get t = 0, 0.25, 0.75 and 1. A face of no height takes the bottom
        // shade.
        const float t = hi.y > lo.y ? (ys[j] - lo.y) / (hi.y - lo.y) : 0.f;
        const Vec4 shade = glm::mix(bottom, top, t);
        for (std::size_t i = 0; i < 4; ++i) grid[j][i] = {map.apply({xs[i], ys[j]}), {us[i], 1.f - us[j]}, shade};
    }
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t i = 0; i < 3; ++i) {
            triangle(grid[j][i], grid[j][i + 1], grid[j + 1][i + 1]);
            triangle(grid[j][i], grid[j + 1][i + 1], grid[j + 1][i]);
        }
}

void UiRenderer::drawStyled(const ui::DrawItem& item, const ui::Image& image, const scenes::UiStyle& style, Vec2 lo,
                            Vec2 hi) {
    const ui::Affine2& map = item.layout.toScreen;
    if (image.type == ui::Image::Type::Filled) {
        // A styled bar fills with its rounded ends: the face spans only the filled part.
        const float fill = image.fillAmount();
        if (fill <= 0.f) return;
        const bool horizontal = image.fillMethod == ui::Image::FillMethod::Horizontal;
        const int axis = horizontal ? 0 : 1;
        // Only the filled end moves: a bar from 0 to 200 with a fill of 0.5 spans 0 to 100, or 100
        // to 200 when the origin is 1.
        const float length = (hi[axis] - lo[axis]) * fill;
        if (image.fillOrigin == 1) {
            lo[axis] = hi[axis] - length;
        } else {
            hi[axis] = lo[axis] + length;
        }
    }
    const Vec2 size = hi - lo;
    // Half the shorter side is the limit, or the inner grid lines of the nine-patch would cross. A
    // bar filled to a width of 10 gets a radius of at most 5.
    const float radius = std::min({style.radius, size.x * 0.5f, size.y * 0.5f});
    if (radius <= 0.f) return;
    const bool pressed = image.pressed();
    const Vec4 color = toVec(item.color);
    // Pointer subtraction is valid only while style is an element of UiStyle::all() itself; a copy
    // of a style would give a meaningless slot.
    const std::size_t slot = static_cast<std::size_t>(&style - scenes::UiStyle::all().data());
    useTexture(styleFaces_[slot]);
    // Held, the face sinks onto its shadow and its shading turns over, as if lit from above.
    const Vec2 sink{0.f, pressed ? -style.pressDepth : 0.f};
    if (style.shadowAlpha > 0.f) {
        // Scaled by the face's alpha so both fade together. The shadow uses the same texture, goes
        // into the batch before the face and does not sink with it.
        const Vec4 shadow{0.f, 0.f, 0.f, style.shadowAlpha * color.a};
        const Vec2 drop{0.f, -style.shadowOffset};
        ninePatch(map, lo + drop, hi + drop, radius, shadow, shadow);
    }
    const float top = pressed ? style.bottom * 0.8f : style.top, bottom = pressed ? style.top * 0.8f : style.bottom;
    const auto shaded = [&](float f) { return Vec4(Vec3(color) * f, color.a); };
    ninePatch(map, lo + sink, hi + sink, radius, shaded(bottom), shaded(top));
    if (!image.sprite.empty()) drawIcon(item, image, lo + sink, hi + sink);
}

void UiRenderer::drawIcon(const ui::DrawItem& item, const ui::Image& image, Vec2 lo, Vec2 hi) {
    const Vec2 size = hi - lo;
    float side = std::min(size.x, size.y) * 0.62f;
    Vec2 centre = (lo + hi) * 0.5f;
    // At the start of a wide face the icon is sized by the height alone, so its place does not
    // depend on the face's width.
    if (image.iconAtStart) {
        side = size.y * 0.5f;
        centre.x = lo.x + size.y * (scenes::UiStyle::kIconColumn * 0.5f + 0.06f);
    }
    Vec2 extent(side);
    // The longer side of the picture becomes `side`: with side 30, a 2:1 sprite is drawn 30 by 15.
    // Sprites of unknown size are drawn square.
    if (auto native = ui::SpriteTable::nativeSize(image.sprite); native && native->y > 0.f)
        extent =
            native->x > native->y ? Vec2(side, side * native->y / native->x) : Vec2(side * native->x / native->y, side);
    const GLuint tex = spriteTexture(image.sprite);
    useTexture(tex);
    // Icons are white shapes on the coloured face, as opaque as its label (a see-through face does
    // not fade them); rendered pictures keep their colours.
    const Vec4 color{1.f, 1.f, 1.f, item.alpha * image.tint().a};
    quad(item.layout.toScreen, centre - extent * 0.5f, centre + extent * 0.5f, {0.f, 1.f}, {1.f, 0.f}, color);
}

void UiRenderer::drawText(const ui::DrawItem& item) {
    const auto& text = static_cast<const ui::Text&>(item.graphic);
    if (text.text.empty()) return;
    const ui::Affine2& map = item.layout.toScreen;
    const float scale = glm::length(map.x);
    if (scale <= 0.f) return;
    ui::Rect r = item.layout.rect;
    r.min.y -= pressDepthBelow(item.object);
    // Text is rasterised at its size on screen and the texture's size is divided by the scale
    // again below, so one texel covers about one screen pixel. This takes the map to scale both
    // axes alike.
    const int pixelSize = ui::TextMetrics::pixelSize(text.fontSize, scale);
    const int wrap = ui::TextMetrics::wrapPixels(r.size.x, scale);
    const TextCache::Texture* t = texts_.get(text.text, pixelSize, text.fontStyle, wrap, text.alignment);
    if (!t) return;
    const Vec2 size = Vec2(static_cast<float>(t->width), static_cast<float>(t->height)) / scale;
    // For example, alignment 4 gives column 1 and row 1, the middle centre; 8 gives column 2 and
    // row 2, the lower right.
    const int a = static_cast<int>(text.alignment);
    const int column = a % 3, row = a / 3;  // TextAnchor: rows upper, middle, lower; columns left, centre, right
    Vec2 lo;
    lo.x = column == 0 ? r.min.x : column == 1 ? r.center().x - size.x * 0.5f : r.max().x - size.x;
    lo.y = row == 0 ? r.max().y - size.y : row == 1 ? r.center().y - size.y * 0.5f : r.min.y;
    // Whole pixels keep glyphs crisp when the text is not turned.
    if (map.x.y == 0.f && map.y.x == 0.f) {
        // Rounds the corner in screen space, then takes it back through the inverse of the map,
        // since quad() will apply the map again.
        const Vec2 screenLo = glm::round(map.apply(lo));
        lo = (screenLo - map.t) / scale;
    }
    useTexture(t->id);
    quad(map, lo, lo + size, {0.f, 1.f}, {1.f, 0.f}, toVec(item.color));
}

void UiRenderer::drawScope(float lensRadius) {
    useTexture(kFlat);
    const Vec2 screen(static_cast<float>(screen_.x), static_cast<float>(screen_.y));
    const Vec2 c = screen * 0.5f;
    const float r = screen.y * lensRadius;
    // The screen's full diagonal, about twice the distance from the centre to a corner, so the
    // straight sides of the outer ring stay well outside the screen.
    const float far = glm::length(screen);
    const Vec4 black{0.f, 0.f, 0.f, 1.f}, clear{0.f, 0.f, 0.f, 0.f};
    constexpr int kSegments = 96;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.f * kPi * static_cast<float>(i) / kSegments,
                    a1 = 2.f * kPi * static_cast<float>(i + 1) / kSegments;
        const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        // The black beyond the lens, and a soft dark rim inside it.
        const Vertex o0{c + d0 * far, {}, black}, o1{c + d1 * far, {}, black};
        const Vertex e0{c + d0 * r, {}, black}, e1{c + d1 * r, {}, black};
        const Vertex i0{c + d0 * (r * 0.86f), {}, clear}, i1{c + d1 * (r * 0.86f), {}, clear};
        triangle(e0, o0, o1);
        triangle(e0, o1, e1);
        triangle(i0, e0, e1);
        triangle(i0, e1, i1);
    }
    const ui::Affine2 identity;
    const Vec4 line{0.f, 0.f, 0.f, 0.9f};
    // Line widths grow with the screen but never go below one pixel: 1 and 5 pixels at a height of
    // 720, 2 and 10 at 1440.
    const float thin = std::max(1.f, screen.y / 720.f), thick = thin * 5.f;
    // Fine hairlines through the centre, heavy posts from the rim inwards.
    quad(identity, {c.x - r, c.y - thin * 0.5f}, {c.x + r, c.y + thin * 0.5f}, {}, {}, line);
    quad(identity, {c.x - thin * 0.5f, c.y - r}, {c.x + thin * 0.5f, c.y + r}, {}, {}, line);
    for (float s : {-1.f, 1.f}) {
        // min and max order the corners for either sign of s, as the post runs from the rim to
        // 0.45 of the radius on both sides.
        quad(identity, {std::min(c.x + s * r, c.x + s * r * 0.45f), c.y - thick * 0.5f},
             {std::max(c.x + s * r, c.x + s * r * 0.45f), c.y + thick * 0.5f}, {}, {}, line);
        quad(identity, {c.x - thick * 0.5f, std::min(c.y + s * r, c.y + s * r * 0.45f)},
             {c.x + thick * 0.5f, std::max(c.y + s * r, c.y + s * r * 0.45f)}, {}, {}, line);
    }
    // Range marks along the lower hairline.
    for (int i = 1; i <= 4; ++i) {
        // The marks lie 0.08, 0.16, 0.24 and 0.32 radii below the centre, short of the heavy post
        // at 0.45, and their half-widths shrink from 0.042 to 0.018 radii.
        const float y = c.y - r * 0.08f * static_cast<float>(i), w = r * (0.05f - 0.008f * static_cast<float>(i));
        quad(identity, {c.x - w, y - thin * 0.5f}, {c.x + w, y + thin * 0.5f}, {}, {}, line);
    }
    quad(identity, c - Vec2(thin * 1.5f), c + Vec2(thin * 1.5f), {}, {}, Vec4(0.9f, 0.1f, 0.1f, 1.f));
}

void UiRenderer::drawEdgeGlow(const ui::Color& color) {
    if (color.a <= 0.f) return;
    useTexture(kFlat);
    const Vec2 screen(static_cast<float>(screen_.x), static_cast<float>(screen_.y));
    const float inset = std::min(screen.x, screen.y) / 5.f;
    // The clear end keeps the edge's red, green and blue, so only the alpha fades and the tint
    // does not darken on the way in.
    const Vec4 edge = toVec(color), clear{edge.r, edge.g, edge.b, 0.f};
    const std::array<Vec2, 4> outer{Vec2(0.f), Vec2(screen.x, 0.f), screen, Vec2(0.f, screen.y)};
    const std::array<Vec2, 4> inner{Vec2(inset), Vec2(screen.x - inset, inset), screen - Vec2(inset),
                                    Vec2(inset, screen.y - inset)};
    // Each side is a trapezoid between an outer and an inner edge. Neighbours meet along the
    // corner diagonals without overlapping, so the corners do not blend twice.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t j = (i + 1) % 4;
        const Vertex o0{outer[i], {}, edge}, o1{outer[j], {}, edge}, i0{inner[i], {}, clear}, i1{inner[j], {}, clear};
        triangle(o0, o1, i1);
        triangle(o0, i1, i0);
    }
}

void UiRenderer::drawMarker(Vec2 at, float angle, float size, const ui::Color& color) {
    useTexture(kFlat);
    const Vec2 d{std::cos(angle), std::sin(angle)}, n{-d.y, d.x};
    const Vec4 c = toVec(color);
    // The tip lies `size` ahead of the point and the base half of that behind it. With angle 0 and
    // size 10 the corners are at (10, 0), (-5, 6) and (-5, -6) from `at`.
    triangle({at + d * size, {}, c}, {at - d * size * 0.5f + n * size * 0.6f, {}, c},
             {at - d * size * 0.5f - n * size * 0.6f, {}, c});
}

}  // namespace app
