/*
 * Checks upper-casing of UTF-8 text, first with the language passed in and then with the active
 * language of Localization. The first test needs no localization state. The second sets up its
 * own, because its result depends on which language is active.
 */
#include <gtest/gtest.h>

#include "common/Localization/Localization.h"
#include "common/Localization/TextCase.h"

using Morvane::Localization;
using Morvane::TextCase;

// Headings in every script the app's languages and catalogue names bring.
TEST(TextCase, UpperCaseCoversEveryScriptAndItsLanguageRules) {
    struct Case {
        const char* language;
        const char* text;
        const char* upper;
    };
    // The language matters as well as the letters. Greek text under "en" keeps its accent (CE AD
    // becomes CE 88), under "el" it loses it (CE 95), and Turkish i gets a dotted capital. The
    // text may also grow: the German sample goes from 9 letters to 10, as its sharp s becomes SS.
    const Case cases[] = {
        {"en", "planets at once", "PLANETS AT ONCE"},
        {"ru", "\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xB5\xD1\x82\xD1\x8B \xD1\x91\xD0\xB6",
         "\xD0\x9F\xD0\x9B\xD0\x90\xD0\x9D\xD0\x95\xD0\xA2\xD0\xAB \xD0\x81\xD0\x96"}, // планеты ёж
        {"de",
         "gro\xC3\x9F"
         "e b\xC3\xA4r",
         "GROSSE B\xC3\x84R"},                                                  // große bär
        {"fr", "\xC3\xA9t\xC3\xA9 \xC5\x93il", "\xC3\x89T\xC3\x89 \xC5\x92IL"}, // été œil
        {"es", "se\xC3\xB1or", "SE\xC3\x91OR"},                                 // señor
        {"pt", "constela\xC3\xA7\xC3\xA3o", "CONSTELA\xC3\x87\xC3\x83O"},       // constelação
        {"nl", "\xC3\xAFjs", "\xC3\x8FJS"},                                     // ïjs
        {"en", "\xCE\xB1 \xCF\x89\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",
         "\xCE\x91 \xCE\xA9\xCE\x9C\xCE\x88\xCE\x93\xCE\x91"},
        {"el", "\xCF\x89\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xCE\xA9\xCE\x9C\xCE\x95\xCE\x93\xCE\x91"}, // ωμέγα
        {"tr", "iki", "\xC4\xB0K\xC4\xB0"},                                                             // İKİ
        {"ja", "\xE6\x9C\xA8\xE6\x98\x9F \xEF\xBD\x81", "\xE6\x9C\xA8\xE6\x98\x9F \xEF\xBC\xA1"},       // 木星 ａ
        {"en", "\xEF\xAC\x81rst", "FIRST"}, // the ligature ﬁ
        {"en", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCase::Upper(c.text, c.language), c.upper) << c.language << " " << c.text;
}

TEST(TextCase, WithoutALanguageTheActiveOneDecides) {
    Localization::ResetForTests();
    Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    // Turkish is not among the app's own languages, so the list is replaced to let "tr" become
    // active.
    Localization::SetSupportedLanguagesProvider([] { return std::optional<std::vector<std::string>>({"en", "tr"}); });
    EXPECT_EQ(TextCase::Upper("iki"), "IKI");
    Localization::activeLanguage("tr");
    // The same call as before the switch gives another result, so the language is looked up at
    // each call and not kept from the first one.
    EXPECT_EQ(TextCase::Upper("iki"), "\xC4\xB0K\xC4\xB0");
    Localization::ResetForTests();
}
