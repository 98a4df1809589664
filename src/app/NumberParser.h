#pragma once
// Numbers a person types: console arguments and command-line options. The whole word is the
// number, it is finite and it lies in the range the caller gives, so `wait nan`, `fire -5` and
// `--frame-time inf` are refused alike, with the reason.
//
//   int shots = NumberParser::whole("3", 1, 1000);             // 3
//   float s = NumberParser::real("1e8", 0.f, 86400.f);          // throws: '1e8' is out of range (0 to 86400)
#include <stdexcept>
#include <string_view>

namespace app {

class NumberParser {
public:
    // Both throw std::invalid_argument saying what is wrong with the word.
    static int whole(std::string_view word, int min, int max);
    static float real(std::string_view word, float min, float max);
};

}  // namespace app
