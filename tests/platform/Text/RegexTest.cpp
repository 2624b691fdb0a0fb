/*
 * Checks the Regex wrapper's results and its behaviour on failure. A table of cases runs through
 * one parameterised test for replacement, and separate tests cover groups, splitting, escaping,
 * JIT use and the limits on backtracking. Bad patterns, bad text and exceeded limits show up as
 * "no match" plus a log line, so those tests install a Capture before the call that should fail
 * and count its lines.
 */
#include "platform/Text/Regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Core/Debug.h"

using Engine::Regex;
using Engine::RegexOptions;

namespace {

// Collects log messages for as long as it lives. The listener holds this object's address, so the
// object must stay where it is until the destructor removes the listener.
struct Capture {
    Capture() {
        id = Engine::Debug::AddListener(
            [this](const std::string& m, const std::string&, Engine::LogType) { lines.push_back(m); });
    }
    ~Capture() { Engine::Debug::RemoveListener(id); }
    std::vector<std::string> lines;
    int id;
};

struct ReplaceCase {
    const char* pattern;
    RegexOptions options;
    const char* text;
    const char* replacement;
    const char* expected;
};

class RegexReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplace, GivesTheExpectedText) {
    const ReplaceCase& c = GetParam();
    Regex r(c.pattern, c.options);
    // A pattern that failed to compile would make the comparison below meaningless, so the case
    // stops here.
    ASSERT_TRUE(r.IsValid());
    EXPECT_EQ(r.Replace(c.text, c.replacement), c.expected);
}

constexpr RegexOptions M = RegexOptions::Multiline;
constexpr RegexOptions X = RegexOptions::IgnorePatternWhitespace;
constexpr RegexOptions N = RegexOptions::None;

INSTANTIATE_TEST_SUITE_P(
    Table, RegexReplace,
    testing::Values(ReplaceCase{R"(^a)", N, "a\na", "b", "b\na"},     // ^ is the text start without multi-line
                    ReplaceCase{R"(^a)", M, "a\na", "b", "b\nb"},     // and every line start with it
                    ReplaceCase{R"(a$)", M, "a\na\n", "b", "b\nb\n"}, // $ before each line feed
                    ReplaceCase{R"(a . b)", X, "a.b axb", "[$0]",
                                "[a.b] [axb]"},                                 // blanks in the pattern are not literal
                    ReplaceCase{R"(a[ ]b)", X, "a b", "ok", "ok"},              // but a blank inside a class is
                    ReplaceCase{R"((\w+)@(\w+))", N, "x@y", "${2}$$$1", "y$x"}, // group forms and the dollar
                    ReplaceCase{R"(\w+)", N, "Zürich δ", "<$0>", "<Zürich> <δ>"}, // Unicode word characters
                    ReplaceCase{R"((?<=\S)\*)", N, "a* *b", "!", "a! *b"},        // look-behind
                    ReplaceCase{R"(x*)", N, "ab", "-", "-a-b-"},                  // empty matches step one character
                    ReplaceCase{R"(x*)", N, "é", "-", "-é-"},                     // a whole UTF-8 character at a time
                    ReplaceCase{R"((a)|(b))", N, "ab", "[$1$2]", "[a][b]"},       // a group that took no part is empty
                    ReplaceCase{R"(.)", N, "a\nb", "_", "_\n_"},                  // . stops at a line feed
                    ReplaceCase{R"(.)", RegexOptions::Singleline, "a\nb", "_", "___"},
                    ReplaceCase{R"(A)", RegexOptions::IgnoreCase, "a", "b", "b"}));

