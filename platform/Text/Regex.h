#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class RegexOptions : std::uint32_t {
    None = 0,
    IgnoreCase = 1,
    Multiline = 2,               // ^ and $ at every line
    Singleline = 4,              // . crosses line feeds
    IgnorePatternWhitespace = 8, // blanks and # comments in the pattern are not literal
    Compiled = 16,               // machine code through the JIT
};
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasOption(RegexOptions set, RegexOptions o) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(o)) != 0;
}

// One match: groups by number, offsets in bytes of the UTF-8 subject, which it
// views and must not outlive; a group
// that took no part has no value.
struct RegexMatch {
    struct Group {
        std::size_t Index = 0;
        std::size_t Length = 0;
        bool Success = false;
    };
    std::vector<Group> Groups; // 0 is the whole match
    std::string_view Subject;

    std::size_t Index() const { return Groups[0].Index; }
    std::size_t Length() const { return Groups[0].Length; }
    std::size_t End() const { return Groups[0].Index + Groups[0].Length; }
    bool GroupSuccess(std::size_t n) const { return n < Groups.size() && Groups[n].Success; }
    // The text of a group; empty for a group that did not take part.
    std::string Value(std::size_t n = 0) const;
};

// A regular expression over PCRE2 with UTF-8 and Unicode classes (\d, \w, \s
// as Unicode), look-behind and atomic groups. The pattern is compiled once when
// the object is made and may be shared by threads (each match has its own
// scratch space). Runaway backtracking stops at the match and depth limits: the
// call then answers no match and logs one line, so outside text never hangs a
// caller. An invalid pattern logs once and never matches.
class Regex {
public:
    using Evaluator = std::function<std::string(const RegexMatch&)>;

    static constexpr std::uint32_t kDefaultMatchLimit = 1'000'000;
    static constexpr std::uint32_t kDefaultDepthLimit = 10'000;

    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None,
                   std::uint32_t matchLimit = kDefaultMatchLimit, std::uint32_t depthLimit = kDefaultDepthLimit);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    bool IsValid() const { return code_ != nullptr; }
    const std::string& Pattern() const { return pattern_; }
    bool IsJitCompiled() const { return jit_; }

    bool IsMatch(std::string_view text, std::size_t start = 0) const;
    std::optional<RegexMatch> Match(std::string_view text, std::size_t start = 0) const;
    // Non-overlapping matches left to right; an empty match steps one character on.
    std::vector<RegexMatch> Matches(std::string_view text) const;
    // "$1", "${1}" and "$0" stand for groups, "$$" for a dollar sign.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text, const Evaluator& evaluator) const;
    std::vector<std::string> Split(std::string_view text) const;

    // The text with every pattern metacharacter escaped.
    static std::string Escape(std::string_view text);

private:
    struct Code;
    std::string pattern_;
    Code* code_ = nullptr;
    bool jit_ = false;
    std::uint32_t matchLimit_;
    std::uint32_t depthLimit_;
};

} // namespace Engine
