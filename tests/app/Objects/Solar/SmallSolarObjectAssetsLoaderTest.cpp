/*
 * Runs the small-body bundle loader against a local HTTP file server and an in-memory table, then
 * checks the files on disk, the stored rows, the server's request log and the log messages. A
 * fixture test fills the table, usually puts bundles in the served folder, calls RequestUpdate and
 * pumps frames until the expected GETs have been logged. The server's log keeps growing for the
 * length of a test, so later rounds wait for a running total. The tests at the end call the
 * loader's static functions and need neither server nor frames.
 */
#include "app/Objects/Solar/SmallSolarObjectAssetsLoader.h"

#include "common/Localization/StringExtensions.h"
#include "platform/Bundles/AssetBundle.h"
#include "sky/DB/Objects/FakeObjectsDB.h"
#include "sky/Objects/SkyObject.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/common/TempDir.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Morvane::Noctilo::SmallSolarObjectAssetsLoader;
using Record = Morvane::Sky::DB::ObjectsDAL::EllipticalObject;
using TestSupport::TempDir;

constexpr const char* kComet = "C/2020 F3 (NEOWISE)";
// The slash of the name becomes an underscore; spaces and brackets stay in the file name and are
// escaped only in the address.
constexpr const char* kCometFile = "C_2020 F3 (NEOWISE)00.engine3d";

// The small-body table as rows in memory; every store is recorded.
class TableDB : public Morvane::Sky::DB::FakeObjectsDB {
public:
    std::vector<Record> rows;
    // A history, not a table: storing the same row twice gives two entries, so its size counts
    // stores.
    std::vector<Record> stored;
    // Returned by value, so a change to the result reaches the table only through
    // UpdateElliptical.
    std::vector<Record> EllipticalObjects() override { return rows; }
    std::optional<Record> GetElliptical(std::int32_t id) override {
        for (auto& r : rows)
            if (r.id == id) return r;
        return std::nullopt;
    }
    // Replaces the whole row and merges nothing, so a store built from an outdated copy would undo
    // a flag set in between. An id that is not in rows is recorded but not added.
    void UpdateElliptical(const Record& entity) override {
        stored.push_back(entity);
        for (auto& r : rows)
            if (r.id == entity.id) r = entity;
    }
};

// fromServer defaults to true because a row without it is skipped by the loader. The kinds used
// below are 7 for asteroids, 8 for dwarfs and 9 for comets.
Record Body(std::int32_t id, int kind, const std::string& name, const std::string& config, bool fromServer = true) {
    Record r;
    r.id = id;
    r.type = kind;
    r.name = name;
    r.config = config;
    r.fromServer = fromServer;
    return r;
}

// Only what the loader reads of a sky object: its id.
struct BareComet : Morvane::Sky::SkyObject {
    Morvane::Sky::SkyObjectType type() const override { return Morvane::Sky::SkyObjectType::Comet; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }
};

