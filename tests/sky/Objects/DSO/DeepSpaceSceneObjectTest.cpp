#include "sky/Objects/DSO/DeepSpaceSceneObject.h"

#include "FakeDeepSkyContext.h"
#include "platform/Host/Player.h"
#include "sky/Objects/DSO/DSOInfoProvider.h"
#include "sky/Objects/DSO/DeepSpaceImageSceneObject.h"
#include "sky/Objects/DSO/GalaxySceneObject.h"
#include "sky/Objects/DSO/GlobularSceneObject.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace Morvane::Sky;
using TestSupport::FakeDeepSkyContext;
using Image = DeepSpaceImageSceneObject;

float PointAlpha(DeepSpaceSceneObject* o) { return o->PointRenderer()->sharedMaterial()->GetColor("_Color").a; }
float BodyAlpha(DeepSpaceSceneObject* o) { return o->OwnRenderer()->sharedMaterial()->GetColor("_Color").a; }

TEST(DeepSpaceImageSceneObject, PointAndPictureShareTheOpacityBySizeInMinimumSizes) {
    struct Case {
        float sizeInMin; // pixel size / minimum pixel size
        float bodyOpacity;
        bool busy;
        double fov;
        float point, body;
    };
    const Case cases[] = {
        {1, 0, false, 30, 0, 0},       // at the minimum size: nothing
        {3, 0, false, 30, 0.5f, 0},    // half way up
        {5, 1, false, 30, 1, 0},       // the point at full strength, the hand-over begins
        {7, 1, false, 30, 0.5f, 0.5f}, // half way through the hand-over
        {9, 1, false, 30, 0, 1},       // the picture alone
        {12, 1, false, 30, 0, 1},      //
        {1, 0, true, 30, 1, 0},        // busy: the point at full strength at any size
        {9, 1, false, 80, 0, 0.3f},    // wide field: 0.3 of the opacity
        {5, 1, false, 80, 0.3f, 0},    // and the point takes the same factor
        {9, 1, false, 54, 0, 0.65f},   // 54 degrees: 1 - 0.35
        {9, 1, false, 40, 0, 1},       // full strength up to 40 degrees
        {7, 0.5f, false, 30, 0.75f, 0.25f},
    };
    for (const auto& c : cases) {
        const float a = (c.sizeInMin - 5.0f) / 1.0f;
        const auto r = Image::PictureAlphas(a, 4, 4, c.bodyOpacity, c.busy, true, c.fov, 40, 0.7f);
        EXPECT_NEAR(r.point, c.point, 1e-6) << c.sizeInMin << " " << c.fov;
        EXPECT_NEAR(r.body, c.body, 1e-6) << c.sizeInMin << " " << c.fov;
    }
    // Until the colour picture has arrived the field of view does not dim.
    EXPECT_NEAR(Image::PictureAlphas(0, 4, 4, 0, false, false, 80, 40, 0.7f).point, 1.0f, 1e-6);
}

class SceneObjectTest : public ::testing::Test {
protected:
    Engine::HeadlessPlayer player_;
    std::shared_ptr<FakeDeepSkyContext> context_ = std::make_shared<FakeDeepSkyContext>();
    std::shared_ptr<DeepSpaceObject> dso_ = TestSupport::MakeDso(31, 180);
    void Size(float inMinimumSizes) { context_->pixelSize[dso_.get()] = dso_->MinPixelSize() * inMinimumSizes; }
};

