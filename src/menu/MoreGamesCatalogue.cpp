/*
 * Reads the games document and vets the values taken from it. open hands the first file it can
 * open to parse, while link, pictureAddress and keep each judge a single value, so one refused
 * link or picture costs that entry and not the whole document. A picture takes two steps: fetch
 * starts the request, and keep takes it once it has finished.
 */
#include "menu/MoreGamesCatalogue.h"

#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/net/UrlPolicy.h"
#include "platform/net/WebClient.h"
#include "platform/os/UrlOpener.h"
#include "platform/ui/DownloadedPictures.h"

namespace menu {

std::optional<xml::XmlDocument> MoreGamesCatalogue::open(const std::vector<std::filesystem::path>& files,
                                                         std::string& error) {
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        // Only a file that cannot be opened is skipped; the first that opens decides the result,
        // parsed or not.
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        std::optional<xml::XmlDocument> doc = parse(text.str(), error);
        if (!doc) error = file.string() + ": " + error;
        return doc;
    }
    error = "no catalogue file";
    return std::nullopt;
}

std::optional<xml::XmlDocument> MoreGamesCatalogue::parse(std::string_view text, std::string& error) {
    std::optional<xml::XmlDocument> doc = xml::XmlDocument::parse(text, error, kMaxBytes);
    // Checked here rather than in open, so text handed straight to parse meets the same rule.
    if (doc && doc->root().name() != "MoreGames") {
        error = "the root element is not MoreGames";
        return std::nullopt;
    }
    return doc;
}

std::string MoreGamesCatalogue::link(std::string value) {
    return os::UrlOpener::isAllowed(value) ? value : std::string();
}

std::string MoreGamesCatalogue::pictureAddress(std::string value) {
    return net::UrlPolicy::allowed(value) ? value : std::string();
}

std::shared_ptr<net::WebRequest> MoreGamesCatalogue::fetch(const std::string& url) {
    return core::Engine::current().system<net::WebClient>().getBytes(url, kPictureLimits);
}

bool MoreGamesCatalogue::keep(const net::WebRequest& done, const std::string& sprite) {
    // Tested before the bytes are looked at, so the log gives the request's own error instead of
    // blaming the picture.
    if (done.failed()) {
        spdlog::info("more games picture {}: {}", done.url(), done.error());
        return false;
    }
    // Decoded by the renderer; the size check here keeps a hostile file out of it.
    if (!ui::DownloadedPictures::add(sprite, done.text(), core::Vec2(kIconSide))) {
        spdlog::info("more games picture {}: not a PNG of a usable size", done.url());
        return false;
    }
    return true;
}

}  // namespace menu
