#pragma once
// The briefing's portrait of its target: a soldier figure (scenes::SoldierModel's pieces under the
// figure) drawn head and shoulders from the front, a little from his right, on transparent pixels,
// in the pose he stands in. The UI renderer draws it once when the briefing first shows it.
//
//   TargetPortrait portraits(gles);
//   Icons::Picture face = portraits.render(*scene.findIncludingInactive("RoofBoss"));
#include "app/Icons.h"
#include "app/PictureStudio.h"
#include "platform/core/GameObject.h"

namespace app {

class TargetPortrait {
public:
    static constexpr int kWidth = 160, kHeight = 200;

    explicit TargetPortrait(bool gles) : studio_(gles, kWidth, kHeight) {}

    // Leaves the window's framebuffer bound, depth test and culling off; the caller sets its viewport.
    Icons::Picture render(const core::GameObject& figure);

private:
    PictureStudio studio_;
};

}  // namespace app
