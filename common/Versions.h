#pragma once
#include <string>

#include "common/Utils/VersionNumber.h"

namespace Morvane {

// Which build is running, read from "versions.json" in the streaming-assets
// folder the first time anything here is used, and whether this is the first
// launch of a new version.
class Versions {
public:
    static VersionNumber Version();
    static void Version(VersionNumber value);
    // Known once IsNewVersionLaunch has run; 0.0 before.
    static VersionNumber PreviousVersion();
    static void PreviousVersion(VersionNumber value);
    static std::string GitHash();
    static void GitHash(std::string value);
    static std::string BundleId();
    static void BundleId(std::string value);
    static std::string FilePath();
    static void FilePath(std::string value);
    static bool IsInited();
    static void IsInited(bool value);

    // Reads the file again; false (with "0.0.0" and "Unknown") when it is missing.
    static bool Init();
    // Computed once per run: compares the stored "Version" setting with Version,
    // then stores Version there.
    static bool IsNewVersionLaunch();

    // Forgets everything, so that the next use reads the file again; for tests.
    static void Reset();

    static constexpr const char* kUnknown = "Unknown";
    static constexpr const char* kVersionKey = "Version";
};

} // namespace Morvane
