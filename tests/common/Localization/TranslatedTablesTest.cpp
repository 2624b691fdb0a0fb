// Every packaged table of every language against its English table, read with the app's own
// reader: the same keys in the same order, a text wherever English has one, and the same
// placeholders and markup in each text. A language whose tables have not landed fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Localization/Localization.h"
#include "common/Localization/StringList.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Localization;
using Morvane::StringList;

// The languages of the app but English; TheLanguageListIsTheApps checks it against the app's own list.
const std::vector<std::string> kTranslatedLanguages = {"de", "es", "fr",    "it",    "ja", "ko",
                                                       "nl", "ru", "zh_CN", "zh_TW", "pt"};

// The source tree is read directly, so a table counts as soon as it is there, without a build step
// to copy it.
fs::path Folder() { return fs::path(NOCTILO_SOURCE_DIR) / "resources/Resources/Localization"; }

// Does not report a file that can't be opened: the text is then empty and reads as a table without
// keys, which the comparison shows as missing keys.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tables English ships, by table name ("main" for en_main.strings).
std::vector<std::string> EnglishTables() {
    std::vector<std::string> tables;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        // Takes off 3 characters of "en_" and 8 of ".strings": "en_main.strings" has 15, which
        // leaves the 4 of "main".
        if (name.starts_with("en_") && name.ends_with(".strings"))
            tables.push_back(name.substr(3, name.size() - 3 - 8));
    }
    // Directory order is unspecified. Sorting gives steady reports, and the binary search in
    // MatchTheEnglishTables depends on it.
    std::sort(tables.begin(), tables.end());
    return tables;
}

