#include "app/StyleTextures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int N = StyleTextures::kSize;

float hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Value noise that wraps every `period` cells, so the texture tiles.
float noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Octaves of noise over the texture, 0..1, with `cells` cells across at the first octave.
float fractal(int px, int py, int cells, int octaves, int seed) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int o = 0; o < octaves; ++o) {
        const float scale = static_cast<float>(cells << o) / static_cast<float>(N);
        sum += noise(static_cast<float>(px) * scale, static_cast<float>(py) * scale, cells << o, seed + o) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

float shade(std::string_view style, int x, int y) {
    if (style == "concrete") return 0.72f + 0.22f * fractal(x, y, 8, 4, 1) + 0.06f * hash(x, y, 2);
    if (style == "asphalt") return 0.70f + 0.12f * fractal(x, y, 16, 3, 3) + 0.18f * (hash(x, y, 4) > 0.93f);
    if (style == "sand") return 0.78f + 0.12f * fractal(x, y, 4, 3, 5) + 0.1f * hash(x, y, 6);
    if (style == "grass") {
        const float blades = hash(x, y / 3, 7);
        return 0.62f + 0.25f * fractal(x, y, 8, 3, 8) + 0.13f * blades;
    }
    if (style == "cloth") return 0.78f + 0.08f * ((x + y) % 4 < 2) + 0.1f * fractal(x, y, 16, 2, 9);
    if (style == "brick") {
        constexpr int rowH = N / 8, brickW = N / 4;
        const int row = y / rowH;
        const int bx = (x + (row % 2) * brickW / 2) % brickW;
        const bool mortar = (y % rowH) < 2 || bx < 2;
        if (mortar) return 1.15f;
        const float perBrick = 0.12f * hash((x + (row % 2) * brickW / 2) / brickW, row, 10);
        return 0.70f + perBrick + 0.14f * fractal(x, y, 16, 2, 11);
    }
    if (style == "metal") {
        const bool seam = (x % (N / 2)) < 1 || (y % (N / 2)) < 1;
        const float brushed = noise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.03f, N / 2, 12);
        return seam ? 0.55f : 0.80f + 0.12f * brushed + 0.05f * fractal(x, y, 4, 2, 13);
    }
    if (style == "wood") {
        const float wobble = fractal(x, y, 4, 2, 14) * 6.f;
        const float grain = 0.5f + 0.5f * std::sin((static_cast<float>(x) * 0.35f + wobble) * 1.3f);
        const bool plankGap = (y % (N / 4)) < 1;
        return plankGap ? 0.5f : 0.70f + 0.22f * grain;
    }
    if (style == "glass") {
        // A soft diagonal reflection band, and a frame line at the edges of each pane.
        const float d = static_cast<float>((x + y) % N) / static_cast<float>(N);
        const bool frame = x % (N / 2) < 2 || y % (N / 2) < 2;
        return frame ? 0.5f : 0.85f + 0.3f * std::exp(-std::pow((d - 0.5f) * 6.f, 2.f));
    }
    return 1.f;
}

}  // namespace

int StyleTextures::indexOf(std::string_view style) {
    for (std::size_t i = 0; i < kStyles.size(); ++i)
        if (kStyles[i] == style) return static_cast<int>(i);
    return -1;
}

StyleTextures::Pixels StyleTextures::make(std::string_view style) {
    Pixels out(static_cast<std::size_t>(N * N * 4));
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const float v = std::clamp(shade(style, x, y) / kBrightness, 0.f, 1.f);
            const auto b = static_cast<std::uint8_t>(std::lround(v * 255.f));
            std::uint8_t* p = &out[static_cast<std::size_t>((y * N + x) * 4)];
            p[0] = p[1] = p[2] = b;
            p[3] = 255;
        }
    }
    return out;
}

namespace {

// A level half the size of `above` (each texel the mean of four), as the GL's own mipmaps are
// made; done here because Mesa's software renderer compiles a shader of its own for that, which
// costs more at start-up than the filter itself.
StyleTextures::Pixels halve(const StyleTextures::Pixels& above, int size) {
    const int half = size / 2;
    StyleTextures::Pixels out(static_cast<std::size_t>(half * half * 4));
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int dx, int dy) {
                    return static_cast<int>(
                        above[static_cast<std::size_t>(((2 * y + dy) * size + 2 * x + dx) * 4 + c)]);
                };
                out[static_cast<std::size_t>((y * half + x) * 4 + c)] =
                    static_cast<std::uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
            }
    return out;
}

// Every mip level of a slot, the full size first; made once for the process (the scene and the
// gun pictures both upload them).
const std::vector<StyleTextures::Pixels>& levels(std::size_t slot) {
    static std::array<std::vector<StyleTextures::Pixels>, StyleTextures::kStyles.size()> made;
    std::vector<StyleTextures::Pixels>& chain = made[slot];
    if (chain.empty()) {
        chain.push_back(StyleTextures::make(StyleTextures::kStyles[slot]));
        for (int size = N; size > 1; size /= 2) chain.push_back(halve(chain.back(), size));
    }
    return chain;
}

}  // namespace

const StyleTextures::Pixels& StyleTextures::made(std::size_t slot) {
    return levels(slot).front();
}

std::vector<unsigned> StyleTextures::upload() {
    std::vector<unsigned> textures;
    for (std::size_t slot = 0; slot < kStyles.size(); ++slot) {
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        int size = kSize, level = 0;
        for (const Pixels& pixels : levels(slot)) {
            glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            size /= 2;
        }
        // One mip level per pixel (not a blend of two) halves the texture reads of a software renderer.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        textures.push_back(tex);
    }
    return textures;
}

}  // namespace app
