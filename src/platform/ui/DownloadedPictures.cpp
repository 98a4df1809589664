#include "platform/ui/DownloadedPictures.h"

#include <cstdint>
#include <map>

#include "platform/ui/SpriteTable.h"

namespace ui {

namespace {

std::map<std::string, std::string, std::less<>>& pictures() {
    static std::map<std::string, std::string, std::less<>> all;
    return all;
}

std::uint32_t bigEndian(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

}  // namespace

std::optional<core::Vec2> DownloadedPictures::pngSize(std::string_view bytes) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (bytes.size() < 33 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return core::Vec2(static_cast<float>(width), static_cast<float>(height));
}

std::optional<core::Vec2> DownloadedPictures::add(std::string_view name, std::string bytes) {
    const std::optional<core::Vec2> size = pngSize(bytes);
    if (!size) return std::nullopt;
    pictures().insert_or_assign(std::string(name), std::move(bytes));
    SpriteTable::add(name, *size);
    return size;
}

const std::string* DownloadedPictures::bytes(std::string_view name) {
    auto it = pictures().find(name);
    return it == pictures().end() ? nullptr : &it->second;
}

void DownloadedPictures::remove(std::string_view name) {
    if (auto it = pictures().find(name); it != pictures().end()) pictures().erase(it);
    SpriteTable::remove(name);
}

void DownloadedPictures::clear() {
    for (const auto& [name, bytes] : pictures()) SpriteTable::remove(name);
    pictures().clear();
}

}  // namespace ui
