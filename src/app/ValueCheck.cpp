/*
 * Turns the words of a script's check into an operator and a JSON value, then tests actual values
 * against them. Parsing rejects an ordering without a number up front, so the test itself can read
 * the expected value as a number. Failures of either kind leave as CommandError.
 */
#include "app/ValueCheck.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace app {

namespace {

constexpr double kSameNumber = 1e-6;

constexpr std::array<std::pair<std::string_view, ValueCheck::Op>, 6> kOps{{
    {"==", ValueCheck::Op::Equal},
    {"!=", ValueCheck::Op::NotEqual},
    {"<", ValueCheck::Op::Less},
    {"<=", ValueCheck::Op::LessEqual},
    {">", ValueCheck::Op::Greater},
    {">=", ValueCheck::Op::GreaterEqual},
}};

std::string_view symbolOf(ValueCheck::Op op) {
    for (const auto& [symbol, value] : kOps)
        if (value == op) return symbol;
    return "==";
}

// These operators need numbers on both sides; fromArgs checks the expected one and holds the
// actual one.
bool ordering(ValueCheck::Op op) {
    return op != ValueCheck::Op::Equal && op != ValueCheck::Op::NotEqual;
}

// The word 3 becomes a number and true a boolean, while pause fails to parse and stays text.
nlohmann::json parseValue(const std::string& word) {
    try {
        return nlohmann::json::parse(word);
    } catch (const nlohmann::json::exception&) {
        return word;  // a bare word compares as a string
    }
}

// The tolerance covers two plain numbers only; numbers inside arrays or objects go through the
// exact JSON comparison.
bool same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= kSameNumber;
    return a == b;
}

}  // namespace

ValueCheck ValueCheck::fromArgs(const Console::Args& a, std::size_t at) {
    Op op = Op::Equal;
    std::size_t valueAt = at;
    // A second word means the first must be an operator; a lone word is the value itself.
    if (a.has(at + 1)) {
        const std::string& word = a.word(at);
        for (const auto& [symbol, value] : kOps)
            if (word == symbol) op = value;
        // Equal is also the starting value, so the word is compared again to tell a real == from
        // an unknown operator.
        if (op == Op::Equal && word != "==")
            throw CommandError("'" + word + "' is not a comparison (==, !=, <, <=, >, >=)");
        valueAt = at + 1;
    }
    nlohmann::json expected = parseValue(a.word(valueAt));
    if (ordering(op) && !expected.is_number())
        throw CommandError(std::string(symbolOf(op)) + " compares numbers, and '" + a.word(valueAt) + "' is none");
    return ValueCheck(op, std::move(expected));
}

bool ValueCheck::holds(const nlohmann::json& actual) const {
    if (op_ == Op::Equal) return same(actual, expected_);
    if (op_ == Op::NotEqual) return !same(actual, expected_);
    // A string or null fails an ordering check instead of making the conversion below throw.
    if (!actual.is_number()) return false;
    const double have = actual.get<double>();
    const double want = expected_.get<double>();
    switch (op_) {
        case Op::Less:
            return have < want;
        case Op::LessEqual:
            return have <= want;
        case Op::Greater:
            return have > want;
        case Op::GreaterEqual:
            return have >= want;
        default:
            return false;
    }
}

void ValueCheck::require(const std::string& what, const nlohmann::json& actual) const {
    if (holds(actual)) return;
    // Equality reads "to be 3", the other operators show their symbol, as in ">= 3".
    const std::string wanted =
        op_ == Op::Equal ? "to be " + expected_.dump() : std::string(symbolOf(op_)) + " " + expected_.dump();
    throw CommandError("expected " + what + " " + wanted + ", got " + actual.dump());
}

}  // namespace app
