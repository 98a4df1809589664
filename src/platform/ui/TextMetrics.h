#pragma once
// How large a text is once drawn, for layouts that size elements to their text. The renderer that
// draws the texts installs its fonts as the measurer, so a layout measures what will be drawn;
// without one (headless) an estimate of the default font stands in.
//
//   ui::TextMetrics::use(&fontCache);                     // the renderer, while it exists
//   core::Vec2 size = ui::TextMetrics::measure(*text, 680.f, canvas->scaleFactor());
//
// Both the measurer and the renderer work in screen pixels: a text of fontSize f in a box w units
// wide is drawn at pixelSize(f, scale) and wrapped at wrapPixels(w, scale).
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace ui {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The drawn size in pixels of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrap).
    virtual core::Vec2 measure(std::string_view text, int pixelSize, FontStyle style, int wrapWidth) = 0;
};

class TextMetrics {
public:
    static void use(TextMeasurer* measurer) { measurer_ = measurer; }
    static TextMeasurer* measurer() { return measurer_; }

    static int pixelSize(int fontSize, float scale);
    static int wrapPixels(float width, float scale);
    // The size in canvas units of `text` drawn in a box `width` units wide at this screen scale.
    static core::Vec2 measure(const Text& text, float width, float scale);
    // The stand-in without a measurer: greedy word wrap at an average glyph width.
    static core::Vec2 estimate(std::string_view text, int pixelSize, int wrapWidth);

private:
    static inline TextMeasurer* measurer_ = nullptr;
};

}  // namespace ui
