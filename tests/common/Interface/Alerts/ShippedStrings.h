/*
 * Points the static asset paths and the localization at the source tree with an English system
 * locale, and resets both on destruction, so an object of this class must outlive the code that
 * reads its texts.
 */
#pragma once
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"

namespace TestSupport {

// The app's English tables from the source tree, for as long as it lives.
class ShippedStrings {
public:
    ShippedStrings() {
        Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Morvane::AssetLocations::SetStreamingAssetsPath(testing::TempDir() + "/no_streaming_assets");
        Morvane::AssetLocations::SetPersistentDataPath(testing::TempDir() + "/no_persistent_data");
        // Comes after the paths are set, so that localization starts afresh from the new folders.
        Morvane::Localization::ResetForTests();
        Morvane::Localization::SetSystemLocaleSource(
            [] { return std::make_pair(std::string("en"), std::string("US")); });
    }
    ~ShippedStrings() {
        Morvane::Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
    }
    // A copy's destructor would reset the shared state while the original still relied on it.
    ShippedStrings(const ShippedStrings&) = delete;
    ShippedStrings& operator=(const ShippedStrings&) = delete;
};

} // namespace TestSupport
