/*
 * Compares the small-star mesh with the plain additional star mesh, using the plain one as the
 * reference. Both are fed the same stars, and only x and y of the vertices may differ, by four
 * times the quad's corner. The last test builds the component from a JSON template, by its
 * registered type name.
 */
#include "sky/Objects/Stars/AdditionalSmallStarMesh.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

#include <gtest/gtest.h>

using namespace Morvane::Sky;

namespace {

// The player is a member, so it exists before a test makes its first node.
class SmallStarBuffer : public ::testing::Test {
protected:
    template <class Mesh>
    Mesh* Make() {
        // Each call makes a new node, so the two meshes under comparison never share data.
        return Engine::SceneObject::Create("Stars10")->AddComponent<Mesh>();
    }
    Engine::HeadlessPlayer player;
};

// A faint star (small chain, no colour cell) and a bright coloured one.
const StarEntry kFaint{300000, 4.0, 10.0, 8.0f, 0.3f};
// The fields are id, right ascension in hours, declination in degrees, magnitude and colour index.
const StarEntry kBright{300001, 6.75, -16.7, -1.46f, 0.0f};

TEST_F(SmallStarBuffer, EachQuadIsOpenedUpByTheCornerTemplate) {
    for (const StarEntry& star : {kFaint, kBright}) {
        SCOPED_TRACE(star.id);
        auto* plain = Make<AdditionalStarMesh>();
        auto* small = Make<AdditionalSmallStarMesh>();
        plain->AddStar(star, 2.0f);
        small->AddStar(star, 2.0f);
        const auto& p = plain->SharedMesh()->vertices();
        const auto& s = small->SharedMesh()->vertices();
        ASSERT_EQ(p.size(), 4u);
        ASSERT_EQ(s.size(), 4u);
        // Corners (0,0), (0,1), (1,0), (1,1) times 4 on top of the star's direction.
        const float dx[] = {0, 0, 4, 4}, dy[] = {0, 4, 0, 4};
        // The plain mesh puts all four vertices on the star's direction, so the offsets alone give
        // the quad its extent. Vertex 3, for example, moves by (4, 4) and vertex 1 by (0, 4); z
        // must stay as it was.
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(s[i].x, p[i].x + dx[i]) << i;
            EXPECT_FLOAT_EQ(s[i].y, p[i].y + dy[i]) << i;
            EXPECT_FLOAT_EQ(s[i].z, p[i].z) << i;
        }
        // Everything else is the plain buffer's.
        EXPECT_EQ(small->SharedMesh()->normals(), plain->SharedMesh()->normals());
        EXPECT_EQ(small->SharedMesh()->uv(), plain->SharedMesh()->uv());
        EXPECT_EQ(small->SharedMesh()->triangles(), plain->SharedMesh()->triangles());
    }
}

TEST_F(SmallStarBuffer, LaterStarsKeepTheirOwnDirectionAndTheEarlierQuads) {
    auto* plain = Make<AdditionalStarMesh>();
    auto* small = Make<AdditionalSmallStarMesh>();
    // Stars are added through the base class, as by a caller that doesn't know which kind of mesh
    // it holds; the offsets must still be applied.
    for (auto* mesh : {static_cast<AdditionalStarMesh*>(plain), static_cast<AdditionalStarMesh*>(small)}) {
        mesh->AddStar(kFaint, 1.0f);
        mesh->AddStar(kBright, 1.0f);
    }
    const auto& p = plain->SharedMesh()->vertices();
    const auto& s = small->SharedMesh()->vertices();
    ASSERT_EQ(s.size(), 8u);
    // Vertices 0 to 3 belong to the first star and 4 to 7 to the second, so i % 4 is the corner.
    // If adding the second star opened the first quad again, its vertex 3 would be 8 away instead
    // of 4.
    for (size_t i = 0; i < 8; ++i) {
        const Engine::Vector2& corner = StarQuad::kUvTemplate[i % 4];
        EXPECT_FLOAT_EQ(s[i].x - p[i].x, 4 * corner.x) << i;
        EXPECT_FLOAT_EQ(s[i].y - p[i].y, 4 * corner.y) << i;
    }
    EXPECT_EQ(small->SharedMesh()->triangles(), plain->SharedMesh()->triangles());
}

TEST_F(SmallStarBuffer, TheSceneFilesCanNameIt) {
    // The registry is shared by the whole test program, so the type may already be there; it is
    // registered only when the lookup fails.
    if (!Engine::ComponentRegistry::Find("Morvane.Sky.AdditionalSmallStarMesh")) StarMesh::RegisterComponentType();
    auto original = Engine::Template::FromJson(
        "test/Stars11", nlohmann::json::parse(
                            R"({"name": "Stars11", "components": [{"type": "Morvane.Sky.AdditionalSmallStarMesh"}]})"));
    ASSERT_TRUE(original);
    Engine::SceneObject* node = Engine::Instantiate(original);
    ASSERT_NE(node, nullptr);
    auto* small = node->GetComponent<AdditionalSmallStarMesh>();
    ASSERT_NE(small, nullptr);
    // The star field appends to it as to any run-time buffer.
    small->AddStar(kFaint, 1.0f);
    // Vertices 0 and 3 start from the same direction, so their distance in x is the corner offset
    // alone, 4 * (1 - 0).
    EXPECT_FLOAT_EQ(small->SharedMesh()->vertices()[3].x - small->SharedMesh()->vertices()[0].x, 4.0f);
}

} // namespace
