#pragma once
// Pictures that arrive at run time (a catalogue's icons), kept as their PNG bytes under a sprite
// name until the renderer draws them; the name works in Image::sprite like any other sprite.
// Only well-formed PNG headers are taken, and their size is capped, so a hostile download cannot
// make the renderer allocate without bound.
//
//   if (auto size = ui::DownloadedPictures::add("icon:3", request->text())) image->sprite = "icon:3";
//
// A picture may be shown by a part of it: a cut of a given size from its lower-left corner (the
// way sprite rectangles count), clamped to the picture, so a smaller picture shows whole.
//
//   ui::DownloadedPictures::add("icon:3", bytes, core::Vec2(300.f));  // native size <= 300 x 300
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
    // The same, shown by its lower-left `cut` (clamped to the picture); the size is the cut's.
    static std::optional<core::Vec2> add(std::string_view name, std::string bytes, core::Vec2 cut);
    static const std::string* bytes(std::string_view name);
    // The part of the picture shown, in pixels from its top-left corner (rows run top-down, as
    // decoders give them): x, y, width, height. The whole picture unless it was added with a cut.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Region&) const = default;
    };
    static std::optional<Region> region(std::string_view name);
    static void remove(std::string_view name);
    static void clear();
    // Width and height from a PNG's header, when it is one.
    static std::optional<core::Vec2> pngSize(std::string_view bytes);
};

}  // namespace ui
