/*
 * Checks how Qt translation files are read and how their messages become a table of translated
 * names. The helpers at the top assemble a small binary file in memory, so the reader can be given
 * chosen senses, gaps and damage. ReadQmMessages turns such bytes into a map from source text to
 * translation. TranslatedNameTableText takes a map of that shape, together with catalogue names
 * and hand-written entries, and produces the table text that the later tests search.
 */
#include "tools/catalogs/Catalogue.h"
#include "tools/catalogs/InputError.h"
#include "tools/catalogs/QmReader.h"
#include "tools/catalogs/TextOutputs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace Noctilo::Catalogs;

// Writes the most significant byte first, so 0x01020304 goes out as 01 02 03 04.
void Put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
// The length counts bytes, not characters: the six letters of Сириус take 12 bytes once in UTF-16.
void PutBytes(std::string& out, std::uint8_t tag, const std::string& bytes) {
    out += static_cast<char>(tag);
    Put32(out, static_cast<std::uint32_t>(bytes.size()));
    out += bytes;
}
// UTF-16BE of an ASCII or two-byte UTF-8 text (enough for Cyrillic).
std::string Utf16BE(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        if (c >= 0xC0) {
            // The bytes D0 A1 give (0x10 << 6) | 0x21 = 0x421, the letter С. A lead byte is
            // assumed to have exactly one follower, so longer sequences must not be passed in.
            code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            i += 2;
        } else {
            ++i;
        }
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
    return out;
}
// A translation file of (context, source, translation, comment); an empty translation is an unfinished message.
std::string Qm(const std::vector<std::array<std::string, 4>>& messages) {
    std::string body;
    for (const auto& [context, source, translation, comment] : messages) {
        // An unfinished message has no translation field at all, rather than one of zero length.
        if (!translation.empty()) PutBytes(body, 3, Utf16BE(translation));
        PutBytes(body, 7, context);
        PutBytes(body, 6, source);
        if (!comment.empty()) PutBytes(body, 8, comment);
        // The end mark has neither length nor data, so it does not go through PutBytes.
        body += static_cast<char>(1);
    }
    std::string out = {'\x3C', '\xB8', '\x64', '\x18', '\xCA', '\xEF', '\x9C', '\x95',
                       '\xCD', '\x21', '\x1C', '\xBF', '\x60', '\xA1', '\xBD', '\xDD'};
    // A section the reader skips, then the messages.
    PutBytes(out, 0x42, std::string(8, '\0'));
    // The section length stands before its content, so the body has to be complete by now.
    PutBytes(out, 0x69, body);
    return out;
}

TEST(QmReader, ReadsTranslatedMessagesAndLeavesOutUnfinishedOnes) {
    const auto messages = ReadQmMessages(
        Qm({{{"star", "Sirius", "Сириус", ""}}, {{"planet", "Jupiter", "Юпитер", ""}}, {{"star", "Vega", "", ""}}}),
        "test.qm");
    ASSERT_EQ(messages.size(), 2u);
    // The map is keyed by source text alone. Star and planet contexts end up side by side in it.
    EXPECT_EQ(messages.at("Sirius"), "Сириус");
    EXPECT_EQ(messages.at("Jupiter"), "Юпитер");
    EXPECT_FALSE(messages.count("Vega"));
}

TEST(QmReader, PrefersTheSenseOfASkyObjectAndDropsAnEchoedSource) {
    // The same text as a month, a weekday and the body: only the body's sense names it.
    const auto messages = ReadQmMessages(Qm({{{"", "Moon", "Месяц", ""}},
                                             {{"", "Moon", "Луна", "moon"}},
                                             {{"", "Sun", "Вс", "short day name"}},
                                             {{"", "Sirius", "Сириус (Sirius)", ""}},
                                             {{"", "Vega", "Вега Vega", ""}}}),
                                         "senses.qm");
    // The message commented "moon" wins, although one without a comment came first.
    EXPECT_EQ(messages.at("Moon"), "Луна");
    // A weekday's abbreviation is no fallback for the body. With no better sense, the name is left
    // out.
    EXPECT_FALSE(messages.count("Sun"));
    // A source text repeated after the translation is cut off, whether in brackets as here or bare
    // as for Vega.
    EXPECT_EQ(messages.at("Sirius"), "Сириус");
    EXPECT_EQ(messages.at("Vega"), "Вега");
}

