#include "common/AssetLocations.h"
#include "platform/Rendering/Mesh.h"
#include "sky/Objects/Solar/Surface/ObjHD/HDImageLoader.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjTextureManager.h"
#include "sky/Objects/Solar/Surface/ObjHD/TileCutter.h"
#include "sky/Objects/Solar/Surface/ObjHD/TilePack.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/sky/Objects/Solar/Surface/ObjHD/ObjHDFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

using namespace ObjHDFixture;
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutInt(std::vector<uint8_t>& bytes, size_t at, int64_t v, int width) {
    for (int i = 0; i < width; ++i) bytes[at + size_t(i)] = static_cast<uint8_t>((uint64_t(v) >> (8 * i)) & 0xff);
}

// A map whose red grows eastward and green northward, so a tile's pixels tell where they were cut from.
TileCutter::Map LonLatMap(int width, int height) {
    TileCutter::Map map{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            map.pixels.emplace_back(static_cast<uint8_t>(255 * (x + 0.5) / width),
                                    static_cast<uint8_t>(255 * (y + 0.5) / height), 128, 255);
    return map;
}

TEST(TilePack, EntriesFollowTheBlockLayout) {
    EXPECT_EQ(TilePack::EntriesPerBlock(4), 341);
    EXPECT_EQ(TilePack::EntriesPerBlock(0), 1);
    const int64_t h = 57, typeCount = 3;
    // Level 2, x 3, y 1 of the second type of the third face.
    EXPECT_EQ(TilePack::EntryPosition(h, 4, 2, typeCount, 1, {2, 3, 1}),
              h + 16 * (341 * (2 * typeCount + 1) + 1 + 4 + 3 * 4 + 1));
    // Level 0 sits at its block's start.
    EXPECT_EQ(TilePack::EntryPosition(h, 4, 1, typeCount, 2, {0, 0, 0}), h + 16 * 341 * (1 * typeCount + 2));
}

TEST(TilePack, FileNamesAndPaths) {
    struct Case {
        const char* name;
        bool ok;
        int level, x, y;
    };
    const Case cases[] = {{"3_2_5.jpeg", true, 3, 2, 5},  {"0_0_0.jpeg", true, 0, 0, 0},
                          {"1_2_0.jpeg", false, 0, 0, 0}, {"2_-1_0.jpeg", false, 0, 0, 0},
                          {"2_1.jpeg", false, 0, 0, 0},   {"a_1_1.jpeg", false, 0, 0, 0},
                          {"40_0_0.jpeg", false, 0, 0, 0}};
    for (const Case& c : cases) {
        const auto t = TilePack::ParseFileName(c.name);
        EXPECT_EQ(t.has_value(), c.ok) << c.name;
        if (t && c.ok) {
            EXPECT_EQ(t->level, c.level) << c.name;
            EXPECT_EQ(t->x, c.x) << c.name;
            EXPECT_EQ(t->y, c.y) << c.name;
        }
    }
    const auto p = TilePack::SplitPath("/s/Storage/Mars/zm/_MainTex/3_2_5.jpeg");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->base, "/s/Storage/Mars");
    EXPECT_EQ(p->face, "zm");
    EXPECT_EQ(p->property, "_MainTex");
    EXPECT_EQ(TilePack::FileName({3, 2, 5}), "3_2_5.jpeg");
}

class TilePackFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        // Two faces (the first named twice: the later position counts), two properties, levels 0..1.
        std::vector<TilePack::Image> images;
        for (const char* face : {"zm", "xp"})
            for (const char* type : {"_MainTex", "_CloudsTex"})
                for (int g = 0; g <= 1; ++g)
                    for (int x = 0; x < (1 << g); ++x)
                        for (int y = 0; y < (1 << g); ++y)
                            images.push_back({face, type, {g, x, y}, Content(face, type, g, x, y)});
        ASSERT_TRUE(
            TilePack::Write((dir / "Mars").string(), 1, {"zm", "xp", "zm"}, {"_MainTex", "_CloudsTex"}, images));
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::vector<uint8_t> Content(const std::string& face, const std::string& type, int g, int x, int y) {
        const std::string s = face + type + TilePack::FileName({g, x, y});
        return {s.begin(), s.end()};
    }
    std::string Path(const char* face, const char* type, int g, int x, int y) const {
        return (dir / "Mars" / face / type / TilePack::FileName({g, x, y})).string();
    }
    fs::path dir = fs::temp_directory_path() / ("noctilo-tilepack-" + std::to_string(::getpid()));
};

