/*
 * Checks what outlives a reset of Localization and what does not. The first test saves a chosen
 * language through the preferences store, reopens the preferences and expects the choice to be
 * found again. The second counts crash keys to show that a reset cuts off the reporter.
 */
#include <gtest/gtest.h>

#include "common/Localization/Localization.h"
#include "common/Localization/PlayerPrefsLocalizationStore.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "tests/common/SettingsHome.h"

using Morvane::Localization;

TEST(PlayerPrefsLocalizationStore, TheUsersChoiceSurvivesARestart) {
    TestSupport::SettingsHome home;
    Localization::ResetForTests();
    Localization::SetStore(std::make_shared<Morvane::PlayerPrefsLocalizationStore>());
    Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    Localization::activeLanguage("ru_RU");
    Morvane::PlayerPrefsEx::Save();
    // The store keeps the name as it was given; the shorter "ru" appears only when the language is
    // read back.
    EXPECT_EQ(Morvane::PlayerPrefsEx::GetString("UserSelectedLanguage"), "ru_RU");

    TestSupport::SettingsHome::Reopen();
    // Reset and a new store leave the saved preferences as the one source of "ru", for the device
    // locale says en_US.
    Localization::ResetForTests();
    Localization::SetStore(std::make_shared<Morvane::PlayerPrefsLocalizationStore>());
    Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    EXPECT_EQ(Localization::activeLanguage(), "ru");
    Localization::SetDefaultLanguage();
    // Going back to the default removes the key instead of storing a language.
    EXPECT_FALSE(Morvane::PlayerPrefsEx::HasKey("UserSelectedLanguage"));
    Localization::ResetForTests();
}

TEST(LocalizationReset, ForgetsTheCrashReporterOfTheLastTest) {
    int keys = 0;
    Localization::ResetForTests();
    Localization::SetCrashReporter([&](const std::string&, const std::string&) { ++keys; }, [](const std::string&) {});
    Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    EXPECT_EQ(Localization::activeLanguage(), "en");
    // Proves the reporter was really called; without this the equality below would hold for a
    // reporter that never ran.
    EXPECT_GT(keys, 0);
    const int before = keys;
    Localization::ResetForTests();
    Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    EXPECT_EQ(Localization::activeLanguage(), "en");
    EXPECT_EQ(keys, before);
    Localization::ResetForTests();
}
