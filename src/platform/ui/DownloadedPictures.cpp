/*
 * Keeps downloaded PNG files in memory by name and announces their shown size to the SpriteTable.
 * add() reads the size from the file's header, works out which lower-left part is shown, then
 * fills the map and the table; remove() and clear() take entries out of both, so the two stay in
 * step. The pixels are not decoded here.
 */
#include "platform/ui/DownloadedPictures.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/ui/SpriteTable.h"

namespace ui {

namespace {

struct Picture {
    std::string bytes;
    DownloadedPictures::Region region;
};

// Made on first use. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, Picture, std::less<>>& pictures() {
    static std::map<std::string, Picture, std::less<>> all;
    return all;
}

// Each byte goes through uint8_t first, as a signed char of 0xFF would otherwise widen to
// 0xFFFFFFFF. The bytes 00 00 01 00 give 256. The caller must make sure that four bytes are there.
std::uint32_t bigEndian(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

}  // namespace

std::optional<core::Vec2> DownloadedPictures::pngSize(std::string_view bytes) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (bytes.size() < 33 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // The width follows 8 bytes of signature, 4 of chunk length and 4 of chunk type, hence offset
    // 16.
    const std::uint32_t width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return core::Vec2(static_cast<float>(width), static_cast<float>(height));
}

std::optional<core::Vec2> DownloadedPictures::add(std::string_view name, std::string bytes) {
    // pngSize() accepts no side above kMaxSide, so this cut is clamped to the whole picture.
    return add(name, std::move(bytes), core::Vec2(static_cast<float>(kMaxSide)));
}

std::optional<core::Vec2> DownloadedPictures::add(std::string_view name, std::string bytes, core::Vec2 cut) {
    // Must be read before bytes is moved into the map. On failure, a picture already held under
    // this name stays as it was.
    const std::optional<core::Vec2> size = pngSize(bytes);
    if (!size) return std::nullopt;
    const int width = static_cast<int>(size->x), height = static_cast<int>(size->y);
    Region region;
    // At least one pixel and at most the whole side: a cut of 300 x 200 from a 512 x 512 picture
    // gives that size with y = 312.
    region.width = std::clamp(static_cast<int>(cut.x), 1, width);
    region.height = std::clamp(static_cast<int>(cut.y), 1, height);
    region.y = height - region.height;  // the lower-left corner, counted from the top row
    pictures().insert_or_assign(std::string(name), Picture{std::move(bytes), region});
    const core::Vec2 shown(static_cast<float>(region.width), static_cast<float>(region.height));
    SpriteTable::add(name, shown);
    return shown;
}

// The pointer stays good while other pictures come and go, but not after this one is removed;
// adding the same name again changes the string behind it.
const std::string* DownloadedPictures::bytes(std::string_view name) {
    auto it = pictures().find(name);
    return it == pictures().end() ? nullptr : &it->second.bytes;
}

std::optional<DownloadedPictures::Region> DownloadedPictures::region(std::string_view name) {
    auto it = pictures().find(name);
    if (it == pictures().end()) return std::nullopt;
    return it->second.region;
}

void DownloadedPictures::remove(std::string_view name) {
    if (auto it = pictures().find(name); it != pictures().end()) pictures().erase(it);
    SpriteTable::remove(name);
}

void DownloadedPictures::clear() {
    // Goes first, while the map still holds the names to remove.
    for (const auto& [name, picture] : pictures()) SpriteTable::remove(name);
    pictures().clear();
}

}  // namespace ui