TEST(QmReader, RefusesWhatIsNoTranslationFile) {
    EXPECT_THROW(ReadQmMessages("not a qm file at all", "bad.qm"), std::exception);
    std::string cut = Qm({{{"star", "Sirius", "Сириус", ""}}});
    // The last section's declared length now reaches five bytes past the end of the data.
    cut.resize(cut.size() - 5);
    EXPECT_THROW(ReadQmMessages(cut, "cut.qm"), std::exception);
}

TEST(QmReader, TheFetchedSkyCulturesFileNamesTheBrightStarsAndPlanets) {
    const std::filesystem::path file = std::filesystem::path(NOCTILO_INPUT_CACHE) /
                                       "stellarium-data-0.22.2-1/usr/share/stellarium/translations/"
                                       "stellarium-skycultures/ru.qm";
    // The file is an optional download, so without it the test is skipped and does not fail.
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no catalogue inputs; run scripts/setup";
    // Binary mode keeps the bytes as they are on platforms that convert line ends in text mode.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto messages = ReadQmMessages(bytes.str(), file.string());
    EXPECT_EQ(messages.at("Sirius"), "Сириус");
    EXPECT_EQ(messages.at("Jupiter"), "Юпитер");
}

TEST(TranslatedNames, EntriesAreTranslatedByTextAndConstellationsByAbbreviation) {
    Catalogue catalogue;
    // A syn_ entry holds several names separated by commas, and these are looked up one by one.
    catalogue.names = {
        {"name_Sirius", "Sirius"}, {"name_And", "Andromeda"}, {"name_Foo", "Foo"}, {"syn_Sirius", "Canicula,Dog Star"}};
    // The hand-written text follows the catalogue, then come the translations by English text, and
    // last those of constellations by abbreviation. Andromeda is thus found through And.
    const std::string table = TranslatedNameTableText(
        "ru", catalogue, "\"name_Jupiter\" = \"Jupiter\";\n",
        {{"Sirius", "Сириус"}, {"Jupiter", "Юпитер "}, {"Dog Star", "Пёсья"}}, {{"And", "Андромеда"}});
    EXPECT_NE(table.find("\"name_Sirius\" = \"Сириус\";"), std::string::npos) << table;
    EXPECT_NE(table.find("\"name_And\" = \"Андромеда\";"), std::string::npos) << table;
    // The blank at the end of the given translation is trimmed.
    EXPECT_NE(table.find("\"name_Jupiter\" = \"Юпитер\";"), std::string::npos) << table;
    // Canicula has no translation and drops out of the list, leaving no stray comma.
    EXPECT_NE(table.find("\"syn_Sirius\" = \"Пёсья\";"), std::string::npos) << table;
    // Untranslated names are left to the English table.
    EXPECT_EQ(table.find("name_Foo"), std::string::npos) << table;
}

// Our own translations of the hand texts win over a public message that only
// shares the English text (a galaxy is no Milky Way), and fill what none gives.
TEST(TranslatedNames, OurOwnTextsWinOverPublicMessagesForTheHandEntries) {
    Catalogue catalogue;
    const std::string hand = "\"name_dso_type_Galaxy\" = \"Galaxy\";\n\"Alpha\" = \"Alpha\";\n";
    // The last argument holds our own entries, in the same line format as the hand text. Lines
    // starting with two slashes are passed over.
    const std::string table = TranslatedNameTableText("zh_CN", catalogue, hand, {{"Galaxy", "银河"}}, {},
                                                      "// ours\n\"name_dso_type_Galaxy\" = \"星系\";\n"
                                                      "\"Alpha\" = \"α\";\n");
    EXPECT_NE(table.find("\"name_dso_type_Galaxy\" = \"星系\";"), std::string::npos) << table;
    EXPECT_NE(table.find("\"Alpha\" = \"α\";"), std::string::npos) << table;
    EXPECT_EQ(table.find("银河"), std::string::npos) << table;
    // A malformed line in our own text is an error, not something to skip.
    EXPECT_THROW(TranslatedNameTableText("zh_CN", catalogue, hand, {}, {}, "not a line\n"), InputError);
}

} // namespace
