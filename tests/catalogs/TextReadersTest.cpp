/*
 * Feeds short in-memory texts to the catalogue readers and checks both the parsed values and the
 * wording of their errors. A reader takes the text and a file name, and that name heads the
 * message when the text is refused. Failure cases sit in tables and run through ErrorOf, whose
 * result is searched for an expected fragment, so a message may carry more detail than the table
 * shows. The last test chains two parts: boundary paths from ReadBoundaries feed a
 * ConstellationLocator.
 */
#include "tests/catalogs/CatalogTestSupport.h"
#include "tools/catalogs/BoundaryReader.h"
#include "tools/catalogs/ConstellationLocator.h"
#include "tools/catalogs/D3Reader.h"
#include "tools/catalogs/DsoCatalogReader.h"
#include "tools/catalogs/FabReader.h"
#include "tools/catalogs/IniReader.h"
#include "tools/catalogs/InputError.h"
#include "tools/catalogs/SbdbReader.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Noctilo::Catalogs;
using CatalogTestSupport::ErrorOf;

namespace {

// The second star has an empty colour and a negative longitude. The garbling test looks up "-1.44"
// and "-16.7161" in this text, so both must stay in it: replace throws when find comes back with
// npos.
const char* kStars = R"({"type":"FeatureCollection","features":[
{"type":"Feature","id":32349,"properties":{"mag":-1.44,"bv":"0.009"},"geometry":{"type":"Point","coordinates":[101.2872,-16.7161]}},
{"type":"Feature","id":7,"properties":{"mag":9.1,"bv":""},"geometry":{"type":"Point","coordinates":[-90,10]}}]})";

} // namespace

TEST(D3Reader, ReadsStarsWithWrappedRightAscensionAndMissingColour) {
    const auto stars = ReadD3Stars(kStars, "stars.json");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].hip, 32349);
    // Longitude in degrees becomes hours: 101.2872 / 15 = 6.75248.
    EXPECT_NEAR(stars[0].ra, 6.75248, 1e-5);
    EXPECT_DOUBLE_EQ(stars[0].dec, -16.7161);
    EXPECT_DOUBLE_EQ(*stars[0].bv, 0.009);
    EXPECT_FALSE(stars[1].bv.has_value());
    // -90 / 15 is -6 h, and adding 24 brings it into range as 18 h.
    EXPECT_DOUBLE_EQ(stars[1].ra, 18.0); // -90 degrees of longitude
}

TEST(D3Reader, TruncatedAndGarbledInputsNameFileAndPlace) {
    const std::string text = kStars;
    std::string garbledMag = text;
    // The replacement is padded to the five characters it overwrites. The blanks before the comma
    // keep the text valid JSON, so the type check is reached and not the parse error.
    garbledMag.replace(garbledMag.find("-1.44"), 5, "\"x\"  ");
    std::string badDec = text;
    badDec.replace(badDec.find("-16.7161"), 8, "-96.7161");
    struct Case {
        std::string text, expected;
    };
    // The first case keeps 100 characters, and the parser reports the place just after them, 101.
    // Later cases are valid JSON and name the feature or the top level instead of an offset.
    const Case cases[] = {
        {text.substr(0, 100), "stars.json: offset 101: not valid JSON"},
        {garbledMag, "stars.json: feature 0: \"mag\" is not a number"},
        {badDec, "stars.json: feature 0: coordinates out of range"},
        {"{\"type\":\"FeatureCollection\"}", "stars.json: top level: no \"features\" array"},
    };
    // The operands streamed after the expectation are evaluated on failure alone, so the second
    // read costs nothing when a case passes.
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf([&] { ReadD3Stars(c.text, "stars.json"); }).find(c.expected), std::string::npos)
            << c.expected << " / " << ErrorOf([&] { ReadD3Stars(c.text, "stars.json"); });
}

// Serpens lies in two separate parts of the sky and so appears twice under one id. The second
// entry must not add a row or move the position.
TEST(D3Reader, KeepsTheFirstOfARepeatedConstellation) {
    const char* text = R"({"features":[
{"id":"Ser","properties":{"name":"Serpens","gen":"Serpentis","en":"Serpent"},"geometry":{"coordinates":[236,10]}},
{"id":"Ser","properties":{"name":"Serpens","gen":"Serpentis","en":"Serpent"},"geometry":{"coordinates":[275,-5]}}]})";
    const auto list = ReadD3Constellations(text, "c.json");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].genitive, "Serpentis");
    // 236 / 15 is about 15.73 h, from the first entry. The second would give 18.33 h.
    EXPECT_NEAR(list[0].ra, 236 / 15.0, 1e-12);
}

