#pragma once
// XML read from text that may come from anywhere (a download, a data file): the size is checked
// before parsing, a document type declaration is refused (so no entity beyond the five built-in
// ones and character references is ever expanded), and a failure says why instead of leaving a
// half-read tree.
//
//   std::string error;
//   auto doc = xml::XmlDocument::parse(text, error);              // default size cap
//   if (!doc) spdlog::warn("levels.xml: {}", error);
//   else for (xml::XmlNode row : doc->root().lastChild().children()) use(row.name(), row.innerText());
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlNode.h"

namespace xml {

class XmlDocument {
public:
    static constexpr std::size_t kDefaultMaxBytes = 1024 * 1024;

    static std::optional<XmlDocument> parse(std::string_view text, std::string& error,
                                            std::size_t maxBytes = kDefaultMaxBytes);

    // The root element (the document's last top-level element); empty for none.
    XmlNode root() const;
    // First element that the XPath expression selects; empty when none or the path is invalid.
    XmlNode select(std::string_view path) const;

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

private:
    struct Impl;
    explicit XmlDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The inner text of the root's first child as a whole decimal integer (the version number of a
// versioned data file); nothing when it is missing or not such a number.
std::optional<long long> versionOf(const XmlDocument& doc);
// A decimal integer with optional sign, surrounding white space allowed, nothing else.
std::optional<long long> parseInteger(std::string_view text);

}  // namespace xml