class SmallBodyBundles : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        served_ = home_.Path() / "served";
        pack_ = home_.Path() / "pack";
        // The served tree is kind/file, while the pack tree is type/kind/file.
        for (auto* kind : {"Mesh", "Main", "Bump"}) fs::create_directories(served_ / kind);
        db_ = std::make_shared<TableDB>();
        server_ = TestSupport::ServerProcess::Files(served_.string());
        loader_ = std::make_unique<SmallSolarObjectAssetsLoader>(db_);
        loader_->ContentFolder = [this] { return pack_.string(); };
        loader_->AddressPrefix = [this] { return server_->Url("/f"); };
    }
    // A real one-asset bundle at the served place of a kind.
    void Serve(const std::string& kind, const std::string& file) {
        const fs::path source = home_.Path() / "source";
        fs::create_directories(source);
        // The text names both kind and file, so bundles packed under different names differ in
        // content; the swapped case of the checksum test depends on that.
        TempDir::Write(source / "info.txt", kind + " of " + file);
        std::string error;
        ASSERT_TRUE(Engine::AssetBundle::Pack((served_ / kind / file).string(), {{"info", "TextAsset", "info.txt"}},
                                              source.string(), &error))
            << error;
    }
    // Lists the GETs since the server started, not since the last call. The exact counts asserted
    // below hold only while reads of /__log stay out of the list.
    std::vector<std::string> Requested() {
        std::vector<std::string> paths;
        for (auto& r : nlohmann::json::parse(TestSupport::HttpFetch(server_->Url("/__log"))))
            if (r["method"] == "GET") paths.push_back(r["path"].get<std::string>());
        return paths;
    }
    // Frames until the server has answered n bundle requests and the download
    // queue has had time to hand every completion back.
    void Settle(std::size_t n) {
        // A failed ASSERT leaves only this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(FramesUntil([&] { return Requested().size() >= n; }));
        // A logged GET shows only that the server was asked; moving the file and storing the row
        // can come later. A hundred turns of 10 ms leave at least a second for that.
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    fs::path Final(const std::string& type, const std::string& kind, const std::string& file) const {
        return pack_ / type / kind / file;
    }

    fs::path served_, pack_;
    std::shared_ptr<TableDB> db_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    // Declared last and so destroyed first, while the server and the table that its callbacks and
    // constructor were given still exist.
    std::unique_ptr<SmallSolarObjectAssetsLoader> loader_;
};

TEST_F(SmallBodyBundles, ACometWithTexturesFetchesMainAndBumpAndStoresOnlyWhenBothAreIn) {
    db_->rows = {Body(9001, 9, kComet, R"({"texture": true})")};
    Serve("Main", kCometFile);
    // First round: the relief bundle is missing on the server, so the flag must wait.
    loader_->RequestUpdate(Morvane::Sky::SkyObjectType::Comet);
    Settle(2);
    auto asked = Requested();
    ASSERT_EQ(asked.size(), 2u);
    // The two requests may reach the server in either order; sorted, Bump comes before Main.
    std::sort(asked.begin(), asked.end());
    // Spaces and brackets are percent-encoded, the type folder is not in the address.
    EXPECT_EQ(asked[0], "/f/Bump/C_2020%20F3%20%28NEOWISE%2900.engine3d");
    EXPECT_EQ(asked[1], "/f/Main/C_2020%20F3%20%28NEOWISE%2900.engine3d");
    EXPECT_TRUE(fs::is_regular_file(Final("Comets", "Main", kCometFile)));
    EXPECT_FALSE(fs::exists(Final("Comets", "Bump", kCometFile)));
    // Main is on disk by now, yet half of a comet's texture must not count as the whole.
    EXPECT_TRUE(db_->stored.empty());

    // Second round: both bundles arrive, the Main one replacing the copy already there.
    Serve("Bump", kCometFile);
    // With no flag stored the row still asks for both bundles, so Main is fetched again: 2 earlier
    // requests and 2 new ones make the 4 awaited next.
    loader_->RequestUpdate(Morvane::Sky::SkyObjectType::Comet);
    Settle(4);
    EXPECT_TRUE(fs::is_regular_file(Final("Comets", "Bump", kCometFile)));
    // Both completions may find both bundles in when they finish close together;
    // storing the same flag twice is harmless, storing it early is not.
    ASSERT_FALSE(db_->stored.empty());
    for (const auto& row : db_->stored) {
        EXPECT_TRUE(row.hasTexture);
        EXPECT_EQ(row.hasModel, 0);
    }
    EXPECT_FALSE(fs::exists(pack_ / "Comets" / "Main" / "Temp" / kCometFile));

    // Stored: the next check asks for nothing.
    loader_->RequestUpdate();
    // There is no request to wait for, so a fixed number of frames gives an unwanted one the
    // chance to show up.
    Frames(30);
    EXPECT_EQ(Requested().size(), 4u);
}

