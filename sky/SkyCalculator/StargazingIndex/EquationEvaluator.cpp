/*
 * Computes the value of an arithmetic text in a single pass, folding each operand into a running
 * double instead of building a tree. Evaluate checks the length and hands the text to a Parser,
 * whose Run starts the descent at depth 0. The grammar levels share one cursor and one error
 * string, and an empty optional travels back up through them to stop the work. The cursor is not
 * rewound between runs, so a Parser serves for one Run.
 */
#include "sky/SkyCalculator/StargazingIndex/EquationEvaluator.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Morvane::Sky::SkyCalculator {

namespace {

// Recursive descent over expr := term (('+'|'-') term)*, term := unary
// (('*'|'/') unary)*, unary := ('+'|'-') unary | '(' expr ')' | number.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<double> Run() {
        auto value = Expression(0);
        if (!value) return std::nullopt;
        SkipBlanks();
        // The whole text must be consumed: "2 3" yields 2 from the descent and then fails here at
        // position 2.
        if (pos_ != text_.size()) return Fail("unexpected character at " + std::to_string(pos_));
        return value;
    }
    const std::string& Error() const { return error_; }

private:
    // Keeps the first message and returns the empty value, so a level can report and stop in one
    // return statement.
    std::optional<double> Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return std::nullopt;
    }
    void SkipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Consumes the character only when it matches, so callers can try one operator after another.
    // Leading blanks are skipped either way.
    bool Take(char c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Looping rather than recursing makes the operators group from the left: 8-3-2 goes 8, 5, 3.
    // The depth is passed on unchanged, so a long sum does not use up the nesting limit.
    std::optional<double> Expression(int depth) {
        auto left = Term(depth);
        while (left) {
            if (Take('+')) {
                auto right = Term(depth);
                if (!right) return std::nullopt;
                *left += *right;
            } else if (Take('-')) {
                auto right = Term(depth);
                if (!right) return std::nullopt;
                *left -= *right;
            } else {
                break;
            }
        }
        return left;
    }
    // Being called for each operand of Expression gives * and / their precedence: in 2+3*4 the
    // right operand arrives as 12. A zero divisor is not an error here; it gives infinity or NaN,
    // which the caller has to check for.
    std::optional<double> Term(int depth) {
        auto left = Unary(depth);
        while (left) {
            if (Take('*')) {
                auto right = Unary(depth);
                if (!right) return std::nullopt;
                *left *= *right;
            } else if (Take('/')) {
                auto right = Unary(depth);
                if (!right) return std::nullopt;
                *left /= *right;
            } else {
                break;
            }
        }
        return left;
    }
    // Handles signs before numbers, so 2*-3 is accepted and --5 is 5. Depth runs from 0 to 31: 31
    // signs before a number pass, 32 fail. This bounds the recursion, since the way back to
    // Expression leads through here.
    std::optional<double> Unary(int depth) {
        // Signs and parentheses both nest; either counts against the limit.
        if (depth >= EquationEvaluator::MaxDepth) return Fail("nested deeper than 32");
        if (Take('-')) {
            auto v = Unary(depth + 1);
            if (!v) return std::nullopt;
            return -*v;
        }
        if (Take('+')) return Unary(depth + 1);
        if (Take('(')) {
            auto v = Expression(depth + 1);
            if (!v) return std::nullopt;
            if (!Take(')')) return Fail("missing ) at " + std::to_string(pos_));
            return v;
        }
        return Number();
    }
    std::optional<double> Number() {
        SkipBlanks();
        const std::size_t start = pos_;
        // Moves the cursor past a run of digits and returns its length. The cast to unsigned char
        // matters because isdigit is undefined for negative char values.
        auto digits = [&] {
            std::size_t n = 0;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_, ++n;
            return n;
        };
        // Digits on both sides of the point are counted together, so "5." and ".5" are numbers but
        // "." alone is not.
        std::size_t mantissa = digits();
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            mantissa += digits();
        }
        if (mantissa == 0) {
            // Going back to the start makes the message name the first offending character, as
            // position 2 in "2*)".
            pos_ = start;
            return Fail(pos_ < text_.size() ? "unexpected character at " + std::to_string(pos_) : "unexpected end");
        }
        // Once an e follows the mantissa, exponent digits are required: "2e" is an error, not a 2
        // with something after it.
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            const std::size_t e = pos_++;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (digits() == 0) {
                pos_ = e;
                return Fail("bad exponent at " + std::to_string(e));
            }
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (end != text_.data() + pos_ && ec != std::errc::result_out_of_range)
            return Fail("bad number at " + std::to_string(start));
        // An exponent beyond the double's range reads as its infinity or zero.
        if (ec == std::errc::result_out_of_range) {
            const bool tiny =
                std::string_view(text_.data() + start, pos_ - start).find("e-") != std::string_view::npos ||
                std::string_view(text_.data() + start, pos_ - start).find("E-") != std::string_view::npos;
            value = tiny ? 0.0 : HUGE_VAL;
        }
        return value;
    }

    // A view, not a copy: the text must outlive the parser.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

// A text of exactly 1000 characters is still accepted. On success the error is empty; on failure
// the value is.
EquationEvaluator::Result EquationEvaluator::Evaluate(std::string_view text) {
    if (text.size() > MaxLength) return {std::nullopt, "longer than 1000 characters"};
    Parser parser(text);
    auto value = parser.Run();
    if (!value) return {std::nullopt, parser.Error()};
    return {value, {}};
}

} // namespace Morvane::Sky::SkyCalculator