TEST(Regex, GroupsCarryOffsetsInBytes) {
    Regex r(R"((é)(x)?(b))");
    auto m = r.Match("aéb");
    ASSERT_TRUE(m);
    // Offsets count bytes: a is byte 0, é takes bytes 1 and 2, and b is byte 3, so the match
    // starts at 1 and is 3 long.
    EXPECT_EQ(m->Index(), 1u);
    EXPECT_EQ(m->Length(), 3u);
    EXPECT_TRUE(m->GroupSuccess(1));
    // The optional x took no part. Its value reads as an empty string, so only GroupSuccess tells
    // this apart from a group that matched nothing.
    EXPECT_FALSE(m->GroupSuccess(2));
    EXPECT_EQ(m->Value(3), "b");
    EXPECT_EQ(m->Value(2), "");
}

TEST(Regex, AtomicGroupsDoNotGiveBack) {
    // The atomic group takes all three letters and gives none back, leaving nothing for the last
    // a. The plain group in the next line gives one back and matches.
    EXPECT_FALSE(Regex(R"((?>a+)a)").IsMatch("aaa"));
    EXPECT_TRUE(Regex(R"((?:a+)a)").IsMatch("aaa"));
}

TEST(Regex, SplitKeepsEmptyPiecesBetweenMatches) {
    EXPECT_EQ(Regex(",").Split("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    // The run of three line feeds is one separator, while the single one between b and c is too
    // short and stays in the piece.
    EXPECT_EQ(Regex(R"(\n{2,})").Split("a\n\n\nb\nc"), (std::vector<std::string>{"a", "b\nc"}));
    EXPECT_EQ(Regex(",").Split(""), (std::vector<std::string>{""}));
}

TEST(Regex, CompiledPatternsUseTheJit) {
    Regex r("a+b", RegexOptions::Compiled);
    EXPECT_TRUE(r.IsJitCompiled());
    EXPECT_TRUE(r.IsMatch("xaab"));
    EXPECT_FALSE(Regex("a+b").IsJitCompiled());
}

TEST(Regex, RunawayBacktrackingStopsWithNoMatchAndOneLine) {
    // Nested quantifiers over a subject that almost matches take exponential time.
    std::string subject(40, 'a');
    subject += '!';
    for (RegexOptions options : {RegexOptions::None, RegexOptions::Compiled}) {
        Capture log;
        // The final ! makes $ fail, and 40 letters can be divided among the nested quantifiers in
        // 2^39 ways, so the limit of 10,000 is reached long before the search ends. Both the
        // interpreted and the compiled pattern must obey it.
        Regex r(R"(^(a+)+$)", options, 10'000);
        EXPECT_FALSE(r.Match(subject));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("Regex.Match: ", 0), 0u) << log.lines[0];
    }
}

TEST(Regex, DeepRecursionStopsAtTheDepthLimit) {
    Capture log;
    // The match limit stays at its default; a depth of 50 is the tight one here against 5000
    // repetitions of the group.
    Regex r(R"(^(a|b)*c)", RegexOptions::None, Regex::kDefaultMatchLimit, 50);
    EXPECT_FALSE(r.Match(std::string(5000, 'a')));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Regex, InvalidPatternsAndInvalidTextLogAndNeverMatch) {
    Capture log;
    Regex bad("(unclosed");
    EXPECT_FALSE(bad.IsValid());
    EXPECT_FALSE(bad.IsMatch("(unclosed"));
    // The one line comes from compiling; calling IsMatch on the invalid pattern adds no second
    // one.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Regex.Compile: ", 0), 0u);
    // The literal is in two parts because a hex escape takes every hex digit that follows, and the
    // letter a would be read as one.
    EXPECT_FALSE(Regex("a").IsMatch("\xff"
                                    "a"));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(Regex, EscapeMakesAnyTextLiteral) {
    // The blank and the # are included because IgnorePatternWhitespace would drop an unescaped
    // blank and start a comment at an unescaped #.
    std::string text = R"(a.b*c+(d)[e]{f}^$|\ #g)";
    Regex r(Regex::Escape(text), RegexOptions::IgnorePatternWhitespace);
    std::string subject = "xx" + text; // a match views its subject, which must outlive it
    auto m = r.Match(subject);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Value(), text);
}

} // namespace
