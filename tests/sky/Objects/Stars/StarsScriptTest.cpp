/*
 * Exercises a whole star field: slots, radii, fading, appended stars, twinkling and the magnitude
 * cut. Make builds the scene nodes, their meshes and a matching index, then hands over to Build;
 * the tests call the field directly or step the player to let a frame apply its state. A buffer's
 * number is its position in the field's stars, and slots are buffer * 16384 + place throughout.
 * Prepared buffers come first and additional ones follow, which is why the number of prepared
 * buffers decides where appended stars land.
 */
#include "sky/Objects/Stars/StarsScript.h"

#include "common/Utils.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Stars/AdditionalStarMesh.h"
#include "sky/Objects/Stars/StarBufferPlan.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvane::Sky;

namespace {

// A star field of `prepared` buffers filled from `stars` and `extra` additional buffers.
class StarField : public ::testing::Test {
protected:
    // Call this first in a test, since field is null until then. The assertion on the plan returns
    // from Make alone, not from the calling test.
    void Make(const std::vector<StarEntry>& stars, int prepared = 9, int extra = 0) {
        auto* root = Engine::SceneObject::Create("Stars");
        field = root->AddComponent<StarsScript>();
        field->usualBuffers = prepared;
        std::vector<std::vector<int>> ids;
        auto plan = StarBufferPlan::Split(stars);
        ASSERT_TRUE(plan);
        for (int b = 0; b < prepared + extra; ++b) {
            auto* node = Engine::SceneObject::Create("Stars" + std::to_string(b), root);
            StarMesh* mesh = nullptr;
            if (b < prepared) {
                StarQuad::Streams streams;
                ids.emplace_back();
                for (const StarEntry& s : (*plan)[size_t(b)]) {
                    // The quad and the id are appended in the same pass, so place n in the index
                    // names the star drawn by quad n. Buffers 0 and 1 are filled as coloured ones.
                    streams.Append(s, StarBufferPlan::Size(s), b < 2);
                    ids.back().push_back(s.id);
                }
                node->AddComponent<Engine::MeshFilter>()->SetSharedMesh(streams.ToMesh(node->name()));
                mesh = node->AddComponent<StarMesh>();
            } else {
                mesh = node->AddComponent<AdditionalStarMesh>();
            }
            // Each node gets a material of its own; with a shared one, the limit or the twinkle
            // keywords of one buffer would show up on the others.
            mesh->meshRenderer->SetSharedMaterial(
                std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/Stars")));
            field->stars.push_back(mesh);
        }
        // The index covers the prepared buffers alone, as additional ones add nothing to ids.
        // Build comes last, when all nodes are in stars.
        field->Build(*StarsIndex::Write(ids));
    }
    static float Ps() { return Morvane::Utils::PixelScale(1); }

    Engine::HeadlessPlayer player;
    StarsScript* field = nullptr;
};

// The last two values are magnitude and B-V. Neither group is listed in order of magnitude, so the
// slot checks can tell sorted buffers from catalogue order.
std::vector<StarEntry> Catalogue() {
    // Bright coloured stars 1..3 and faint ones 4..6.
    return {{1, 6.75, -16.7, -1.46f, 0.0f}, {2, 5.92, 7.4, 0.45f, 1.85f}, {3, 5.24, -8.2, 0.13f, -0.03f},
            {4, 1.0, 1.0, 6.5f, 0.5f},      {5, 2.0, 2.0, 7.2f, 0.5f},    {6, 3.0, 3.0, 6.1f, 0.5f}};
}

TEST_F(StarField, SlotsFollowTheIndexAndTheSortedBuffers) {
    Make(Catalogue());
    EXPECT_EQ(field->bufferMap.at(1), 0); // the brightest comes first
    EXPECT_EQ(field->bufferMap.at(3), 1);
    EXPECT_EQ(field->bufferMap.at(2), 16384);
    EXPECT_EQ(field->bufferMap.at(6), 2 * 16384);
    EXPECT_EQ(field->bufferMap.at(5), 2 * 16384 + 2);
    EXPECT_EQ(field->StarIdAt(2, 1), 4);
    // An unfilled place of a prepared buffer reads 0, while a place outside the buffer reads -1.
    EXPECT_EQ(field->StarIdAt(2, 5), 0);
    EXPECT_EQ(field->StarIdAt(2, 16384), -1);
    EXPECT_EQ(field->starCounts, (std::vector<int>{2, 1, 3, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(field->MagnitudeAt(2, 1));
    EXPECT_FLOAT_EQ(*field->MagnitudeAt(2, 1), 6.5f);
}

TEST_F(StarField, RadiusScaleAndLimitTable) {
    Make(Catalogue());
    struct Case {
        int buffer;
        float m, s, radius; // radius in pixel scales
    };
    // These radii follow (1 + m * m) * (1 + s * s) * max(0, 64 * s + 6 * min(m, 1) - 6 * layer),
    // with layer 0 for buffers 0 and 1, 1 for buffer 2 and 2 from buffer 3 on. For buffer 2 at m =
    // s = 0.5 that is 1.25 * 1.25 * 29.
    const Case cases[] = {
        {0, 0.5f, 0.0f, 1.25f * 3.0f},            // r = 0.5 x 6
        {1, 0.5f, 0.0f, 1.25f * 3.0f},            // buffers 0 and 1 are one layer
        {2, 0.5f, 0.5f, 1.25f * 1.25f * 29.0f},   // 32 + 3 - 6
        {3, 1.0f, 0.0f, 0.0f},                    // 6 - 12 < 0
        {7, 1.0f, 0.25f, 2.0f * 1.0625f * 10.0f}, // capped at layer 2 like buffer 3: 16 + 6 - 12
        {3, 1.0f, 0.25f, 2.0f * 1.0625f * 10.0f},
        {0, 2.0f, 0.0f, 5.0f * 6.0f}, // the first factor takes m unclamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(field->RadiusScale(c.buffer, c.m, c.s), c.radius * Ps(), 1e-4) << c.buffer << " " << c.m;
    // 0.5 to the power 0.6 is about 0.66, so the limit comes to about 3.40.
    EXPECT_NEAR(StarsScript::Limit(0, 0.5f, 0.0f), 20.0 - 10.0 * (std::pow(0.5, 0.6) + 1.0), 1e-4);
    EXPECT_NEAR(StarsScript::Limit(5, 0.0f, 0.25f), 5.0f, 1e-5);
    EXPECT_NEAR(StarsScript::Limit(0, 1.0f, -1.0f), -20.0f, 1e-5);
    EXPECT_EQ(StarsScript::FirstShaderRadius(StarsScript::MinRadius()), StarsScript::MinRadius());
    // The radius is capped at eight minimum radii; five pass through unchanged.
    EXPECT_EQ(StarsScript::FirstShaderRadius(100 * StarsScript::MinRadius()), 8 * StarsScript::MinRadius());
    EXPECT_EQ(StarsScript::FirstShaderRadius(5 * StarsScript::MinRadius()), 5 * StarsScript::MinRadius());
}

TEST_F(StarField, SetStarParametersFadesSmallBuffersAndRaisesThemToTheMinimum) {
    Make(Catalogue());
    field->SetStarParameters(1.0f, 0.1f);
    const float min = StarsScript::MinRadius();
    // Buffer 2: r = 6.4 + 6 - 6 = 6.4, x 2 x 1.01; buffer 3: 6.4 + 6 - 12 = 0.4, x 2 x 1.01.
    EXPECT_NEAR(field->stars[2]->scale, 12.928f * Ps(), 1e-3);
    EXPECT_EQ(field->stars[2]->Alpha(), 1.0f);
    EXPECT_EQ(field->stars[3]->scale, min);
    // A radius below the minimum is drawn at the minimum and dimmed by the ratio of the two, here
    // 0.4 * 2 * 1.01 = 0.808 pixel scales over the minimum.
    EXPECT_NEAR(field->stars[3]->Alpha(), 0.808f * Ps() / min, 1e-5);
    EXPECT_TRUE(field->stars[3]->sceneObject()->activeSelf());
    // Layer 0 subtracts nothing: 6.4 + 6 = 12.4.
    EXPECT_NEAR(field->stars[0]->scale, 2.0f * 1.01f * 12.4f * Ps(), 1e-3);
    EXPECT_EQ(field->stars[0]->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(field->stars[5]->limit, StarsScript::Limit(5, 1.0f, 0.1f));
    // Nothing left of buffer 2 at the dimmest setting: alpha 0 hides its node.
    field->SetStarParameters(0.0f, 0.0f);
    EXPECT_EQ(field->stars[2]->Alpha(), 0.0f);
    EXPECT_FALSE(field->stars[2]->sceneObject()->activeSelf());
    EXPECT_EQ(field->stars[2]->scale, min);
    EXPECT_EQ(field->stars[0]->scale, 0.0f); // buffers 0 and 1 are not raised
}

TEST_F(StarField, VisualRadiusByBuffer) {
    Make(Catalogue());
    field->SetStarParameters(0.5f, 0.0f);
    const float first = field->stars[0]->scale;
    // Star 1 is in buffer 0, so its radius goes through the cap: the scale is 1.25 * 3 = 3.75
    // pixel scales, and times 16 that is 60 before capping. Star 4 in buffer 2 just takes its
    // buffer's scale.
    EXPECT_FLOAT_EQ(field->StarVisualRadius(1, -1.46f), StarsScript::FirstShaderRadius(first * 32.0f * 0.5f));
    EXPECT_FLOAT_EQ(field->StarVisualRadius(4, 6.5f), field->stars[2]->scale);
    EXPECT_EQ(field->StarVisualRadius(99, 1.0f), 0.0f);
    // Four zero bytes are an index of no buffers. It replaces the maps, so star 1 becomes as
    // unknown as id 99 although its mesh is still there.
    field->TakeIndex(StarsIndex::Read({0, 0, 0, 0}));
    EXPECT_EQ(field->StarVisualRadius(1, -1.46f), 0.0f);
}

TEST_F(StarField, AppendedStarsTakeTheNextSlotOfTheirAdditionalBuffer) {
    // Buffers 0 to 3 are prepared here, and 4 to 6 are the additional ones.
    Make(Catalogue(), 4, 3);
    TestSupport::LogCapture logs;
    EXPECT_FALSE(field->AddStar({1, 0, 0, 1.0f, 0.0f}, 1.0f)); // known already
    // Buffer 3 is empty here, so no reference: the small star goes to the third extra buffer.
    EXPECT_TRUE(field->AddStar({200000, 4.0, 10.0, 8.0f, 0.3f}, 1.0f));
    EXPECT_EQ(field->bufferMap.at(200000), 6 * 16384);
    EXPECT_TRUE(field->AddStar({200001, 4.0, 10.0, 2.0f, 1.0f}, 10.0f));
    EXPECT_EQ(field->bufferMap.at(200001), 4 * 16384);
    EXPECT_TRUE(field->AddStar({200002, 4.0, 11.0, 9.0f, 1.0f}, 1.0f));
    EXPECT_EQ(field->bufferMap.at(200002), 6 * 16384 + 1);
    ASSERT_EQ(field->indexMap.size(), 7u * 16384);
    EXPECT_EQ(field->indexMap[6 * 16384 + 1], 200002);
    // Free places in additional buffers hold -1, unlike the 0 in prepared ones.
    EXPECT_EQ(field->indexMap[6 * 16384 + 2], -1);
    EXPECT_EQ(field->indexMap[2 * 16384], 6); // the prepared places keep their ids
    // Two stars of four vertices each.
    EXPECT_EQ(field->starMeshes[6]->vertexCount(), 8);
    EXPECT_EQ(field->starMeshes[4]->uv().size(), 4u); // a coloured star takes its cell
    EXPECT_TRUE(logs.CountStartingWith("8.000000 / none -> 6") == 1);
}

TEST_F(StarField, AFullBufferRefusesTheNextStar) {
    Make(Catalogue(), 4, 1);
    // Setting the count stands in for 16384 real stars, as the next free place is judged by it.
    // Buffer 4 is the one additional buffer here.
    field->starCounts[4] = 16384;
    TestSupport::LogCapture logs;
    EXPECT_FALSE(field->AddStar({300000, 1.0, 1.0, 2.0f, 0.5f}, 1.0f));
    EXPECT_FALSE(field->bufferMap.count(300000));
    EXPECT_EQ(logs.CountStartingWith("StarsScript.AddStar: buffer 4 is full (16384 stars); star 300000 is not drawn"),
              1u);
}

TEST_F(StarField, BaseClassCannotSizeAStar) {
    Make(Catalogue());
    TestSupport::LogCapture logs;
    // The overload without a size logs and leaves the star unregistered.
    field->AddStar(StarEntry{9, 0, 0, 1.0f, 0.0f});
    EXPECT_EQ(logs.CountStartingWith("StarsScript.AddStar: Not implemented"), 1u);
    EXPECT_FALSE(field->bufferMap.count(9));
}

TEST_F(StarField, TwinkleKeywordsOnTheColouredBuffersOnly) {
    Make(Catalogue());
    field->UpdateStarTwinkle(true);
    for (int b = 0; b < 2; ++b) {
        const auto& m = *field->stars[size_t(b)]->meshRenderer->sharedMaterial();
        EXPECT_TRUE(m.IsKeywordEnabled("TWINKLE_ON"));
        // The two keywords exclude each other, so switching one on has to switch the other off.
        EXPECT_FALSE(m.IsKeywordEnabled("TWINKLE_OFF"));
    }
    EXPECT_FALSE(field->stars[2]->meshRenderer->sharedMaterial()->IsKeywordEnabled("TWINKLE_ON"));
    field->UpdateStarTwinkle(false);
    EXPECT_TRUE(field->stars[0]->meshRenderer->sharedMaterial()->IsKeywordEnabled("TWINKLE_OFF"));
    EXPECT_FALSE(field->stars[0]->meshRenderer->sharedMaterial()->IsKeywordEnabled("TWINKLE_ON"));
}

TEST_F(StarField, TwinkleFollowsTheSettingOncePerChange) {
    Make(Catalogue());
    bool twinkle = true;
    // Captured by reference, so the later assignment to twinkle is what the field reads on its
    // next frame.
    field->SupportStarTwinkle = [&] { return twinkle; };
    player.Step(); // the first frame applies it
    auto& m = *field->stars[0]->meshRenderer->sharedMaterial();
    EXPECT_TRUE(m.IsKeywordEnabled("TWINKLE_ON"));
    // Unchanged, the setting is not applied again: a keyword changed behind its back stays.
    m.DisableKeyword("TWINKLE_ON");
    player.Step();
    EXPECT_FALSE(m.IsKeywordEnabled("TWINKLE_ON"));
    twinkle = false;
    player.Step();
    EXPECT_TRUE(m.IsKeywordEnabled("TWINKLE_OFF"));
    EXPECT_FALSE(field->prevSupportStarTwinkle);
}

TEST_F(StarField, TheLimitCutsAPrefixOfEachSortedBuffer) {
    Make(Catalogue());
    struct Case {
        float limit;
        int drawn0, drawn2;
    };
    // Magnitude limit (20 - limit) / 2.5: buffer 0 holds -1.46 and 0.13, buffer 2 6.1, 6.5 and 7.2.
    const Case cases[] = {{20.0f, 1, 0}, {16.0f, 2, 0}, {4.0f, 2, 1}, {2.0f, 2, 2}, {1.0f, 2, 3}, {24.0f, 0, 0}};
    for (const Case& c : cases) {
        // Set directly instead of through SetStarParameters, to reach exact limits; the next frame
        // applies them.
        for (int b : {0, 2}) field->stars[size_t(b)]->limit = c.limit;
        player.Step();
        EXPECT_EQ(field->starMeshes[0]->drawnIndexCount(0), c.drawn0) << c.limit;
        EXPECT_EQ(field->starMeshes[2]->drawnIndexCount(0), c.drawn2) << c.limit;
    }
    const auto& material = *field->stars[2]->meshRenderer->sharedMaterial();
    // This is the limit of the last case, so reordering the table changes the expected value.
    EXPECT_EQ(material.GetFloat("_Limit"), 24.0f);
    EXPECT_EQ(material.GetFloat("_MinRadius"), StarsScript::MinRadius());
    EXPECT_EQ(material.GetMatrix("mvp1"), StarsScript::mvp1);
}

} // namespace
