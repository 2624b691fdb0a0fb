/*
 * Checks the path a query takes: it is cut into lower-case words, the words are scored against the
 * texts of items, and the engine orders the items by score. The first tests look at the words
 * alone, the middle ones at the scoring formulas alone, and the later ones run FindPriorityItems,
 * so a failure shows which stage moved. That call fills three outputs: the ranked items, the text
 * found for an item, and the scores. Some tests hand it ready-made words and so bypass query
 * preparation.
 */
#include "common/Interface/Search/SearchEngine.h"
#include "common/Interface/Search/RelevanceCalculator.h"
#include "tests/common/Interface/Search/SearchTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Morvane::Interface;

namespace {

// Takes and returns UTF-8 around the UTF-16 preparation, so that cases can be written as plain
// literals and a failure prints readable words.
std::vector<std::string> Words(const std::string& query) {
    std::vector<std::string> out;
    for (const std::u16string& w : SearchEngine::PrepareSearchWordArray(U(query))) out.push_back(U8(w));
    return out;
}

class SearchEngineTest : public SearchFixture {};

} // namespace

TEST_F(SearchEngineTest, PrepareStringLowersAndBlanksEverythingButLettersAndNumbers) {
    // A run of other characters becomes one blank, and none is left at either end: in
    // "Alpha-Centauri (A)" the blank and the opening bracket give one blank together, and the
    // closing bracket gives none.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Alpha-Centauri (A)", "alpha centauri a"},
        {"  M31!! ", "m31"},
        {"NGC\t224", "ngc 224"},
        {"\xD0\x9C\xD0\x90\xD0\xA0\xD0\xA1", "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x81"}, // МАРС -> марс
        {"x\xC2\xB2", "x\xC2\xB2"},                                               // ² is a number
        {"", ""},
        {"--", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(U8(SearchEngine::PrepareString(U(text))), expected) << text;
}

TEST_F(SearchEngineTest, QueriesGlueCatalogueNumbersAndDates) {
    // Numbers join as a date only if the calendar has it. There is no 31 February, so in "31 02
    // 2024" the last two numbers still join as month and year and 31 stays a word by itself; 13 is
    // no month, so "2024 13" stays two words. The norad prefix differs from hip, m and hd: it
    // remains a word and the number gets "id" in front.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"hip 27989", {"hip27989"}},
        {"m 31", {"m31"}},
        {"norad 25544", {"norad", "id25544"}},
        {"hi", {"hi"}},
        {"norad", {"norad"}},
        {"HD-48915", {"hd48915"}},
        {"m 1 crab", {"m1", "crab"}},
        {"2024 05 17", {"2024 05 17"}},
        {"17 05 2024", {"17 05 2024"}},
        {"31 02 2024", {"31", "02 2024"}},
        {"29 02 2024", {"29 02 2024"}},
        {"29 02 2023", {"29", "02 2023"}},
        {"2024 13", {"2024", "13"}},
        {"mars 2024", {"mars", "2024"}},
        {"mars 05 2024", {"mars", "05 2024"}},
    };
    for (const auto& [query, expected] : cases) EXPECT_EQ(Words(query), expected) << query;
}

TEST_F(SearchEngineTest, StopWordsGoOnlyFromSeveralWords) {
    EXPECT_EQ(Words("the"), std::vector<std::string>{"the"});
    EXPECT_EQ(Words("the moon of mars"), (std::vector<std::string>{"moon", "mars"}));
    // Whether stop words are dropped rests on how many words came in, not on how many would be
    // left, so two stop words give an empty list.
    EXPECT_TRUE(Words("the of").empty());
}

TEST_F(SearchEngineTest, ChineseWordsGiveTheirPiecesBeforeTheirNumbers) {
    // The splitting depends on the active language, which is set apart from the call, so it has to
    // be set before Words runs.
    Morvane::Localization::activeLanguage("zh");
    // 火星2023年 moon: the pieces of the first word last first, then the other words, then the number.
    EXPECT_EQ(Words("\xE7\x81\xAB\xE6\x98\x9F"
                    "2023"
                    "\xE5\xB9\xB4 moon"),
              (std::vector<std::string>{"\xE5\xB9\xB4", "\xE7\x81\xAB\xE6\x98\x9F", "moon", "2023"}));
    // Full-width digits are numbers too: 火星２０２３.
    EXPECT_EQ(
        Words("\xE7\x81\xAB\xE6\x98\x9F\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x93"),
        (std::vector<std::string>{"\xE7\x81\xAB\xE6\x98\x9F", "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x93"}));
    // In English the word stays whole.
    Morvane::Localization::activeLanguage("en");
    // The literal is broken before 2023 because a hex escape takes in all the hex digits that
    // follow it: \x9F2023 in one piece would be a single escape too large for a char.
    EXPECT_EQ(Words("\xE7\x81\xAB\xE6\x98\x9F"
                    "2023"),
              std::vector<std::string>{"\xE7\x81\xAB\xE6\x98\x9F"
                                       "2023"});
}