TEST(FabReader, DesignationsBecomeLettersWithSuperscriptComponents) {
    const auto d =
        ReadStarDesignations("   677|α_And\n 3881|γ1_And\n  841|22_And\n10176|59_And_A\n 6999|A_And\n", "name.fab");
    ASSERT_EQ(d.size(), 5u);
    // The second member is the greek flag, which is also true for the Latin letter A and false for
    // plain numbers. The component digit of γ1 becomes a superscript, while the trailing A of
    // 59_And_A is dropped.
    const std::pair<std::string, bool> expected[] = {
        {"α", true}, {"γ¹", true}, {"22", false}, {"59", false}, {"A", true}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d[i].letter, expected[i].first);
        EXPECT_EQ(d[i].greek, expected[i].second);
        EXPECT_EQ(d[i].constellation, "And");
    }
}

TEST(FabReader, BadLinesNameTheirOffset) {
    struct Case {
        // A callable lets readers with different result types share one table. Their results are
        // discarded.
        std::function<void()> read;
        std::string expected;
    };
    // Offsets count bytes to the start of the bad line. In the first case "677|α_And" plus its
    // line break is 11 bytes because α takes two. In the INI case 4 + 6 = 10. A figure with count
    // 2 needs four star numbers, and two are given.
    const Case cases[] = {
        {[] { ReadStarDesignations("677|α_And\nxx|β_And\n", "name.fab"); },
         "name.fab: offset 11: bad HIP number \"xx\""},
        {[] { ReadStarDesignations("677|α\n", "name.fab"); }, "name.fab: offset 0: designation without constellation"},
        {[] { ReadConstellationFigures("And 2 677 3092\n", "ship.fab"); },
         "ship.fab: offset 0: line count 2 does not match 2"},
        {[] { ReadStarProperNames("# c\n32349|Sirius\n", "names.fab"); }, "names.fab: offset 4: no _(\"name\")"},
        {[] { ReadCrossIds("1\t\t1\tx\t\n", "cross-id.dat"); }, "cross-id.dat: offset 0: catalogue number \"x\""},
        {[] { ReadCrossIds("1\t2\n", "cross-id.dat"); }, "cross-id.dat: offset 0: expected 5"},
        {[] { ReadIni("[a]\nb = 1\nnonsense\n", "x.ini"); }, "x.ini: offset 10: expected key = value"},
        {[] { ReadDsoNames("NGC  224\n", "names.dat"); }, "names.dat: offset 0: line shorter"},
        {[] { ReadSbdb(R"({"fields":["a","b"],"data":[["1"]]})", "s.dat"); },
         "s.dat: row 0: row does not have one value"},
        {[] { ReadSbdb(R"({"fields":["a"],"data":[["1")", "s.dat"); }, "s.dat: offset"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.read).find(c.expected), std::string::npos) << c.expected << " / " << ErrorOf(c.read);
}

TEST(FabReader, ReadsFiguresNamesAndCrossIds) {
    // The count gives the number of lines, and each line takes two star numbers, so count 2 is
    // followed by four.
    const auto figures = ReadConstellationFigures("And 2 677 3092 3092 5447\nScl 1 1 2\n", "ship.fab");
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].lines, (std::vector<std::pair<int, int>>{{677, 3092}, {3092, 5447}}));
    // Two names for one star both stay, in file order, unlike the repeated row of the cross-id
    // table below.
    const auto names = ReadStarProperNames("32349|_(\"Sirius\") 1,2\n32349|_(\"Canicula\") 37\n", "n.fab");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].name, "Canicula");
    // Columns are separated by tabs and the second may be empty. The fourth becomes hd and the
    // fifth hr.
    const auto ids = ReadCrossIds("# HIP\n32349\t\t151881\t48915\t2491\n32349\t\t0\t1\t2\n", "x.dat");
    EXPECT_EQ(ids.at(32349).hd, "48915"); // the first row of a HIP number wins
    EXPECT_EQ(ids.at(32349).hr, "2491");
    const auto dso =
        ReadDsoNames("NGC  224             _(\"Andromeda Galaxy\") # WK\n     17              _(\"x\")\n", "n.dat");
    ASSERT_EQ(dso.size(), 2u);
    EXPECT_EQ(dso[0].prefix, "NGC");
    EXPECT_EQ(dso[0].id, "224");
    // A line starting with blanks gets an empty prefix. It does not inherit NGC from the line
    // before.
    EXPECT_EQ(dso[1].prefix, "");
}

TEST(SbdbReader, KeepsNumbersAndNullsByField) {
    // The raw string needs the delimiter j because the data contains a parenthesis followed by a
    // quote, which would end a plain raw string early.
    const auto t = ReadSbdb(
        R"j({"fields":["full_name","H","e"],"data":[["     1 Ceres (A801 AA)","3.33",".0786"],["x",null,0.5]]})j",
        "a.dat");
    // The leading blanks that pad the name are trimmed.
    EXPECT_EQ(t.Text(0, t.Column("full_name")), "1 Ceres (A801 AA)");
    EXPECT_DOUBLE_EQ(*t.Number(0, t.Column("e")), 0.0786);
    EXPECT_FALSE(t.Number(1, t.Column("H")).has_value());
    // This value is a bare JSON number, while .0786 above is quoted and has no leading zero. Both
    // come out as doubles.
    EXPECT_DOUBLE_EQ(*t.Number(1, t.Column("e")), 0.5);
    // An unknown field raises an error naming the file, so a caller never gets a column index for
    // it.
    EXPECT_NE(ErrorOf([&] { t.Column("q"); }).find("a.dat: fields: no field \"q\""), std::string::npos);
}