// The cast is needed because isalnum is undefined for negative values, which bytes of UTF-8 text
// have where char is signed.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// What a text must carry over into every language: "{...}", "%{...}", "%NAME%", "%%NAME%%",
// tags "<...>" and line feeds, each with how often it occurs.
std::map<std::string, int> Markup(const std::string& text) {
    // One pass from left to right. Each branch either takes a whole token or moves on by one
    // character, so the loop always ends and tokens never overlap.
    std::map<std::string, int> found;
    for (size_t i = 0; i < text.size();) {
        // Counts the text from i up to, but not including, end and goes on behind it.
        const auto take = [&](size_t end) {
            ++found[text.substr(i, end - i)];
            i = end;
        };
        const auto nameEnd = [&](size_t from) {
            size_t e = from;
            while (e < text.size() && IsNameChar(text[e])) ++e;
            return e;
        };
        const char c = text[i];
        if (c == '\n') {
            // Stored as a backslash and an n, so that a problem report stays on one line.
            ++found["\\n"];
            ++i;
        } else if (c == '%' && text.compare(i, 2, "%%") == 0) {
            // The double sign must be tried before the single one. Otherwise "%%TIME_OFFSET%%"
            // would be counted as "%TIME_OFFSET%", and a translation that lost the outer signs
            // would pass.
            const size_t e = nameEnd(i + 2);
            // For "%%TIME_OFFSET%%" at 0 the name ends at 13 and the token at 15. Without a name
            // or a closing pair only one character is skipped, so the second sign can still begin
            // a token of its own.
            if (e > i + 2 && text.compare(e, 2, "%%") == 0) take(e + 2);
            else ++i;
        } else if (c == '%' && text.compare(i, 2, "%{") == 0 && text.find('}', i) != std::string::npos) {
            // Taken with its percent sign; left to the brace branch it would count as "{RT_YEAR}",
            // and a lost sign would go unnoticed.
            take(text.find('}', i) + 1);
        } else if (c == '%') {
            const size_t e = nameEnd(i + 1);
            // A name and a closing sign are both required, so the sign in "5% of 10%" is plain
            // text.
            if (e > i + 1 && e < text.size() && text[e] == '%') take(e + 1);
            else ++i;
        } else if (c == '{' && text.find('}', i) != std::string::npos) {
            take(text.find('}', i) + 1);
        } else if (c == '<' && i + 1 < text.size() &&
                   (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/') &&
                   text.find('>', i) != std::string::npos) {
            // A letter or slash has to follow the opening sign, so "a < b" is no tag. Attributes
            // are part of the token and must match too.
            take(text.find('>', i) + 1);
        } else {
            ++i;
        }
    }
    return found;
}

// Tokens come out in the map's byte order, for example "</b> x1 <b> x1", so the wording does not
// depend on where they stand in the text.
std::string Describe(const std::map<std::string, int>& markup) {
    std::string out;
    for (const auto& [token, count] : markup) out += (out.empty() ? "" : " ") + token + " x" + std::to_string(count);
    return out.empty() ? "none" : out;
}

// The differences of one language's table from English, one line each.
void CompareTables(const std::string& file, const StringList& english, const StringList& translated,
                   std::vector<std::string>& problems) {
    // Keys found in both tables, in English order, for the order check at the end.
    std::vector<std::string> common;
    for (const auto& [key, text] : english) {
        const std::string* own = translated.Find(key);
        if (!own) {
            problems.push_back(file + ": missing key " + key);
            continue;
        }
        // Noted before the text is checked, so a key with an empty text still takes its place in
        // the order check.
        common.push_back(key);
        if (!text.empty() && own->empty()) {
            problems.push_back(file + ": empty text for " + key);
            // Going on here avoids a second report about the markup that an empty text lacks as
            // well.
            continue;
        }
        // Only tokens and their counts are compared, since word order differs between languages:
        // "Deux\n<b>lignes</b>" matches "<b>Two</b>\nlines".
        const auto want = Markup(text), have = Markup(*own);
        if (want != have)
            problems.push_back(file + ": " + key + " carries " + Describe(have) + " where English has " +
                               Describe(want));
    }
    // The same shared keys, this time in the order of the translation. Missing and extra keys are
    // left out of both lists, so they don't show up again as order problems.
    std::vector<std::string> order;
    for (const auto& [key, text] : translated) {
        if (!english.Contains(key)) problems.push_back(file + ": extra key " + key);
        else order.push_back(key);
    }
    for (size_t i = 0; i < common.size() && i < order.size(); ++i)
        if (common[i] != order[i]) {
            // Only the first mismatch is reported, because one moved key shifts those after it.
            // English A, B, C against B, A, C gives "key B stands where English has A".
            problems.push_back(file + ": key " + order[i] + " stands where English has " + common[i]);
            break;
        }
}

// Begins each problem with a line feed, so the list can follow directly on a failure message.
std::string Lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

// The parameter is the app's name for a language, such as "zh_CN"; the file prefix is derived from
// it in the test.
class TranslatedTables : public testing::TestWithParam<std::string> {};

TEST_P(TranslatedTables, MatchTheEnglishTables) {
    const std::string language = GetParam();
    const std::string prefix = Localization::LanguagePath(language) + "_";
    std::vector<std::string> problems;
    const std::vector<std::string> tables = EnglishTables();
    // Without English tables the loop below would check nothing and the test would pass.
    ASSERT_FALSE(tables.empty()) << "no English tables in " << Folder();
    for (const std::string& table : tables) {
        const std::string file = prefix + table + ".strings";
        if (!fs::exists(Folder() / file)) {
            problems.push_back(file + ": no such table");
            continue;
        }
        try {
            const StringList english = StringList::Read(ReadFile(Folder() / ("en_" + table + ".strings")));
            const StringList translated = StringList::Read(ReadFile(Folder() / file));
            CompareTables(file, english, translated, problems);
        } catch (const Morvane::StringListFormatException& e) {
            problems.push_back(file + ": " + e.what());
        }
    }
    // A table English does not have is shown to nobody. The prefix "zh_" of Traditional Chinese
    // also begins the Simplified Chinese files, which are not this language's.
    std::set<std::string> longerPrefixes;
    for (const std::string& other : kTranslatedLanguages) {
        const std::string p = Localization::LanguagePath(other) + "_";
        // The language's own prefix is left out; with it in the set, the loop below would skip the
        // very files it is to check.
        if (p != prefix && p.starts_with(prefix)) longerPrefixes.insert(p);
    }
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".strings")) continue;
        if (std::any_of(longerPrefixes.begin(), longerPrefixes.end(),
                        [&](const std::string& p) { return name.starts_with(p); }))
            continue;
        // The same cut as for the English names, with the prefix length of this language:
        // "de_main.strings" gives "main".
        const std::string table = name.substr(prefix.size(), name.size() - prefix.size() - 8);
        if (!std::binary_search(tables.begin(), tables.end(), table))
            problems.push_back(name + ": English has no table " + table);
    }
    // Problems are gathered over the whole language and shown together, so one run lists
    // everything there is to mend.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s) in the " << language
                                  << " tables:" << Lines(problems);
}

// The language becomes part of the test name, where GoogleTest allows only letters, digits and
// underscores; a name with a hyphen would not do.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, TranslatedTables, testing::ValuesIn(kTranslatedLanguages),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(TranslatedTablesList, TheLanguageListIsTheApps) {
    Localization::ResetForTests();
    // Order counts too: the default language first, then the list above as it stands. A new
    // language must go to the same place in both lists.
    std::vector<std::string> expected{Localization::defaultLanguage};
    expected.insert(expected.end(), kTranslatedLanguages.begin(), kTranslatedLanguages.end());
    EXPECT_EQ(Localization::SupportedLanguages(), expected);
}

