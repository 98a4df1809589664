/*
 * Converts a text and the width of its box into a drawn size in canvas units. measure() turns font
 * size and width into screen pixels, asks the installed measurer or else estimate(), and divides
 * the answer by the scale again.
 */
#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// DejaVu Sans, the game's font, runs a little over half an em per glyph and 1.17 em per line;
// the estimate leans wide so that a layout sized by it does not come out too small.
constexpr float kGlyphWidth = 0.58f;
constexpr float kLineHeight = 1.17f;
}  // namespace

int TextMetrics::pixelSize(int fontSize, float scale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, 400);
}

// Rounds down so the wrap width does not exceed the box; a zero or negative width gives 0, which
// means no wrapping.
int TextMetrics::wrapPixels(float width, float scale) {
    return std::max(static_cast<int>(std::floor(width * scale)), 0);
}

core::Vec2 TextMetrics::measure(const Text& text, float width, float scale) {
    // Also keeps a zero scale out of the division at the end.
    if (text.text.empty() || scale <= 0.f) return {0.f, 0.f};
    const int size = pixelSize(text.fontSize, scale);
    const int wrap = wrapPixels(width, scale);
    const core::Vec2 pixels =
        measurer_ ? measurer_->measure(text.text, size, text.fontStyle, wrap) : estimate(text.text, size, wrap);
    return pixels / scale;
}

core::Vec2 TextMetrics::estimate(std::string_view text, int pixelSize, int wrapWidth) {
    const float glyph = kGlyphWidth * static_cast<float>(pixelSize);
    const float limit = wrapWidth > 0 ? static_cast<float>(wrapWidth) : 1e9f;
    float widest = 0.f, line = 0.f;
    int lines = 1;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const float word = static_cast<float>(end - at) * glyph;
        const float withWord = line > 0.f ? line + glyph + word : word;
        // The test for a started line keeps a first word that is too wide from leaving an empty
        // line above it.
        if (line > 0.f && withWord > limit) {
            widest = std::max(widest, line);
            ++lines;
            line = word;
        } else {
            line = withWord;
        }
        if (end < text.size() && text[end] == '\n') {
            widest = std::max(widest, line);
            ++lines;
            line = 0.f;
        }
        at = end + 1;
    }
    widest = std::max(widest, line);
    return {std::min(widest, limit), static_cast<float>(lines) * kLineHeight * static_cast<float>(pixelSize)};
}

}  // namespace ui
