/*
 * Checks how LocalizationModifier reads text experiments, picks and remembers a variant, and puts
 * downloaded tables in front of the shipped ones. A test prepares the modifier's folder or a
 * served archive and then constructs a modifier, which stands for one start of the app. The choice
 * survives in PlayerPrefsEx, the unpacked folder and the ETag on disk, so several modifiers in a
 * row play successive starts. Downloads and analytics events arrive while frames are pumped, so
 * tests wait for them instead of reading at once.
 */
#include "common/Localization/LocalizationModifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/AssetLocations.h"
#include "common/Localization/ILocalizationStore.h"
#include "common/Localization/Localization.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/Zip.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Json;
using Morvane::Localization;
using Morvane::LocalizationModifier;
using Morvane::PlayerPrefsEx;

// Nothing answers here: the modifier works from the folder it finds.
constexpr const char* kNoServer = "http://127.0.0.1:9/localizations/none.zip";

// Binary mode keeps the bytes as given on platforms that would translate line ends. The temporary
// stream closes at the end of the statement, so the file is complete when the next line reads it.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The base fixture supplies the home, streaming and persistent folders, the analytics recorder and
// the frame pump; this one adds a resources folder for shipped tables and a fresh Localization.
class LocalizationModifierTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        resources_ = home_.Path() / "resources";
        fs::create_directories(resources_ / "Localization");
        Morvane::AssetLocations::SetResourcesPath(resources_.string());
        Morvane::AssetLocations::SetStreamingAssetsPath(streaming_.string());
        Morvane::AssetLocations::SetPersistentDataPath(persistent_.string());
        // State from an earlier test goes first, then this test's store and locale are put in. The
        // memory store keeps language choices out of real settings, and the fixed locale makes the
        // result independent of the machine.
        Localization::ResetForTests();
        Localization::SetStore(std::make_shared<Morvane::MemoryLocalizationStore>());
        Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    }
    // A registered modifier is a local of the test body and no longer exists here, so
    // Localization's pointer to it is cleared before the rest.
    void TearDown() override {
        Localization::LocalizationModifier(nullptr);
        Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
    }
    fs::path Folder() const { return LocalizationModifier::DirectoryPath(); }
    // The name carries language and table: "en_main" becomes Localization/en_main.strings below
    // the resources folder.
    void Shipped(const std::string& name, const std::string& text) {
        Write(resources_ / "Localization" / (name + ".strings"), text);
    }
    std::vector<TestSupport::AnalyticsRecorder::Event> Experiments() { return analytics_->Named("TextExperiment"); }

    fs::path resources_;
};

// Six entries cannot be used as a whole or lack something: the number, those without a name or
// with an empty one, and those whose variants are empty or no array are dropped, which leaves
// "Kept".
TEST_F(LocalizationModifierTest, ExperimentFilesKeepOnlyUsableParts) {
    auto experiments = LocalizationModifier::ParseExperiments(Json::parse(R"([
        7,
        {"variants": [{}]},
        {"experiment": "", "variants": [{}]},
        {"experiment": "NoVariants", "variants": []},
        {"experiment": "NotAnArray", "variants": {}},
        {"experiment": "Kept", "variants": [
            3,
            {"identifier": "plain"},
            {"tables": [
                {"table": "main", "tags": {"A": "B", "C": "", "D": 5, "": "E"}},
                {"table": "", "tags": {"X": "Y"}},
                {"table": "main", "tags": {"A": "B2", "F": "G"}},
                {"table": "common"},
                "text"
            ]}
        ]}
    ])"));
    ASSERT_EQ(experiments.size(), 1u);
    EXPECT_EQ(experiments[0].Experiment, "Kept");
    // The number 3 is dropped before indices are given, so the variant "plain" has index 0. An
    // object without tables still counts as a variant, one that changes nothing.
    ASSERT_EQ(experiments[0].Variants.size(), 2u);
    EXPECT_EQ(experiments[0].Variants[0].Id, std::optional<std::string>("plain"));
    EXPECT_TRUE(experiments[0].Variants[0].TagReplaceMapping.empty());
    // A missing identifier stays nullopt, distinct from an empty string.
    EXPECT_EQ(experiments[0].Variants[1].Id, std::nullopt);
    // Both parts for main are merged, the later winning: A first maps to B, then to B2, and F is
    // added. C, D and the empty key drop out, as do the unnamed table and the one without tags.
    EXPECT_EQ(experiments[0].Variants[1].TagReplaceMapping,
              (LocalizationModifier::Mapping{{"main", {{"A", "B2"}, {"F", "G"}}}}));
    EXPECT_TRUE(LocalizationModifier::ParseExperiments(Json::object()).empty());
}

