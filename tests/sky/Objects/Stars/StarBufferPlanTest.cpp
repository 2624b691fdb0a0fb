/*
 * Checks how stars become quads and how a catalogue is divided among nine buffers. StarQuad gives
 * a star its size index, direction and colour cell, and its streams collect four vertices per star
 * until they are turned into a mesh. StarBufferPlan sorts stars by magnitude, puts the coloured
 * ones in buffers 0 and 1 and the small chain in 2 to 8, and refuses a list that does not fit.
 */
#include "sky/Objects/Stars/StarBufferPlan.h"

#include "platform/Rendering/Mesh.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvane::Sky;

namespace {

TEST(StarQuad, MagnitudeIndexAndSmallChain) {
    struct Case {
        float magnitude, index;
        bool small;
    };
    // 50 x 10^(-m/5), clamped to 2..32; 3.35 sits at magnitude 5.87.
    const Case cases[] = {{-1.46f, 32.0f, false},    {1.0f, 31.547867f, false}, {5.0f, 5.0f, false},
                          {5.86f, 3.364883f, false}, {5.88f, 3.334034f, true},  {8.0f, 2.0f, true}};
    for (const Case& c : cases) {
        EXPECT_NEAR(StarQuad::MagnitudeIndex(c.magnitude), c.index, 1e-4) << c.magnitude;
        EXPECT_EQ(StarQuad::IsInSmallChain(c.magnitude), c.small) << c.magnitude;
    }
}

TEST(StarQuad, DirectionsOfKnownPoints) {
    struct Case {
        double ra, dec;
        Engine::Vector3 world;
    };
    // The equinox lies along -x; the ecliptic's north pole (18 h, +66.56 deg) is +y;
    // the celestial pole leans 23.44 deg from it.
    const double e = 23.4392911 * M_PI / 180;
    const Case cases[] = {{0.0, 0.0, {-1, 0, 0}},
                          {18.0, 90.0 - 23.4392911, {0, 1, 0}},
                          {0.0, 90.0, {0, float(std::cos(e)), float(std::sin(e))}},
                          {12.0, 0.0, {1, 0, 0}}};
    for (const Case& c : cases) {
        Engine::Vector3 d = StarQuad::Direction(c.ra, c.dec);
        EXPECT_NEAR(d.x, c.world.x, 1e-5) << c.ra << " " << c.dec;
        EXPECT_NEAR(d.y, c.world.y, 1e-5) << c.ra << " " << c.dec;
        // Only the size of z is compared, so this test does not fix which way the z axis points.
        EXPECT_NEAR(std::fabs(d.z), std::fabs(c.world.z), 1e-5) << c.ra << " " << c.dec;
    }
}

TEST(StarQuad, ColourCellsOfTheAtlas) {
    struct Case {
        double bv;
        int index;
        float u0, v0; // corner (0, 0) of the cell
    };
    // The indices fit (bv + 0.5) / 4 * 127 with the fraction dropped: 0.65 gives 36.5, so 36.
    // Values below -0.5 are held at 0. Sixteen indices share a cell, and cells run down the left
    // column, then the right: 36 / 16 is 2, the third cell from the top, so v starts at 0.25.
    const Case cases[] = {{-0.5, 0, 0.0f, 0.75f},  {-1.0, 0, 0.0f, 0.75f}, {0.0, 15, 0.0f, 0.75f},
                          {0.65, 36, 0.0f, 0.25f}, {1.6, 66, 0.5f, 0.75f}, {3.5, 127, 0.5f, 0.0f}};
    for (const Case& c : cases) {
        const uint8_t i = StarQuad::ColorIndexFromBV(c.bv);
        EXPECT_EQ(i, c.index) << c.bv;
        EXPECT_EQ(StarQuad::AtlasCorner(i, 0), Engine::Vector2(c.u0, c.v0)) << c.bv;
        // Corner 3 is diagonally opposite corner 0, so a cell is half the atlas wide and a quarter
        // high.
        EXPECT_EQ(StarQuad::AtlasCorner(i, 3), Engine::Vector2(c.u0 + 0.5f, c.v0 + 0.25f)) << c.bv;
    }
}

TEST(StarQuad, StreamsHoldFourVerticesPerStar) {
    StarQuad::Streams s;
    s.Append({1, 5.9, 7.4, 0.4f, 1.85f}, 4.0f, true);
    s.Append({2, 6.4, -16.7, -1.4f, 0.0f}, 16.0f, true);
    const auto mesh = s.ToMesh("Stars0");
    ASSERT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(mesh->GetTopology(0), Engine::MeshTopology::Points);
    // The first submesh draws one point per star, from the first vertex of its quad; the second
    // draws the same stars as two triangles each.
    EXPECT_EQ(mesh->GetIndices(0), (std::vector<int>{0, 4}));
    EXPECT_EQ(mesh->GetIndices(1), (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    for (int v = 0; v < 4; ++v) EXPECT_EQ(mesh->vertices()[size_t(v)], StarQuad::Direction(5.9, 7.4));
    // The normal carries drawing data: x and y are the size with the corner's sign, z is the
    // magnitude. Vertex 5 is corner (0, 1) of the second star, hence (-16, 16).
    EXPECT_EQ(mesh->normals()[0], Engine::Vector3(-4, -4, 0.4f));
    EXPECT_EQ(mesh->normals()[5], Engine::Vector3(-16, 16, -1.4f));
    EXPECT_EQ(mesh->uv2()[6].x, 16.0f); // vertex 4k + 2 carries the size
    EXPECT_EQ(mesh->uv()[0], StarQuad::AtlasCorner(StarQuad::ColorIndexFromBV(1.85), 0));
    StarQuad::Streams small;
    small.Append({3, 1.0, 1.0, 7.0f, 0.5f}, 1.0f, false);
    // With the last argument false no atlas coordinates are stored at all, rather than zeros.
    EXPECT_TRUE(small.ToMesh("Stars2")->uv().empty());
}

// Small stars run from magnitude 9 down to just above 6 and coloured ones from 5.8 down to just
// above -1.2, so each group stays on its own side of the limit near 5.87 whatever the counts. All
// share one position and colour, which leaves magnitude as the only thing to sort by.
std::vector<StarEntry> Stars(int coloured, int small) {
    std::vector<StarEntry> out;
    int id = 1;
    // Given faintest first, so the plan must sort them.
    for (int i = 0; i < small; ++i) out.push_back({id++, 0.0, 0.0, 9.0f - 3.0f * float(i) / float(small + 1), 0.5f});
    for (int i = 0; i < coloured; ++i) out.push_back({id++, 0.0, 0.0, 5.8f - 7.0f * float(i) / float(coloured), 0.5f});
    return out;
}

TEST(StarBufferPlan, ColouredStarsShareTwoBuffersAndTheRestFillInTurn) {
    const auto buffers = StarBufferPlan::Split(Stars(5001, 40000));
    ASSERT_TRUE(buffers);
    ASSERT_EQ(buffers->size(), 9u);
    // The coloured stars are halved, and the odd one goes to buffer 0: 5001 gives 2501 and 2500.
    // The small ones fill each buffer to 16384 before the next is begun, which leaves 7232 for
    // buffer 4 and none for the rest. Empty buffers are still returned.
    const size_t expected[] = {2501, 2500, 16384, 16384, 40000 - 2 * 16384, 0, 0, 0, 0};
    for (size_t b = 0; b < 9; ++b) {
        EXPECT_EQ((*buffers)[b].size(), expected[b]) << b;
        for (size_t i = 1; i < (*buffers)[b].size(); ++i)
            ASSERT_LE((*buffers)[b][i - 1].magnitude, (*buffers)[b][i].magnitude) << b << " " << i;
        for (const StarEntry& s : (*buffers)[b]) ASSERT_EQ(StarQuad::IsInSmallChain(s.magnitude), b >= 2);
    }
    // Buffer 1 continues where buffer 0 ends, buffer 3 where 2 ends.
    EXPECT_LE((*buffers)[0].back().magnitude, (*buffers)[1].front().magnitude);
    EXPECT_LE((*buffers)[2].back().magnitude, (*buffers)[3].front().magnitude);
}

// Each list is one star over its group's room: 2 * 16384 + 1 = 32769 and 7 * 16384 + 1 = 114689.
// Free room in the other group does not help, as a star's magnitude decides where it may go.
TEST(StarBufferPlan, RefusesStarsThatDoNotFit) {
    struct Case {
        int coloured, small;
        const char* message;
    };
    const Case cases[] = {
        {32769, 0, "StarBufferPlan.Split: 32769 stars do not fit buffers 0..1 of 16384 stars each"},
        {1, 7 * 16384 + 1, "StarBufferPlan.Split: 114689 stars do not fit buffers 2..8 of 16384 stars each"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the comparison sees that case's message alone and also
        // proves that it is logged just once.
        TestSupport::LogCapture logs;
        EXPECT_FALSE(StarBufferPlan::Split(Stars(c.coloured, c.small)));
        EXPECT_EQ(logs.Messages(), std::vector<std::string>{c.message});
    }
    // Both groups exactly full must still be accepted.
    EXPECT_TRUE(StarBufferPlan::Split(Stars(32768, 7 * 16384)));
}

} // namespace
