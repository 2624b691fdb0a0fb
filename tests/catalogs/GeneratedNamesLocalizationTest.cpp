/*
 * Checks that string lookups span two resource folders: one table exists only under the generated
 * root and the other only under the packaged one, so each lookup can succeed only through its own
 * folder. Localization and AssetLocations hold process-wide state, so the test resets them on
 * leaving.
 */
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Morvane;

TEST(GeneratedNames, LocalizationReadsTheNameTableFromTheGeneratedRoot) {
    const auto root = std::filesystem::temp_directory_path() / ("noctilo-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "packaged/Localization");
    std::filesystem::create_directories(root / "generated/Localization");
    // The unnamed stream closes at the end of the statement, so the table is on disk before any
    // lookup.
    std::ofstream(root / "generated/Localization/en_name.strings") << "\"name_Sirius\" = \"Sirius\";\n";
    std::ofstream(root / "packaged/Localization/en_common.strings") << "\"COMMON_X\" = \"x\";\n";
    Localization::ResetForTests();
    AssetLocations::SetResourcesPath((root / "packaged").string());
    AssetLocations::SetGeneratedResourcesPath((root / "generated").string());
    EXPECT_EQ(Localization::Localize("name_Sirius", "name", "en"), "Sirius");
    EXPECT_EQ(Localization::Localize("COMMON_X", "common", "en"), "x"); // the packaged folder still serves its tables
    AssetLocations::Reset();
    Localization::ResetForTests();
    std::filesystem::remove_all(root);
}
