/*
 * Stores the errors of one read and decides which file each is blamed on. error() looks up the
 * origin of the pointer, errorIn() takes the file as given, and both pass through add(), which
 * enforces the cap. Origins must therefore be marked before the errors they should affect.
 */
#include "platform/schema/ReadContext.h"

#include <utility>

namespace schema {

namespace {

// The check for '/' keeps siblings apart: "/a" covers "/a/b" but not "/ab".
bool isSameOrBelow(const std::string& pointer, const std::string& prefix) {
    return pointer.size() >= prefix.size() && pointer.compare(0, prefix.size(), prefix) == 0 &&
           (pointer.size() == prefix.size() || pointer[prefix.size()] == '/');
}

}  // namespace

ReadContext::ReadContext(std::string file) : file_(std::move(file)) {}

void ReadContext::addOrigin(const std::string& pointer, const std::string& file) {
    origins_[pointer] = file;
}

void ReadContext::clearOrigins(const std::string& pointer) {
    // Keys sharing the text prefix are adjacent in the sorted map, but siblings can sit among
    // them: "/a-b" sorts before "/a/b". Those are stepped over, not taken as the end.
    for (auto it = origins_.lower_bound(pointer);
         it != origins_.end() && it->first.compare(0, pointer.size(), pointer) == 0;) {
        it = isSameOrBelow(it->first, pointer) ? origins_.erase(it) : std::next(it);
    }
}

const std::string& ReadContext::originOf(const std::string& pointer) const {
    const std::string* best = &file_;
    std::size_t bestLength = 0;
    for (const auto& [prefix, file] : origins_) {
        // The longest matching prefix wins; `>=` lets an origin at "" (length 0) replace the
        // default file.
        if (prefix.size() >= bestLength && isSameOrBelow(pointer, prefix)) {
            best = &file;
            bestLength = prefix.size();
        }
    }
    return *best;
}

void ReadContext::error(const std::string& pointer, std::string message) {
    const std::string& origin = originOf(pointer);
    if (origin != file_) message += " (inherited by " + file_ + ")";
    add({origin, pointer, std::move(message)});
}

void ReadContext::errorIn(const std::string& file, const std::string& pointer, std::string message) {
    add({file, pointer, std::move(message)});
}

bool ReadContext::hasErrorAt(const std::string& pointer) const {
    for (const ContentError& e : errors_) {
        if (isSameOrBelow(e.pointer, pointer)) return true;
    }
    return false;
}

void ReadContext::add(ContentError error) {
    // The notice becomes entry 65, which makes the next test drop this error and later ones.
    if (errors_.size() == kMaxErrors) errors_.push_back({file_, "", "more errors follow; fix these first"});
    if (errors_.size() > kMaxErrors) return;
    errors_.push_back(std::move(error));
}

std::string ReadContext::child(const std::string& pointer, std::string_view key) {
    std::string out = pointer;
    out += '/';
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string ReadContext::child(const std::string& pointer, std::size_t index) {
    return pointer + '/' + std::to_string(index);
}

}  // namespace schema
