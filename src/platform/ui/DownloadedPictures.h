#pragma once
// Pictures that arrive at run time (a catalogue's icons), kept as their PNG bytes under a sprite
// name until the renderer draws them; the name works in Image::sprite like any other sprite.
// Only well-formed PNG headers are taken, and their size is capped, so a hostile download cannot
// make the renderer allocate without bound.
//
//   if (auto size = ui::DownloadedPictures::add("icon:3", request->text())) image->sprite = "icon:3";
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ui {

class DownloadedPictures {
public:
    static constexpr int kMaxSide = 2048;

    // The picture's size, registered with SpriteTable; nothing (and nothing kept) when the bytes
    // are not a PNG of at most kMaxSide on each side.
    static std::optional<core::Vec2> add(std::string_view name, std::string bytes);
    static const std::string* bytes(std::string_view name);
    static void remove(std::string_view name);
    static void clear();
    // Width and height from a PNG's header, when it is one.
    static std::optional<core::Vec2> pngSize(std::string_view bytes);
};

}  // namespace ui
