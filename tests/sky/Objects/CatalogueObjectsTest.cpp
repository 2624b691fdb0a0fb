/*
 * Builds live objects from the generated star catalogue and compares them with well-known
 * astronomical values for Sirius, the Andromeda Galaxy and Orion. Each test finds a record in the
 * database, passes it to the matching Create method and checks the fields that were copied and
 * those derived from them. The whole group is skipped if the build produced no catalogue.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Core/Screen.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/sky/Objects/CatalogueSupport.h"

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

// The live objects built from the catalogue the build generated.
class CatalogueObjectsTest : public ::testing::Test {
protected:
    static fs::path File() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }
    void SetUp() override {
        // A missing file skips the tests, but a file that exists and cannot be opened fails them
        // at the assertion below.
        if (!fs::exists(File())) GTEST_SKIP() << "no generated catalogue at " << File();
        db_ = SQLiteSkyObjectsDB::Create(File().string());
        ASSERT_TRUE(db_);
    }
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
};

TEST_F(CatalogueObjectsTest, Sirius) {
    // The record keeps the Hipparcos number as text, "32349", and the object exposes it as a
    // number.
    auto sirius = Star::Create(SkyTestSupport::StarByHip(*db_, "32349"));
    ASSERT_TRUE(sirius);
    EXPECT_EQ(sirius->HIP, 32349);
    EXPECT_EQ(sirius->HR, 2491);
    EXPECT_EQ(sirius->HD, 48915);
    // Right ascension is in hours and declination in degrees: 6.75 h would be about 101 degrees.
    EXPECT_NEAR(sirius->ra(), 6.7525f, 0.001f);
    EXPECT_NEAR(sirius->dec(), -16.716f, 0.01f);
    EXPECT_NEAR(sirius->magnitude(), -1.46f, 0.05f);
    EXPECT_NEAR(sirius->distance(), 2.64f, 0.05f);
    EXPECT_EQ(sirius->MagnitudeIndex(), 32);
    EXPECT_NEAR(sirius->Temperature(), 10125, 150); // B-V about 0
    EXPECT_NEAR(sirius->Radius(), 1.7, 0.3);        // solar radii
    // The drawing distance is the real one times 5e7, about 1.32e8 for 2.64.
    EXPECT_NEAR(sirius->fakeDistance(), sirius->distance() * 5e7, 1);
    // Turns the direction vector back into coordinates, which must match the ones the object
    // reports.
    auto [ra, dec] = SkyUtils::WorldToRaDec(sirius->Direction);
    EXPECT_NEAR(ra, sirius->ra(), 1e-5);
    EXPECT_NEAR(dec, sirius->dec(), 1e-4);
    ASSERT_TRUE(sirius->ConstellationIds);
    bool inCanisMajor = false;
    // The object stores only constellation ids, so each is looked up in the database to get its
    // Latin name; ids without a record are passed over.
    for (auto id : *sirius->ConstellationIds)
        if (auto c = db_->GetConstellation(id)) inCanisMajor |= c->LatinName == "Canis Major";
    EXPECT_TRUE(inCanisMajor);
}

TEST_F(CatalogueObjectsTest, AndromedaGalaxy) {
    auto all = db_->GetDeepSpaceObjects();
    ASSERT_TRUE(all);
    std::shared_ptr<Data::DeepSpace> record;
    for (auto& d : *all)
        if (d->Catalogs.M == 31) record = d;
    ASSERT_TRUE(record);
    auto m31 = DeepSpaceObject::Create(record);
    EXPECT_EQ(m31->Catalogs.NGC, 224);
    EXPECT_EQ(m31->GlobalObjectType(), DeepSpaceObject::GlobalType::Galaxy);
    EXPECT_NEAR(m31->ra(), 0.712f, 0.01f);
    EXPECT_NEAR(m31->dec(), 41.27f, 0.05f);
    EXPECT_LT(m31->magnitude(), 5);
    ASSERT_TRUE(m31->MajorSize);
    // MajorSize is in arcminutes and 60 of them make one degree, which is why AngularDiameter is
    // compared with 1.0 below.
    EXPECT_GT(*m31->MajorSize, 60); // arcminutes: bigger than a degree
    EXPECT_GT(m31->AngularDiameter(), 1.0f);
    // The target field of view is twice the diameter, so the galaxy spans half of it.
    EXPECT_DOUBLE_EQ(m31->targetFov(), 2.0 * m31->AngularDiameter());
}

TEST_F(CatalogueObjectsTest, Orion) {
    auto all = db_->GetConstellations();
    ASSERT_TRUE(all);
    std::shared_ptr<Data::Constellation> record;
    // The name alone does not settle it; the type check keeps out a figure of another type that is
    // also called Orion.
    for (auto& c : *all)
        if (c->LatinName == "Orion" && c->ConstellationType == ConstellationType::Regular) record = c;
    ASSERT_TRUE(record);
    auto orion = Constellation::Create(record);
    EXPECT_TRUE(orion->IsRegular());
    EXPECT_NEAR(orion->ra(), 5.6f, 0.5f);
    EXPECT_NEAR(orion->dec(), 5.0f, 10.0f);
    ASSERT_TRUE(orion->StarIds);
    ASSERT_TRUE(orion->StarPairs);
    EXPECT_GE(orion->StarIds->size(), 7u);
    EXPECT_GE(orion->StarPairs->size(), 6u);
    // Betelgeuse (HIP 27989) and Rigel (HIP 24436) are members.
    int found = 0;
    // Each matching star adds 1, so a total of 2 stands for both being present.
    for (auto id : *orion->StarIds)
        if (auto s = db_->GetStar(id)) found += s->Hip == "27989" || s->Hip == "24436";
    EXPECT_EQ(found, 2);
    // The screen size is global state. It is fixed here before the brightness is computed and
    // reset at the end so that later tests do not inherit it.
    Engine::Screen::SetSize(1280, 720);
    float wide = orion->ScaleBrightness(120), close = orion->ScaleBrightness(0.5f);
    // At 0.5 the brightness is exactly 0, not merely small.
    EXPECT_EQ(close, 0);
    EXPECT_GT(wide, close);
    Engine::Screen::ResetForTests();
}

} // namespace
