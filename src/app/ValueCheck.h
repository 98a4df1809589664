#pragma once
// A script's check of one value of the dump: an optional comparison, then the value.
//
//   expect dump /mission/kills >= 3          soldier Guard health < 100
//   expect dump /mission/screen != pause     expect dump /audio/volume 1
//
// Without an operator the check is ==. Numbers compare by value (0 and 0.0 are the same time
// scale), == and != within 1e-6; <, <=, > and >= need two numbers. A word that is no JSON
// compares as a string.
#include <string>

#include <nlohmann/json.hpp>

#include "app/Console.h"

namespace app {

class ValueCheck {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    // From the words of `a` at `at` on: [OP] VALUE.
    static ValueCheck fromArgs(const Console::Args& a, std::size_t at);

    bool holds(const nlohmann::json& actual) const;
    // Throws CommandError naming `what` unless the check holds.
    void require(const std::string& what, const nlohmann::json& actual) const;

private:
    ValueCheck(Op op, nlohmann::json expected) : op_(op), expected_(std::move(expected)) {}
    Op op_;
    nlohmann::json expected_;
};

}  // namespace app
