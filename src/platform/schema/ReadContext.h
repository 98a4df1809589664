#pragma once
// Collects the errors found while one content file is read (a mission, a layout, an animator).
// Values merged in from a template are blamed on the template: addOrigin marks a subtree as
// coming from another file, and error() names the file that wrote the field (the file itself
// when nobody did).
//
//   schema::ReadContext ctx("content/missions/mission01.json");
//   ctx.addOrigin("/levelMeta", "content/missions/templates/base.json");
//   ctx.error("/levelMeta/initialGun", "unknown value");  // blamed on base.json
//   ctx.error("/levelTimer", "must be at least 1");       // blamed on mission01.json
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/schema/ContentError.h"

namespace schema {

class ReadContext {
public:
    // A file that is wrong everywhere still gives a readable report: after this many errors one
    // line says more follow, and the rest are dropped.
    static constexpr std::size_t kMaxErrors = 64;

    explicit ReadContext(std::string file);

    const std::string& file() const { return file_; }
    void addOrigin(const std::string& pointer, const std::string& file);
    // Drops the origins of `pointer` and of everything below it.
    void clearOrigins(const std::string& pointer);
    const std::string& originOf(const std::string& pointer) const;

    void error(const std::string& pointer, std::string message);
    // An error about a specific file, whatever the origins say (parse errors, bad extends).
    void errorIn(const std::string& file, const std::string& pointer, std::string message);

    bool hasErrors() const { return !errors_.empty(); }
    // Whether an error was reported at `pointer` or below it: a reader checks what a field refers
    // to only when the field itself read well.
    bool hasErrorAt(const std::string& pointer) const;
    const std::vector<ContentError>& errors() const { return errors_; }
    std::vector<ContentError> takeErrors() { return std::move(errors_); }

    // Appends one segment to a JSON pointer, escaping "~" and "/" as the pointer syntax needs.
    static std::string child(const std::string& pointer, std::string_view key);
    static std::string child(const std::string& pointer, std::size_t index);

private:
    void add(ContentError error);

    std::string file_;
    std::map<std::string, std::string> origins_;
    std::vector<ContentError> errors_;
};

}  // namespace schema
