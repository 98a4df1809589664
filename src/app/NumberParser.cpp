/*
 * Turns a typed word into an int or a float with std::from_chars, which ignores the locale and
 * skips no leading spaces, and throws with a reason when the word does not fit.
 */
#include "app/NumberParser.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <type_traits>

namespace app {

namespace {

template <class T>
std::invalid_argument outOfRange(std::string_view word, T min, T max) {
    std::ostringstream message;
    message << "'" << word << "' is out of range (" << min << " to " << max << ")";
    return std::invalid_argument(message.str());
}

// The whole word as a T, else the complaint naming what it should have been.
template <class T>
T parse(std::string_view word, T min, T max, const char* kind) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Tested before the syntax, so 99999999999 is called out of range rather than not a whole
    // number.
    if (ec == std::errc::result_out_of_range) throw outOfRange(word, min, max);
    // Parsing stops at the first unusable character, so "3x" ends short of the word's end.
    if (ec != std::errc{} || end != word.data() + word.size() || word.empty())
        throw std::invalid_argument("'" + std::string(word) + "' is not " + kind);
    // NaN has to be caught here: both range comparisons below are false for it.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) throw std::invalid_argument("'" + std::string(word) + "' is not a finite number");
    if (value < min || value > max) throw outOfRange(word, min, max);
    return value;
}

}  // namespace

int NumberParser::whole(std::string_view word, int min, int max) {
    return parse(word, min, max, "a whole number");
}

float NumberParser::real(std::string_view word, float min, float max) {
    return parse(word, min, max, "a number");
}

}  // namespace app