TEST_F(SmallBodyBundles, AModelAndATextureOfOneAsteroidBothKeepTheirFlags) {
    db_->rows = {Body(433, 7, "Eros", R"({"model": true, "texture": true})")};
    // Only Mesh and Main are served, and that suffices for both flags: unlike a comet's, an
    // asteroid's texture does not wait for Bump.
    Serve("Mesh", "Eros00.engine3d");
    Serve("Main", "Eros00.engine3d");
    loader_->RequestUpdate(Morvane::Sky::SkyObjectType::Asteroid);
    Settle(2);
    ASSERT_EQ(db_->stored.size(), 2u);
    // Whichever lands second must not wipe the first one's flag.
    EXPECT_EQ(db_->rows[0].hasModel, 1);
    // Read from rows rather than stored, because the first store may rightly carry one flag only;
    // what counts is the row after the second.
    EXPECT_TRUE(db_->rows[0].hasTexture);
    EXPECT_TRUE(fs::is_regular_file(Final("Asteroids", "Mesh", "Eros00.engine3d")));
}

TEST_F(SmallBodyBundles, AnOldFileThatCannotBeDeletedStopsTheStep) {
    db_->rows = {Body(1, 8, "Ceres", R"({"model": true})")};
    Serve("Mesh", "Ceres00.engine3d");
    // A non-empty folder where the old bundle should be: deleting it fails.
    const fs::path blocked = Final("Dwarfs", "Mesh", "Ceres00.engine3d");
    fs::create_directories(blocked / "inside");
    TestSupport::LogCapture log;
    loader_->RequestUpdate(Morvane::Sky::SkyObjectType::Dwarf);
    // The download is requested even though the old file cannot be removed, so one GET is still
    // expected.
    Settle(1);
    // Matched only up to the exception text, whose wording comes from the system.
    EXPECT_EQ(log.CountStartingWith("SmallSolarObjectAssetsLoader.LoadBundle: Can't delete file: " + blocked.string() +
                                    ". Exception: "),
              1u);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_TRUE(db_->stored.empty());
}

TEST_F(SmallBodyBundles, ADownloadThatIsNotABundleNeverReplacesTheOldOne) {
    // The config lists no checksum, so it is the attempt to open the file as a bundle that must
    // refuse it.
    db_->rows = {Body(1, 8, "Ceres", R"({"model": true})")};
    TempDir::Write(served_ / "Mesh" / "Ceres00.engine3d", "<html>not a bundle</html>");
    const fs::path old = Final("Dwarfs", "Mesh", "Ceres00.engine3d");
    fs::create_directories(old.parent_path());
    TempDir::Write(old, "the previous bundle");
    TestSupport::LogCapture log;
    loader_->RequestUpdate(Morvane::Sky::SkyObjectType::Dwarf);
    Settle(1);
    EXPECT_EQ(log.CountStartingWith("SmallSolarObjectAssetsLoader.LoadBundle: Not a bundle: "), 1u);
    EXPECT_EQ(TempDir::Read(old), "the previous bundle");
    EXPECT_TRUE(db_->stored.empty());
}

