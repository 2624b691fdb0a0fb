/*
 * Checks that the static VisualState callbacks stay idle until bound, and how
 * LocalizationExtensions::Localize picks one text from a list of tags.
 */
#include <gtest/gtest.h>

#include "sky/Utils/LocalizationExtensions.h"
#include "sky/Utils/VisualState.h"
#include "tests/common/Localization/LocalizationTestSupport.h"

namespace {

using Morvane::Sky::LocalizationExtensions;
using Morvane::Sky::VisualState;

TEST(VisualStateTest, StyleChangedRaisesOnlyWhenBound) {
    // The callback is static, so an earlier binding is cleared first.
    VisualState::OnStyleChanged = nullptr;
    VisualState::StyleChanged(); // nothing bound: no call, no failure
    int raised = 0;
    VisualState::OnStyleChanged = [&] { ++raised; };
    VisualState::StyleChanged();
    VisualState::StyleChanged();
    EXPECT_EQ(raised, 2);
    // The lambda holds a reference to the local counter and has to be unbound before that counter
    // goes out of scope.
    VisualState::OnStyleChanged = nullptr;
    EXPECT_FALSE(VisualState::GetColorByKey);
    EXPECT_FALSE(VisualState::SupportStarTwinkle);
}

using LocalizationExtensionsTest = LocalizationFixture;

TEST_F(LocalizationExtensionsTest, FirstTranslatedTagWins) {
    WriteTable("Resources", "en_astroterms", "\"DSO_TYPE_Galaxy\" = \"Galaxy\"; \"DSO_TYPE_Nebula\" = \"Nebula\";");
    WriteTable("Resources", "de_astroterms", "\"DSO_TYPE_Nebula\" = \"Nebel\";");
    std::vector<std::string> tags{"Quasar", "Nebula", "Galaxy"};
    // Tags are tried in order: Quasar has no entry, so Nebula is taken before Galaxy is reached.
    EXPECT_EQ(LocalizationExtensions::Localize("DSO_TYPE_", &tags, "astroterms", true), "Nebula");
    Morvane::Localization::activeLanguage("de");
    EXPECT_EQ(LocalizationExtensions::Localize("DSO_TYPE_", &tags, "astroterms", false), "Nebel");
    std::vector<std::string> none{"Quasar", "Blazar"};
    // Tags without a translation give nullopt, whereas an empty list, a null list or an absent
    // prefix gives an empty string.
    EXPECT_EQ(LocalizationExtensions::Localize("DSO_TYPE_", &none, "astroterms", true), std::nullopt);
    std::vector<std::string> empty;
    EXPECT_EQ(LocalizationExtensions::Localize("DSO_TYPE_", &empty, "astroterms", true), "");
    EXPECT_EQ(LocalizationExtensions::Localize("DSO_TYPE_", nullptr, "astroterms", true), "");
    EXPECT_EQ(LocalizationExtensions::Localize(std::nullopt, &tags, "astroterms", true), "");
}

} // namespace
