#include "common/Versions.h"

#include <gtest/gtest.h>

#include "SettingsHome.h"
#include "common/AssetLocations.h"
#include "common/Utils/VersionNumber.h"
#include "platform/Storage/KeyValueStore.h"

using Morvane::VersionNumber;
using Morvane::Versions;
using TestSupport::SettingsHome;
using TestSupport::TempDir;

namespace {

// A packaged resources folder with an optional versions file, and an optional
// one where the build writes its own, for one test.
class Package {
public:
    explicit Package(const std::string* versionsJson, const std::string* builtJson = nullptr) {
        std::filesystem::create_directories(dir_.Path() / "StreamingAssets");
        std::filesystem::create_directories(dir_.Path() / "Built");
        if (versionsJson) TempDir::Write(dir_.Path() / "StreamingAssets" / "versions.json", *versionsJson);
        if (builtJson) TempDir::Write(dir_.Path() / "Built" / "versions.json", *builtJson);
        Morvane::AssetLocations::SetGeneratedStreamingAssetsPath((dir_.Path() / "Built").string());
        const char* old = std::getenv("NOCTILO_RESOURCES");
        if (old) old_ = old;
        had_ = old != nullptr;
        setenv("NOCTILO_RESOURCES", dir_.Path().c_str(), 1);
        Versions::Reset();
    }
    ~Package() {
        Morvane::AssetLocations::Reset();
        Versions::Reset();
        if (had_) setenv("NOCTILO_RESOURCES", old_.c_str(), 1);
        else unsetenv("NOCTILO_RESOURCES");
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    TempDir dir_;
    std::string old_;
    bool had_ = false;
};

TEST(VersionNumber, ParsesTwoToFourComponentsAndKeepsTheirCount) {
    EXPECT_EQ(VersionNumber::TryParse("7.3.1")->ToString(), "7.3.1");
    EXPECT_EQ(VersionNumber::TryParse("1.2.3.4")->Revision(), 4);
    EXPECT_EQ(VersionNumber::TryParse("0.0")->Build(), -1);
    EXPECT_FALSE(*VersionNumber::TryParse("0.0") == *VersionNumber::TryParse("0.0.0"));
    EXPECT_TRUE(*VersionNumber::TryParse("2.10") == VersionNumber(2, 10));
    for (const char* bad : {"7", "1.2.3.4.5", "1..2", "a.b", "1.-2", "", "1.2.", "1.99999999999"}) {
        EXPECT_FALSE(VersionNumber::TryParse(bad).has_value()) << bad;
    }
}

TEST(Versions, WithoutTheFileFallsBackAndFirstLaunchIsNew) {
    SettingsHome home;
    Package package(nullptr);
    EXPECT_EQ(Versions::Version().ToString(), "0.0.0");
    EXPECT_EQ(Versions::GitHash(), "Unknown");
    EXPECT_EQ(Versions::BundleId(), "Unknown");
    EXPECT_FALSE(Versions::IsInited());
    EXPECT_EQ(Versions::FilePath(), (package.Path() / "StreamingAssets").string() + "/versions.json");
    EXPECT_TRUE(Versions::IsNewVersionLaunch());
    EXPECT_EQ(Versions::PreviousVersion().ToString(), "0.0");
    // The next run of the same package.
    SettingsHome::Reopen();
    Versions::Reset();
    EXPECT_FALSE(Versions::IsNewVersionLaunch());
    EXPECT_EQ(Versions::PreviousVersion().ToString(), "0.0.0");
}

TEST(Versions, ReadsTheFileAndComparesWithTheStoredVersion) {
    SettingsHome home;
    std::string json = R"({"version": "7.3.1", "gitHash": "abc123", "bundleId": "com.example.sky"})";
    Package package(&json);
    EXPECT_TRUE(Versions::IsInited());
    EXPECT_EQ(Versions::Version(), VersionNumber(7, 3, 1));
    EXPECT_EQ(Versions::GitHash(), "abc123");
    EXPECT_EQ(Versions::BundleId(), "com.example.sky");

    Engine::KeyValueStore::Default().SetString("Version", "7.3.0");
    EXPECT_TRUE(Versions::IsNewVersionLaunch());
    EXPECT_EQ(Versions::PreviousVersion(), VersionNumber(7, 3, 0));
    EXPECT_EQ(Engine::KeyValueStore::Default().GetString("Version"), "7.3.1");
    EXPECT_TRUE(Versions::IsNewVersionLaunch()); // kept for the run, although the store changed

    SettingsHome::Reopen();
    Versions::Reset();
    EXPECT_FALSE(Versions::IsNewVersionLaunch());
    EXPECT_EQ(Versions::PreviousVersion(), VersionNumber(7, 3, 1));
}

TEST(Versions, MissingOrBadMembersFallBackOneByOne) {
    SettingsHome home;
    struct Case {
        std::string json;
        std::string version, gitHash, bundleId;
        bool inited;
    } cases[] = {
        {R"({"gitHash": "h"})", "0.0.0", "h", "Unknown", true},
        {R"({"version": "seven", "bundleId": "b"})", "0.0.0", "Unknown", "b", true},
        {R"({"version": 7, "gitHash": 5})", "0.0.0", "Unknown", "Unknown", true},
        {R"({"version": "1.2"})", "1.2", "Unknown", "Unknown", true},
        {R"(["not", "an", "object"])", "0.0.0", "Unknown", "Unknown", false},
        {"{ broken", "0.0.0", "Unknown", "Unknown", false},
    };
    for (const auto& c : cases) {
        Package package(&c.json);
        EXPECT_EQ(Versions::Version().ToString(), c.version) << c.json;
        EXPECT_EQ(Versions::GitHash(), c.gitHash) << c.json;
        EXPECT_EQ(Versions::BundleId(), c.bundleId) << c.json;
        EXPECT_EQ(Versions::IsInited(), c.inited) << c.json;
    }
}

TEST(Versions, ThePackagesOwnFileComesBeforeTheOneTheBuildWrote) {
    SettingsHome home;
    const std::string packaged = R"({"version": "7.3.1", "gitHash": "abc", "bundleId": "p"})";
    const std::string built = R"({"version": "1.0.0", "gitHash": "0123456789ab", "bundleId": "b"})";
    {
        Package package(nullptr, &built);
        EXPECT_EQ(Versions::Version().ToString(), "1.0.0");
        EXPECT_EQ(Versions::GitHash(), "0123456789ab");
        EXPECT_EQ(Versions::FilePath(), (package.Path() / "Built" / "versions.json").string());
    }
    {
        Package package(&packaged, &built);
        EXPECT_EQ(Versions::Version().ToString(), "7.3.1");
        EXPECT_EQ(Versions::BundleId(), "p");
    }
}

} // namespace
