/*
 * Wraps pugixml's internal node pointer, without owning it, and rebuilds the library's handle for
 * each question. Every step to a relative tests the pointer first and yields an empty node when
 * there is nothing, so calls can be chained.
 */
#include "platform/xml/XmlNode.h"

#include <pugixml.hpp>

namespace xml {

XmlNode::XmlNode(const pugi::xml_node& node) : node_(node.internal_object()) {}

pugi::xml_node XmlNode::get() const {
    return pugi::xml_node(node_);
}

std::string XmlNode::name() const {
    // pugixml also names processing instructions; the test keeps those names out.
    return isElement() ? get().name() : std::string();
}

bool XmlNode::isElement() const {
    return node_ && get().type() == pugi::node_element;
}

std::string XmlNode::innerText() const {
    if (!node_) return {};
    pugi::xml_node node = get();
    // A text node has no children to walk; its own value is the answer.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
    // Walks the subtree depth first without recursion, so deep nesting does not use up the call
    // stack. For <a>x<b>y</b>z</a> it takes x, goes down to y, climbs back to b and moves on to z,
    // giving "xyz". Climbing stops at the starting node, so text after it is not picked up.
    std::string out;
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != node && !n.next_sibling()) n = n.parent();
        if (!n || n == node) break;
        n = n.next_sibling();
    }
    return out;
}

XmlNode XmlNode::firstChild() const {
    return node_ ? XmlNode(get().first_child()) : XmlNode();
}
XmlNode XmlNode::lastChild() const {
    return node_ ? XmlNode(get().last_child()) : XmlNode();
}
XmlNode XmlNode::nextSibling() const {
    return node_ ? XmlNode(get().next_sibling()) : XmlNode();
}
XmlNode XmlNode::child(const char* name) const {
    return node_ ? XmlNode(get().child(name)) : XmlNode();
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    if (node_)
        for (pugi::xml_node n : get().children()) out.emplace_back(n);
    return out;
}

std::size_t XmlNode::childCount() const {
    std::size_t n = 0;
    if (node_)
        for ([[maybe_unused]] pugi::xml_node c : get().children()) ++n;
    return n;
}

}  // namespace xml
