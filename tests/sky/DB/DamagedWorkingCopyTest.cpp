// A working copy of a packaged database that a crash, a full disk or another
// program has spoilt is copied anew from the package, once, with a log line,
// instead of failing every read of every start.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "sky/DB/Locations/SQLiteLocationsDB.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/CitiesFixture.h"
#include "tests/sky/DB/Calendar/CalendarDbFixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

// Enough rows that each file spans many pages, as the shipped ones do.
constexpr const char* kNumbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) ";

// The braces pick the vector's iterator-range constructor, as an iterator cannot become a char
// element. A file that cannot be opened gives an empty vector.
Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller opens the file again. Empty input leaves a file of length zero.
void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One packaged database: how its seed is made, where its working copy of a
// version lies, and how many rows the app reads from a file (the working copy
// when none is given).
struct Store {
    const char* title;
    const char* packaged; // under catalogs/
    std::function<void(const fs::path&)> makeSeed;
    std::function<std::string(const std::string& version)> workingName;
    // Each call opens its own database object and lets it go before returning, so the next round
    // can overwrite the file and the next read starts from opening it.
    std::function<std::size_t(const std::optional<std::string>& file)> rowsRead;
};

std::vector<Store> Stores() {
    using Morvane::Service::NewsFeed::SQLiteNewsFeedDB;
    using Morvane::Sky::SQLiteCalendarEventsDB;
    using Morvane::Sky::DB::SQLiteLocationsDB;
    return {
        {"SQLiteCalendarEventsDB", "calendar_events.sqlite",
         [](const fs::path& seed) {
             // MakeCalendar takes directory and file name apart, so the seed path is split. The
             // SELECT over n adds events e1 to e400.
             CalendarTestSupport::MakeCalendar(
                 seed.parent_path(),
                 std::string(kNumbers) + "INSERT INTO events SELECT 'e' || i, 27, i, i, 'typeTag', 'nameTag', "
                                         "NULL, NULL, NULL, NULL, NULL FROM n;",
                 seed.filename().string());
         },
         [](const std::string& v) { return SQLiteCalendarEventsDB::CombineDbFilename(v); },
         [](const std::optional<std::string>& file) { return SQLiteCalendarEventsDB(file).GetEvents().size(); }},
        {"SQLiteLocationsDB", "locations.sqlite",
         [](const fs::path& seed) {
             // The fixture supplies the schema and some cities; the added rows take the ids 101 to
             // 500.
             TestSupport::WriteCitiesFixture(seed);
             SkyTestSupport::ExecSql(seed,
                                     std::string(kNumbers) +
                                         "INSERT INTO Location SELECT 100 + i, 'City ' || i, 'City ' || i, 'UTC', "
                                         "'ZZ', 0, 0, 0, i, 0 FROM n;");
         },
         [](const std::string& v) { return SQLiteLocationsDB::WorkingCopyName(v); },
         [](const std::optional<std::string>& file) {
             // The two cases need separate constructors: a path opens that file, no argument opens
             // the working copy.
             if (file) return SQLiteLocationsDB(*file).GetLocations().size();
             return SQLiteLocationsDB().GetLocations().size();
         }},
        {"SQLiteNewsFeedDB", "news.sqlite",
         [](const fs::path& seed) {
             // The schema comes from the generated news database, which is why the test below is
             // skipped when that file does not exist.
             fs::copy_file(fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "news.sqlite", seed,
                           fs::copy_options::overwrite_existing);
             SkyTestSupport::ExecSql(seed, std::string(kNumbers) +
                                               "INSERT INTO news (id, title, date) SELECT 'n' || i, 'News ' || i, "
                                               "'2025-06-24T00:00:00.000Z' FROM n;");
         },
         [](const std::string& v) { return fs::path(SQLiteNewsFeedDB::CombineDbPath(v)).filename().string(); },
         [](const std::optional<std::string>& file) {
             // A feed that cannot be read counts as 0 rows, so it fails the comparison with the
             // seed instead of dereferencing an empty result.
             auto items = SQLiteNewsFeedDB(file).GetNewsFeedItems();
             return items ? items->size() : 0;
         }},
    };
}

// SQLite keeps the page size big-endian in header bytes 16 and 17, with 1 standing for 65536; the
// bytes 0x10 0x00 give 4096. The casts stop a byte above 127 from turning negative. Needs a file
// with an intact header, since a zeroed one would give 0 and the caller divides by the result.
std::size_t PageSize(const Bytes& db) {
    const std::size_t size = (static_cast<unsigned char>(db[16]) << 8) | static_cast<unsigned char>(db[17]);
    return size == 1 ? 65536 : size;
}