TEST_F(SearchEngineTest, MeasureAndWeightsFollowTheFormulas) {
    EXPECT_FLOAT_EQ(RelevanceCalculator::Measure(u"mar", u"mars", 0.7f, 0.7f, 3), 1.0f);
    EXPECT_FLOAT_EQ(RelevanceCalculator::WeightedScore(u"mar", u"mars", 1), 1.0f);
    EXPECT_FLOAT_EQ(RelevanceCalculator::Measure(u"mras", u"mars", 0.7f, 0.7f, 3), 0.0f);
    EXPECT_FLOAT_EQ(RelevanceCalculator::WeightedScore(u"mras", u"mars", 1), 0.0f);
    // The third argument lowers the weight: a full match scores 1.0 at 1, but 0.5 + 0.5 * 0.7165 =
    // 0.858 at 2.
    EXPECT_NEAR(RelevanceCalculator::WeightedScore(u"mars", u"mars", 2), 0.5 + 0.5 * std::exp(-1.0 / 3.0), 1e-6);
    EXPECT_NEAR(RelevanceCalculator::WeightedScore(u"mars", u"mars", 2), 0.858, 5e-4);
    // A match that starts too late in the text counts for nothing.
    EXPECT_FLOAT_EQ(RelevanceCalculator::Measure(u"galaxy", u"andromeda galaxy", 0.7f, 0.7f, 3), 0.0f);
    // Despite the name this is a likeness, where 1 means equal: kitten and sitting are 3 edits
    // apart and the longer has 7 letters, which gives 1 - 3/7 = 0.571. Two empty texts count as
    // equal, although their longer length is zero.
    EXPECT_FLOAT_EQ(RelevanceCalculator::LevenshteinDistance(u"", u""), 1.0f);
    EXPECT_FLOAT_EQ(RelevanceCalculator::LevenshteinDistance(u"", u"a"), 0.0f);
    EXPECT_FLOAT_EQ(RelevanceCalculator::LevenshteinDistance(u"kitten", u"sitting"), 1.0f - 3.0f / 7.0f);
}

TEST_F(SearchEngineTest, MisspellingsScoreByTheFormulas) {
    struct Case {
        const char16_t* query;
        const char16_t* text;
        double score;
    };
    // The query sirus is listed against two texts to show the gap between the name meant, 0.4308,
    // and one that merely begins alike, 0.068.
    const Case cases[] = {
        {u"sirus", u"sirius", 0.4308},          {u"jupyter", u"jupiter", 0.4861}, {u"andromda", u"andromeda", 0.5709},
        {u"betelguese", u"betelgeuse", 0.3636}, {u"sirus", u"sirrah", 0.068},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RelevanceCalculator::WeightedScore(c.query, c.text, 1), c.score, 5e-4) << U8(c.query);
}

TEST_F(SearchEngineTest, RankingKeepsCloseMisspellingsAndDropsFarOnes) {
    SearchEngine engine;
    for (const char* name : {"Sirius", "Sirrah", "Jupiter", "Andromeda", "Betelgeuse"})
        engine.AddItem(MakeItem(name, 0, {name}));
    // Sirrah shares its first letters with "sirus" but must not appear at all: a weak score drops
    // an item instead of placing it last.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"sirus", {"Sirius"}},
        {"jupyter", {"Jupiter"}},
        {"andromda", {"Andromeda"}},
        {"betelguese", {"Betelgeuse"}},
    };
    for (const auto& [query, expected] : cases) {
        SearchItemList result;
        FoundedTextMap found;
        std::map<const SearchItem*, float> scores;
        engine.FindPriorityItems(SearchEngine::PrepareSearchWordArray(U(query)), result, found, scores);
        EXPECT_EQ(Names(result), expected) << query;
        // Stops the test on a wrong count, since the next line reads the first entry. The text
        // found there is the prepared one, in lower case.
        ASSERT_EQ(found.size(), expected.size());
        EXPECT_EQ(U8(found.begin()->second->text), U8(SearchEngine::PrepareString(U(expected[0]))));
    }
}

TEST_F(SearchEngineTest, EngineOrderIsPriorityThenNameAndEqualScoresKeepIt) {
    SearchEngine engine;
    auto vegaB = MakeItem("Vega B", 1, {"vega"});
    auto vegaA = MakeItem("Vega A", 1, {"vega"});
    auto vegaTop = MakeItem("Vega Z", 5, {"vega"});
    auto other = MakeItem("Deneb", 3, {"deneb"});
    // The items go in as Vega B, Deneb, Vega A, Vega Z, so the expected order cannot come from
    // insertion: priority 5, then 3, then the two of priority 1 by name.
    for (const auto& item : {vegaB, other, vegaA, vegaTop}) engine.AddItem(item);
    EXPECT_EQ(Names(engine.Items()), (std::vector<std::string>{"Vega Z", "Deneb", "Vega A", "Vega B"}));

    SearchItemList result;
    FoundedTextMap found;
    std::map<const SearchItem*, float> scores;
    engine.FindPriorityItems({u"vega"}, result, found, scores);
    EXPECT_EQ(Names(result), (std::vector<std::string>{"Vega Z", "Vega A", "Vega B"}));
    EXPECT_FLOAT_EQ(scores[vegaA.get()], 1.0f);

    // Adding an item again after its priority changed moves it.
    vegaB->Priority(9);
    // The item was placed under priority 1 and now carries 9. Its old place must be given up as
    // well, or the list would hold it twice.
    engine.AddItem(vegaB);
    EXPECT_EQ(Names(engine.Items()), (std::vector<std::string>{"Vega B", "Vega Z", "Deneb", "Vega A"}));
    engine.AddItem(vegaB);
    EXPECT_EQ(engine.Items().size(), 4u);
}

