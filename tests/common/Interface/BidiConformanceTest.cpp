// Checks the bidirectional algorithm against the Unicode conformance files.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Interface/FontScripts/Bidirectional/Bidi.h"
#include "common/Interface/FontScripts/Bidirectional/BidiBracketMap.h"
#include "common/Interface/FontScripts/Bidirectional/BidiCharmap.h"

using Morvane::Bidi;

namespace {

const std::string kUcd = NOCTILO_UNICODE_DIR;
const std::string kAssets = NOCTILO_GENERATED_STREAMING_ASSETS;

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> parts;
    std::istringstream in(s);
    for (std::string p; in >> p;) parts.push_back(p);
    return parts;
}

// Expected levels ("x" = removed by X9, -1) and the visual order of the rest.
struct Expected {
    std::vector<int> levels;
    // Logical indexes from left to right as displayed. Removed characters are left out, so this
    // can be shorter than levels.
    std::vector<int> order;
};

// Empty when the result matches, else a description of the difference.
std::string Compare(const Bidi& bidi, size_t length, const Expected& expected) {
    // Line breaks are given as end offsets, so one entry equal to the length lays out the whole
    // text as a single line.
    const std::vector<int> linebreaks{static_cast<int>(length)};
    const std::vector<int8_t> levels = bidi.getLevels(linebreaks);
    std::ostringstream diff;
    for (size_t i = 0; i < length; ++i) {
        // Positions marked -1 are not compared, since the expected data gives no level for them.
        if (expected.levels[i] >= 0 && levels[i] != expected.levels[i])
            diff << "level at " << i << " is " << int(levels[i]) << ", expected " << expected.levels[i] << "; ";
    }
    std::vector<int> order;
    // getReordering also returns the removed characters, which have to be dropped before the
    // orders can match. With levels {-1, 1, 1}, a result of {2, 1, 0} is reduced to {2, 1}.
    for (int index : bidi.getReordering(linebreaks))
        if (expected.levels[static_cast<size_t>(index)] >= 0) order.push_back(index);
    if (order != expected.order) diff << "order differs; ";
    return diff.str();
}

std::vector<int> ParseLevels(const std::string& text) {
    std::vector<int> levels;
    for (const std::string& p : Split(text)) levels.push_back(p == "x" ? -1 : std::stoi(p));
    return levels;
}

std::vector<int> ParseOrder(const std::string& text) {
    std::vector<int> order;
    for (const std::string& p : Split(text)) order.push_back(std::stoi(p));
    return order;
}

int TypeByName(const std::string& name) {
    // Searches the library's own name table, so the class names in the test file have to be
    // spelled as they are there; -1 tells the caller that a name is unknown.
    for (int t = Bidi::TYPE_MIN; t <= Bidi::TYPE_MAX; ++t)
        if (name == Bidi::typenames[t]) return t;
    return -1;
}

} // namespace

// Class-level cases; they hold no paired brackets and all lie within scope.
TEST(BidiConformance, BidiTestFilePassesEveryCase) {
    std::ifstream in(kUcd + "/BidiTest.txt");
    ASSERT_TRUE(in) << "missing " << kUcd << "/BidiTest.txt";
    Expected expected;
    long passed = 0;
    long failed = 0;
    std::string firstFailure;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The @Levels and @Reorder lines set what is expected of all data lines that follow, until
        // the next such line replaces it. That is why expected lives outside the loop.
        if (line.rfind("@Levels:", 0) == 0) {
            expected.levels = ParseLevels(line.substr(8));
            continue;
        }
        if (line.rfind("@Reorder:", 0) == 0) {
            expected.order = ParseOrder(line.substr(9));
            continue;
        }
        const size_t semi = line.find(';');
        ASSERT_NE(semi, std::string::npos) << line;
        std::vector<int8_t> types;
        for (const std::string& name : Split(line.substr(0, semi))) {
            const int t = TypeByName(name);
            ASSERT_GE(t, 0) << name;
            types.push_back(static_cast<int8_t>(t));
        }
        // Compare indexes the expected levels by position, so a length mismatch has to stop the
        // test here.
        ASSERT_EQ(types.size(), expected.levels.size()) << line;
        const int bitset = std::stoi(line.substr(semi + 1));
        const std::vector<int8_t> noBrackets(types.size(), 0);
        const std::vector<int> values(types.size(), 0);
        // The position in this array is the bit number in the bitset: bit 0 finds the level from
        // the text, bit 1 is left-to-right and bit 2 right-to-left. A bitset of 5 therefore runs
        // the first and the last and skips the fixed level 0.
        const int8_t paragraphLevels[] = {Bidi::implicitEmbeddingLevel, 0, 1};
        for (int bit = 0; bit < 3; ++bit) {
            if ((bitset & (1 << bit)) == 0) continue;
            const Bidi bidi(types, noBrackets, values, paragraphLevels[bit]);
            const std::string diff = Compare(bidi, types.size(), expected);
            if (diff.empty()) {
                ++passed;
            } else {
                // Only the first failure is kept as the message, while the rest are counted, so a
                // broad regression does not flood the log.
                if (failed++ == 0) firstFailure = line + " (paragraph " + std::to_string(bit) + "): " + diff;
            }
        }
    }
    std::cout << "BidiTest.txt: " << passed << " passed, " << failed << " failed, 0 excluded\n";
    EXPECT_EQ(failed, 0) << firstFailure;
    // Guards against a pass by default: a truncated file or a parser that skips lines would give
    // no failures but far fewer passes.
    EXPECT_GT(passed, 490000);
}

