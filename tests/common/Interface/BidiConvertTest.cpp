/*
 * Tests the reordering of text from logical to visual order at three depths: the converter, its
 * class and bracket maps, and the Bidi class beneath them. Most cases use a small converter built
 * in memory, so they do not depend on data files. The others call BidiConvert::Instance, which
 * loads its maps from the asset location. Both the location and the instance are shared by the
 * whole process, so these tests set the path first, then reset the instance to force a new load,
 * and put both back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/AssetLocations.h"
#include "common/Interface/FontScripts/Bidirectional/Bidi.h"
#include "common/Interface/FontScripts/Bidirectional/BidiConvert.h"

using namespace Morvane;

namespace {

// A Hebrew-only class map: U+0000 L, U+05D0..U+05EA R, plus the separators and digits.
BidiConvert MakeConverter() {
    BidiBracketMap brackets;
    // The last argument tells an opening bracket, 1, from a closing one, 2.
    brackets.add(u'(', u')', 1);
    brackets.add(u')', u'(', 2);
    // The two lists run in parallel: each class holds from its start value up to the next start.
    // EN begins at 0x0030 and L at 0x003A, so exactly the ten digits are EN.
    return BidiConvert(BidiCharmap({0x0000, 0x000A, 0x000B, 0x000D, 0x000E, 0x0020, 0x0021, 0x0030, 0x003A, 0x05D0,
                                    0x05EB, 0x2029, 0x202A},
                                   {Bidi::L, Bidi::B, Bidi::S, Bidi::B, Bidi::L, Bidi::WS, Bidi::ON, Bidi::EN, Bidi::L,
                                    Bidi::R, Bidi::L, Bidi::B, Bidi::L}),
                       brackets);
}

const std::u16string kAlef = u"\u05D0", kBet = u"\u05D1", kGimel = u"\u05D2";

} // namespace

TEST(BidiConvert, ReordersParagraphs) {
    const BidiConvert bidi = MakeConverter();
    struct Case {
        std::u16string input, output;
    };
    // The outputs are in display order from left to right. In the last case each paragraph gets
    // its own level, so the Latin one stays as it is, the Hebrew one is reversed, and the line
    // break keeps its place.
    const Case cases[] = {
        {u"abc def", u"abc def"},
        {kAlef + kBet + kGimel, kGimel + kBet + kAlef},
        // Paragraph level 1 from the first strong letter.
        {kAlef + kBet + u" abc", u"abc " + kBet + kAlef},
        // Digits keep their order.
        {kAlef + u" 123 " + kBet, kBet + u" 123 " + kAlef},
        // Brackets take the paragraph direction and are not mirrored.
        {kAlef + u"(" + kBet + u")", u")" + kBet + u"(" + kAlef},
        {u"", u""},
        {u"ab\n" + kAlef + kBet, u"ab\n" + kBet + kAlef},
    };
    for (const Case& c : cases) EXPECT_EQ(bidi.Convert(c.input), c.output);
}

TEST(BidiConvert, EveryParagraphSeparatorSplitsInsteadOfFailing) {
    const BidiConvert bidi = MakeConverter();
    const std::u16string rtl = kAlef + kBet;
    const std::u16string flipped = kBet + kAlef;
    // The pair "\r\n" has to come through whole and in order. The second paragraph starts with
    // Hebrew, so its trailing " x" moves to the left end as "x ". ConvertParagraph must split in
    // the same way when its input holds a separator.
    for (const std::u16string sep : {u"\u2029", u"\r", u"\r\n"}) {
        EXPECT_EQ(bidi.Convert(rtl + sep + rtl + u" x"), flipped + sep + u"x " + flipped);
        EXPECT_EQ(bidi.ConvertParagraph(rtl + sep + u"ab"), flipped + sep + u"ab");
    }
}

TEST(BidiConvert, ClassMapRangesCoverTheirCodeUnits) {
    const BidiCharmap map({0x0000, 0x05D0, 0x05EB}, {Bidi::L, Bidi::R, Bidi::L});
    EXPECT_EQ(map.getMappedChar(0x05CF), Bidi::L);
    EXPECT_EQ(map.getMappedChar(0x05D0), Bidi::R);
    EXPECT_EQ(map.getMappedChar(0x05EA), Bidi::R);
    EXPECT_EQ(map.getMappedChar(0x05EB), Bidi::L);
    EXPECT_EQ(map.getMappedChar(0xFFFF), Bidi::L);
    // A code unit below the first start lies in no range and reads as L.
    const BidiCharmap late({0x0100}, {Bidi::R});
    EXPECT_EQ(late.getMappedChar(0x0041), Bidi::L);
}

TEST(BidiConvert, ReadsTheRecordFilesFromStreamingAssets) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "bidi_assets_test";
    std::filesystem::create_directories(dir);
    {
        // The enclosing block closes both streams before the converter reads the files; without
        // it, buffered bytes might not yet be on disk.
        std::ofstream sym(dir / "unicodesym.txt", std::ios::binary);
        const unsigned char records[] = {0, 0, 0, 0, 0, 0xD0, 0x05, 0, 0, 3, 0xEB, 0x05, 0, 0, 0};
        sym.write(reinterpret_cast<const char*>(records), sizeof records);
        std::ofstream bra(dir / "unicodebra.txt", std::ios::binary);
        const unsigned char pairs[] = {'(', ')', 1, ')', '(', 2, 0xC3, '(', 2};
        bra.write(reinterpret_cast<const char*>(pairs), sizeof pairs);
    }
    AssetLocations::SetStreamingAssetsPath(dir.string());
    // The path must be set before the instance is dropped and asked for again, since the next
    // Instance call loads from it.
    BidiConvert::ResetInstance();
    BidiConvert* bidi = BidiConvert::Instance();
    ASSERT_NE(bidi, nullptr);
    EXPECT_EQ(bidi->Charmap().getMappedChar(0x05D5), Bidi::R);
    EXPECT_EQ(bidi->Bracketmap().getBracketType(u')'), 2);
    EXPECT_EQ(bidi->Bracketmap().getBracketType(u'?'), 2); // a byte above 0x7F reads as '?'
    // Both halves of a pair give the same value, the opening bracket, which lets a closing bracket
    // be matched with its opener by a simple comparison.
    EXPECT_EQ(bidi->Bracketmap().getBracketValues(u"()"), (std::vector<int>{'(', '('}));
    EXPECT_EQ(bidi->Convert(std::string("\xD7\x90\xD7\x91")), "\xD7\x91\xD7\x90");

    // Present but unreadable: no converter, an error line instead.
    std::filesystem::remove(dir / "unicodebra.txt");
    // A directory under the file's name makes the path exist although it cannot be read as a file.
    // A path that is merely absent would lead to the generated files instead.
    std::filesystem::create_directory(dir / "unicodebra.txt");
    BidiConvert::ResetInstance();
    EXPECT_EQ(BidiConvert::Instance(), nullptr);
    BidiConvert::ResetInstance();
    AssetLocations::Reset();
    std::filesystem::remove_all(dir);
}

TEST(Bidi, RejectsInvalidInput) {
    struct Case {
        std::vector<int8_t> types, pairTypes;
        std::vector<int> values;
        int8_t level;
        const char* message;
    };
    // Each case breaks one rule, and the message names the position and value at fault. In the
    // second, a paragraph separator stands at index 0 of two, but it may only come last.
    const Case cases[] = {
        {{0, 23}, {0, 0}, {0, 0}, 2, "illegal type value at 1: 23"},
        {{15, 0}, {0, 0}, {0, 0}, 2, "B type before end of paragraph at index: 0"},
        {{0}, {3}, {0}, 2, "illegal pairType value at 0: 3"},
        {{0}, {0}, {0, 0}, 2, "pairTypes is different length from pairValues"},
        {{0}, {0}, {0}, 5, "illegal paragraph embedding level: 5"},
    };
    for (const Case& c : cases) {
        try {
            Bidi bidi(c.types, c.pairTypes, c.values, c.level);
            // Reached only when the constructor did not throw, which would otherwise go unnoticed.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    const Bidi ok({Bidi::L, Bidi::R}, {0, 0}, {0, 0});
    // Line ends must increase and finish at the text length: {1} stops short of 2, and {1, 1}
    // repeats an end.
    EXPECT_THROW(ok.getLevels({1}), std::invalid_argument);
    EXPECT_THROW(ok.getLevels({1, 1}), std::invalid_argument);
    EXPECT_EQ(ok.getReordering({1, 2}), (std::vector<int>{0, 1}));
    // Runs are reversed from the highest level down. Level 2 swaps indexes 3 and 4, giving 0 1 2 4
    // 3 5; level 1 then reverses the middle four, giving 0 3 4 2 1 5.
    EXPECT_EQ(Bidi::computeReordering({0, 1, 1, 2, 2, 0}), (std::vector<int>{0, 3, 4, 2, 1, 5}));
}

TEST(BidiConvert, GeneratedClassFileSplitsAtEveryParagraphSeparator) {
    AssetLocations::SetStreamingAssetsPath(NOCTILO_GENERATED_STREAMING_ASSETS);
    BidiConvert::ResetInstance();
    BidiConvert* bidi = BidiConvert::Instance();
    ASSERT_NE(bidi, nullptr);
    const std::u16string rtl = u"\u05D0\u05D1";
    const std::u16string flipped = u"\u05D1\u05D0";
    for (const char16_t sep : {u'\n', u'\r', u'\u0085', u'\u001C', u'\u001D', u'\u001E', u'\u2029'}) {
        EXPECT_EQ(bidi->Charmap().getMappedChar(sep), Bidi::B);
        // The Latin start gives the second paragraph level 0, so "ab " stays on the left. If the
        // separator did not split, the Hebrew start would set level 1 for the whole text and move
        // it.
        EXPECT_EQ(bidi->Convert(rtl + sep + u"ab " + rtl), flipped + sep + u"ab " + flipped) << int(sep);
    }
    // Arabic letters are AL, Arabic-Indic digits AN, European digits EN.
    EXPECT_EQ(bidi->Charmap().getMappedChar(0x0628), Bidi::AL);
    EXPECT_EQ(bidi->Charmap().getMappedChar(0x0661), Bidi::AN);
    EXPECT_EQ(bidi->Charmap().getMappedChar(u'7'), Bidi::EN);
    BidiConvert::ResetInstance();
    AssetLocations::Reset();
}

TEST(BidiConvert, FallsBackToTheGeneratedFilesWhenStreamingAssetsLackThem) {
    // The directory exists but holds no files, so a converter can only come from the fallback.
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "bidi_empty_assets";
    std::filesystem::create_directories(empty);
    AssetLocations::SetStreamingAssetsPath(empty.string());
    BidiConvert::ResetInstance();
    BidiConvert* bidi = BidiConvert::Instance();
    ASSERT_NE(bidi, nullptr);
    EXPECT_EQ(bidi->Charmap().getMappedChar(0x05D0), Bidi::R);
    BidiConvert::ResetInstance();
    AssetLocations::Reset();
    std::filesystem::remove_all(empty);
}
