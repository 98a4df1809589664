#pragma once
// A seeded mutation loop's mutator: takes a sound input (a shipped file, a script line) and breaks it
// the ways hostile or damaged inputs are broken: flipped bits, bytes cut, doubled and spliced,
// numbers swapped for the values that overflow or poison arithmetic, tokens of the format inserted
// where they do not belong. The same seed gives the same mutants on every machine, so a failure
// found once is found again.
//
//   fuzz::Mutator mutate(20240611);
//   for (int i = 0; i < fuzz::Mutator::runs(2000); ++i) feed(mutate(seedText));
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed, std::vector<std::string> tokens = {})
        : random_(seed), tokens_(std::move(tokens)) {}

    // The loop's length: `standard` unless SNIPER_FUZZ_RUNS asks for more (a longer local hunt).
    static int runs(int standard) {
        const char* more = std::getenv("SNIPER_FUZZ_RUNS");
        return more && std::atoi(more) > standard ? std::atoi(more) : standard;
    }

    // Numbers that break readers: overflow int and float, NaN, infinities, signs, denormals.
    static const std::vector<std::string>& poisonNumbers() {
        static const std::vector<std::string> numbers = {"0",           "-0",         "-1",
                                                         "1e9",         "-1e9",       "3e38",
                                                         "-3e38",       "1e39",       "1e308",
                                                         "1e309",       "-1e309",     "nan",
                                                         "NaN",         "inf",        "-inf",
                                                         "Infinity",    "2147483647", "2147483648",
                                                         "-2147483649", "4294967296", "9223372036854775808",
                                                         "1e-45",       "0.000001",   "99999999999999999999999",
                                                         "65535",       "65536",      "-65536"};
        return numbers;
    }

    std::string operator()(std::string input) {
        const int steps = pick(1, 4);
        for (int i = 0; i < steps; ++i) mutateOnce(input);
        return input;
    }

    // Bytes of a binary input: the same byte edits, plus 4-byte words set to poison values.
    std::vector<std::uint8_t> binary(std::vector<std::uint8_t> input, std::size_t protectFirst = 0) {
        const int steps = pick(1, 3);
        for (int i = 0; i < steps && input.size() > protectFirst + 4; ++i) {
            const std::size_t at =
                protectFirst + (static_cast<std::size_t>(pick(0, static_cast<int>(input.size() - protectFirst - 4))) &
                                ~std::size_t{3});
            switch (pick(0, 4)) {
                case 0:
                    input[at] ^= static_cast<std::uint8_t>(1u << pick(0, 7));
                    break;
                case 1:
                    input[at] = static_cast<std::uint8_t>(pick(0, 255));
                    break;
                case 2: {
                    static const float floats[] = {std::numeric_limits<float>::quiet_NaN(),
                                                   std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity(),
                                                   3e38f,
                                                   -3e38f,
                                                   1e9f,
                                                   -1e9f,
                                                   0.f,
                                                   1e-45f};
                    const float f = floats[pick(0, static_cast<int>(std::size(floats)) - 1)];
                    std::memcpy(input.data() + at, &f, sizeof f);
                    break;
                }
                case 3: {
                    static const std::int32_t ints[] = {
                        0, -1, 1, 0x7fffffff, static_cast<std::int32_t>(0x80000000), 0xffff, 0x10000, 1 << 24};
                    const std::int32_t v = ints[pick(0, static_cast<int>(std::size(ints)) - 1)];
                    std::memcpy(input.data() + at, &v, sizeof v);
                    break;
                }
                default: {
                    const std::uint16_t v = static_cast<std::uint16_t>(pick(0, 0xffff));
                    std::memcpy(input.data() + at, &v, sizeof v);
                    break;
                }
            }
        }
        return input;
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

private:
    void mutateOnce(std::string& s) {
        const int size = static_cast<int>(s.size());
        const int at = size > 0 ? pick(0, size - 1) : 0;
        switch (pick(0, 8)) {
            case 0:
                if (size) s[at] = static_cast<char>(s[at] ^ (1 << pick(0, 7)));
                break;
            case 1:
                if (size) s.erase(at, pick(1, std::min(16, size - at)));
                break;
            case 2:
                s.insert(at, 1, static_cast<char>(pick(0, 255)));
                break;
            case 3: {  // a span doubled: repeated keys, nested objects
                if (!size) break;
                const int length = pick(1, std::min(64, size - at));
                s.insert(at, s.substr(at, length));
                break;
            }
            case 4:
                s.resize(at);
                break;
            case 5:
            case 6:
                replaceNumber(s, at);
                break;
            default: {
                static const std::vector<std::string> syntax = {"{",    "}",    "[",  "]",  "\"", ",",  ":", "null",
                                                                "true", "\"\"", "{}", "[]", " ",  "\n", "#", "\\"};
                const std::vector<std::string>& pool = !tokens_.empty() && pick(0, 1) ? tokens_ : syntax;
                s.insert(at, pool[pick(0, static_cast<int>(pool.size()) - 1)]);
                break;
            }
        }
    }

    // The number nearest after `at` (or any digit) becomes a poison number.
    void replaceNumber(std::string& s, int at) {
        std::size_t begin = s.find_first_of("0123456789", static_cast<std::size_t>(at));
        if (begin == std::string::npos) begin = s.find_first_of("0123456789");
        const std::string& poison = poisonNumbers()[pick(0, static_cast<int>(poisonNumbers().size()) - 1)];
        if (begin == std::string::npos) {
            s.insert(static_cast<std::size_t>(at), poison);
            return;
        }
        if (begin > 0 && s[begin - 1] == '-') --begin;
        std::size_t end = begin + 1;
        while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.' || s[end] == 'e' ||
                                  s[end] == 'E' || s[end] == '+' || s[end] == '-'))
            ++end;
        s.replace(begin, end - begin, poison);
    }

    std::mt19937_64 random_;
    std::vector<std::string> tokens_;
};

}  // namespace fuzz
