/*
 * Checks the XML parser and its version reader on literal strings: walking a parsed tree, refusing
 * bad input with a fitting error, and telling a usable version from none. A parse gives a result
 * that tests as false on failure and fills an error string, so the tests check the result before
 * they dereference it.
 */
#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"

namespace {

TEST(XmlDocument, ReadsTheTreeAndItsText) {
    std::string error;
    auto doc = xml::XmlDocument::parse(
        "<?xml version=\"1.0\"?><root><version> 7 </version><rows><a>1<b>2</b></a>"
        "<c>&lt;&amp;&#65;</c></rows></root>",
        error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->root().name(), "root");
    // The text is " 7 ", so blanks around the number must be tolerated.
    EXPECT_EQ(xml::versionOf(*doc), 7);
    xml::XmlNode rows = doc->root().lastChild();
    EXPECT_EQ(rows.name(), "rows");
    EXPECT_EQ(rows.childCount(), 2u);
    // Text is gathered from the whole subtree in document order: "1" from a, then "2" from the
    // nested b.
    EXPECT_EQ(rows.firstChild().innerText(), "12");
    EXPECT_EQ(rows.lastChild().innerText(), "<&A");
    EXPECT_EQ(doc->select("/root/rows/a/b").innerText(), "2");
    EXPECT_TRUE(doc->select("/root/[").empty());
    // A missing child is an empty node that can be walked further, so a chain needs no checks
    // between its steps.
    EXPECT_TRUE(doc->root().child("nothing").lastChild().firstChild().innerText().empty());
}

TEST(XmlDocument, RefusesWhatADownloadMustNotBe) {
    struct Case {
        std::string text;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"<root><a></root>", "not well-formed"},
        {"<root><version>1</version>", "not well-formed"},
        {"", "no root element"},
        {"<!-- only a comment -->", "no root element"},
        {"<!DOCTYPE r [<!ENTITY e \"eeeeeeeeee\">]><r>&e;</r>", "document type"},
        {"<r>" + std::string(2000, 'x') + "</r>", "over the limit"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Only the last text, 3 + 2000 + 4 = 2007 characters, exceeds the limit of 1000; the
        // others must fail for their own reasons.
        EXPECT_FALSE(xml::XmlDocument::parse(c.text, error, 1000)) << c.text;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    }
}

TEST(XmlDocument, VersionIsAWholeDecimalNumberOrNothing) {
    struct Case {
        const char* text;
        std::optional<long long> version;
    };
    const Case cases[] = {
        {"<r><v>12</v></r>", 12},
        {"<r><v>-3</v></r>", -3},
        {"<r><v>1.5</v></r>", std::nullopt},
        {"<r><v>two</v></r>", std::nullopt},
        {"<r><v></v></r>", std::nullopt},
        {"<r/>", std::nullopt},
        {"<r><v>99999999999999999999</v></r>", std::nullopt},
        {"<r><v>4x</v></r>", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        auto doc = xml::XmlDocument::parse(c.text, error);
        ASSERT_TRUE(doc) << error;
        // These documents all parse, so an unusable version is an absent value and not an error.
        // The 20-digit number does not fit a long long and must give nothing instead of a clamped
        // value.
        EXPECT_EQ(xml::versionOf(*doc), c.version) << c.text;
    }
}

}  // namespace
