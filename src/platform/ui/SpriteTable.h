#pragma once
// Native sizes of sprites by name, for Image::setNativeSize(). The renderer (or the content
// loader) registers each sprite it can draw; downloaded pictures are registered when they arrive.
// Shared by the whole program, like the sprites themselves.
//
//   ui::SpriteTable::add("soundsOn", {96.f, 96.f});
//   image->sprite = "soundsOn";
//   image->setNativeSize();   // sizeDelta 96 x 96
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ui {

class SpriteTable {
public:
    static void add(std::string_view name, core::Vec2 nativeSize);
    static void remove(std::string_view name);
    static std::optional<core::Vec2> nativeSize(std::string_view name);
    static void clear();
};

}  // namespace ui
