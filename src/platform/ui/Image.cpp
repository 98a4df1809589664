#include "platform/ui/Image.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteTable.h"

namespace ui {

void Image::setFillAmount(float amount) {
    fillAmount_ = amount >= 0.f ? std::min(amount, 1.f) : 0.f;
}

bool Image::setNativeSize() {
    if (!style.empty()) return false;  // a styled face keeps its size: the sprite is an icon on it
    const auto size = SpriteTable::nativeSize(sprite);
    if (!size) {
        spdlog::warn("'{}': sprite '{}' has no native size", gameObject().name, sprite);
        return false;
    }
    RectTransform& rt = rectTransform();
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = *size;
    return true;
}

}  // namespace ui
