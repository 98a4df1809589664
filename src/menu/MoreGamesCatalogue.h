#pragma once
// What the strip and the catalogue share about the studio's games file and its pictures: the file
// is read from the first place that has it (the copy the start-up screen refreshed, then the one
// shipped with the game), and everything in it is outside input.
//
//   std::string error;
//   if (auto doc = menu::MoreGamesCatalogue::open(files, error)) read(doc->root());
//   else spdlog::warn("ERROR: {}", error);
//
// Links are kept only if the store or browser may open them and picture addresses only if the
// web layer may fetch them (anything else reads as empty). A downloaded picture is shown by the
// 300 x 300 cut from its lower-left corner, clamped to the picture.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/RequestLimits.h"
#include "platform/xml/XmlDocument.h"

namespace net {
class WebRequest;
}

namespace menu {

class MoreGamesCatalogue {
public:
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr float kIconSide = 300.f;
    static constexpr net::RequestLimits kPictureLimits{
        .connectTimeoutMs = 5'000, .totalTimeoutMs = 10'000, .maxBytes = 512 * 1024, .maxRedirects = 2};

    // The first of `files` that reads, parsed; its root must be MoreGames.
    static std::optional<xml::XmlDocument> open(const std::vector<std::filesystem::path>& files, std::string& error);
    static std::optional<xml::XmlDocument> parse(std::string_view text, std::string& error);

    static std::string link(std::string value);
    static std::string pictureAddress(std::string value);

    // Starts fetching a picture within kPictureLimits.
    static std::shared_ptr<net::WebRequest> fetch(const std::string& url);
    // Keeps a finished download under `sprite` (cut to kIconSide); false, and logged, when it
    // failed or is no PNG of a usable size.
    static bool keep(const net::WebRequest& done, const std::string& sprite);
};

}  // namespace menu