// The ways a working copy is found spoilt, each applied to a good copy.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// Some entries make a file SQLite rejects, others one it opens without complaint, so a check that
// merely opens the file would not catch them all. Each entry expects an undamaged copy to work on.
const Damage kDamages[] = {
    {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 3); }},
    {"zeroed header",
     [](const fs::path& f) {
         Bytes b = ReadBytes(f);
         // The SQLite header is exactly the first 100 bytes; the pages after it stay as they were.
         std::fill(b.begin(), b.begin() + 100, '\0');
         WriteBytes(f, b);
     }},
    {"garbage page",
     [](const fs::path& f) {
         // A page of a table in the middle of the file, overwritten with noise.
         Bytes b = ReadBytes(f);
         // Rounded down to a page boundary so that one whole page is hit: with 40 pages of 4096
         // bytes, at is 20 * 4096 = 81920. The header stays intact, so the damage shows when the
         // page is read.
         const std::size_t page = PageSize(b), at = (b.size() / page / 2) * page;
         // A fixed start value gives the same noise on every run. It must not be zero, because
         // shifts and XORs of zero stay zero.
         std::uint32_t x = 2463534242u;
         for (std::size_t i = at; i < at + page && i < b.size(); ++i) {
             x ^= x << 13, x ^= x >> 17, x ^= x << 5;
             b[i] = static_cast<char>(x);
         }
         WriteBytes(f, b);
     }},
    {"not a database",
     [](const fs::path& f) {
         std::string text;
         while (text.size() < 8192) text += "this is the text of something else, not a database\n";
         WriteBytes(f, Bytes(text.begin(), text.end()));
     }},
    {"empty", [](const fs::path& f) { WriteBytes(f, {}); }},
    {"foreign schema",
     [](const fs::path& f) {
         // Without the removal the notes table would be added to the good tables. The result is a
         // sound database whose tables are the wrong ones, so an integrity check alone would pass
         // it.
         fs::remove(f);
         SkyTestSupport::ExecSql(f, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                    "INSERT INTO notes VALUES (1, 'x');");
     }},
};

class DamagedWorkingCopy : public ::testing::Test {
protected:
    DamagedWorkingCopy() {
        fs::create_directories(data_);
        fs::create_directories(resources_ / "catalogs");
        Morvane::Paths::PersistentDataPath(data_.string());
    }
    // These settings belong to the process, not to the fixture, and would otherwise leak into the
    // tests that run next.
    ~DamagedWorkingCopy() override {
        Engine::Resources::Reset();
        Morvane::Versions::Reset();
        Morvane::Paths::ResetForTests();
    }
    // Plays a new start of the app at the same version, so that the same working copy name is used
    // again.
    void Launch() {
        Morvane::Versions::Reset();
        Morvane::Versions::Version({3, 1, 0});
    }

    TestSupport::SettingsHome home_;
    TestSupport::TempDir temp_;
    // Both paths are built from temp_, so they have to stay declared after it.
    fs::path data_ = temp_.Path() / "data";
    fs::path resources_ = temp_.Path() / "res";
};

TEST_F(DamagedWorkingCopy, IsCopiedAnewFromThePackageOnceWithALogLine) {
    if (!fs::exists(fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "news.sqlite"))
        GTEST_SKIP() << "no generated news database";
    for (const Store& store : Stores()) {
        const fs::path seed = resources_ / "catalogs" / store.packaged;
        store.makeSeed(seed);
        // Clears the root added for the previous store, so roots do not pile up from one round to
        // the next.
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
        // Reading the seed directly gives the count to expect from the working copy; the check for
        // 400 guards against comparing two empty reads.
        const std::size_t shipped = store.rowsRead(seed.string());
        ASSERT_GE(shipped, 400u) << store.title;
        const fs::path working = data_ / store.workingName("3.1.0");
        // Stops at the bracket because the reason that follows may differ with the damage.
        const std::string replaced = std::string(store.title) + ": the working copy fails its check (";
        for (const Damage& damage : kDamages) {
            const std::string where = std::string(store.title) + ", " + damage.name;
            // Every damage starts from a good copy, overwriting what the previous round left
            // behind.
            fs::copy_file(seed, working, fs::copy_options::overwrite_existing);
            damage.apply(working);
            {
                // The inner block ends this capture before the next one begins, so the two starts
                // are counted apart.
                TestSupport::LogCapture log;
                Launch();
                EXPECT_EQ(store.rowsRead(std::nullopt), shipped) << where;
                EXPECT_EQ(log.CountStartingWith(replaced), 1u) << where;
            }
            // The fresh copy is kept: the next start neither replaces nor loses it.
            TestSupport::LogCapture log;
            Launch();
            EXPECT_EQ(store.rowsRead(std::nullopt), shipped) << where;
            EXPECT_EQ(log.CountStartingWith(replaced), 0u) << where;
        }
    }
}

} // namespace
