/*
 * Checks how the star field sizes its additional buffers and where it puts stars added after the
 * build. The field has three ordinary meshes and two additional ones. Buffer 3 must take scale,
 * limit and alpha from buffer 1, and buffer 4 from buffer 2. New stars, whether added directly or
 * reported by an object set, go to buffer 3 and are found again by id in bufferMap.
 */
#include "app/Objects/Sky/NoctiloStarsScript.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Base/SimpleObjects.h"
#include "sky/Objects/Stars/AdditionalStarMesh.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarMesh.h"

#include <gtest/gtest.h>

using Morvane::Noctilo::NoctiloStarsScript;
using namespace Morvane::Sky;

namespace {

// Three ordinary buffers and two additional ones.
struct FiveBuffers {
    FiveBuffers() {
        auto* root = Engine::SceneObject::Create("Stars");
        field = root->AddComponent<NoctiloStarsScript>();
        // This count has to agree with the b < 3 test below, which decides the mesh type of each
        // buffer.
        field->usualBuffers = 3;
        for (int b = 0; b < 5; ++b) {
            auto* node = Engine::SceneObject::Create("Stars" + std::to_string(b), root);
            field->stars.push_back(b < 3 ? node->AddComponent<StarMesh>() : node->AddComponent<AdditionalStarMesh>());
        }
        // Build comes last, once the count and all five meshes are in place.
        field->Build({0, 0, 0, 0});
    }
    ~FiveBuffers() { player.Quit(); }
    Engine::HeadlessPlayer player;
    // The scene object owns the component; this is only a way to reach it.
    NoctiloStarsScript* field = nullptr;
};

TEST(NoctiloStarsScript, AdditionalBuffersFollowOrdinaryOnesFromBufferOne) {
    FiveBuffers f;
    for (auto [m, s] : {std::pair{0.5f, 0.0f}, std::pair{1.0f, 0.3f}, std::pair{0.2f, 0.9f}}) {
        EXPECT_EQ(f.field->RadiusScale(3, m, s), f.field->RadiusScale(1, m, s));
        EXPECT_EQ(f.field->RadiusScale(4, m, s), f.field->RadiusScale(2, m, s));
        f.field->SetStarParameters(m, s);
        // The leader is the additional buffer's number minus two: 3 follows 1, and 4 follows 2.
        for (auto [extra, leader] : {std::pair{3, 1}, std::pair{4, 2}}) {
            EXPECT_EQ(f.field->stars[size_t(extra)]->scale, f.field->stars[size_t(leader)]->scale) << extra;
            EXPECT_EQ(f.field->stars[size_t(extra)]->limit, f.field->stars[size_t(leader)]->limit) << extra;
            EXPECT_EQ(f.field->stars[size_t(extra)]->Alpha(), f.field->stars[size_t(leader)]->Alpha()) << extra;
        }
    }
    // Buffer 3 would be one layer fainter in the base rule; the app sizes it as buffer 1.
    EXPECT_NE(f.field->StarsScript::RadiusScale(3, 1.0f, 0.3f), f.field->RadiusScale(3, 1.0f, 0.3f));
}

TEST(NoctiloStarsScript, AppendedStarsAreSizedByTheirMagnitudeIndex) {
    FiveBuffers f;
    f.field->AddStar(StarEntry{500000, 3.0, 20.0, 1.0f, 0.6f});
    ASSERT_TRUE(f.field->bufferMap.count(500000));
    // The first place in buffer 3 is 3 * 16384 = 49152, so an added star skips the three ordinary
    // buffers.
    EXPECT_EQ(f.field->bufferMap.at(500000), 3 * 16384);
    const auto& normals = f.field->starMeshes[3]->normals();
    // One star makes one quad of four vertices, and their normals carry drawing values such as
    // size.
    ASSERT_EQ(normals.size(), 4u);
    EXPECT_NEAR(normals[3].x, StarQuad::MagnitudeIndex(1.0f) * 0.5f, 1e-5);
    EXPECT_EQ(normals[3].z, 1.0f);
}

std::shared_ptr<Star> CatalogueStar(int id, double ra, double dec, double magnitude) {
    auto record = std::make_shared<Data::Star>();
    record->Id = id;
    record->Ra = ra;
    record->Dec = dec;
    record->Magnitude = magnitude;
    record->Bv = 0.4;
    return Star::Create(record);
}

TEST(NoctiloStarsScript, StarsTheObjectSetReportsAreAppendedOnce) {
    FiveBuffers f;
    SimpleObjects objects;
    // Listening starts here, so the merge that follows reaches the field without another call.
    f.field->TakeObjects(objects, nullptr);
    objects.Merge(CatalogueStar(600001, 11.2, -5.0, -1.0));
    ASSERT_TRUE(f.field->bufferMap.count(600001)) << "a star reported by the set is not drawn";
    EXPECT_EQ(f.field->bufferMap.at(600001), 3 * 16384);
    // Its quad sits at the star's direction.
    const auto& vertices = f.field->starMeshes[3]->vertices();
    ASSERT_EQ(vertices.size(), 4u);
    const auto direction = StarQuad::Direction(11.2, -5.0);
    EXPECT_NEAR(vertices[0].x, direction.x, 1e-6);
    EXPECT_NEAR(vertices[0].y, direction.y, 1e-6);
    EXPECT_NEAR(vertices[0].z, direction.z, 1e-6);
    // Taking the set again does not listen twice: one report, one quad.
    f.field->TakeObjects(objects, nullptr);
    objects.Merge(CatalogueStar(600002, 1.0, 10.0, 2.0));
    // The two merged stars give 2; a second listener would have added the later star twice and
    // made it 3.
    EXPECT_EQ(f.field->starCounts[3], 2);
}

} // namespace
