/*
 * Checks the binary mesh format by writing a small sample mesh to bytes and reading it back. One
 * test compares the streams, another damages the bytes in several ways, and the last loads them
 * from disk through Resources. The sample has two sub-meshes of different topology, so both kinds
 * of index list take part.
 */
#include "platform/Rendering/MeshFile.h"

#include "platform/Rendering/Mesh.h"
#include "platform/Resources/Resources.h"

#include "../EngineTestUtil.h"
#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// Two star-like quads and a points list over their first corners.
std::shared_ptr<Mesh> Sample() {
    // The vertices go in before the other streams, whose sizes must match theirs, and the sub-mesh
    // count is raised before sub-mesh 1 is filled.
    auto m = std::make_shared<Mesh>("Sample");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv0, uv1;
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 4; ++c) {
            // All four corners of a quad share one position; their differences are carried by the
            // normals and the second UV set.
            v.push_back({float(k), 0.5f, -1.0f});
            // Bit 1 of c picks the sign of x and bit 0 the sign of y. For k = 1 and c = 2 this
            // gives (3, -3, 2.25).
            n.push_back({float(c & 2 ? 1 : -1) * (k + 2), float(c & 1 ? 1 : -1) * (k + 2), 1.25f + k});
            uv0.push_back({0.5f * (c >> 1), 0.25f * (c & 1)});
            uv1.push_back({n.back().x, n.back().y});
        }
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUV(uv0);
    m->SetUV2(uv1);
    m->SetSubMeshCount(2);
    // The second quad repeats the first one's pattern with 4 added to each index.
    m->SetIndices({0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}, MeshTopology::Triangles, 0);
    m->SetIndices({0, 4}, MeshTopology::Points, 1);
    return m;
}

TEST(MeshFile, RoundTripKeepsStreamsSubMeshesAndBounds) {
    auto original = Sample();
    auto back = MeshFile::Read(MeshFile::Write(*original), "Copy");
    ASSERT_TRUE(back);
    // The name comes from the caller of Read, not from the mesh that was written.
    EXPECT_EQ(back->name(), "Copy");
    EXPECT_EQ(back->vertices(), original->vertices());
    EXPECT_EQ(back->normals(), original->normals());
    EXPECT_EQ(back->uv(), original->uv());
    EXPECT_EQ(back->uv2(), original->uv2());
    // Streams that were never set come back empty, not filled with defaults.
    EXPECT_TRUE(back->tangents().empty());
    EXPECT_TRUE(back->colors().empty());
    ASSERT_EQ(back->subMeshCount(), 2);
    EXPECT_EQ(back->GetIndices(0), original->GetIndices(0));
    EXPECT_EQ(back->GetTopology(1), MeshTopology::Points);
    EXPECT_EQ(back->GetIndices(1), (std::vector<int>{0, 4}));
    EXPECT_EQ(back->bounds().center, original->bounds().center);
    EXPECT_EQ(back->bounds().extents, original->bounds().extents);
}

TEST(MeshFile, DamagedFilesGiveNoMeshAndOneLine) {
    // Each case below changes one thing in a copy of this valid file, so its error can have just
    // that cause.
    const std::vector<uint8_t> good = MeshFile::Write(*Sample());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> cut(good.begin(), good.end() - 1), longer = good, badIndex = good, badMagic = good,
                                                            huge = good;
    longer.push_back(0);
    // The last index takes four bytes, lowest first, so changing the first of them turns 4 into 9.
    badIndex[badIndex.size() - 4] = 9; // the last points index names vertex 9 of 8
    badMagic[0] = 'X';
    // Lowest byte first, these make 2147483647, the largest signed 32-bit value. It must be
    // refused by the limit on vertices.
    huge[8] = 0xff, huge[9] = 0xff, huge[10] = 0xff, huge[11] = 0x7f; // vertex count
    const Case cases[] = {
        {"cut by a byte", cut, "bytes of data where"},
        {"a byte too long", longer, "bytes of data where"},
        {"index past the vertices", badIndex, "index 9 past the vertices"},
        {"wrong magic", badMagic, "not a mesh file"},
        {"absurd vertex count", huge, "more than a mesh may hold"},
        {"empty", {}, "not a mesh file"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count of one error from mixing with earlier
        // cases.
        LogCapture logs;
        EXPECT_FALSE(MeshFile::Read(c.bytes, "Bad")) << c.what;
        ASSERT_EQ(logs.errors.size(), 1u) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(logs.errors[0].rfind("MeshFile.Read: Bad: ", 0), 0u) << logs.errors[0];
        EXPECT_NE(logs.errors[0].find(c.reason), std::string::npos) << c.what << ": " << logs.errors[0];
    }
}

TEST(MeshFile, LoadsThroughResourcesByPath) {
    TempFolder root;
    std::filesystem::create_directories(root / "StarMeshes");
    const auto bytes = MeshFile::Write(*Sample());
    std::ofstream(root / "StarMeshes/Stars0.mesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Resources::Reset();
    Resources::AddRoot(root.path());
    // The path is relative to the added root and leaves out the `.mesh` ending; its last part
    // becomes the mesh's name.
    auto mesh = Resources::Load<Mesh>("StarMeshes/Stars0");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name(), "Stars0");
    EXPECT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(Resources::Load<Mesh>("StarMeshes/Stars0"), mesh);
    Resources::Reset();
}

} // namespace
