#pragma once
// A picture: a sprite (by name; the renderer resolves it, an empty name draws a plain rectangle in
// `color`) drawn over the element's rectangle, whole or filled to a fraction.
//
//   ammoFillImage->type = ui::Image::Type::Filled;
//   ammoFillImage->fillMethod = ui::Image::FillMethod::Horizontal;
//   ammoFillImage->setFillAmount(bulletsLeft / float(totalBullets));   // clamped to 0..1
//   soundsImg->sprite = "soundsOff";
//   soundsImg->setNativeSize();
//
// Filled images draw the part of the rectangle that fillAmount covers: Horizontal from the left
// (fillOrigin 0) or the right (1); Vertical from the bottom (0) or the top (1); Radial360 sweeps
// around the centre starting at the bottom (0), right (1), top (2) or left (3), clockwise unless
// fillClockwise is false. Hit-testing always uses the whole rectangle.
//
// A `style` (a name the renderer knows: "button", "panel" ...) draws the rectangle as a shaped
// face in `color` (rounded, shaded, outlined, with a shadow, sunk while its button is held); a
// sprite on a styled image is then an icon on that face: centred, or in a square at the face's left
// end with `iconAtStart` (a button whose label takes the rest).
#include <string>

#include "platform/ui/Graphic.h"

namespace ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    std::string style;
    bool iconAtStart = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1 (NaN counts as 0)

    // Gives the element the sprite's native size (point anchors, sizeDelta = the size). False,
    // and nothing changes, when the sprite is not in the SpriteTable or the image is a styled face
    // (its sprite is an icon on it).
    bool setNativeSize();

private:
    float fillAmount_ = 1.f;
};

}  // namespace ui
