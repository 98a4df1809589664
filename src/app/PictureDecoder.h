#pragma once
// Decodes a downloaded PNG into RGBA8 rows (top-down) for upload; nothing for bytes SDL_image
// cannot read.
//
//   if (auto picture = PictureDecoder::png(*ui::DownloadedPictures::bytes(name))) upload(*picture);
#include <optional>
#include <string_view>

#include "app/Icons.h"
#include "platform/ui/DownloadedPictures.h"

namespace app {

class PictureDecoder {
public:
    static std::optional<Icons::Picture> png(std::string_view bytes);
    // The region's pixels (clamped to the picture); the whole picture when they are all of it.
    static Icons::Picture cut(Icons::Picture picture, const ui::DownloadedPictures::Region& region);
};

}  // namespace app