// The comparison itself, on small tables: each kind of difference is caught and named.
TEST(TranslatedTablesList, EachKindOfDifferenceIsReported) {
    // Each of A to E carries its own kind of markup, and F is empty in English, so an empty F is
    // no problem. The doubled backslash leaves an escape for the reader to turn into a line feed.
    const StringList english = StringList::Read("\"A\" = \"Rise at {RT_TIME}\"; \"B\" = \"In %%TIME_OFFSET%%\";"
                                                "\"C\" = \"Rate %APP_NAME%\"; \"D\" = \"<b>Two</b>\\nlines\";"
                                                "\"E\" = \"Year %{RT_YEAR}\"; \"F\" = \"\";");
    struct Case {
        const char* translated;
        const char* problem; // empty: none
    };
    // The first case moves markup around and must pass. Each of the others departs from English in
    // one way, so exactly one message is expected.
    const Case cases[] = {
        {"\"A\" = \"Lever {RT_TIME}\"; \"B\" = \"Dans %%TIME_OFFSET%%\"; \"C\" = \"Noter %APP_NAME%\";"
         "\"D\" = \"Deux\\n<b>lignes</b>\"; \"E\" = \"An %{RT_YEAR}\"; \"F\" = \"\";",
         ""},
        {"\"A\" = \"Lever\"; \"B\" = \"x %%TIME_OFFSET%%\"; \"C\" = \"%APP_NAME%\"; \"D\" = \"<b>a</b>\\nb\";"
         "\"E\" = \"%{RT_YEAR}\"; \"F\" = \"\";",
         "t: A carries none where English has {RT_TIME} x1"},
        {"\"A\" = \"{RT_TIME}\"; \"B\" = \"x %TIME_OFFSET%\"; \"C\" = \"%APP_NAME%\"; \"D\" = \"<b>a</b>\\nb\";"
         "\"E\" = \"%{RT_YEAR}\"; \"F\" = \"\";",
         "t: B carries %TIME_OFFSET% x1 where English has %%TIME_OFFSET%% x1"},
        {"\"A\" = \"{RT_TIME}\"; \"B\" = \"%%TIME_OFFSET%%\"; \"C\" = \"%APP_NAME%\"; \"D\" = \"<b>a</b> b\";"
         "\"E\" = \"%{RT_YEAR}\"; \"F\" = \"\";",
         "t: D carries </b> x1 <b> x1 where English has </b> x1 <b> x1 \\n x1"},
        {"\"A\" = \"{RT_TIME}\"; \"B\" = \"%%TIME_OFFSET%%\"; \"C\" = \"%APP_NAME%\"; \"D\" = \"<b>a</b>\\nb\";"
         "\"E\" = \"%{RT_YEAR} %{RT_YEAR}\"; \"F\" = \"\";",
         "t: E carries %{RT_YEAR} x2 where English has %{RT_YEAR} x1"},
        {"\"A\" = \"\"; \"B\" = \"%%TIME_OFFSET%%\"; \"C\" = \"%APP_NAME%\"; \"D\" = \"<b>a</b>\\nb\";"
         "\"E\" = \"%{RT_YEAR}\"; \"F\" = \"\";",
         "t: empty text for A"},
        {"\"A\" = \"{RT_TIME}\"; \"B\" = \"%%TIME_OFFSET%%\"; \"D\" = \"<b>a</b>\\nb\";"
         "\"E\" = \"%{RT_YEAR}\"; \"F\" = \"\";",
         "t: missing key C"},
        {"\"A\" = \"{RT_TIME}\"; \"B\" = \"%%TIME_OFFSET%%\"; \"C\" = \"%APP_NAME%\"; \"D\" = \"<b>a</b>\\nb\";"
         "\"E\" = \"%{RT_YEAR}\"; \"F\" = \"\"; \"G\" = \"x\";",
         "t: extra key G"},
        {"\"B\" = \"%%TIME_OFFSET%%\"; \"A\" = \"{RT_TIME}\"; \"C\" = \"%APP_NAME%\"; \"D\" = \"<b>a</b>\\nb\";"
         "\"E\" = \"%{RT_YEAR}\"; \"F\" = \"\";",
         "t: key B stands where English has A"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        CompareTables("t", english, StringList::Read(c.translated), problems);
        // The whole list is compared, so a second, unexpected message fails the case as well.
        if (*c.problem) EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.translated;
        else EXPECT_TRUE(problems.empty()) << c.translated << Lines(problems);
    }
}

} // namespace
