#pragma once
// A node of an XmlDocument: valid only while its document lives. An empty node (no such child)
// answers every question with nothing, so chains like doc.root().firstChild().innerText() are safe.
#include <string>
#include <vector>

namespace pugi {
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace xml {

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(const pugi::xml_node& node);

    bool empty() const { return node_ == nullptr; }
    explicit operator bool() const { return !empty(); }
    // Element name; empty for text and other nodes.
    std::string name() const;
    bool isElement() const;
    // All text under the node, in document order.
    std::string innerText() const;

    XmlNode firstChild() const;
    XmlNode lastChild() const;
    XmlNode nextSibling() const;
    XmlNode child(const char* name) const;
    // Child nodes in order, text nodes included.
    std::vector<XmlNode> children() const;
    std::size_t childCount() const;

private:
    pugi::xml_node get() const;
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace xml
