#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Sky::SkyCalculator {

// Arithmetic over the stargazing equation, which comes from a server: numbers
// (decimal, with an optional exponent), + - * /, unary signs and parentheses,
// nothing else, so no downloaded text can do more than compute a number.
// Long or deeply nested texts are refused before any work is done.
class EquationEvaluator {
public:
    static constexpr std::size_t MaxLength = 1000;
    static constexpr int MaxDepth = 32;

    struct Result {
        std::optional<double> value; // none on failure
        std::string error;           // why it failed
    };

    static Result Evaluate(std::string_view text);
};

} // namespace Morvane::Sky::SkyCalculator