// The listing's SHA-256 of a bundle decides before anything else: a served file that differs
// from it, even one that opens as a bundle, is discarded and logged, and the old copy stays.
TEST_F(SmallBodyBundles, ABundleIsUsedOnlyWhenItHashesToTheChecksumItsListingGives) {
    enum class Served { Genuine, AnotherBundle, CutShort };
    struct Case {
        const char* name;
        Served served;
        bool upperCase;
        bool used;
    };
    const std::vector<Case> cases = {
        {"Genuine", Served::Genuine, false, true},
        {"Capitals", Served::Genuine, true, true},
        {"Swapped", Served::AnotherBundle, false, false},
        {"Truncated", Served::CutShort, false, false},
    };
    std::int32_t id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + "00.engine3d";
        Serve("Mesh", file);
        const fs::path served = served_ / "Mesh" / file;
        const std::string genuine = TempDir::Read(served);
        // Hashed before the file is swapped or cut, so the listing describes the genuine bytes in
        // every case.
        std::string listed = Morvane::StringExtensions::Sha256Hash(genuine);
        // Hex digits in capitals must match too, so the comparison has to ignore case.
        if (c.upperCase) std::transform(listed.begin(), listed.end(), listed.begin(), ::toupper);
        if (c.served == Served::AnotherBundle) {
            // Packed under another name and renamed over the first, this is a valid bundle with
            // the wrong content; only the checksum can tell.
            Serve("Mesh", "Other" + file);
            fs::rename(served_ / "Mesh" / ("Other" + file), served);
        }
        // One byte short is enough to change the hash.
        if (c.served == Served::CutShort) TempDir::Write(served, genuine.substr(0, genuine.size() - 1));
        const fs::path old = Final("Dwarfs", "Mesh", file);
        fs::create_directories(old.parent_path());
        TempDir::Write(old, "the previous bundle");
        // Gives, for example, {"model":true,"sha256":{"Mesh":"..."}}: the checksum is looked up by
        // kind. Ids run from 101 to 104, a new one for each case.
        db_->rows = {Body(++id, 8, c.name, nlohmann::json{{"model", true}, {"sha256", {{"Mesh", listed}}}}.dump())};
        db_->stored.clear();
        TestSupport::LogCapture log;
        // The request log spans all the cases, so the wait is relative: the fourth case starts at
        // 3 and waits for 4.
        const std::size_t before = Requested().size();
        loader_->RequestUpdate(Morvane::Sky::SkyObjectType::Dwarf);
        Settle(before + 1);
        EXPECT_EQ(log.CountStartingWith("SmallSolarObjectAssetsLoader.LoadBundle: Checksum mismatch: "),
                  c.used ? 0u : 1u);
        EXPECT_FALSE(fs::exists(pack_ / "Dwarfs" / "Mesh" / "Temp" / file)) << "a refused download is not kept";
        if (c.used) {
            EXPECT_EQ(TempDir::Read(old), genuine);
            ASSERT_EQ(db_->stored.size(), 1u);
            EXPECT_EQ(db_->stored[0].hasModel, 1);
        } else {
            EXPECT_EQ(TempDir::Read(old), "the previous bundle");
            EXPECT_TRUE(db_->stored.empty());
        }
    }
}

TEST_F(SmallBodyBundles, RecordsThatAskForNothingAreSkipped) {
    TestSupport::LogCapture log;
    // Each row fails for its own reason: not from the server, empty config, JSON that is not an
    // object, broken JSON, a type that is no small body, and values other than true ("yes" is a
    // string).
    db_->rows = {Body(1, 7, "A", R"({"model": true})", false),
                 Body(2, 7, "B", ""),
                 Body(3, 7, "C", "[true]"),
                 Body(4, 7, "D/E", "{bad"),
                 Body(5, 2, "F", R"({"model": true})"),
                 Body(6, 7, "G", R"({"model": false, "texture": "yes"})")};
    // Called without a type, so the row of type 2 is left for the loader itself to pass over.
    loader_->RequestUpdate();
    Frames(30);
    EXPECT_TRUE(Requested().empty());
    const auto lines = log.Messages();
    // The name is logged in its file form, with D/E as D_E.
    ASSERT_EQ(log.CountStartingWith("SmallSolarObjectAssetsLoader.RequestUpdate: Can't parse: D_E. Exception: "), 1u)
        << ::testing::PrintToString(lines);
}

TEST_F(SmallBodyBundles, OneObjectIsCheckedByItsId) {
    // Both comets want textures, so a loader that ignored the id would also ask for "Other" and
    // fail the path check below.
    db_->rows = {Body(1, 9, "P/1 Halley", R"({"texture": true})"), Body(2, 9, "Other", R"({"texture": true})")};
    Serve("Main", "P_1 Halley00.engine3d");
    Serve("Bump", "P_1 Halley00.engine3d");
    BareComet halley;
    halley.id(1);
    loader_->RequestUpdate(halley);
    Settle(2);
    for (const auto& path : Requested()) EXPECT_NE(path.find("P_1%20Halley"), std::string::npos) << path;
    ASSERT_EQ(db_->stored.size(), 1u);
    EXPECT_EQ(db_->stored[0].id, 1);
}