TEST_F(SceneObjectTest, APointAtTheMinimumSizeIsSwitchedOff) {
    Size(1);
    auto* o = TestSupport::BuildDeepSkyNode<Image>(dso_, context_);
    player_.Step();
    EXPECT_FALSE(o->point->activeSelf());
    Size(5);
    player_.Step();
    EXPECT_TRUE(o->point->activeSelf());
    // Its colour is written once it is on again.
    player_.Step();
    EXPECT_FLOAT_EQ(PointAlpha(o), 1.0f);
    // Placed in the object's direction, sized to its diameter, the point held at its minimum size.
    EXPECT_NEAR(o->transform()->localPosition().z, 1.0f, 1e-6);
    EXPECT_NEAR(o->transform()->localScale().x, std::tan(3.0 * std::numbers::pi / 180.0), 1e-6);
    const float r = SkyUtils::RadiusByPixelSize(1000, 0.5, 1, dso_->MinPixelSize());
    EXPECT_NEAR(o->point->transform()->lossyScale().x, r, 1e-6);
}

TEST_F(SceneObjectTest, APictureWaitsForBothTexturesBeforeItFadesIn) {
    Size(9);
    auto* o = TestSupport::BuildDeepSkyNode<Image>(dso_, context_);
    player_.Step();
    ASSERT_EQ(context_->textureLoads.size(), 2u);
    context_->DeliverTexture("DSO/Alpha/NGC31");
    player_.Steps(30, 0.02);
    EXPECT_FALSE(o->HasTextures());
    EXPECT_EQ(o->BodyOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(BodyAlpha(o), 0.0f);
    // A picture that adds no light is not drawn.
    EXPECT_FALSE(o->OwnRenderer()->enabled());
    context_->DeliverTexture("DSO/Main/NGC31");
    ASSERT_TRUE(o->HasTextures());
    EXPECT_EQ(o->OwnRenderer()->sharedMaterial()->GetTexture("_AlphaTex") != nullptr, true);
    player_.Steps(12, 0.02); // 0.24 s of the 0.5 s fade-in
    EXPECT_GT(o->BodyOpacity(), 0.3f);
    EXPECT_LT(o->BodyOpacity(), 0.7f);
    player_.Steps(20, 0.02);
    EXPECT_FLOAT_EQ(BodyAlpha(o), 1.0f);
    EXPECT_TRUE(o->OwnRenderer()->enabled());
    EXPECT_FALSE(o->point->activeSelf());
}

TEST_F(SceneObjectTest, ABusyObjectIgnoresTheInfoFade) {
    Size(5);
    context_->fade = 0.25f;
    auto* o = TestSupport::BuildDeepSkyNode<Image>(dso_, context_);
    player_.Step();
    EXPECT_FLOAT_EQ(PointAlpha(o), 0.25f);
    context_->busy.insert(dso_.get());
    player_.Step();
    EXPECT_FLOAT_EQ(PointAlpha(o), 1.0f);
    // Busy at the minimum size still shows a full point.
    Size(1);
    player_.Step();
    EXPECT_FLOAT_EQ(PointAlpha(o), 1.0f);
}

TEST(GalaxySceneObject, BrightnessByClassStaysInItsRange) {
    struct Case {
        GalaxyType type;
        float edgeOn, faceOn, lo, hi;
    };
    const Case cases[] = {
        {GalaxyType::Sb, 0.1f, 0.5f, 0.1f, 0.5f},           {GalaxyType::SBc, 0.1f, 0.5f, 0.1f, 0.5f},
        {GalaxyType::E0, 0.25f, 0.25f, 0.25f, 0.25f},       {GalaxyType::E3, 0.25f, 0.25f, 0.25f, 0.25f},
        {GalaxyType::E4, 0.1125f, 0.1125f, 0.1125f, 0.25f}, {GalaxyType::E7, 0.1125f, 0.1125f, 0.1125f, 0.25f},
        {GalaxyType::Irr, 0.225f, 0.225f, 0.225f, 0.5f},
    };
    const Engine::Vector3 up(0, 1, 0), right(1, 0, 0);
    for (const auto& c : cases) {
        EXPECT_NEAR(GalaxySceneObject::BrightnessCorrection(c.type, Engine::Vector3(0, 0, 1), up, right), c.edgeOn,
                    1e-6);
        EXPECT_NEAR(GalaxySceneObject::BrightnessCorrection(c.type, Engine::Vector3(0, 1, 0), up, right), c.faceOn,
                    1e-6);
        // Sweep every direction: never outside the class's range.
        for (int i = 0; i <= 36; ++i)
            for (int j = 0; j <= 18; ++j) {
                const double lon = i * 10 * std::numbers::pi / 180, lat = (j * 10 - 90) * std::numbers::pi / 180;
                const Engine::Vector3 d(static_cast<float>(std::cos(lat) * std::cos(lon)),
                                        static_cast<float>(std::sin(lat)),
                                        static_cast<float>(std::cos(lat) * std::sin(lon)));
                const float b = GalaxySceneObject::BrightnessCorrection(c.type, d, up, right);
                EXPECT_GE(b, c.lo - 1e-6f);
                EXPECT_LE(b, c.hi + 1e-6f);
            }
    }
}

TEST_F(SceneObjectTest, AGalaxyLoadsTheMeshOfItsClassAndWithoutARecordStaysAPointSaidOnce) {
    const auto provider = DSOInfoProvider::FromText(R"({"clusters": [{"id": 8, "concentration": 1,
      "concentrationIndex": 4}], "nebulae": [], "galaxies": [{"id": 31, "type": "Sb"}], "transforms": []})");
    context_->provider = &provider;
    Size(9);
    auto* galaxy = TestSupport::BuildDeepSkyNode<GalaxySceneObject>(dso_, context_);
    auto lonely = TestSupport::MakeDso(99, 180);
    context_->pixelSize[lonely.get()] = lonely->MinPixelSize() * 9;
    TestSupport::LogCapture log;
    auto* orphan = TestSupport::BuildDeepSkyNode<GalaxySceneObject>(lonely, context_);
    auto* cluster = TestSupport::BuildDeepSkyNode<GlobularSceneObject>(TestSupport::MakeDso(8), context_);
    auto* noCluster = TestSupport::BuildDeepSkyNode<GlobularSceneObject>(TestSupport::MakeDso(9), context_);
    player_.Steps(5);
    EXPECT_EQ(context_->meshLoads.count("DSO/Mesh/Galaxy_Sb"), 1u);
    EXPECT_EQ(context_->meshLoads.count("DSO/Mesh/Globular_4"), 1u);
    EXPECT_EQ(context_->meshLoads.size(), 2u);
    EXPECT_TRUE(galaxy->HasModel() && cluster->HasModel());
    EXPECT_FALSE(orphan->HasModel() || noCluster->HasModel());
    EXPECT_EQ(log.CountStartingWith("GalaxySceneObject.SetUp: no galaxy class for object 99"), 1u);
    EXPECT_EQ(log.CountStartingWith("GlobularSceneObject.LoadResources: no cluster record for object 9"), 1u);
    // The orphan's body stays invisible; at 9 minimum sizes a picture would hand over, so the point stays full.
    EXPECT_FLOAT_EQ(BodyAlpha(orphan), 0.0f);
    EXPECT_FLOAT_EQ(PointAlpha(orphan), 1.0f);
    // The mesh arrives: the galaxy's body fades in with its class brightness (face-on spiral: 0.5).
    auto done = context_->meshLoads["DSO/Mesh/Galaxy_Sb"];
    done(std::make_shared<Engine::Mesh>());
    EXPECT_TRUE(galaxy->HasMesh());
    player_.Steps(40, 0.02);
    EXPECT_NEAR(galaxy->brightnessCorrection,
                GalaxySceneObject::BrightnessCorrection(GalaxyType::Sb, Engine::Vector3(0, 0, 1),
                                                        Engine::Vector3(0, 1, 0), Engine::Vector3(1, 0, 0)),
                1e-6);
    EXPECT_NEAR(BodyAlpha(galaxy), galaxy->brightnessCorrection, 1e-6);
}

} // namespace
