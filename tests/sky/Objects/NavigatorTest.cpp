/*
 * Tests the observer's local frame on a body and the navigator that turns this frame into world
 * directions and positions for a date. Plain geometry comes first, without a catalogue; the
 * fixture then loads real bodies for the frame, the caches, the ellipsoid, copying, and a star
 * seen from two places. Lengths count in units of 6371 km, while altitudes go in as metres.
 * Ellipsoid and star results are compared with reference scripts, the rest with values known by
 * construction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/sky/Objects/CatalogueSupport.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

namespace {

using namespace Morvane::Sky;
using Morvane::LocationService::Location;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
namespace fs = std::filesystem;

fs::path GeneratedFile() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

std::shared_ptr<const Location> Place(double latitude, double longitude, double altitudeMetres = 0) {
    return std::make_shared<const Location>(latitude, longitude, altitudeMetres);
}

// The local frame of a place needs no body at all.
TEST(LocationObserverTest, LocalDirectionAndForward) {
    struct Case {
        double lat, lon;
        Vector3D up, north;
    };
    // The axes are x to longitude 0 on the equator, y to the north pole and z to longitude 90
    // east. At the pole itself north is undefined, so the expected forward continues the given
    // meridian: for longitude 0 that is -x.
    const Case cases[] = {
        {0, 0, {1, 0, 0}, {0, 1, 0}},
        {90, 0, {0, 1, 0}, {-1, 0, 0}},
        {0, 90, {0, 0, 1}, {0, 1, 0}},
        {-45, 180, {-std::sqrt(0.5), -std::sqrt(0.5), 0}, {-std::sqrt(0.5), std::sqrt(0.5), 0}},
    };
    for (const auto& c : cases) {
        LocationObserver observer(nullptr, Place(c.lat, c.lon));
        EXPECT_LT((observer.GetLocalDirection() - c.up).magnitude(), 1e-15) << c.lat << " " << c.lon;
        EXPECT_LT((observer.GetLocalForward() - c.north).magnitude(), 1e-15) << c.lat << " " << c.lon;
        EXPECT_NEAR(Vector3D::Dot(observer.GetLocalDirection(), observer.GetLocalForward()), 0, 1e-15);
    }
}

TEST(LocationObserverTest, EveryAssignmentIsReported) {
    LocationObserver observer(nullptr, Place(10, 20));
    int changes = 0;
    observer.LocationChanged.Subscribe([&] { ++changes; });
    auto same = observer.CurrentLocation();
    // Both assignments count, the one of the very same pointer and the one of a new object with
    // equal coordinates.
    observer.CurrentLocation(same);
    observer.CurrentLocation(Place(10, 20));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(observer.GetDistanceFromHorizon(), 0);
    // The altitude is divided by 6371000 m, so this one comes out as exactly 1.
    observer.CurrentLocation(Place(10, 20, 6371000));
    EXPECT_EQ(observer.GetDistanceFromHorizon(), 1);
}

// Navigators on the Earth of the real catalogue.
class NavigatorOnEarth : public ::testing::Test {
protected:
    // The order matters: the provider reads from the database, and SolarConstructor must know the
    // provider before it creates bodies. Without the generated catalogue the test is skipped, not
    // failed.
    void SetUp() override {
        if (!fs::exists(GeneratedFile())) GTEST_SKIP() << "no generated catalogue at " << GeneratedFile();
        db_ = std::make_unique<SQLiteSkyObjectsDB>(GeneratedFile().string());
        provider_ = std::make_unique<SkyObjectsDataProvider>(*db_);
        SolarConstructor::SetDataProvider(provider_.get());
        auto bodies = SolarConstructor::Detached::CreatePlanetObjects(); // kept: the loop reads into it
        ASSERT_TRUE(bodies);
        for (const auto& body : *bodies) byId_[body->id()] = body;
        // Id 3 is the Earth; at() throws if the catalogue lacks it, where operator[] would quietly
        // store a null body.
        earth_ = byId_.at(3);
    }
    // The constructor class holds a raw pointer to the provider, so it is cleared here, before the
    // fixture's members are destroyed.
    void TearDown() override { SolarConstructor::SetDataProvider(nullptr); }

    // Members are destroyed in reverse order, so the provider goes before the database it refers
    // to.
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
    std::unique_ptr<SkyObjectsDataProvider> provider_;
    std::map<int, std::shared_ptr<PlanetSolarObject>> byId_;
    std::shared_ptr<PlanetSolarObject> earth_;
};

constexpr double kJd = 2460676.8;

TEST_F(NavigatorOnEarth, FrameOfTheObserver) {
    PlanetNavigator nav(earth_, Place(55, 83, 150));
    // A new navigator starts on a date of its own, so the checks below pass kJd until JD is set
    // near the end.
    EXPECT_EQ(nav.JD(), 2456426.5);
    Vector3D up = nav.Up(kJd), north = nav.Forward(kJd), pole = nav.NorthPolePosition(kJd);
    EXPECT_NEAR(up.magnitude(), 1, 1e-12);
    EXPECT_NEAR(north.magnitude(), 1, 1e-12);
    EXPECT_NEAR(Vector3D::Dot(up, north), 0, 1e-12);
    // 55 degrees from the equator: the pole stands 55 degrees above the horizon.
    EXPECT_NEAR(90 - Vector3D::Angle(up, pole) * 180 / M_PI, 55, 1e-9);
    // The look rotation carries forward to north and up to the zenith, which leaves its right axis
    // pointing east; the marker below relies on that.
    QuaternionD look = nav.LookRotation(kJd);
    EXPECT_LT((look * Vector3D::forward() - north).magnitude(), 1e-12);
    EXPECT_LT((look * Vector3D::up() - up).magnitude(), 1e-12);
    // Position counts from the body's centre, so its length is the radius plus the altitude: 150 m
    // adds 150 / 6371000, about 0.0000235.
    EXPECT_NEAR(nav.Position(kJd).magnitude(), earth_->Radius + 150.0 / 6371000, 1e-12);
    EXPECT_LT((nav.Center(kJd) - earth_->GetPosition(kJd, Vector3D::zero())).magnitude(), 1e-9);
    // An object due east of the observer, on the horizon, and one overhead.
    class Marker : public SkyObject {
    public:
        SkyObjectType type() const override { return SkyObjectType::UFO; }
        double GetMagnitude(SolarObject*, double, INavigator&) override { return 0; }
    } marker;
    Vector3D east = look * Vector3D::right();
    // The offset lies in the horizon plane through the observer, not through the body's centre, so
    // the altitude is 0 at any distance. Azimuth runs from north through east, hence 90.
    marker.Position = nav.Position(kJd) + east * 1000;
    EXPECT_NEAR(marker.GetAzimuth(kJd, nav), 90, 1e-9);
    EXPECT_NEAR(marker.GetAltitude(kJd, nav), 0, 1e-9);
    marker.Position = nav.Position(kJd) + up * 5;
    EXPECT_NEAR(marker.GetAltitude(kJd, nav), 90, 1e-6);
    // From here the calls without a date answer for the stored one, and must equal the dated calls
    // to the last bit.
    nav.JD(kJd);
    EXPECT_EQ(nav.Up(), up);
    EXPECT_EQ(nav.Center(), nav.Center(kJd));
}

TEST_F(NavigatorOnEarth, AnEarthRadiusOfAltitudeAddsOneEarthRadius) {
    LocationObserver low(earth_, Place(10, 10, 0)), high(earth_, Place(10, 10, 6371000));
    EXPECT_EQ(high.GetDistanceFromHorizon(), 1);
    // The radius cancels in the difference and leaves the altitude alone: 6371000 m is 1.
    EXPECT_DOUBLE_EQ(high.GetDistanceFromCenter() - low.GetDistanceFromCenter(), 1);
    EXPECT_EQ(low.GetDistanceFromCenter(), earth_->Radius);
}

TEST_F(NavigatorOnEarth, CachesKeepTheLastDateUntilTheLocationChanges) {
    PlanetNavigator nav(earth_, Place(40, -3));
    const double radius = earth_->Radius;
    Vector3D p1 = nav.Position(kJd);
    // A change the cache cannot see: the same date answers the stored vector...
    earth_->Radius = radius * 2;
    EXPECT_EQ(nav.Position(kJd).x, p1.x);
    // ...another date and then the first again computes anew.
    nav.Position(kJd + 0.1);
    // At zero altitude the position's length is the radius itself, so a doubled radius doubles it.
    EXPECT_NEAR(nav.Position(kJd).magnitude(), 2 * p1.magnitude(), 1e-9);
    // Setting the location, even to the same one, empties the caches.
    earth_->Radius = radius;
    nav.Observer()->CurrentLocation(nav.Observer()->CurrentLocation());
    EXPECT_NEAR(nav.Position(kJd).magnitude(), p1.magnitude(), 1e-12);
    Vector3D up = nav.Up(kJd);
    nav.Observer()->CurrentLocation(Place(-40, 120));
    // The date is unchanged, so only the move can have renewed the vector. The two zeniths stand
    // about 137 degrees apart, a difference of about 1.86 between unit vectors, far over the
    // limit.
    EXPECT_GT((nav.Up(kJd) - up).magnitude(), 0.5);
}

TEST_F(NavigatorOnEarth, TheEllipsoidPlaceIsErfasAndOtherBodiesKeepTheSphere) {
    struct At {
        double lat, lon, metres;
    };
    const At places[] = {
        {0, 0, 0}, {35.6895, 139.6917, 40}, {-33.87, 151.21, 0}, {89.9, -60, 2800}, {52.52, 13.405, 0}};
    std::vector<std::string> args;
    for (const At& p : places)
        for (double v : {p.lat, p.lon, p.metres}) args.push_back(SolarTestSupport::Num(v));
    std::string error;
    const auto ref = SolarTestSupport::RunReference("Objects/ellipsoid_reference.py", args, error);
    // Each place answers three coordinates in metres, so place i starts at 3 * i.
    ASSERT_EQ(ref.size(), 3 * std::size(places)) << "scripts/setup installs python3-erfa: " << error;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const At& p = places[i];
        PlanetNavigator nav(earth_, Place(p.lat, p.lon, p.metres));
        // Scaled from units of 6371 km to metres, so the limit below means one centimetre.
        const Vector3D metres = nav.Observer()->GetEllipsoidPosition() * 6371000.0;
        // Body-fixed axes here: x to longitude 0, y to the pole, z to longitude 90 east.
        EXPECT_LT((metres - Vector3D(ref[3 * i], ref[3 * i + 2], ref[3 * i + 1])).magnitude(), 0.01) << p.lat;
        // The observer's ellipsoid place is fixed to the body and has no date; the navigator's
        // must be the same vector turned by the body's rotation at that date.
        const Vector3D world = nav.PlanetLocalRotation(kJd) * nav.Observer()->GetEllipsoidPosition();
        EXPECT_LT((nav.EllipsoidPosition(kJd) - world).magnitude(), 1e-12);
    }
    // Elsewhere than on the Earth the sphere is the only figure there is.
    PlanetNavigator mars(byId_.at(4), Place(35.6895, 139.6917, 100));
    EXPECT_LT((mars.EllipsoidPosition(kJd) - mars.Position(kJd)).magnitude(), 1e-12);
}

TEST_F(NavigatorOnEarth, ACopiedNavigatorSharesTheObserver) {
    auto original = std::make_unique<PlanetNavigator>(earth_, Place(0, 0));
    original->JD(kJd);
    // A plain copy takes over the stored date, while the second form replaces it; both keep the
    // original's observer.
    PlanetNavigator copy(*original), dated(*original, kJd + 1);
    EXPECT_EQ(copy.Observer(), original->Observer());
    EXPECT_EQ(copy.JD(), kJd);
    EXPECT_EQ(dated.JD(), kJd + 1);
    Vector3D before = original->Up(kJd);
    EXPECT_EQ(copy.Up(kJd), before);
    // The place is changed through the copy, yet the original must answer anew for a date it has
    // already computed, so the change has to reach the caches of both.
    copy.Observer()->CurrentLocation(Place(60, 30));
    Vector3D after = original->Up(kJd);
    EXPECT_GT((after - before).magnitude(), 0.5);
    EXPECT_EQ(copy.Up(kJd), after);
    // The observer outlives a navigator without calling it.
    original.reset();
    copy.Observer()->CurrentLocation(Place(61, 30));
    EXPECT_NE(copy.Up(kJd), after);
}

TEST_F(NavigatorOnEarth, SiriusAgreesWithEphemWithinTwoArcminutes) {
    // The star is looked up in the catalogue by its Hipparcos number.
    auto sirius = Star::Create(SkyTestSupport::StarByHip(*db_, "32349"));
    ASSERT_TRUE(sirius);
    struct At {
        const char* name;
        double lat, lon;
    };
    const double dates[] = {2460676.5 + 0.3, 2460800.5 + 0.65, 2461000.5 + 0.9};
    for (const At& place : {At{"Greenwich", 51.4769, -0.0005}, At{"55N 83E", 55, 83}}) {
        std::vector<std::string> args;
        // The script receives the star's own catalogue coordinates, so the comparison covers the
        // conversion to the horizon and not the catalogue. The dates follow these four values.
        for (double v : {place.lat, place.lon, static_cast<double>(sirius->ra()), static_cast<double>(sirius->dec())})
            args.push_back(std::to_string(v));
        for (double jd : dates) args.push_back(std::to_string(jd));
        std::string error;
        auto ref = SolarTestSupport::RunReference("Objects/star_reference.py", args, error);
        // Each date answers two values, azimuth and then altitude, in degrees.
        ASSERT_EQ(ref.size(), 2 * std::size(dates)) << error;
        PlanetNavigator nav(earth_, Place(place.lat, place.lon));
        for (std::size_t i = 0; i < std::size(dates); ++i) {
            double az = sirius->GetAzimuth(dates[i], nav), alt = sirius->GetAltitude(dates[i], nav);
            double refAz = ref[2 * i], refAlt = ref[2 * i + 1];
            EXPECT_NEAR(alt, refAlt, 2.0 / 60) << place.name << " " << dates[i];
            // An azimuth difference covers less sky the higher the star stands, so it is scaled by
            // the cosine of the altitude: 0.06 degrees at altitude 60 counts as 0.03, within the
            // limit of 0.033. The remainder keeps 359.99 against 0.01 at 0.02 degrees.
            EXPECT_LT(std::fabs(std::remainder(az - refAz, 360.0)) * std::cos(refAlt * M_PI / 180), 2.0 / 60)
                << place.name << " " << dates[i] << " az " << az << " vs " << refAz;
        }
    }
}

} // namespace
