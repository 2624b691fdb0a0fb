// The star-field tool over a small catalogue: the index and meshes agree slot
// for slot, and stars that do not fit stop it before it writes anything.
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"
#include "tests/catalogs/CatalogTestSupport.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A star table of `coloured` bright stars and `small` faint ones, plus one star past the prepared ids.
void WriteStars(const fs::path& db, int coloured, int small) {
    fs::create_directories(db.parent_path());
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    // BEGIN keeps the thousands of inserts in one transaction, closed by the COMMIT below;
    // otherwise SQLite would commit each insert by itself.
    sqlite3_exec(h, "CREATE TABLE star (id INTEGER PRIMARY KEY, ra REAL, dec REAL, magnitude REAL, bv REAL); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO star VALUES (?, ?, ?, ?, ?)", -1, &put, nullptr);
    // The position follows from the id: star 300 gets 60 / 10 = 6.0 h and 130 - 85 = +45 degrees.
    // The reset is needed before the statement can take new values.
    auto add = [&](int id, double mag) {
        sqlite3_bind_int(put, 1, id);
        sqlite3_bind_double(put, 2, (id % 240) / 10.0);
        sqlite3_bind_double(put, 3, (id % 170) - 85.0);
        sqlite3_bind_double(put, 4, mag);
        sqlite3_bind_double(put, 5, 0.5);
        sqlite3_step(put);
        sqlite3_reset(put);
    };
    int id = 1;
    // Magnitudes fall from 5.5 towards -0.5, so later ids are brighter: of 300 stars the last gets
    // 5.5 - 5.98 = -0.48. The faint ones below run from 6.0 to just under 8.0.
    for (int i = 0; i < coloured; ++i) add(id++, 5.5 - 6.0 * i / coloured);
    for (int i = 0; i < small; ++i) add(id++, 6.0 + 2.0 * i / small);
    add(118056, 1.0); // appended at run time, not prepared
    // sqlite3_close refuses to close a connection that still has an open statement, so this has to
    // come first.
    sqlite3_finalize(put);
    sqlite3_exec(h, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

// Bytes left over after the last full group of four are dropped. The values are taken in the
// machine's own byte order.
std::vector<int32_t> Ints(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int32_t> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// The process id keeps parallel runs apart, and clearing root before and after means that old
// output cannot satisfy a check.
struct StarTool : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("noctilo-stars-" + std::to_string(::getpid()));
    StarTool() { fs::remove_all(root); }
    ~StarTool() override { fs::remove_all(root); }
    int Run(std::string& message) {
        int status = 0;
        message = CatalogTestSupport::RunShell(std::string(NOCTILO_STAR_GENERATOR) + " --db " +
                                                   (root / "sky_objects.sqlite").string() + " --out " +
                                                   (root / "out").string(),
                                               status);
        return status;
    }
};

TEST_F(StarTool, IndexAndMeshesAgreeSlotForSlot) {
    WriteStars(root / "sky_objects.sqlite", 300, 20000);
    std::string message;
    ASSERT_EQ(Run(message), 0) << message;
    const auto index = Ints(root / "out/catalogs/StarsIndex.bytes");
    ASSERT_GE(index.size(), 10u);
    EXPECT_EQ(index[0], 9);
    // Word 0 is the number of buffers, words 1 to 9 are their star counts, and the star ids start
    // at word 10. The 300 bright stars are split evenly over buffers 0 and 1; the 20000 faint ones
    // fill buffer 2 with 16384 and leave 3616 for buffer 3.
    const std::vector<int32_t> counts(index.begin() + 1, index.begin() + 10);
    EXPECT_EQ(counts, (std::vector<int32_t>{150, 150, 16384, 20000 - 16384, 0, 0, 0, 0, 0}));
    EXPECT_EQ(index.size(), 10u + 20300u); // the star past the prepared ids is left out
    // The brightest star comes first: the last coloured one was given the smallest magnitude.
    EXPECT_EQ(index[10], 300);
    for (int b = 0; b < 9; ++b) {
        const auto mesh =
            Engine::MeshFile::Read(Bytes(root / ("out/StarMeshes/Stars" + std::to_string(b) + ".mesh")), "Stars");
        ASSERT_TRUE(mesh) << b;
        // A star takes four vertices but one index. Empty buffers must still have a readable mesh
        // file, and texture coordinates are expected in buffers 0 and 1 alone.
        EXPECT_EQ(mesh->vertexCount(), 4 * counts[size_t(b)]) << b;
        EXPECT_EQ(mesh->GetIndices(0).size(), size_t(counts[size_t(b)])) << b;
        EXPECT_EQ(mesh->uv().empty(), b >= 2 || counts[size_t(b)] == 0) << b;
    }
    for (const char* image : {"Textures/Stars/Main/0.png", "Textures/Stars/Main/7.png", "Textures/Stars/Second/6.png"})
        EXPECT_TRUE(fs::exists(root / "out" / image)) << image;
    EXPECT_FALSE(fs::exists(root / "out/Textures/Stars/Main/8.png"));
}

TEST_F(StarTool, StarsThatDoNotFitStopItBeforeItWritesAnything) {
    // Two buffers of 16384 hold 32768 bright stars, so 32769 is the smallest number that cannot
    // fit.
    WriteStars(root / "sky_objects.sqlite", 2 * 16384 + 1, 10);
    std::string message;
    EXPECT_NE(Run(message), 0);
    EXPECT_NE(message.find("32769 stars do not fit buffers 0..1"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(root / "out"));
}

} // namespace
