/*
 * Tests the sky objects that are made from catalogue records: stars, constellations, deep-sky
 * objects and meteor showers. Small builders fill a record with fixed values and take as
 * parameters the fields a test varies; Create turns the record into a live object, whose derived
 * values are compared with figures worked out in the test. Id lists are shared with the record and
 * not copied, so the record's lists must not change behind the object's back. Constellation tests
 * also depend on the global screen size, which their fixture sets and resets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Formatters/FormatUtils.h"
#include "platform/Core/Screen.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Base/DataConvert.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/StarsPair.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/sky/Objects/FakeNavigator.h"

namespace {

using namespace Morvane::Sky;
using Morvane::MathLib::Vector3D;
using SkyTestSupport::FakeNavigator;

// Hr and Hd are text in the record but numbers in the star: "2491" is parsed, "abc" ends as 0. A
// distance of nullopt means the record has none.
std::shared_ptr<Data::Star> StarRecord(double magnitude, double bv, std::optional<double> distance) {
    auto r = std::make_shared<Data::Star>();
    r->Id = 42, r->Name = "Test", r->Ra = 6.75, r->Dec = -16.7, r->Magnitude = magnitude, r->Bv = bv;
    r->Distance = distance;
    r->Hr = "2491", r->Hd = "abc", r->Hip = "";
    r->ConstellationIds = std::vector<std::int32_t>{9, 12};
    return r;
}

TEST(StarTest, CreateCopiesTheRecordAndPlacesTheStar) {
    EXPECT_EQ(Star::Create(nullptr), nullptr);
    auto record = StarRecord(-1.46, 0.0, 2.64);
    auto star = Star::Create(record);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->id(), 42);
    EXPECT_EQ(star->type(), SkyObjectType::Star);
    EXPECT_EQ(star->HR, 2491);
    EXPECT_EQ(star->HD, 0); // "abc"
    EXPECT_EQ(star->HIP, 0);
    ASSERT_TRUE(star->ConstellationIds);
    EXPECT_EQ(star->ConstellationIds.get(), &*record->ConstellationIds); // shared, not copied
    EXPECT_EQ(star->ToString(), "[Star: id=42, constellation=9, 12, HR=2491, HIP=0]");
    // One unit of catalogue distance is 5e7 scene units: 2.64 becomes 1.32e8.
    EXPECT_NEAR(star->Position.magnitude(), 2.64 * 5e7, 1e-6 * 2.64 * 5e7);
    EXPECT_LT((star->Direction - SkyUtils::RaDecToWorld(6.75, -16.7)).magnitude(), 1e-6);
    EXPECT_EQ(star->targetFov(), 4);
    star->UpdateData(nullptr);
    EXPECT_EQ(star->name, "Test");
    // This destroys the list the star shares, so UpdateData has to run before the star's ids are
    // read again.
    record->ConstellationIds.reset();
    star->UpdateData(record);
    EXPECT_EQ(star->ToString(), "[Star: id=42, constellation=NULL, HR=2491, HIP=0]");
}

TEST(StarTest, DisplayDistance) {
    struct Case {
        std::optional<double> distance;
        double fake;
    };
    // Distance times 5e7, capped at 1e12: 10 gives 5e8, while 1e5 would give 5e12 and is cut. A
    // missing or zero distance is placed at the cap.
    for (auto c : {Case{std::nullopt, 1e12}, Case{0.0, 1e12}, Case{10.0, 5e8}, Case{1e5, 1e12}}) {
        auto star = Star::Create(StarRecord(1, 0, c.distance));
        EXPECT_DOUBLE_EQ(star->fakeDistance(), c.fake);
        EXPECT_NEAR(star->Position.magnitude(), c.fake, c.fake * 1e-7);
    }
}

TEST(StarTest, TemperatureRadiusAndMagnitudeIndex) {
    auto star = Star::Create(StarRecord(0, 0, 10));
    // At colour index 0 the fractions are 0.588 and 1.613; their sum times 4600 is about 10125.
    EXPECT_NEAR(star->Temperature(), 4600 * (1 / 1.7 + 1 / 0.62), 0.01);
    EXPECT_NEAR(star->Temperature(), 10125, 1);
    struct Case {
        float magnitude, index;
    };
    // The index is 50 * 10^(-0.2 * magnitude) held between 2 and 32: magnitude 4 gives 7.92, 0
    // would give 50 and is cut to 32, 10 would give 0.5 and is raised to 2.
    for (auto c : {Case{0, 32}, Case{10, 2}, Case{6, 50 * std::pow(10.0f, -1.2f)}, Case{-3, 32}, Case{4, 7.9245f}}) {
        star->magnitude(c.magnitude);
        EXPECT_NEAR(star->MagnitudeIndex(), c.index, 1e-4) << c.magnitude;
    }
    star->magnitude(6);
    EXPECT_NEAR(star->MagnitudeIndex(), 3.15, 0.01);
    EXPECT_TRUE(SkyUtils::IsInSmallChain(*star));
    star->magnitude(5.8f);
    EXPECT_FALSE(SkyUtils::IsInSmallChain(*star));
    // The Sun seen from 10 pc (absolute magnitude 4.83) at its own temperature.
    star->magnitude(4.83f);
    star->bv = 0.65f;
    float sunLike = star->Radius();
    // At 10 pc apparent and absolute magnitude agree, so the luminosity is the Sun's and only the
    // temperature ratio squared is left.
    EXPECT_NEAR(sunLike, std::pow(5800 / star->Temperature(), 2), 1e-4);
    star->distance(0);
    EXPECT_EQ(star->Radius(), 0);
}

TEST(StarTest, ExplicitColourAndComparison) {
    auto star = Star::Create(StarRecord(1, 1.2, 5));
    Engine::Color bvColour = SkyUtils::ColorFromBV(1.2);
    EXPECT_EQ(star->Color().g, bvColour.g);
    star->Color(Engine::Color{0.1f, 0.2f, 0.3f, 1});
    star->bv = -0.3f;
    EXPECT_EQ(star->Color().g, 0.2f);
    // An all-zero colour takes the override away, and the colour follows the bv set above.
    star->Color(Engine::Color{0, 0, 0, 0});
    EXPECT_EQ(star->Color().g, SkyUtils::ColorFromBV(-0.3).g);
    // The same id 42 but another bv and distance: the order depends on neither, and with id 50 it
    // then sorts after.
    auto other = Star::Create(StarRecord(1, 1, 1));
    EXPECT_EQ(star->CompareTo(nullptr), 1);
    EXPECT_EQ(star->CompareTo(other.get()), 0);
    other->id(50);
    EXPECT_EQ(star->CompareTo(other.get()), -1);
    EXPECT_EQ(other->CompareTo(star.get()), 1);
}

std::shared_ptr<Data::Constellation> ConstellationRecord(ConstellationType kind, std::optional<double> scale) {
    auto r = std::make_shared<Data::Constellation>();
    r->Id = 3, r->Name = "Ori", r->LatinName = "Orion", r->Ra = 5.5, r->Dec = 3, r->Magnitude = 1.5;
    r->ConstellationType = kind;
    // The image centre differs from Ra and Dec, so imageDirection cannot pass by returning the
    // figure's own direction.
    r->ImageScale = scale, r->ImageRa = 5.6, r->ImageDec = 2.5;
    r->StarIds = std::vector<std::int32_t>{1, 2, 3};
    r->StarPairs = std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {2, 3}};
    return r;
}

class ConstellationTest : public ::testing::Test {
protected:
    // targetFov reads the screen's proportions, so the size is fixed here.
    void SetUp() override { Engine::Screen::SetSize(1280, 720); }
    // The size is global; left set, it would reach tests that run later.
    void TearDown() override { Engine::Screen::ResetForTests(); }
};

TEST_F(ConstellationTest, CreateAndFixedValues) {
    EXPECT_EQ(Constellation::Create(nullptr), nullptr);
    auto record = ConstellationRecord(ConstellationType::Regular, std::nullopt);
    auto c = Constellation::Create(record);
    EXPECT_EQ(c->type(), SkyObjectType::Constellation);
    EXPECT_EQ(c->magnitude(), 1.5f);
    EXPECT_EQ(c->scale, 0); // no image scale
    // The setter has no effect: the distance stays 1, which puts the figure at 1 * 5e7.
    c->distance(25);
    EXPECT_EQ(c->distance(), 1);
    EXPECT_NEAR(c->Position.magnitude(), 5e7, 5e7 * 1e-7);
    EXPECT_EQ(c->StarPairs.get(), &*record->StarPairs);
    EXPECT_EQ(c->StarIds->size(), 3u);
    EXPECT_LT((c->imageDirection() - SkyUtils::RaDecToWorld(5.6, 2.5)).magnitude(), 1e-6);
    auto nav = std::make_shared<FakeNavigator>();
    c->SetTrajectoryObject(false, nav);
    EXPECT_EQ(c->TrajectoryObject(), nullptr);
    EXPECT_TRUE(c->IsRegular());
    EXPECT_FALSE(c->IsOndrik() || c->IsPelmo() || c->IsAsterism() || c->IsQuillop() || c->IsZandu());
    StarsPair pair{3, 10, 11};
    EXPECT_EQ(pair.ToString(), "[StarsPair: constellationID=3, star1=10, star2=11]");
}

TEST_F(ConstellationTest, TargetFovFramesTheArtwork) {
    auto c = Constellation::Create(ConstellationRecord(ConstellationType::Regular, 2.0));
    EXPECT_DOUBLE_EQ(c->RadiusInScene(), 20);
    // Radius 20 times the stretched screen ratio 1280 * 1.5 / 720 is 53.3; seen from 40 that is a
    // half angle of 53.1 degrees, 106.3 in full.
    double expected = 2 * std::atan2(1280.0 * 1.5 / 720 * 2 * 10, 40) * 180 / M_PI;
    EXPECT_NEAR(c->targetFov(), expected, 1e-4);
    // The long side over the short one counts, not width over height.
    Engine::Screen::SetSize(720, 1280); // the same on a portrait screen
    EXPECT_NEAR(c->targetFov(), expected, 1e-4);
}

TEST_F(ConstellationTest, FadeBoundsOfARegularAndAnOndrikFigure) {
    struct Case {
        ConstellationType kind;
        double scale;
    };
    for (auto k : {Case{ConstellationType::Regular, 0.3}, Case{ConstellationType::Ondrik, 0.3},
                   Case{ConstellationType::Regular, 2}, Case{ConstellationType::Ondrik, 2}}) {
        auto c = Constellation::Create(ConstellationRecord(k.kind, k.scale));
        double t = c->targetFov();
        double divisor = k.kind == ConstellationType::Ondrik ? k.scale : 1;
        // A regular figure of scale 2 has t = 106.3: invisible below 35.4 degrees, full from 70.8,
        // linear between. An Ondrik figure multiplies both bounds by its scale.
        double full = t * divisor / 1.5, none = t * divisor / 3;
        // none is scaled first, because the ratio needs full before it is cut to 90.
        if (full > 90) none *= 90 / full, full = 90;
        EXPECT_EQ(c->ScaleBrightness(static_cast<float>(none) * 0.999f), 0) << t;
        EXPECT_EQ(c->ScaleBrightness(0), 0);
        EXPECT_NEAR(c->ScaleBrightness(static_cast<float>(none)), 0, 1e-5);
        EXPECT_NEAR(c->ScaleBrightness(static_cast<float>(full)), 1, 1e-5);
        EXPECT_EQ(c->ScaleBrightness(static_cast<float>(full) * 1.001f), 1);
        EXPECT_NEAR(c->ScaleBrightness(static_cast<float>((full + none) / 2)), 0.5, 1e-5);
    }
    // Ondrik scale 2: t = 2 atan2(53.3, 40) = 106 degrees, so t * 2 / 1.5 is
    // over 90 and both bounds shrink in the same ratio.
    auto ondrik = Constellation::Create(ConstellationRecord(ConstellationType::Ondrik, 2));
    double t = ondrik->targetFov();
    ASSERT_GT(t * 2 / 1.5, 90);
    // The two coefficients are 1.5 and 3 divided by the scale; dividing t by the smaller one gives
    // the upper bound.
    EXPECT_FLOAT_EQ(ondrik->MinFovCoef(), 0.75f);
    EXPECT_FLOAT_EQ(ondrik->MaxFovCoef(), 1.5f);
    EXPECT_NEAR(ondrik->ScaleBrightness(90), 1, 1e-6);
    EXPECT_NEAR(ondrik->ScaleBrightness(45), 0, 1e-5); // (t*2/3) * 90 / (t*2/1.5) = 45
}

// Sizes are in arcminutes; nullopt means the catalogue has no value.
std::shared_ptr<Data::DeepSpace> DeepSpaceRecord(std::optional<double> major, std::optional<double> minor,
                                                 double magnitude = 4, DeepSpaceType kind = DeepSpaceType::Galaxy) {
    auto r = std::make_shared<Data::DeepSpace>();
    r->Id = 224, r->Name = "Andromeda", r->Ra = 0.712, r->Dec = 41.27, r->Magnitude = magnitude;
    r->MajorSize = major, r->MinorSize = minor, r->DeepSpaceType = kind;
    return r;
}

TEST(DeepSpaceObjectTest, AngularDiameterAndTargetFov) {
    struct Case {
        std::optional<double> major, minor;
        float diameter;
    };
    // Only positive sizes count: two are averaged (60 and 30 make 45 arcminutes, 0.75 degrees), a
    // single one stands alone, and with none the diameter is 1 arcminute.
    const Case cases[] = {
        {std::nullopt, 30.0, 0.5f}, {std::nullopt, std::nullopt, 1.0f / 60},
        {30.0, 0.0, 0.5f},          {60.0, 30.0, 0.75f},
        {-5.0, -1.0, 1.0f / 60},    {0.0, 0.0, 1.0f / 60},
    };
    for (const auto& c : cases) {
        auto o = DeepSpaceObject::Create(DeepSpaceRecord(c.major, c.minor));
        EXPECT_FLOAT_EQ(o->AngularDiameter(), c.diameter);
        EXPECT_FLOAT_EQ(static_cast<float>(o->targetFov()), 2 * c.diameter);
    }
}

TEST(DeepSpaceObjectTest, SurfaceAreaAndBrightness) {
    FakeNavigator nav;
    auto o = DeepSpaceObject::Create(DeepSpaceRecord(20.0, 10.0, 8));
    EXPECT_NEAR(o->SurfaceArea(), M_PI * 10 * 5, 1e-9);
    // The light is spread over the area: 2.5 * log10(157) is 5.49, so magnitude 8 becomes 13.49.
    EXPECT_NEAR(o->SurfaceBrightness(nullptr, 0, nav), 8 + 2.5 * std::log10(M_PI * 50), 1e-5);
    // Without a minor size the shape is a circle of the major size.
    auto round = DeepSpaceObject::Create(DeepSpaceRecord(20.0, std::nullopt, 8));
    EXPECT_NEAR(round->SurfaceArea(), M_PI * 100, 1e-9);
    struct Case {
        std::optional<double> major;
        double magnitude;
        DeepSpaceType kind;
    };
    // 99 is the answer when no surface brightness can be given: a dark nebula, a magnitude of 99
    // or more, or a missing or zero major size.
    for (auto c : {Case{20.0, 8, DeepSpaceType::DarkNebula}, Case{20.0, 99, DeepSpaceType::Galaxy},
                   Case{20.0, 150, DeepSpaceType::Nebula}, Case{std::nullopt, 8, DeepSpaceType::Galaxy},
                   Case{0.0, 8, DeepSpaceType::Galaxy}}) {
        auto d = DeepSpaceObject::Create(DeepSpaceRecord(c.major, 5.0, c.magnitude, c.kind));
        EXPECT_EQ(d->SurfaceBrightness(nullptr, 0, nav), 99);
    }
    auto faint = DeepSpaceObject::Create(DeepSpaceRecord(20.0, 5.0, 99));
    EXPECT_EQ(faint->magnitude(), std::numeric_limits<float>::infinity());
    // A minor size alone gives no area, although AngularDiameter accepts it.
    EXPECT_EQ(DeepSpaceObject::Create(DeepSpaceRecord(std::nullopt, 5.0))->SurfaceArea(), 0);
}

TEST(DeepSpaceObjectTest, CoarseTypes) {
    using G = DeepSpaceObject::GlobalType;
    struct Case {
        DeepSpaceType kind;
        G global;
    };
    // A kind outside the three groups, such as a quasar or the cast value 77, falls to Other.
    for (auto c : {Case{DeepSpaceType::Galaxy, G::Galaxy}, Case{DeepSpaceType::PartOfGalaxy, G::Galaxy},
                   Case{DeepSpaceType::Quasar, G::Other}, Case{DeepSpaceType::GlobularStarCluster, G::Cluster},
                   Case{DeepSpaceType::HIIRegion, G::Nebula}, Case{DeepSpaceType::ProtoplanetaryNebula, G::Nebula},
                   Case{DeepSpaceType::SupernovaRemnant, G::Other}, Case{DeepSpaceType::RegionOfSky, G::Other},
                   Case{DeepSpaceType::Unknown, G::Other}, Case{static_cast<DeepSpaceType>(77), G::Other}})
        EXPECT_EQ(DeepSpaceObject::GlobalObjectType(c.kind), c.global) << static_cast<int>(c.kind);
}

TEST(DeepSpaceObjectTest, DimensionText) {
    using Morvane::Sky::Formatters::FormatUtils;
    auto text = [](std::optional<double> major, std::optional<double> minor) {
        return DeepSpaceObject::Create(DeepSpaceRecord(major, minor))->FormatDimension();
    };
    // Expected text comes from the same formatter, so these checks cover which sizes are shown and
    // not the number format.
    std::string one = FormatUtils::DegreeToStringShort(1, false, false);
    EXPECT_EQ(text(60.0, 60.0), one);
    EXPECT_EQ(text(60.0, std::nullopt), one);
    EXPECT_EQ(text(60.0, 0.0), one);
    // The sizes are not treated alike: a missing minor is dropped, a missing major is written as
    // 0.
    EXPECT_EQ(text(std::nullopt, 30.0), FormatUtils::DegreeToStringShort(0, false, false) + " x " +
                                            FormatUtils::DegreeToStringShort(0.5, false, false));
    EXPECT_EQ(text(60.0, 30.0), one + " x " + FormatUtils::DegreeToStringShort(0.5, false, false));
}

TEST(MeteorTest, CreateAndInfiniteMagnitude) {
    EXPECT_EQ(Meteor::Create(nullptr), nullptr);
    auto r = std::make_shared<Data::MeteorShower>();
    r->Id = 5, r->Name = "Perseids", r->Ra = 3.2, r->Dec = 58, r->ConstellationId = 61, r->Speed = 59;
    r->SolarLongitude = 140.0, r->PopulationIndex = 2.2, r->Rating = 1, r->Zhr = 100, r->StartDay = 197;
    r->FinishDay = 236, r->PeakDay = 224;
    auto m = Meteor::Create(r);
    EXPECT_EQ(m->type(), SkyObjectType::MeteorShower);
    EXPECT_EQ(m->zhr, 100);
    EXPECT_EQ(m->peakDay, 224);
    EXPECT_EQ(m->ConstellationId, 61);
    EXPECT_FLOAT_EQ(m->populationIndex, 2.2f);
    EXPECT_EQ(m->targetFov(), 45);
    // The setter leaves the answer unchanged: a shower reports infinity, fainter than any finite
    // magnitude.
    m->magnitude(3);
    EXPECT_EQ(m->magnitude(), std::numeric_limits<float>::infinity());
    FakeNavigator nav;
    EXPECT_EQ(m->GetMagnitude(nullptr, 0, nav), std::numeric_limits<double>::infinity());
    EXPECT_LT((m->Direction - SkyUtils::RaDecToWorld(3.2, 58.0)).magnitude(), 1e-6);
}

TEST(DataConvertTest, RecordsBecomeLiveObjectsOfTheirKind) {
    auto star = Data::Convert(StarRecord(1, 0.5, 3));
    ASSERT_TRUE(star);
    EXPECT_EQ(star->id(), 42);
    EXPECT_EQ(Data::Convert(ConstellationRecord(ConstellationType::Asterism, 1.0))->type(),
              SkyObjectType::Constellation);
    EXPECT_EQ(Data::Convert(DeepSpaceRecord(10.0, 5.0))->name, "Andromeda");
    auto shower = std::make_shared<Data::MeteorShower>();
    shower->Id = 9;
    EXPECT_EQ(Data::Convert(shower)->id(), 9);
    // The null pointer is typed, because a bare nullptr would not say which record kind is meant.
    EXPECT_EQ(Data::Convert(std::shared_ptr<Data::Star>()), nullptr);
    EXPECT_EQ(Data::Convert(std::shared_ptr<Data::DeepSpace>()), nullptr);
}

} // namespace