TEST_F(TilePackFiles, AWrittenPackReadsBackEveryTile) {
    for (const char* face : {"zm", "xp"})
        for (const char* type : {"_MainTex", "_CloudsTex"})
            for (int g = 0; g <= 1; ++g)
                for (int x = 0; x < (1 << g); ++x)
                    for (int y = 0; y < (1 << g); ++y) {
                        const auto r = TilePack::Read(Path(face, type, g, x, y));
                        EXPECT_TRUE(r.ok()) << Path(face, type, g, x, y);
                        EXPECT_EQ(r.bytes, Content(face, type, g, x, y)) << Path(face, type, g, x, y);
                    }
}

TEST_F(TilePackFiles, HostilePacksNameTheFileAndGiveNoImage) {
    const fs::path index = dir / "Mars.index", data = dir / "Mars.data";
    const std::vector<uint8_t> good = Bytes(index);
    // Header: maxLevel @0, faceCount @4, names "zm" "xp" "zm" (3 bytes each) @8..16, typeCount @17,
    // names 9 + 11 bytes, entries from 41; zm is the third face (index 2).
    const size_t typeCountAt = 17, entries = 41;
    const int64_t zmMain00 = entries + 16 * (5 * (2 * 2 + 0));
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        bool dataFault;
        const char* face = "zm";
        int level = 0;
        const char* type = "_MainTex";
    };
    const Case cases[] = {
        {"negative face count", [](auto& b) { PutInt(b, 4, -1, 4); }, false},
        {"huge face count", [](auto& b) { PutInt(b, 4, 0x7fffffff, 4); }, false},
        {"negative type count", [&](auto& b) { PutInt(b, typeCountAt, -5, 4); }, false},
        {"name past the end", [](auto& b) { b.resize(19); }, false},
        {"negative level count", [](auto& b) { PutInt(b, 0, -1, 4); }, false},
        {"huge level count", [](auto& b) { PutInt(b, 0, 40, 4); }, false},
        {"table cut short", [](auto& b) { b.resize(b.size() > 8 ? b.size() - 8 : 0); }, false, "zm", 1, "_CloudsTex"},
        {"negative offset", [&](auto& b) { PutInt(b, size_t(zmMain00), -16, 8); }, true},
        {"offset past the data", [&](auto& b) { PutInt(b, size_t(zmMain00), int64_t(1) << 40, 8); }, true},
        {"size past the data", [&](auto& b) { PutInt(b, size_t(zmMain00) + 8, 1000000, 8); }, true},
        {"size over the cap", [&](auto& b) { PutInt(b, size_t(zmMain00) + 8, int64_t(1) << 33, 8); }, true},
        {"a face not in the pack", [](auto&) {}, false, "yp"},
        {"a level below the pack's", [](auto&) {}, false, "zm", 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        Put(index, bytes);
        const int n = 1 << c.level;
        const auto r = TilePack::Read(Path(c.face, c.type, c.level, n - 1, n - 1));
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_TRUE(r.bytes.empty()) << c.what;
        EXPECT_EQ(r.errorFile, (c.dataFault ? data : index).string()) << c.what;
        EXPECT_EQ(r.deeperThanPack, c.level == 2) << c.what;
    }
    Put(index, good);
    fs::remove(data);
    EXPECT_EQ(TilePack::Read(Path("zm", "_MainTex", 0, 0, 0)).errorFile, data.string());
}

// The globe's map meets the body frame the rotation models, the atlas and the landers use: longitude 0
// on +x, 90 east on +z. A quarter turn here once showed the Moon's far side towards the Earth.
TEST(SphereMesh, LongitudeZeroFacesPlusXAndEastTurnsTowardsPlusZ) {
    const auto mesh = Morvane::Sky::SphereMesh::Build(8, 16);
    const auto& vertices = mesh->vertices();
    const auto& uv = mesh->uv();
    ASSERT_EQ(vertices.size(), uv.size());
    int checked = 0;
    for (std::size_t i = 0; i < uv.size(); ++i) {
        if (std::abs(uv[i].y - 0.5f) > 1e-4f) continue;
        const double lon = (uv[i].x - 0.5) * 2 * std::numbers::pi;
        EXPECT_NEAR(vertices[i].x, std::cos(lon), 1e-5) << uv[i].x;
        EXPECT_NEAR(vertices[i].z, std::sin(lon), 1e-5) << uv[i].x;
        ++checked;
    }
    EXPECT_EQ(checked, 17);
}