TEST_F(LocalizationModifierTest, AVariantIsDrawnStoredAndReportedAndAnIndexThatNoLongerFitsIsDrawnAgain) {
    Write(Folder() / "experiments.json", R"([
        {"experiment": "Title", "variants": [
            {"identifier": "v0", "tables": [{"table": "main", "tags": {"TITLE": "TITLE_V0"}}]},
            {"identifier": "v1", "tables": [{"table": "main", "tags": {"TITLE": "TITLE_V1"}}]},
            {"identifier": "v2", "tables": [{"table": "main", "tags": {"TITLE": "TITLE_V2"}}]}]},
        {"experiment": "Small", "variants": [{}, {}]}
    ])");
    // Small has two variants, so the valid indices are 0 and 1; the stored 5 no longer fits and
    // must be replaced.
    PlayerPrefsEx::SetInt("TextExperimentSmall", 5);
    LocalizationModifier modifier(kNoServer);
    // The constructor stores its choice before it returns, so no frame is needed. The default of
    // -1 makes a choice that was not stored fail the lower bound.
    const int title = PlayerPrefsEx::GetInt("TextExperimentTitle", -1);
    const int small = PlayerPrefsEx::GetInt("TextExperimentSmall", -1);
    EXPECT_GE(title, 0);
    EXPECT_LE(title, 2);
    EXPECT_GE(small, 0);
    EXPECT_LE(small, 1);
    std::string mapped;
    EXPECT_TRUE(modifier.MapTag("TITLE", "main", mapped));
    // The mapping must follow the stored index: if 1 was drawn, TITLE maps to TITLE_V1. The same
    // tag in the table common stays unmapped, because a mapping belongs to one table.
    EXPECT_EQ(mapped, "TITLE_V" + std::to_string(title));
    EXPECT_FALSE(modifier.MapTag("TITLE", "common", mapped));
    EXPECT_TRUE(FramesUntil([&] { return Experiments().size() == 2; }));
    auto events = Experiments();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Get("Id"), "v" + std::to_string(title));
    EXPECT_EQ(events[0].Get("Type"), "Title");
    // The variants of Small have no identifier, so the event carries the index as text.
    EXPECT_EQ(events[1].Get("Id"), std::to_string(small));
    EXPECT_EQ(events[1].Get("Type"), "Small");

    // The next start keeps both choices and reports them again.
    LocalizationModifier again(kNoServer);
    EXPECT_EQ(PlayerPrefsEx::GetInt("TextExperimentTitle", -1), title);
    EXPECT_EQ(PlayerPrefsEx::GetInt("TextExperimentSmall", -1), small);
    EXPECT_TRUE(FramesUntil([&] { return Experiments().size() == 4; }));
    // The recorder still holds the first two events, so the second start's report on Title is at
    // index 2.
    EXPECT_EQ(Experiments()[2].Get("Id"), "v" + std::to_string(title));
}

TEST_F(LocalizationModifierTest, MappedTagsAndDownloadedTablesComeBeforeTheShippedOnes) {
    Shipped("en_main", "\"A\" = \"shipped A\";\n\"B\" = \"shipped B\";\n\"C\" = \"shipped C\";\n"
                       "\"D\" = \"shipped D\";\n\"E\" = \"shipped E\";");
    Shipped("en_common", "\"X\" = \"shipped X\";");
    Shipped("de_common", "\"X\" = \"ausgeliefert\";");
    Write(Folder() / "en_main.strings", "\"B\" = \"downloaded B\";");
    Write(Folder() / "de_common.strings", "\"X\" = \"heruntergeladen\";");
    // A single variant makes the draw certain. The tags cover three outcomes: B has a downloaded
    // text, D a shipped one, and Z none.
    Write(Folder() / "experiments.json", R"([{"experiment": "Map", "variants": [
        {"tables": [{"table": "main", "tags": {"A": "B", "C": "D", "E": "Z"}}]}]}])");
    // The folder is filled before this line because the constructor works from what it finds
    // there.
    LocalizationModifier modifier(kNoServer);
    Localization::LocalizationModifier(&modifier);
    TestSupport::LogCapture log;
    EXPECT_EQ(Localization::Localize("A", "main", "en"), "downloaded B");
    EXPECT_EQ(Localization::Localize("C", "main", "en"), "shipped D");
    // Z has no text in either source, so the original tag E is looked up instead and the failed
    // mapping is logged.
    EXPECT_EQ(Localization::Localize("E", "main", "en"), "shipped E");
    EXPECT_EQ(log.CountStartingWith("Localization.Localize: Mapped tag is found nowhere: Z original tag: E"), 1u);
    EXPECT_EQ(Localization::Localize("X", "common", "de"), "heruntergeladen");
    // The download has a German common table but no English one, so English falls through to the
    // shipped text.
    EXPECT_EQ(Localization::Localize("X", "common", "en"), "shipped X");
    // The modifier's own answers: nothing, or the tag, when it has no text.
    EXPECT_EQ(modifier.Localize("NONE", "common", "de", true), std::nullopt);
    EXPECT_EQ(modifier.Localize("NONE", "common", "de", false), std::optional<std::string>("NONE"));
    // An empty table name finds nothing here, even though B is in the downloaded main table.
    EXPECT_EQ(modifier.Localize("B", "", "en", true), std::nullopt);
}

