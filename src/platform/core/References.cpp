/*
 * Puts the copy's number in place of each '#'; a name without one comes back unchanged.
 */
#include "platform/core/References.h"

namespace core {

std::string numberedName(std::string_view name, std::string_view number) {
    std::string out;
    for (char c : name) {
        if (c == '#')
            out += number;
        else
            out += c;
    }
    return out;
}

}  // namespace core
