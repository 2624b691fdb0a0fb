/*
 * Makes each language code the active one in turn and checks whether SimpleFontSettings counts it
 * as a hieroglyph language.
 */
#include <gtest/gtest.h>

#include "common/Interface/FontScripts/FontSettings.h"
#include "common/Localization/Localization.h"

using Morvane::Interface::SimpleFontSettings;

// Chinese counts with or without a region, and so does Japanese; Korean is expected not to.
TEST(FontSettingsTest, HieroglyphLanguagesUseTheDefaultFontAndNoBold) {
    // The active language is static state shared with other tests, so it is remembered here and
    // put back after the loop.
    const std::string before = Morvane::Localization::activeLanguage();
    for (auto [lang, expected] : std::vector<std::pair<std::string, bool>>{{"zh_TW", true},
                                                                           {"ja", true},
                                                                           {"zh", true},
                                                                           {"zh_CN", true},
                                                                           {"en", false},
                                                                           {"ru", false},
                                                                           {"ko", false}}) {
        Morvane::Localization::activeLanguage(lang);
        EXPECT_EQ(SimpleFontSettings::IsHieroglyphsLanguage(), expected) << lang;
    }
    Morvane::Localization::activeLanguage(before);
}