// Each level's globe stays round on the largest disc the sky gives that level (radii 48, 96, 192
// and 384 px, the top level up to a globe as high as a 1080-pixel screen), and no level is coarser
// than the one below it.
TEST(SphereMesh, EachLevelsOutlineStaysWithinAQuarterPixelOfItsLargestDisc) {
    const double largest[] = {48, 96, 192, 384, 1080};
    std::size_t previous = 0;
    for (int level = 0; level < 5; ++level) {
        const auto mesh = Morvane::Sky::SphereMesh::ForLevel(level);
        std::vector<Engine::Vector3> equator;
        for (std::size_t i = 0; i < mesh->uv().size(); ++i)
            if (std::abs(mesh->uv()[i].y - 0.5f) < 1e-4f) equator.push_back(mesh->vertices()[i]);
        ASSERT_GE(equator.size(), 4u) << level;
        double worst = 0;
        for (std::size_t i = 0; i + 1 < equator.size(); ++i) {
            const Engine::Vector3 mid = (equator[i] + equator[i + 1]) * 0.5f;
            worst = std::max(worst, largest[level] * (1 - std::sqrt(mid.x * mid.x + mid.z * mid.z)));
        }
        EXPECT_LE(worst, 0.25) << "level " << level;
        EXPECT_GE(equator.size(), previous) << "level " << level;
        previous = equator.size();
    }
}

TEST(TileCutter, TilesShowTheMapWhereTheFaceGridPutsThem) {
    EXPECT_EQ(TileCutter::DeepestLevel(4096), 2);
    EXPECT_EQ(TileCutter::DeepestLevel(2048), 1);
    EXPECT_EQ(TileCutter::DeepestLevel(512), 0);
    const TileCutter::Map map = LonLatMap(360, 180);
    // Face "zm" (the globe's -z: longitude 90 west at its middle, as longitude 0 faces +x) and face
    // "yp" (the north pole) at 16 px.
    const auto zm = TileCutter::CutTile(map, 0, 0, 0, 0, 16);
    const auto centre = zm[8 * 16 + 8];
    EXPECT_NEAR(centre.r, 64, 4); // a quarter of the map from its left edge
    EXPECT_NEAR(centre.g, 128, 4);
    // East is to the right and north up in a tile, as on the globe.
    EXPECT_GT(zm[8 * 16 + 15].r, centre.r + 20);
    EXPECT_GT(zm[15 * 16 + 8].g, centre.g + 20);
    // Half a face right of the middle of "zm" is 45 degrees further east.
    const double lon = -90 + std::atan2(15.5 / 16 - 0.5, 0.5) * 180 / std::numbers::pi;
    EXPECT_NEAR(zm[8 * 16 + 15].r, 255 * (lon + 180) / 360, 3);
    const auto pole = TileCutter::CutTile(map, 4, 0, 0, 0, 16);
    EXPECT_GT(pole[8 * 16 + 8].g, 240); // 85 degrees north and more
    EXPECT_GT(pole[8 * 16 + 8].g, zm[15 * 16 + 8].g);
}

class TileReads : public ObjHDTest {};

TEST_F(TileReads, ABusyLoaderRefusesASecondRequest) {
    auto reader = std::make_shared<ScriptedReader>();
    HDImageLoader loader(reader);
    int handled = 0;
    EXPECT_TRUE(loader.Load("a/zm/_MainTex/0_0_0.jpeg", [&](auto) { ++handled; }));
    LogCapture log;
    EXPECT_FALSE(loader.Load("a/zm/_MainTex/1_0_0.jpeg", [&](auto) { handled += 10; }));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Image loader error"), std::string::npos);
    EXPECT_EQ(reader->reads.size(), 1u);
    reader->Finish(true);
    RunDispatcher(2);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(loader.busy());
    // A loader destroyed before its result arrives drops it.
    EXPECT_TRUE(loader.Load("a/zm/_MainTex/1_0_0.jpeg", [&](auto) { handled += 100; }));
    loader.Destroy();
    reader->Finish(true);
    RunDispatcher(2);
    EXPECT_EQ(handled, 1);
}

TEST_F(TileReads, TheQueueReadsOneAtATimeMergesAndSkips) {
    auto reader = std::make_shared<ScriptedReader>();
    Obj6* root = MakeGlobe("mars", 3, {"_MainTex"}, reader);
    Obj* zm = Face(root, 0);
    ObjTextureManager& queue = *root->layers[0]->textureManager;
    // A level-3 tile brings its ancestors first, each asking for its image, top down.
    ObjTile* deep = zm->GetTile(5, 3, 3);
    ASSERT_NE(deep, nullptr);
    ASSERT_EQ(zm->tileList.size(), 4u);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(zm->tileList[size_t(g)]->level, g);
    const std::string base = root->dirName + "/zm/_MainTex/";
    EXPECT_EQ(
        std::vector<std::string>(queue.queue().begin(), queue.queue().end()),
        (std::vector<std::string>{base + "0_0_0.jpeg", base + "1_1_0.jpeg", base + "2_2_1.jpeg", base + "3_5_3.jpeg"}));
    EXPECT_EQ(reader->reads, std::vector<std::string>{base + "0_0_0.jpeg"});
    // Asking again for a queued path changes nothing.
    queue.Load(*deep, 0);
    EXPECT_EQ(queue.queue().size(), 4u);
    // The deepest tile goes while only queued: it is never read.
    zm->RemoveTileImmediately(deep);
    EXPECT_FALSE(queue.HasRequest(base + "3_5_3.jpeg"));
    // The level-2 tile goes while the level-1 one is read: its image arrives, nobody takes it, it is freed.
    reader->Finish(true);
    RunDispatcher(2);
    EXPECT_EQ(reader->reads.back(), base + "1_1_0.jpeg");
    ObjTile* level1 = zm->tileList[1];
    ObjTile* level2 = zm->tileList[2];
    reader->Finish(true);
    RunDispatcher(2);
    EXPECT_EQ(reader->reads.back(), base + "2_2_1.jpeg");
    zm->RemoveTileImmediately(level2);
    reader->Finish(true);
    RunDispatcher(2);
    EXPECT_EQ(reader->reads.size(), 3u);
    EXPECT_EQ(reader->freed, 1);
    EXPECT_EQ(level1->ownTexturesCounter, 1);
    // The finished request left the table, so a tile made again there asks for its image.
    zm->GetTile(2, 1, 2);
    EXPECT_EQ(reader->reads.size(), 4u);
    EXPECT_EQ(reader->reads.back(), base + "2_2_1.jpeg");
}

