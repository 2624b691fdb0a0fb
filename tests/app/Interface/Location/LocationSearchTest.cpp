/*
 * Checks the matching behind the place search on plain values, without any interface. A text
 * matches where a word starts, regardless of case, in either the search text or the name of a
 * city, and its characters are taken literally.
 */
#include <gtest/gtest.h>

#include "app/Interface/Location/LocationSearch.h"

namespace {

using Morvane::LocationService::Location;
using Morvane::Noctilo::LocationSearch;

// Only the name and the optional search text matter to the matching; the rest is filler.
Location City(const std::string& name, std::optional<std::string> search = std::nullopt) {
    return Location(1, name, std::move(search), std::nullopt, std::nullopt, 0, 0, 0);
}

TEST(LocationSearchTest, TheTextMatchesAtTheStartOfAWordOnly) {
    const std::vector<Location> cities{City("New York"),  City("Yorkshire"), City("Newyork"),
                                       City("York (UK)"), City("San Jose"),  City("Santiago"),
                                       City("ÉVORA"),     City("Ünye"),      City("Mexico", "Ciudad de Mexico"),
                                       City("St. Louis"), City("Stuttgart"), City("[x] \\ tabs")};
    struct Case {
        std::string text;
        std::vector<int> found;
    };
    // The numbers are indices into the cities above. "(" finds 3 because a bracket after a space
    // starts a word, "de" finds 8 through its search text, and an empty text keeps everything.
    for (const Case& c :
         {Case{"york", {0, 1, 3}}, Case{"YORK", {0, 1, 3}}, Case{"(", {3}}, Case{"(uk)", {3}}, Case{"san ", {4}},
          Case{"san", {4, 5}}, Case{"évora", {6}}, Case{"üNYE", {7}}, Case{"de", {8}}, Case{"st.", {9}}, Case{".*", {}},
          Case{"[x]", {11}}, Case{"\\", {11}}, Case{"\\E", {}}, Case{"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}) {
        EXPECT_EQ(LocationSearch::Filter(cities, c.text), c.found) << "'" << c.text << "'";
    }
}

TEST(LocationSearchTest, TheSearchTextIsTriedBeforeTheName) {
    const LocationSearch search("moskva");
    EXPECT_TRUE(search.Matches(City("Moscow", "Moskva")));
    EXPECT_FALSE(search.Matches(City("Moscow")));
    EXPECT_TRUE(LocationSearch("mos").Matches(City("Moscow", "Moskva")));
    EXPECT_FALSE(search.Matches(std::optional<std::string>()));
}

TEST(LocationSearchTest, EscapingQuotesEveryPatternCharacter) {
    EXPECT_EQ(LocationSearch::Escape("a(b)*"), "a\\(b\\)\\*");
    EXPECT_EQ(LocationSearch::Escape("St. John's"), "St\\. John\\'s");
}

} // namespace