TEST(IniReader, SectionsKeysAndTrailingComments) {
    const auto ini =
        ReadIni("# top\n[jupiter]\nradius=71492\ntex_map=jupiter.png #texture courtesy\n[sun]\nalbedo = -1\n", "s.ini");
    // Values stay text, and converting them is left to the caller. Blanks around the equals sign
    // are optional, as the two sections show.
    EXPECT_EQ(ini.at("jupiter").at("radius"), "71492");
    EXPECT_EQ(ini.at("jupiter").at("tex_map"), "jupiter.png");
    EXPECT_EQ(ini.at("sun").at("albedo"), "-1");
}

TEST(BoundaryReader, ReadsTheTokenGrammarAndMergesSerpens) {
    // A path is a vertex count, that many pairs of right ascension and declination, a name count
    // and the names. The second path runs over two lines, so a line break merely separates tokens.
    const std::string text = "3 20.6 2.4 20.6 1.4 20.6 0.4 2 AQL AQR\n2 1.0 -5 2.0 -5\n2 SER1 oph\n";
    const auto paths = ReadBoundaries(text, "b.dat");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].names, (std::vector<std::string>{"AQL", "AQR"}));
    EXPECT_EQ(paths[0].points.size(), 3u);
    EXPECT_EQ(paths[1].names, (std::vector<std::string>{"SER1", "OPH"}));
    const std::string merged = MergeSerpensHalves(text);
    // Merging works on the raw text and leaves the rest as it was: oph stays in lower case here,
    // though ReadBoundaries turns it into OPH.
    EXPECT_EQ(merged, "3 20.6 2.4 20.6 1.4 20.6 0.4 2 AQL AQR\n2 1.0 -5 2.0 -5\n2 SER oph\n");
    // Whole tokens alone are replaced. SER12 and XSER1 merely contain a half's name and stay.
    EXPECT_EQ(MergeSerpensHalves("1 SER2 SER12 XSER1\n"), "1 SER SER12 XSER1\n");
}

TEST(BoundaryReader, RejectsWhatTheSkyWouldMisread) {
    struct Case {
        std::string text, expected;
    };
    // The first case lacks the final line break, so PEG at offset 16 might be a cut-off token and
    // is refused. In the fourth, 25 exceeds the 24 hours of right ascension. In the last, the
    // first path takes 20 bytes, so the unfinished one starts at 20.
    const Case cases[] = {
        {"2 1 1 2 2 2 AND PEG", "b.dat: offset 16: the text ends inside a token"},
        {"2 1 1 2 2 2 AND\n", "b.dat: offset 16: a boundary line names 1 constellations"},
        {"3 1 1 2 2 2 AND PEG\n", "b.dat: offset 0: vertex count does not match"},
        {"2 1 1 25 2 2 AND PEG\n", "b.dat: offset 0: vertex out of range"},
        {"AND 2 1 1 2 2\n", "b.dat: offset 0: a name before any vertices"},
        {"2 1 1 2 2 2 AND PEG\n2 3 3\n", "b.dat: offset 20: vertices without constellation names"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf([&] { ReadBoundaries(c.text, "b.dat"); }).find(c.expected), std::string::npos)
            << c.expected << " / " << ErrorOf([&] { ReadBoundaries(c.text, "b.dat"); });
}

TEST(ConstellationLocator, FindsTheConstellationOfPointsInATinySky) {
    // A polar cap above +80 and two halves of the rest split at 0 h and 12 h.
    const auto paths = ReadBoundaries("3 0 80 6 80 12 80 2 UMI AAA\n3 12 80 18 80 24 80 2 UMI BBB\n2 0 -90 0 80 2 AAA "
                                      "BBB\n2 12 -90 12 80 2 AAA BBB\n",
                                      "b.dat");
    const ConstellationLocator locator(paths);
    struct Case {
        double ra, dec;
        const char* expected;
    };
    // Points lie close to the edges, such as 11.9 h beside the 12 h split and 79.9 degrees under
    // the cap. The last repeats the one before it a full turn later: 24.5 h must be found as 0.5
    // h.
    const Case cases[] = {{6, 0, "AAA"},  {11.9, -80, "AAA"}, {18, 40, "BBB"},  {23.99, 79.9, "BBB"},
                          {3, 85, "UMI"}, {15, 89.9, "UMI"},  {0.5, 60, "AAA"}, {24.5, 60, "AAA"}};
    for (const Case& c : cases)
        EXPECT_EQ(locator.Find(c.ra, c.dec).value_or("none"), c.expected) << c.ra << " " << c.dec;
}