TEST_F(TileReads, ARealPackReachesTheTilesAndAFaultKeepsTheParentsImage) {
    // A level-0 pack cut from the lon-lat map; level-1 tiles have no entry.
    ASSERT_TRUE(TileCutter::WritePack((home / "Storage" / "Moon").string(), 0, {{"_MainTex", LonLatMap(256, 128)}}));
    Obj6* root = MakeGlobe("moon", 1);
    root->SetCommonDrawLayer(0);
    for (int k = 0; k < 6; ++k) Face(root, k)->GetTile(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return root->IsReady(); }));
    Obj* zm = Face(root, 0);
    const auto& tex = zm->tileList[0]->texList[0]->tex;
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 256);
    const Engine::Color32 c = tex->GetPixel(128, 128);
    EXPECT_NEAR(c.r, 64, 8);                                         // "zm" is centred on longitude 90 west
    EXPECT_GT(Engine::Color32(tex->GetPixel(250, 128)).r, c.r + 20); // east to the right
    EXPECT_GT(Engine::Color32(tex->GetPixel(128, 250)).g, c.g + 20); // north up

    // A tile below the pack's deepest level is no fault: it keeps its parent's picture, quietly.
    LogCapture log;
    ObjTile* child = zm->GetTile(1, 0, 1);
    ASSERT_TRUE(StepUntil([&] { return !root->layers[0]->textureManager->currentPath(); }));
    EXPECT_TRUE(log.errors.empty());
    ASSERT_NE(child->texList[0], nullptr);
    EXPECT_EQ(child->texList[0]->level, 0); // still its parent's picture
    EXPECT_EQ(child->texList[0]->tex, tex);
    EXPECT_EQ(child->ownTexturesCounter, 0);
    // A pack gone from the storage is a fault: named in the log, and again the parent's picture.
    std::filesystem::remove(home / "Storage" / "Moon.index");
    ObjTile* other = zm->GetTile(1, 1, 1);
    ASSERT_TRUE(StepUntil([&] { return !root->layers[0]->textureManager->currentPath(); }));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "HDImageLoaderImpl: Error file: " + (home / "Storage" / "Moon.index").string());
    ASSERT_NE(other->texList[0], nullptr);
    EXPECT_EQ(other->texList[0]->tex, tex);
}

} // namespace

namespace {

TEST(BuiltTilePacks, EachBodyIsCutAsDeepAsItsMapAllowsWithAReliefLayer) {
    const std::filesystem::path storage =
        std::filesystem::path(Morvane::AssetLocations::GeneratedStreamingAssetsPath()) / "Storage";
    if (!std::filesystem::exists(storage / "Moon.index")) GTEST_SKIP() << "the tile packs were not cut";
    const struct {
        const char* path;
        bool present;
    } cases[] = {
        {"Moon/zm/_MainTex/2_3_3.jpeg", true},    {"Moon/yp/_BumpTex/2_0_1.jpeg", true},
        {"Moon/zm/_MainTex/3_0_0.jpeg", false},   {"Mars/xm/_BumpTex/1_1_1.jpeg", true},
        {"Earth/ym/_CloudsTex/1_0_1.jpeg", true}, {"Earth/zm/_MainTex/2_0_0.jpeg", false},
    };
    for (const auto& c : cases) {
        const auto r = TilePack::Read((storage / c.path).string());
        EXPECT_EQ(r.ok(), c.present) << c.path;
        if (c.present && r.ok()) {
            Engine::Texture2D tile(2, 2);
            EXPECT_TRUE(tile.LoadImage(r.bytes)) << c.path;
            EXPECT_EQ(tile.width(), 256) << c.path;
        }
    }
}

} // namespace