TEST_F(SearchEngineTest, OnlyStopWordsRankEveryItemAsNotANumberInEngineOrder) {
    SearchEngine engine;
    for (const auto& [name, priority] : std::vector<std::pair<std::string, int>>{{"Mars", 2}, {"Venus", 5}, {"Io", 2}})
        engine.AddItem(MakeItem(name, priority, {name}));
    SearchItemList result;
    FoundedTextMap found;
    std::map<const SearchItem*, float> scores;
    // The prepared list is empty, so no word can rank or exclude an item. The order is the
    // engine's own: Venus with 5, then Io before Mars by name, as both have 2.
    engine.FindPriorityItems(SearchEngine::PrepareSearchWordArray(u"the of"), result, found, scores);
    EXPECT_EQ(Names(result), (std::vector<std::string>{"Venus", "Io", "Mars"}));
    // NaN does not equal itself, so this needs isnan instead of a comparison.
    for (const auto& [item, score] : scores) EXPECT_TRUE(std::isnan(score));
    // One stop word alone is searched for.
    engine.AddItem(MakeItem("The Moon", 0, {"the moon"}));
    // The outputs still hold the earlier lookup, so this also shows that the result list is
    // replaced and not extended.
    engine.FindPriorityItems(SearchEngine::PrepareSearchWordArray(u"the"), result, found, scores);
    EXPECT_EQ(Names(result), std::vector<std::string>{"The Moon"});
}

TEST_F(SearchEngineTest, CatalogueNumbersExcludeItemsThatOnlyShareTheirPrefix) {
    SearchEngine engine;
    engine.AddItem(MakeItem("Wanted", 0, {"m3100001"}));
    engine.AddItem(MakeItem("Near miss", 0, {"m3100002"}));
    engine.AddItem(MakeItem("Hip wanted", 0, {"hip1234567"}));
    engine.AddItem(MakeItem("Hip near miss", 0, {"hip1234568"}));
    engine.AddItem(MakeItem("Plain near miss", 0, {"x3100002"}));
    SearchItemList result;
    FoundedTextMap found;
    std::map<const SearchItem*, float> scores;
    // The near miss differs from the query in one character of eight. For an ordinary word that is
    // close enough, as the x query below shows.
    engine.FindPriorityItems({u"m3100001"}, result, found, scores);
    EXPECT_EQ(Names(result), std::vector<std::string>{"Wanted"});
    engine.FindPriorityItems({u"hip1234567"}, result, found, scores);
    EXPECT_EQ(Names(result), std::vector<std::string>{"Hip wanted"});
    // Without a catalogue prefix the same closeness ranks.
    engine.FindPriorityItems({u"x3100001"}, result, found, scores);
    // The item with m3100002 stays out here too, as it differs from x3100001 in both its first and
    // its last character.
    EXPECT_EQ(Names(result), std::vector<std::string>{"Plain near miss"});
}

TEST_F(SearchEngineTest, RelevanceNeedsEveryWordToStartAText) {
    auto item = MakeItem("Great Red Spot", 0);
    // The last argument splits the name, so that Red and Spot can be found by their own starts.
    // With Jupiter that makes the four texts asserted below.
    item->AddSearchString(u"Great Red Spot", SearchWordPriority::NameOfObject, true);
    item->AddSearchString(u"Jupiter", SearchWordPriority::RelatedObject);
    ASSERT_EQ(item->searchTexts().size(), 4u);
    EXPECT_EQ(U8(SearchEngine::IsRelevant(*item, std::u16string(u"re"))->text), "red");
    // The letters lie inside "spot" but start no text, and that is not enough.
    EXPECT_EQ(SearchEngine::IsRelevant(*item, std::u16string(u"pot")), nullptr);
    // The text of the largest orderedPriority among the words' texts.
    EXPECT_EQ(U8(SearchEngine::IsRelevant(*item, std::vector<std::u16string>{u"jup", u"great"})->text), "jupiter");
    // Both words come from one name and "spot" wins, so the later word of the name has the larger
    // orderedPriority.
    EXPECT_EQ(U8(SearchEngine::IsRelevant(*item, std::vector<std::u16string>{u"spot", u"red"})->text), "spot");
    EXPECT_EQ(SearchEngine::IsRelevant(*item, std::vector<std::u16string>{u"red", u"moon"}), nullptr);
    // No words means not relevant here, whereas FindPriorityItems lists its items for an empty
    // word list.
    EXPECT_EQ(SearchEngine::IsRelevant(*item, std::vector<std::u16string>{}), nullptr);
}
