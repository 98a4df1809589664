/*
 * Turns JSON text into a tree through the library's event interface, so that problems end up in a
 * ReadContext. parseFile checks that the file exists and its size before loading the bytes, then
 * passes them to parseText, which runs a TreeBuilder over them. The builder's stack of open
 * containers decides both where a value is stored and which pointer names it. Duplicate keys and
 * deep nesting are reported as they are met, while a syntax error is held in the builder until
 * parseText has worked out its line and column.
 */
#include "platform/schema/JsonParser.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

namespace schema {

namespace {

using nlohmann::json;

// Builds the tree like the library's own parser, and also tracks where it is, so that
// duplicate keys and excessive nesting can be reported with their JSON pointer.
class TreeBuilder : public nlohmann::json_sax<json> {
public:
    TreeBuilder(const std::string& file, ReadContext& ctx) : file_(file), ctx_(ctx) {}

    json takeRoot() { return std::move(root_); }
    std::size_t errorPosition() const { return errorPosition_; }
    const std::string& errorMessage() const { return errorMessage_; }

    bool null() override { return add(json(nullptr)); }
    bool boolean(bool value) override { return add(json(value)); }
    bool number_integer(number_integer_t value) override { return add(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(json(value)); }
    bool string(string_t& value) override { return add(json(std::move(value))); }
    bool binary(binary_t& value) override { return add(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& value) override {
        Frame& frame = frames_.back();
        // The tree alone can't reveal a repeat, because place() overwrites the slot and the later
        // value wins; hence the separate set.
        if (!frame.keys.insert(value).second) {
            ctx_.errorIn(file_, ReadContext::child(pointer(), value), "is given twice");
        }
        frame.key = std::move(value);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        errorPosition_ = position;
        errorMessage_ = ex.what();
        // A number too large for a double is a bad value of a field, not broken syntax: name the field.
        if (ex.id == kNumberOverflow) errorPointer_ = valuePointer();
        // Returning false ends the parse, so at most one syntax error is recorded for a text.
        return false;
    }

    const std::string& errorPointer() const { return errorPointer_; }

private:
    static constexpr int kNumberOverflow = 406;

    // `node` points into the tree being built. It stays valid because only the innermost container
    // grows: a parent array gets no new element until the child's frame is popped.
    struct Frame {
        json* node;
        std::set<std::string> keys;
        std::string key;
    };

    // Names the innermost open container. The loop stops one frame short because each step is read
    // from the parent. With a root object at key "a", an array of 3 elements and its last element
    // open, the result is "/a/2".
    std::string pointer() const {
        std::string out;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            out = f.node->is_object() ? ReadContext::child(out, f.key) : ReadContext::child(out, f.node->size() - 1);
        }
        return out;
    }

    // Where the value being read now goes.
    std::string valuePointer() const {
        if (frames_.empty()) return "";
        const Frame& top = frames_.back();
        // An array's new value isn't stored yet, so its index is size(), not size() - 1 as in
        // pointer().
        return top.node->is_object() ? ReadContext::child(pointer(), top.key)
                                     : ReadContext::child(pointer(), top.node->size());
    }

    json* place(json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& f = frames_.back();
        if (f.node->is_array()) {
            f.node->push_back(std::move(value));
            return &f.node->back();
        }
        json& slot = (*f.node)[f.key];
        slot = std::move(value);
        return &slot;
    }

    bool add(json value) {
        place(std::move(value));
        return true;
    }

    bool open(json container) {
        // The root container counts as the first level, so 32 nested containers are accepted and
        // the 33rd stops the parse.
        if (frames_.size() >= JsonParser::kMaxDepth) {
            // The pointer of the offending container is that of its parent plus one step.
            ctx_.errorIn(file_, pointer(), "nests deeper than " + std::to_string(JsonParser::kMaxDepth) + " levels");
            return false;
        }
        frames_.push_back({place(std::move(container)), {}, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    const std::string& file_;
    ReadContext& ctx_;
    json root_;
    std::vector<Frame> frames_;
    std::size_t errorPosition_ = 0;
    std::string errorMessage_;
    std::string errorPointer_;
};

// The library's messages start with "[json.exception.parse_error.101] parse error at line 1,
// column 2: "; we give the place ourselves.
std::string plainMessage(std::string message) {
    // Removes the bracketed tag first, then the "parse error at ..." part up to its colon. A
    // message without that second part, such as one about number overflow, keeps its whole text
    // after the tag.
    if (const auto bracket = message.find("] ");
        message.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
        message.erase(0, bracket + 2);
    }
    if (message.rfind("parse error", 0) == 0) {
        if (const auto colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    }
    return message;
}

}  // namespace

std::optional<json> JsonParser::parseFile(const std::filesystem::path& path, const std::string& displayName,
                                          ReadContext& ctx) {
    // With an error_code the filesystem calls return failures instead of throwing them.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ctx.errorIn(displayName, "", "cannot read the file: it does not exist or is not a file");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        ctx.errorIn(displayName, "", "cannot read the file: " + ec.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly kMaxFileSize bytes passes.
    if (size > kMaxFileSize) {
        ctx.errorIn(displayName, "", "is larger than " + std::to_string(kMaxFileSize / 1024) + " KiB");
        return std::nullopt;
    }
    // Binary mode keeps line endings untranslated, so the bytes read can be compared with the size
    // on disk.
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in || static_cast<std::size_t>(in.gcount()) != text.size()) {
        ctx.errorIn(displayName, "", "cannot read the file");
        return std::nullopt;
    }
    return parseText(text, displayName, ctx);
}

std::optional<json> JsonParser::parseText(std::string_view text, const std::string& displayName, ReadContext& ctx) {
    TreeBuilder builder(displayName, ctx);
    // The two flags make the parser reject anything after the first value and skip comments.
    const bool parsed = json::sax_parse(text, &builder, json::input_format_t::json, true, true);
    // A parse stopped by the depth check leaves the message empty; that problem is already in ctx
    // and gets no second report.
    if (!parsed && !builder.errorMessage().empty()) {
        // The library counts the offending character as read; report the position of that character.
        const std::size_t end = std::min(builder.errorPosition(), text.size());
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i + 1 < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        // Column 1 is the fallback for an empty text, where end is 0.
        const std::size_t column = end > lineStart ? end - lineStart : 1;
        ctx.errorIn(displayName, builder.errorPointer(),
                    "line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": bad JSON: " + plainMessage(builder.errorMessage()));
    }
    // A duplicate key is reported but the rest is still worth reading; the file fails anyway.
    if (!parsed) return std::nullopt;
    return builder.takeRoot();
}

}  // namespace schema