TEST(SmallBodyNames, FileNamesAddressesAndFolders) {
    struct Case {
        std::string name, file, encoded;
    };
    // Encoding is applied to the finished file name: "C/2023 A3" becomes "C_2023 A300.engine3d",
    // then its space becomes %20. In "../x" the dots stay, but without the slash the result is a
    // single path component.
    for (const Case& c : std::vector<Case>{
             {"Eros", "Eros00.engine3d", "Eros00.engine3d"},
             {"C/2023 A3", "C_2023 A300.engine3d", "C_2023%20A300.engine3d"},
             {"1P/Halley", "1P_Halley00.engine3d", "1P_Halley00.engine3d"},
             {"../x", ".._x00.engine3d", ".._x00.engine3d"},
             {"a?b#c&d", "a?b#c&d00.engine3d", "a%3Fb%23c%26d00.engine3d"},
         }) {
        EXPECT_EQ(SmallSolarObjectAssetsLoader::BundleFileName(c.name), c.file) << c.name;
        EXPECT_EQ(SmallSolarObjectAssetsLoader::PercentEncode(c.file), c.encoded) << c.name;
    }
    EXPECT_EQ(SmallSolarObjectAssetsLoader::TypeFolder(Morvane::Sky::SkyObjectType::Asteroid), "Asteroids");
    EXPECT_EQ(SmallSolarObjectAssetsLoader::TypeFolder(Morvane::Sky::SkyObjectType::Dwarf), "Dwarfs");
    EXPECT_EQ(SmallSolarObjectAssetsLoader::TypeFolder(Morvane::Sky::SkyObjectType::Comet), "Comets");
    // An empty folder name marks a type that has no small-body bundles.
    EXPECT_EQ(SmallSolarObjectAssetsLoader::TypeFolder(Morvane::Sky::SkyObjectType::Planet), "");
}

TEST(SmallBodyNames, BundlesLoadedChecksOnlyWhatIsAsked) {
    TempDir dir;
    const fs::path base = dir.Path() / "Comets";
    for (auto* kind : {"Main", "Bump"}) {
        fs::create_directories(base / kind);
        // A single "x" is no bundle, but it will do: the check looks at presence, not content.
        TempDir::Write(base / kind / "X00.engine3d", "x");
    }
    // The path has the type folder and the file name but no kind; the function looks for the file
    // in the kind folders beneath that type folder.
    const std::string bundle = (base / "X00.engine3d").string();
    EXPECT_TRUE(SmallSolarObjectAssetsLoader::IsEllipticalBundlesLoaded(bundle, true, true, false));
    EXPECT_FALSE(SmallSolarObjectAssetsLoader::IsEllipticalBundlesLoaded(bundle, true, true, true));
    // With nothing asked for, nothing can be missing.
    EXPECT_TRUE(SmallSolarObjectAssetsLoader::IsEllipticalBundlesLoaded(bundle, false, false, false));
    // The same flags fail here because a bare file name has no type folder to look in.
    EXPECT_FALSE(SmallSolarObjectAssetsLoader::IsEllipticalBundlesLoaded("X00.engine3d", false, false, false));
    fs::remove(base / "Bump" / "X00.engine3d");
    EXPECT_FALSE(SmallSolarObjectAssetsLoader::IsEllipticalBundlesLoaded(bundle, true, true, false));
    // Shows the order of the flags: with Bump deleted, asking for the second alone still succeeds,
    // so the first is Bump, the second Main and the third Mesh.
    EXPECT_TRUE(SmallSolarObjectAssetsLoader::IsEllipticalBundlesLoaded(bundle, false, true, false));
}

} // namespace