// Character-level cases with brackets. Exclusion rules, each checked per case:
//  1. the section on the algorithm changes and clarifications of Unicode 8.0
//     (nonspacing marks after brackets, the 63-entry bracket stack, overrides
//     flanking isolates and brackets), which postdate the implemented revision;
//  2. code points outside the basic plane (classes are per UTF-16 code unit);
//  3. non-ASCII paired brackets (the bracket file holds ASCII only).
TEST(BidiConformance, BidiCharacterTestFilePassesEveryCaseInScope) {
    std::ifstream in(kUcd + "/BidiCharacterTest.txt");
    ASSERT_TRUE(in) << "missing " << kUcd << "/BidiCharacterTest.txt";
    const Morvane::BidiCharmap charmap(kAssets + "/unicodesym.txt");
    const Morvane::BidiBracketMap brackets(kAssets + "/unicodebra.txt");

    // Holds the full Unicode bracket list, including the brackets that the map under test lacks,
    // so that cases which use those can be recognised and left out.
    std::set<long> unicodeBrackets;
    {
        std::ifstream bra(kUcd + "/BidiBrackets.txt");
        ASSERT_TRUE(bra);
        for (std::string line; std::getline(bra, line);)
            if (!line.empty() && line[0] != '#')
                unicodeBrackets.insert(std::stol(line.substr(0, line.find(';')), nullptr, 16));
    }

    long passed = 0, failed = 0, excludedSection = 0, excludedPlane = 0, excludedBracket = 0;
    std::string firstFailure;
    bool inLaterChangesSection = false;
    for (std::string line; std::getline(in, line);) {
        // This check and the next must come before the general skipping of comment lines, because
        // the section is marked only by comments. A line starting with "####" ends it.
        if (line.rfind("# Test cases for the algorithm changes and clarifications made in Unicode 8.0", 0) == 0) {
            inLaterChangesSection = true;
            continue;
        }
        if (line.rfind("####", 0) == 0) inLaterChangesSection = false;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream fieldStream(line);
        for (std::string f; std::getline(fieldStream, f, ';');) fields.push_back(f);
        ASSERT_EQ(fields.size(), 5u) << line;
        // The exclusions are tried in a fixed order and each one leaves the loop turn, so a case
        // that matches several is counted once and the total printed at the end is correct.
        if (inLaterChangesSection) {
            ++excludedSection;
            continue;
        }
        std::vector<long> codePoints;
        for (const std::string& hex : Split(fields[0])) codePoints.push_back(std::stol(hex, nullptr, 16));
        bool outsidePlane = false;
        bool nonAsciiBracket = false;
        for (long cp : codePoints) {
            outsidePlane |= cp > 0xFFFF;
            nonAsciiBracket |= cp > 0x7F && unicodeBrackets.count(cp) > 0;
        }
        if (outsidePlane) {
            ++excludedPlane;
            continue;
        }
        if (nonAsciiBracket) {
            ++excludedBracket;
            continue;
        }
        std::u16string text;
        // The cast loses nothing, because cases with code points above 0xFFFF were skipped above.
        for (long cp : codePoints) text.push_back(static_cast<char16_t>(cp));
        const int direction = std::stoi(fields[1]);
        // Direction 2 asks for the level to be found from the text; 0 and 1 are already the
        // paragraph level.
        const int8_t level = direction == 2 ? Bidi::implicitEmbeddingLevel : static_cast<int8_t>(direction);
        const Bidi bidi(charmap.getCodes(text), brackets.getBracketTypes(text), brackets.getBracketValues(text), level);
        const Expected expected{ParseLevels(fields[3]), ParseOrder(fields[4])};
        std::string diff = Compare(bidi, text.size(), expected);
        // Compare looks only at the levels of kept characters and their order, so the paragraph
        // level needs its own check.
        if (bidi.getBaseLevel() != std::stoi(fields[2])) diff += "paragraph level differs; ";
        if (diff.empty()) {
            ++passed;
        } else if (failed++ == 0) {
            firstFailure = line + ": " + diff;
        }
    }
    std::cout << "BidiCharacterTest.txt: " << passed << " passed, " << failed << " failed, "
              << excludedSection + excludedPlane + excludedBracket << " excluded (" << excludedSection
              << " later-revision section, " << excludedPlane << " supplementary, " << excludedBracket
              << " non-ASCII brackets)\n";
    EXPECT_EQ(failed, 0) << firstFailure;
    EXPECT_GT(passed, 90000);
}
