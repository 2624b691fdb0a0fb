/*
 * Checks how Arabic text is turned into joined presentation forms and back again. Whole strings go
 * through process, where the form of each letter depends on its neighbours; single letters go
 * through linkChar and linkLamAlef, and unlinkChar and unlinkLamAlef undo the result. The last
 * test compares the joining types and the form table with the Unicode data files, so an error in
 * one table entry shows up even when no sample string uses it. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/Interface/FontScripts/Arabic.h"

using Morvane::Arabic;

TEST(Arabic, JoinsLettersByTheirNeighbours) {
    struct Case {
        std::u16string input, output;
    };
    // The first case shows the rule: beh before alef takes its initial form U+FE91, alef takes its
    // final form U+FE8E, and the last beh stands isolated as U+FE8F because alef does not join to
    // the letter after it. Marks are looked through when neighbours are sought, while a Latin
    // letter breaks the join.
    const Case cases[] = {
        {u"\u0628\u0627\u0628", u"\uFE91\uFE8E\uFE8F"},
        {u"\u0628\u0628\u0628", u"\uFE91\uFE92\uFE90"},
        {u"\u0644\u0627", u"\uFEFB"},
        {u"\u0628\u0644\u0627", u"\uFE91\uFEFC"},
        {u"\u0644\u064E\u0623\u0628", u"\uFEF7\uFE8F"}, // marks between lam and alef go with the alef
        {u"\u0628\u064E\u0628", u"\uFE91\u064E\uFE90"},
        {u"ab 12", u"ab 12"},
        {u"\u0628a\u0628", u"\uFE8Fa\uFE8F"},
        {u"\u0640", u"\u0640"},
        {u"\u0640\u0628", u"\u0640\uFE90"},
        {u"\u0628\u0640", u"\uFE91\u0640"},
        {u"\u0621\u0628", u"\uFE80\uFE8F"},
        {u"\u0649\u0628", u"\uFEF1\uFE90"}, // alef maksura keeps the table's initial slot
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(Arabic::process(c.input), c.output);
    // The std::string overload works on UTF-8: the bytes of lam and alef come back as the three
    // bytes of the single ligature U+FEFB.
    EXPECT_EQ(Arabic::process(std::string("\xD9\x84\xD8\xA7")), "\xEF\xBB\xBB");
}

TEST(Arabic, UnlinksFormsBackToLetters) {
    EXPECT_EQ(Arabic::unlinkChar(0xFE80), 0x0621);
    EXPECT_EQ(Arabic::unlinkChar(0xFE82), 0x0622);
    EXPECT_EQ(Arabic::unlinkChar(0xFEF0), 0x0649);
    EXPECT_EQ(Arabic::unlinkChar(0xFEF4), 0x064A);
    EXPECT_EQ(Arabic::unlinkChar(u'a'), u'a');
    // Only the alef part of the ligature is returned, so a caller has to put the lam back itself.
    // A code unit that is no lam-alef ligature comes back unchanged.
    EXPECT_EQ(Arabic::unlinkLamAlef(0xFEFA), 0x0625);
    EXPECT_EQ(Arabic::unlinkLamAlef(0xFE80), 0xFE80);
    // Nothing joins after an alef, so the ligature has no medial form and form 3 gives the final
    // one, U+FEF8. The plain alef below falls back in the same way.
    EXPECT_EQ(Arabic::linkLamAlef(0x0623, 3), 0xFEF8);
    EXPECT_EQ(Arabic::linkLamAlef(0x0628, 1), 0x0628);
    EXPECT_EQ(Arabic::linkChar(0x0627, Arabic::MEDIAL), 0xFE8E);
    for (char16_t ch = 0x0621; ch <= 0x064A; ++ch) {
        for (int form = 0; form < 4; ++form) {
            const char16_t shaped = Arabic::linkChar(ch, form);
            // Letters without presentation forms, such as U+063B, come back from linkChar as they
            // are, so there is nothing to undo for them.
            if (shaped >= 0xFE80) {
                // The round trip has one exception: the initial and medial slots of U+0649 hold
                // forms that belong to yeh, so they unlink to U+064A.
                EXPECT_EQ(Arabic::unlinkChar(shaped), ch == 0x0649 && form >= 2 ? 0x064A : ch) << std::hex << int(ch);
            }
        }
    }
}

// The joining types and presentation forms agree with the Unicode data, apart
// from these deliberate differences of the table:
//  - U+063B..U+063F are non-joining here (dual-joining in the Unicode data, but
//    Presentation Forms-B has no forms for them);
//  - U+0649 takes U+FEF1/U+FEF2 (the yeh forms) as its initial and medial forms,
//    which the Unicode data does not give it.
TEST(Arabic, AgreesWithTheUnicodeShapingData) {
    const std::string ucd = NOCTILO_UNICODE_DIR;
    std::map<int, char> joining;
    {
        std::ifstream in(ucd + "/ArabicShaping.txt");
        ASSERT_TRUE(in);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream f(line);
            std::string cp, name, type;
            std::getline(f, cp, ';');
            std::getline(f, name, ';');
            std::getline(f, type, ';');
            // The field starts with a space, as in " D", so the type is its first other character.
            joining[std::stoi(cp, nullptr, 16)] = type.at(type.find_first_not_of(' '));
        }
    }
    // Presentation forms by letter and form, from the decompositions.
    std::map<std::pair<int, std::string>, int> forms;
    {
        std::ifstream in(ucd + "/UnicodeData.txt");
        ASSERT_TRUE(in);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::istringstream s(line);
            for (std::string part; std::getline(s, part, ';');) f.push_back(part);
            const int cp = std::stoi(f[0], nullptr, 16);
            // The range stops before the lam-alef ligatures at U+FEF5, which decompose into two
            // letters and would not fit a map keyed by one. Field 5 is the decomposition, and the
            // leading '<' keeps only entries with a form tag.
            if (cp < 0xFE80 || cp > 0xFEF4 || f.size() < 6 || f[5].empty() || f[5][0] != '<') continue;
            const std::string tag = f[5].substr(0, f[5].find('>') + 1);
            // For "<initial> 0628" the tag is "<initial>", and the letter starts two places after
            // the '>', past the space.
            const int letter = std::stoi(f[5].substr(f[5].find('>') + 2), nullptr, 16);
            forms[{letter, tag}] = cp;
        }
    }
    const std::set<int> deliberate = {0x063B, 0x063C, 0x063D, 0x063E, 0x063F};
    // The order matters: the index of a tag is also the form number passed to linkChar.
    const char* tags[] = {"<isolated>", "<final>", "<initial>", "<medial>"};
    int checked = 0;
    for (char16_t ch = 0x0621; ch <= 0x064A; ++ch) {
        if (deliberate.count(ch)) continue;
        // A letter that the file does not list counts as non-joining.
        const char type = joining.count(ch) ? joining[ch] : 'U';
        const Arabic::Position expected = type == 'D'   ? Arabic::DUAL
                                          : type == 'R' ? Arabic::BEFORE
                                          : type == 'C' ? Arabic::CAUSING
                                                        : Arabic::NONE;
        EXPECT_EQ(Arabic::getCharLinkType(ch), expected) << std::hex << int(ch);
        for (int form = 0; form < 4; ++form) {
            const auto it = forms.find({ch, tags[form]});
            if (it == forms.end()) continue;
            EXPECT_EQ(Arabic::linkChar(ch, form), it->second) << std::hex << int(ch) << " form " << form;
            ++checked;
        }
    }
    // Forms absent from the data are skipped in the loop, so without this lower bound an empty or
    // misread file would let the test pass without comparing a form.
    EXPECT_GT(checked, 100);
    EXPECT_EQ(Arabic::linkChar(0x0649, Arabic::INITIAL), 0xFEF1);
    EXPECT_EQ(Arabic::linkChar(0x063B, Arabic::INITIAL), 0x063B);
}
