/*
 * Pins down the grammar and limits of the equation evaluator through its static Evaluate. Accepted
 * input must give the right number; refused input must give no value and an error text. Length and
 * nesting are bounded, while infinity and NaN pass through to the caller.
 */
#include "sky/SkyCalculator/StargazingIndex/EquationEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using Morvane::Sky::SkyCalculator::EquationEvaluator;

TEST(EquationEvaluator, ReadsArithmeticWithTheUsualPrecedence) {
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"8 / 4 / 2", 1},
        {"10 - 4 - 3", 3},
        {"-3 + +5", 2},
        {"-(2 - 5)", 3},
        {"1E-05 * 100000", 1},
        {"2.5e+2", 250},
        {".5 + 1.", 1.5},
        {" \t( 1 )\n", 1},
        {"(1) * (0.95) * (0*0.25 + (0.75 + (1 - 0)/4) + (1 - 0) * 0.1) / 1.35", 1.1 * 0.95 / 1.35},
    };
    // Division and subtraction group from the left: 8 / 4 / 2 is 1, not 4, and 10 - 4 - 3 is 3,
    // not 9. The last text comes to 0.95 * 1.1 / 1.35, about 0.774.
    for (const auto& c : cases) {
        const auto r = EquationEvaluator::Evaluate(c.text);
        ASSERT_TRUE(r.value) << c.text << ": " << r.error;
        EXPECT_NEAR(*r.value, c.value, 1e-12) << c.text;
    }
}

TEST(EquationEvaluator, RefusesEverythingElse) {
    const char* bad[] = {"",      "1 +", "(1",  "1)", "2 ^ 3", "abs(1)", "1e", "1e+",  "1 2",
                         "%%c%%", "..5", "1;2", "x",  "1,5",   "--",     "()", "0x10", "1 ** 2"};
    for (const char* text : bad) {
        const auto r = EquationEvaluator::Evaluate(text);
        EXPECT_FALSE(r.value) << text << " gave " << r.value.value_or(0);
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(EquationEvaluator, BoundsLengthAndDepthAndLetsDivisionByZeroThrough) {
    // MaxDepth parentheses are one too many; one fewer still evaluates.
    std::string deep(EquationEvaluator::MaxDepth, '(');
    deep += "1" + std::string(EquationEvaluator::MaxDepth, ')');
    EXPECT_FALSE(EquationEvaluator::Evaluate(deep).value);
    std::string shallow(EquationEvaluator::MaxDepth - 1, '(');
    shallow += "1" + std::string(EquationEvaluator::MaxDepth - 1, ')');
    EXPECT_EQ(EquationEvaluator::Evaluate(shallow).value, std::optional<double>(1));
    // A long run of signs must be refused too, not just parentheses.
    EXPECT_FALSE(EquationEvaluator::Evaluate(std::string(100000, '-') + "1").value);

    // Grows from one character by two, so with a limit of 1000 it stops at 999, and one more +1
    // makes 1001.
    std::string longest = "1";
    while (longest.size() + 2 <= EquationEvaluator::MaxLength) longest += "+1";
    EXPECT_TRUE(EquationEvaluator::Evaluate(longest).value);
    EXPECT_FALSE(EquationEvaluator::Evaluate(longest + "+1").value);

    // Non-finite values are the caller's to refuse.
    EXPECT_TRUE(std::isinf(*EquationEvaluator::Evaluate("1/0").value));
    EXPECT_TRUE(std::isnan(*EquationEvaluator::Evaluate("0/0").value));
}

} // namespace
