/*
 * Pins down how loosely typed JSON values become numbers, booleans and strings, and which input is
 * turned down. Failed conversions come back as an empty optional instead of an exception, so most
 * tests pair accepted spellings with near misses. The Get functions take a node, or a dictionary
 * and key, while the Parse functions take a node pointer that may be null. Shorter tests at the
 * end cover dictionary lookup with a default and cyclic stepping through an enum.
 */
#include "common/Utils/JsonHelper.h"
#include "common/Utils/DictionaryExtensions.h"
#include "common/Utils/EnumExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "LogCapture.h"

using Morvane::Json;
using Morvane::JsonHelper;

namespace {

// Text may have surrounding white space and one sign, but nothing between sign and digits. Both
// ends of the 64-bit range are accepted and 9223372036854775808, one past the top, is not. A
// floating-point node is refused even when whole, as 42.0 shows.
TEST(JsonHelper, GetLongReadsIntegersAndIntegerTextOnly) {
    EXPECT_EQ(JsonHelper::GetLong(Json(" 42 ")), 42);
    EXPECT_EQ(JsonHelper::GetLong(Json("\t-7\n")), -7);
    EXPECT_EQ(JsonHelper::GetLong(Json("+9223372036854775807")), INT64_MAX);
    EXPECT_EQ(JsonHelper::GetLong(Json("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(JsonHelper::GetLong(Json(123456789012LL)), 123456789012LL);
    for (const Json& bad : {Json("4.2"), Json(42.0), Json("9223372036854775808"), Json("- 4"), Json("4 2"), Json(""),
                            Json(true), Json(nullptr), Json::array({1}), Json(18446744073709551615ULL)}) {
        EXPECT_FALSE(JsonHelper::GetLong(bad).has_value()) << bad.dump();
    }
}

// The same entry can answer one reader and not another: "2.5" is a double but not a long. A null
// dictionary, an absent or empty key and an array in place of an object all give an empty result.
TEST(JsonHelper, DictionaryReadsAreEmptyForMissingPieces) {
    Json d = {{"a", 5}, {"b", "2.5"}, {"c", false}};
    EXPECT_EQ(JsonHelper::GetLong(&d, "a"), 5);
    EXPECT_EQ(JsonHelper::GetDouble(&d, "a"), 5.0);
    EXPECT_EQ(JsonHelper::GetDouble(&d, "b"), 2.5);
    EXPECT_FALSE(JsonHelper::GetLong(&d, "b"));
    EXPECT_FALSE(JsonHelper::GetDouble(&d, "c"));
    EXPECT_FALSE(JsonHelper::GetLong(&d, "zz"));
    EXPECT_FALSE(JsonHelper::GetLong(&d, ""));
    EXPECT_FALSE(JsonHelper::GetLong(nullptr, "a"));
    Json notObject = Json::array({1, 2});
    EXPECT_FALSE(JsonHelper::GetLong(&notObject, "a"));
}

// Commas between digits are skipped wherever they stand, so "1,2,3" is 123. Parentheses or a
// trailing minus negate: "(3)" and "3-" are both -3.
TEST(JsonHelper, GetDoubleAcceptsEveryNumberStyle) {
    struct Case {
        // One literal below is split in two because a hex escape takes in every hex digit that
        // follows; joined, the 12 of "12.5" would become part of the escape.
        const char* text;
        double expected;
    } cases[] = {
        {"1,234.5", 1234.5},
        {" 3 ", 3},
        {"(3)", -3},
        {"3-", -3},
        {"-3", -3},
        {"+.5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1.5E-2", 0.015},
        {"\xC2\xA4"
         "12.5",
         12.5},
        {"12.5\xC2\xA4", 12.5},
        {"-\xC2\xA4 7", -7},
        {"0.1", 0.1},
        {"1,2,3", 123},
    };
    for (const auto& c : cases) {
        auto v = JsonHelper::GetDouble(Json(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.text;
    }
    // Near misses of the accepted styles: a comma before the first digit, an unpaired parenthesis,
    // two signs, a sign together with parentheses, an exponent without digits, and spaces inside
    // the number.
    for (const char* bad : {"abc", "", "1.2.3", ",5", "(5", "5)", "--5", "- 5", "1e", "1 2", "-(5)", "5-+", "( 4 )"}) {
        EXPECT_FALSE(JsonHelper::GetDouble(Json(bad)).has_value()) << bad;
    }
    EXPECT_FALSE(JsonHelper::GetDouble(Json(true)));
    EXPECT_TRUE(std::isinf(*JsonHelper::GetDouble(Json("-Infinity"))));
    EXPECT_TRUE(std::isnan(*JsonHelper::GetDouble(Json("nan"))));
    // Text too large for a double becomes infinity, not an empty result.
    EXPECT_TRUE(std::isinf(*JsonHelper::GetDouble(Json("1e400"))));
}

// Text and number nodes follow different rules. Text must have a whole value once its exponent is
// applied, so "1.5e1" is 15 and "12.5" is refused, while a floating-point node is cut towards
// zero: 7.9 gives 7 and -7.9 gives -7. Either way the result must fit 32 bits.
TEST(JsonHelper, ParseIntAcceptsWholeNumbersInRangeOnly) {
    Json twelve("12.0"), half("12.5"), boolean(true), number(7.9), negative(-7.9), big(3e10), exp("1.5e1");
    Json min("-2,147,483,648"), over("2147483648"), zeroes("0.000");
    EXPECT_EQ(JsonHelper::ParseInt(&twelve), 12);
    EXPECT_FALSE(JsonHelper::ParseInt(&half));
    EXPECT_FALSE(JsonHelper::ParseInt(&boolean));
    EXPECT_EQ(JsonHelper::ParseInt(&number), 7);
    EXPECT_EQ(JsonHelper::ParseInt(&negative), -7);
    EXPECT_FALSE(JsonHelper::ParseInt(&big));
    EXPECT_EQ(JsonHelper::ParseInt(&exp), 15);
    EXPECT_EQ(JsonHelper::ParseInt(&min), INT32_MIN);
    EXPECT_FALSE(JsonHelper::ParseInt(&over));
    EXPECT_EQ(JsonHelper::ParseInt(&zeroes), 0);
    EXPECT_FALSE(JsonHelper::ParseInt(nullptr));
}

// Unsigned nodes must not pass through a signed type on the way, or the largest 64-bit value would
// come out negative. A double can't hold that value exactly, so both sides of the comparison round
// to 2 to the power 64.
TEST(JsonHelper, WholeNumberNodesReadAsFractionsAtAnySize) {
    // The reader stores non-negative whole numbers unsigned: an average score of 7.
    const struct {
        Json node;
        double value;
    } cases[] = {{Json(7u), 7.0},
                 {Json(std::uint64_t{1} << 40), 1099511627776.0},
                 {Json(std::numeric_limits<std::uint64_t>::max()), 18446744073709551615.0},
                 {Json(-12), -12.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node.dump());
        EXPECT_EQ(JsonHelper::ParseDouble(&c.node), c.value);
        EXPECT_EQ(JsonHelper::ParseFloat(&c.node), static_cast<float>(c.value));
    }
}

TEST(JsonHelper, ParseDoubleFloatBoolAndString) {
    Json paren("(3)"), num(2.25), text("x"), arr = Json::array();
    EXPECT_EQ(JsonHelper::ParseDouble(&paren), -3.0);
    EXPECT_EQ(JsonHelper::ParseDouble(&num), 2.25);
    EXPECT_FALSE(JsonHelper::ParseDouble(&text));
    EXPECT_FALSE(JsonHelper::ParseDouble(&arr));
    Json f("0.1");
    EXPECT_EQ(JsonHelper::ParseFloat(&f), 0.1f);

    // Boolean text is trimmed and compared without regard to case; the number 1 and the word "yes"
    // do not count as true.
    Json t(" true "), mixed("FaLsE"), one(1), b(false), word("yes");
    EXPECT_EQ(JsonHelper::ParseBool(&t), true);
    EXPECT_EQ(JsonHelper::ParseBool(&mixed), false);
    EXPECT_EQ(JsonHelper::ParseBool(&b), false);
    EXPECT_FALSE(JsonHelper::ParseBool(&one));
    EXPECT_FALSE(JsonHelper::ParseBool(&word));

    Json s("abc");
    EXPECT_EQ(JsonHelper::ParseString(&s), "abc");
    // A number is not converted to text.
    EXPECT_FALSE(JsonHelper::ParseString(&one));
    EXPECT_FALSE(JsonHelper::ParseString(nullptr));

    EXPECT_FALSE(JsonHelper::StringNode(std::nullopt));
    EXPECT_EQ(*JsonHelper::StringNode(std::string("q")), Json("q"));
}

TEST(JsonHelper, ParseToJsonNodeLogsOneLineAndNeverThrows) {
    TestSupport::LogCapture log;
    auto good = JsonHelper::ParseToJsonNode(R"({"b":1,"a":[true,null]})");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->dump(), R"({"b":1,"a":[true,null]})"); // member order kept
    EXPECT_TRUE(log.Lines().empty());

    // The text stops before the member's value, so parsing fails: the result is empty and a single
    // error line is logged.
    EXPECT_FALSE(JsonHelper::ParseToJsonNode("{\"a\": "));
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, Engine::LogType::Error);
    // A find from the end limited to position 0 tests that the message starts with this prefix.
    // The parser's own wording in the middle is left unchecked.
    EXPECT_EQ(lines[0].message.rfind("JsonHelper.ParseToJsonNode: string parsing error: ", 0), 0u);
    EXPECT_EQ(lines[0].message.substr(lines[0].message.size() - 3), " | ");
}

// The default is for absent keys only. A stored 0 or null pointer is returned as it is, so a
// lookup that tested the value instead of the key would fail here.
TEST(DictionaryExtensions, GetOrElseKeepsStoredDefaultLikeValues) {
    std::map<std::string, int> m{{"zero", 0}, {"five", 5}};
    EXPECT_EQ(Morvane::DictionaryExtensions::GetOrElse(m, std::string("zero"), 9), 0);
    EXPECT_EQ(Morvane::DictionaryExtensions::GetOrElse(m, std::string("five"), 9), 5);
    EXPECT_EQ(Morvane::DictionaryExtensions::GetOrElse(m, std::string("none"), 9), 9);
    std::map<std::pair<int, int>, const char*> p{{{1, 2}, nullptr}};
    EXPECT_EQ(Morvane::DictionaryExtensions::GetOrElse(p, std::pair{1, 2}, "d"), nullptr);
}

enum class Shade { Dark = 5, Light = -1, Mid = 2 };

} // namespace

// A specialization has to be declared in a namespace that encloses the template, so the unnamed
// namespace is closed around it and reopened below. It must also come before the first use of Next
// with Shade.
template <>
struct Morvane::EnumValues<Shade> {
    // Listed out of numeric order (5, -1, 2), so stepping by position in this array would give the
    // wrong neighbour.
    static constexpr std::array values{Shade::Dark, Shade::Light, Shade::Mid};
};

namespace {

// By value the order is Light -1, Mid 2, Dark 5, then back to Light. The unlisted value 40 also
// leads to Light, the smallest.
TEST(EnumExtensions, NextFollowsNumericOrderCyclically) {
    using Morvane::EnumExtensions;
    EXPECT_EQ(EnumExtensions::Next(Shade::Light), Shade::Mid);
    EXPECT_EQ(EnumExtensions::Next(Shade::Mid), Shade::Dark);
    EXPECT_EQ(EnumExtensions::Next(Shade::Dark), Shade::Light);
    EXPECT_EQ(EnumExtensions::Next(static_cast<Shade>(40)), Shade::Light);
}

} // namespace
