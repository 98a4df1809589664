/*
 * Wraps a pugixml tree so that users of the header need not see the library. parse() is the way
 * in: it checks the size, loads the text, refuses document type declarations and only then hands
 * out a document. The nodes that root() and select() return point into that tree. The integer
 * helpers read version numbers from it.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

#include <charconv>

namespace xml {

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defined here because unique_ptr needs the complete Impl to
// delete it.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string& error, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        error =
            "document of " + std::to_string(text.size()) + " bytes is over the limit of " + std::to_string(maxBytes);
        return std::nullopt;
    }
    // The tree sits on the heap, so moving the XmlDocument moves only the pointer and nodes
    // already handed out stay valid.
    auto impl = std::make_unique<Impl>();
    // parse_doctype keeps a declaration as a node so it can be refused below; pugixml itself
    // never expands entities a declaration defines.
    unsigned options = pugi::parse_default | pugi::parse_doctype;
    // load_buffer copies the text, so the caller's buffer may go away afterwards. The encoding is
    // fixed to UTF-8 instead of being detected.
    pugi::xml_parse_result result = impl->doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (result.status == pugi::status_no_document_element) {
        error = "the document has no root element";
        return std::nullopt;
    }
    if (!result) {
        error =
            std::string("not well-formed XML at byte ") + std::to_string(result.offset) + ": " + result.description();
        return std::nullopt;
    }
    for (pugi::xml_node node : impl->doc.children())
        if (node.type() == pugi::node_doctype) {
            error = "document type declarations are not accepted";
            return std::nullopt;
        }
    if (!impl->doc.document_element()) {
        error = "the document has no root element";
        return std::nullopt;
    }
    return XmlDocument(std::move(impl));
}

XmlNode XmlDocument::root() const {
    return XmlNode(impl_->doc.document_element());
}

// The path is copied because pugixml needs a null-terminated string. An expression that selects an
// attribute gives an empty node.
XmlNode XmlDocument::select(std::string_view path) const {
    try {
        pugi::xpath_node found = impl_->doc.select_node(std::string(path).c_str());
        return XmlNode(found.node());
    } catch (const pugi::xpath_exception&) {
        return {};
    }
}

std::optional<long long> parseInteger(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so " +42 " has to lose its plus here to give
    // 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects values that overflow long long, and text with a rest left over, such as "12a".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<long long> versionOf(const XmlDocument& doc) {
    // The parse options drop comments and whitespace-only text, so indentation before the first
    // element does not become the first child.
    XmlNode first = doc.root().firstChild();
    if (first.empty()) return std::nullopt;
    return parseInteger(first.innerText());
}

}  // namespace xml