TEST_F(LocalizationModifierTest, ANewArchiveIsUnpackedOnceAndADamagedOneIsDeletedWithItsETag) {
    const fs::path served = home_.Path() / "served", source = home_.Path() / "source";
    Write(source / "en_main.strings", "\"HELLO\" = \"downloaded hello\";");
    Write(source / "experiments.json", R"([{"experiment": "E", "variants": [{"identifier": "only"}]}])");
    fs::create_directories(served);
    Morvane::Zip::ZipDirectory(source.string(), (served / "app.zip").string());
    auto server = TestSupport::ServerProcess::Files(served.string());
    const std::string url = server->Url("/f/app.zip");
    TestSupport::LogCapture log;
    // The log spans all four starts below, so the expected counts are running totals.
    const auto downloads = [&](const std::string& status) {
        return log.CountStartingWith("LocalizationModifier.DownloadFile: " + status);
    };
    {
        LocalizationModifier modifier(url);
        EXPECT_TRUE(FramesUntil([&] { return log.CountStartingWith("LocalizationModifier: unpacked") == 1; }));
        EXPECT_EQ(modifier.Localize("HELLO", "main", "en", true), std::optional<std::string>("downloaded hello"));
        EXPECT_EQ(Experiments().size(), 1u);
        // The ETag is kept beside the archive, so that a later start can ask whether the server's
        // copy has changed.
        EXPECT_TRUE(fs::exists(LocalizationModifier::ZipPath() + ".etag"));
        EXPECT_FALSE(fs::exists(Folder().string() + "_tmp"));
    }
    // Not modified with the folder present: nothing is unpacked.
    Write(Folder() / "marker", "");
    {
        LocalizationModifier modifier(url);
        EXPECT_TRUE(FramesUntil([&] { return downloads("NotModified") == 1; }));
        // A few more frames give an unwanted unpacking the chance to show itself before the marker
        // is checked.
        Frames(10);
        EXPECT_TRUE(fs::exists(Folder() / "marker"));
    }
    // Not modified with the folder gone: the archive on disk is unpacked again.
    fs::remove_all(Folder());
    {
        LocalizationModifier modifier(url);
        EXPECT_TRUE(FramesUntil([&] { return log.CountStartingWith("LocalizationModifier: unpacked") == 2; }));
        EXPECT_EQ(downloads("NotModified"), 2u);
        EXPECT_TRUE(fs::exists(Folder() / "en_main.strings"));
    }
    // A damaged archive goes with its ETag; the unpacked folder stays in use.
    Write(served / "app.zip", "this is no archive");
    {
        LocalizationModifier modifier(url);
        // The archive's disappearance marks the end of the failed extraction. An ETag left behind
        // without it would bring NotModified answers with no archive to unpack.
        EXPECT_TRUE(FramesUntil([&] { return !fs::exists(LocalizationModifier::ZipPath()); }));
        // The first start and this one fetched a full file; the two between were answered with
        // NotModified.
        EXPECT_EQ(downloads("Complete"), 2u);
        EXPECT_FALSE(fs::exists(LocalizationModifier::ZipPath() + ".etag"));
        EXPECT_EQ(log.CountStartingWith("LocalizationModifier.Extract: error: " + LocalizationModifier::ZipPath()), 1u);
        EXPECT_EQ(modifier.Localize("HELLO", "main", "en", true), std::optional<std::string>("downloaded hello"));
    }
}

} // namespace
