/*
 * Reads the identifier accessors while the table of build constants behind them is restored,
 * cleared or filled by hand. A constant is found by holder and field name; where it is missing,
 * the accessors tested here answer with a default text or with the engine's product name. The
 * table is static, so a test first brings it to a known state and a guard object puts the build's
 * values back at the end.
 */
#include <gtest/gtest.h>

#include "common/Identifiers/AdConversionIds.h"
#include "common/Identifiers/AdWordsIdentifier.h"
#include "common/Identifiers/AppIdentifier.h"
#include "common/Identifiers/AppIndexingDomainIdentifier.h"
#include "common/Identifiers/BuildConstants.h"
#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Identifiers/StatisticsServiceId.h"
#include "platform/Core/Application.h"

using namespace Morvane;

namespace {

// Declared first in the tests, so it is destroyed last and the clean-up runs on every way out of
// the body. Without it, constants or a product name set in one test would show up in the next.
struct RestoreConstants {
    ~RestoreConstants() {
        BuildConstants::RestoreBuildValues();
        Engine::Application::ResetForTests();
    }
};

TEST(Identifiers, ThisBuildIsNoctiloTwo) {
    RestoreConstants restore;
    BuildConstants::RestoreBuildValues();
    EXPECT_EQ(AppIdentifier::ApplicationIdentifier(), "noctilo2-free-google");
    EXPECT_EQ(ProductNameIdentifier::ProductName(), "Noctilo 2");
    EXPECT_EQ(ProductNameIdentifier::ProductNameInApp(), "Noctilo 2"); // empty in-app name
    EXPECT_EQ(AdWordsIdentifier::InstallLabel(), "defaultInstallLabel");
}

// These accessors pass an empty value on as it is, with no default text in its place. The second
// half shows that they look at the table again on a later call, since the new values appear
// without a reset.
TEST(Identifiers, ConversionAndStatisticsHoldersAreEmptyUntilTheBuildFillsThem) {
    RestoreConstants restore;
    BuildConstants::RestoreBuildValues();
    EXPECT_EQ(AdConversionIds::installConversionID(), "");
    EXPECT_EQ(AdConversionIds::installLabel(), "");
    EXPECT_EQ(AdConversionIds::installValue(), "");
    EXPECT_EQ(StatisticsServiceId::serviceId(), "");
    BuildConstants::Set("AdConversionIds", "installConversionID", "123");
    BuildConstants::Set("AdConversionIds", "installLabel", "label");
    BuildConstants::Set("AdConversionIds", "installValue", "0.5");
    BuildConstants::Set("StatisticsServiceId", "serviceId", "key-1");
    EXPECT_EQ(AdConversionIds::installConversionID(), "123");
    EXPECT_EQ(AdConversionIds::installLabel(), "label");
    EXPECT_EQ(AdConversionIds::installValue(), "0.5");
    EXPECT_EQ(StatisticsServiceId::serviceId(), "key-1");
}

TEST(Identifiers, MissingHoldersFallBack) {
    RestoreConstants restore;
    BuildConstants::Clear();
    Engine::Application::SetProductName("Engine Product");
    // Asked twice, because a suffix added to a kept result would give
    // "defaultAppID-free-google-free-google" the second time.
    EXPECT_EQ(AppIdentifier::ApplicationIdentifier(), "defaultAppID-free-google");
    EXPECT_EQ(AppIdentifier::ApplicationIdentifier(), "defaultAppID-free-google"); // suffixes once
    EXPECT_EQ(ProductNameIdentifier::ProductName(), "Engine Product");
    EXPECT_EQ(ProductNameIdentifier::ProductNameInApp(), "Engine Product");
    EXPECT_EQ(AppIndexingDomainIdentifier::AppIndexingDomain(), "defaultAppIndexingDomain");
    EXPECT_EQ(AdWordsIdentifier::InstallConversionID(), "defaultInstallConversionID");
    EXPECT_EQ(AdWordsIdentifier::InstallLabel(), "defaultInstallLabel");
    EXPECT_EQ(AdWordsIdentifier::InstallValue(), "defaultInstallValue");
}

TEST(Identifiers, HolderValuesWinAndAreKept) {
    RestoreConstants restore;
    BuildConstants::Clear();
    // Holder names are plain strings and need not match the class that reads them: AppIdentifier
    // reads "MorvaneAppIdentifier", and AdWordsIdentifier reads "AdWordsIDs". Renaming a class
    // leaves these keys as they are.
    BuildConstants::Set("MorvaneAppIdentifier", "appID", "sky");
    BuildConstants::Set("MorvaneProductName", "productName", "Sky Guide");
    BuildConstants::Set("MorvaneProductName", "productNameInApp", "Sky Guide Pro");
    BuildConstants::Set("AppIndexingDomain", "appIndexingDomain", "sky.example");
    // Fallback works field by field: this holder now exists with a value only, so the label below
    // still comes from the default.
    BuildConstants::Set("AdWordsIDs", "installValue", "1.5");
    EXPECT_EQ(AppIdentifier::ApplicationIdentifier(), "sky-free-google");
    EXPECT_EQ(ProductNameIdentifier::ProductNameInApp(), "Sky Guide Pro");
    EXPECT_EQ(AppIndexingDomainIdentifier::AppIndexingDomain(), "sky.example");
    EXPECT_EQ(AdWordsIdentifier::InstallValue(), "1.5");
    EXPECT_EQ(AdWordsIdentifier::InstallLabel(), "defaultInstallLabel"); // field missing
}

TEST(Identifiers, ReplaceAppNameUsesNoBreakSpaces) {
    RestoreConstants restore;
    BuildConstants::RestoreBuildValues();
    // C2 A0 is the UTF-8 form of the no-break space, which keeps the name on one line. The
    // literals are split because a hex escape takes in every hex digit after it: "\xA02" would be
    // read as one escape, and so would an A0 followed by B or C.
    EXPECT_EQ(ProductNameIdentifier::ReplaceAppName("Rate %{RT_APP_NAME}! %{RT_APP_NAME} thanks you."),
              "Rate Noctilo\xC2\xA0"
              "2! Noctilo\xC2\xA0"
              "2 thanks you.");
    EXPECT_EQ(ProductNameIdentifier::ReplaceAppName("no placeholder"), "no placeholder");
    BuildConstants::Set("MorvaneProductName", "productNameInApp", "A B C");
    EXPECT_EQ(ProductNameIdentifier::ReplaceAppName("%{RT_APP_NAME}"), "A\xC2\xA0"
                                                                       "B\xC2\xA0"
                                                                       "C");
}

} // namespace
