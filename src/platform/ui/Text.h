#pragma once
// A text drawn in the element's rectangle. The renderer lays it out (font by name, empty for the
// default font). Texts do not take touches unless raycastTarget is set.
//
//   HPText->text = std::to_string(hp);
//   HPText->alignment = ui::TextAnchor::MiddleCenter;
#include <string>

#include "platform/ui/Graphic.h"

namespace ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
};

}  // namespace ui
