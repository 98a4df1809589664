/*
 * Renders meshes into an offscreen framebuffer kOver times the wanted size and averages the result
 * down to a picture with a transparent background. The order is begin(), any number of draw()
 * calls, then read(): begin() binds the framebuffer and sets the state that draw() relies on, and
 * read() unbinds it again. The GL context must be current from construction to destruction.
 */
#include "app/PictureStudio.h"

#include <array>

#include "app/StyleTextures.h"

namespace app {

PictureStudio::PictureStudio(bool gles, int width, int height) : width_(width), height_(height), programs_(gles) {
    textures_ = StyleTextures::upload();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width * kOver, height * kOver);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width * kOver, height * kOver);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

PictureStudio::~PictureStudio() {
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void PictureStudio::begin(const MeshPrograms::Lighting& lighting) {
    programs_.setFrame(lighting);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_ * kOver, height_ * kOver);
    // Alpha 0 marks pixels no mesh covers; read() gives them no weight in the colour.
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
}

void PictureStudio::draw(render::MeshShape shape, const core::Mat4& model, const core::Vec4& colour, int style,
                         bool unlit) {
    // A negative style means flat colour, so no texture is bound. Others index textures_
    // unchecked, so they must be below its size.
    if (style >= 0) glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(style)]);
    // The second argument turns the shadow lookup off, even if the lighting has shadows on.
    programs_.use(style >= 0, false);
    // The lengths of the matrix's first three columns are its scale factors: a column (0, 2, 0)
    // gives 2.
    const core::Vec3 scale{glm::length(core::Vec3(model[0])), glm::length(core::Vec3(model[1])),
                           glm::length(core::Vec3(model[2]))};
    programs_.setDraw(model, scale, colour, unlit);
    meshes_.draw(shape);
}

Icons::Picture PictureStudio::read() {
    const int w = width_ * kOver, h = height_ * kOver;
    std::vector<std::uint8_t> big(static_cast<std::size_t>(w * h * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    // Averaged down, rows flipped to top-down; colour weighted by coverage so edges do not darken.
    Icons::Picture picture{width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_ * height_ * 4))};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            std::array<int, 4> sum{};
            for (int dy = 0; dy < kOver; ++dy)
                for (int dx = 0; dx < kOver; ++dx) {
                    const std::size_t at = static_cast<std::size_t>(((y * kOver + dy) * w + x * kOver + dx) * 4);
                    const int a = big[at + 3];
                    // With one opaque sample of red 200 among three empty ones, the sum is 200 *
                    // 255 and the division by 255 gives 200 back, not 50.
                    for (int c = 0; c < 3; ++c)
                        sum[static_cast<std::size_t>(c)] += big[at + static_cast<std::size_t>(c)] * a;
                    sum[3] += a;
                }
            const std::size_t out = static_cast<std::size_t>(((height_ - 1 - y) * width_ + x) * 4);
            // Without any coverage the divisor would be 0, so the pixel becomes black.
            for (int c = 0; c < 3; ++c)
                picture.rgba[out + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(sum[3] > 0 ? sum[static_cast<std::size_t>(c)] / sum[3] : 0);
            // Divided by all samples, empty ones included, so alpha holds the coverage.
            picture.rgba[out + 3] = static_cast<std::uint8_t>(sum[3] / (kOver * kOver));
        }
    return picture;
}

}  // namespace app
