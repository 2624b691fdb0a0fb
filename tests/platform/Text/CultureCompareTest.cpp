#include "platform/Text/CultureInfo.h"

#include <gtest/gtest.h>
#include <thread>

using Engine::CultureInfo;

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

} // namespace

TEST(CultureCompare, CultureOrderDiffersFromCodeUnitOrder) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    struct Case {
        std::u16string a;
        std::u16string b;
        int sign;
    };
    const Case cases[] = {
        {u"apple", u"Banana", -1},                              // code units put "B" first
        {u"\u00e9clair", u"f", -1},                             // an accented e sorts with e
        {u"Mars", u"mars", 1},                                  // lower case first at equal letters
        {u"Mars", u"Mars", 0},      {u"Mars 2", u"Mars 10", 1}, // no numeric collation
    };
    for (const Case& c : cases) EXPECT_EQ(Sign(invariant.Compare(c.a, c.b)), c.sign);
}

TEST(CultureCompare, IgnoringCaseKeepsAccentsAndCulturesHaveTheirOwnOrder) {
    EXPECT_EQ(CultureInfo::CompareInvariantIgnoreCase(u"MARS", u"mars"), 0);
    EXPECT_NE(CultureInfo::CompareInvariantIgnoreCase(u"resume", u"r\u00e9sum\u00e9"), 0);
    EXPECT_EQ(CultureInfo::InvariantCulture().Compare(u"\u0416", u"\u0436", true), 0); // Ж ж
    // Swedish puts "ä" after "z"; the root order puts it with "a".
    auto swedish = CultureInfo::CreateSpecificCulture("sv-SE");
    ASSERT_TRUE(swedish.has_value());
    EXPECT_GT(swedish->Compare(u"\u00e4", u"z"), 0);
    EXPECT_LT(CultureInfo::InvariantCulture().Compare(u"\u00e4", u"z"), 0);
    // Each thread has its own collators.
    int fromThread = 0;
    std::thread([&] { fromThread = swedish->Compare(u"\u00e4", u"z"); }).join();
    EXPECT_GT(fromThread, 0);
}
