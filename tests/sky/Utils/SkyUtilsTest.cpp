/*
 * Checks the static SkyUtils helpers: conversions between right ascension and declination and
 * world directions, angles in an observer's or a body's frame, pixel sizes, the visibility test,
 * and the scale and colour ramps. Results are compared with reference values, with numbers worked
 * out by hand, or by turning them back into their input. In the world frame the ecliptic pole is
 * +y and the vernal equinox -x, with longitude growing from there towards -z, and the signs of the
 * expected vectors follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astronomy/AstroConstants.h"
#include "platform/Core/Screen.h"
#include "sky/Utils/SkyUtils.h"

namespace {

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using Morvane::Sky::SkyUtils;

// Turns a world direction into the J2000 equatorial frame, in which the celestial pole is +y.
Vector3D ToEquatorial(const Vector3D& world) {
    return Morvane::Astronomy::AstroConstants::J2000EquatorFrameRotD() * world;
}

// The world frame's direction of ecliptic longitude and latitude (degrees).
Vector3D EclipticDirection(double lon, double lat) {
    // Longitude 0 gives (-1, 0, 0) and longitude 90 gives (0, 0, -1), both at latitude 0.
    double l = lon * M_PI / 180, b = lat * M_PI / 180;
    return {-std::cos(l) * std::cos(b), std::sin(b), -std::sin(l) * std::cos(b)};
}

TEST(SkyUtilsTest, RaDecToWorldMatchesEphemsEclipticOfJ2000) {
    struct Case {
        double ra, dec, lon, lat;
    };
    // From tests/sky/Utils/make_radec_reference.py.
    const Case cases[] = {
        {0.0, 0.0, 0.0000000000, 0.0000000000},      {6, 30, 90.0000000000, 6.5607089000},
        {12.5, -40, 204.5814223692, -33.3651480285}, {3.3, 80, 77.5988041383, 58.3227530382},
        {21.7, -5, 326.0675036683, 8.3073005381},
    };
    for (const auto& c : cases) {
        Vector3D w = SkyUtils::RaDecToWorld(c.ra, c.dec);
        EXPECT_NEAR(w.magnitude(), 1, 1e-12);
        // 1e-7 rad is 0.02": ephem's obliquity differs from ours by less.
        EXPECT_LT(Vector3D::Angle(w, EclipticDirection(c.lon, c.lat)), 1e-7) << c.ra << " " << c.dec;
        auto [ra, dec] = SkyUtils::WorldToRaDec(w);
        // Right ascension 0 can come back as 24, so it is folded into one turn before the
        // comparison.
        EXPECT_NEAR(std::fmod(ra, 24.0), c.ra, 1e-9);
        EXPECT_NEAR(dec, c.dec, 1e-9);
    }
}

TEST(SkyUtilsTest, PolesEquinoxAndSinglePrecisionForm) {
    EXPECT_LT((ToEquatorial(SkyUtils::RaDecToWorld(0.0, 90.0)) - Vector3D::up()).magnitude(), 1e-12);
    EXPECT_DOUBLE_EQ(SkyUtils::WorldToRaDec(SkyUtils::RaDecToWorld(0.0, 90.0)).second, 90.0);
    // The ecliptic pole is world +y.
    auto [poleRa, poleDec] = SkyUtils::WorldToRaDec(Vector3D::up());
    EXPECT_NEAR(poleRa, 18.0, 1e-12);
    // The ecliptic pole stands away from the celestial pole by the obliquity, 0.40909 rad or
    // 23.4393 degrees, which leaves a declination of 66.5607.
    EXPECT_NEAR(poleDec, 66.5607, 1e-4);
    EXPECT_NEAR(poleDec, 90 - 0.4090928022894658 * 180 / M_PI, 1e-12);
    // The vernal equinox lies along world -x.
    EXPECT_LT((SkyUtils::RaDecToWorld(0.0, 0.0) - Vector3D(-1, 0, 0)).magnitude(), 1e-15);
    // The float arguments select the single precision overload, whose result has to agree with the
    // double one rounded to float.
    Engine::Vector3 f = SkyUtils::RaDecToWorld(6.0f, 30.0f);
    Vector3D d = SkyUtils::RaDecToWorld(6.0, 30.0);
    EXPECT_FLOAT_EQ(f.x, static_cast<float>(d.x));
    EXPECT_FLOAT_EQ(f.y, static_cast<float>(d.y));
    EXPECT_FLOAT_EQ(f.z, static_cast<float>(d.z));
}

TEST(SkyUtilsTest, RightAscensionZeroComesOutAs24) {
    // The direction below is given in the equatorial frame, where -x is right ascension 0. This
    // rotation takes it to the world frame that WorldToRaDec expects.
    const QuaternionD& toWorld = SkyUtils::ConjugateJ2000EquatorFrameRot();
    auto [ra, dec] = SkyUtils::WorldToRaDec(toWorld * Vector3D(-1, 0, 0));
    EXPECT_NEAR(ra, 24.0, 1e-12);
    EXPECT_NEAR(dec, 0.0, 1e-12);
    // A hair east (towards 6 h, -z) gives a right ascension just above 0.
    auto [east, eastDec] = SkyUtils::WorldToRaDec(toWorld * Vector3D(-1, 0, -1e-6));
    // The jump from 24 to 0 lies just past the equinox itself: 1e-6 rad is 1e-6 * 12 / pi = 3.8e-6
    // hours, inside the bounds checked here.
    EXPECT_GT(east, 0.0);
    EXPECT_LT(east, 1e-5);
    EXPECT_NEAR(eastDec, 0.0, 1e-12);
}

TEST(SkyUtilsTest, AzimuthAltitudeLongitudeLatitude) {
    // Observer frame: north along +z, zenith +y, so east is +x.
    QuaternionD look = QuaternionD::LookRotation({0, 0, 1}, {0, 1, 0});
    EXPECT_NEAR(SkyUtils::Azimuth({0, 0, 5}, look), 0, 1e-12);
    EXPECT_NEAR(SkyUtils::Azimuth({3, 0, 0}, look), 90, 1e-12);
    EXPECT_NEAR(SkyUtils::Azimuth({0, 0, -1}, look), 180, 1e-12);
    // Azimuth is signed, so west is -90 and not 270.
    EXPECT_NEAR(SkyUtils::Azimuth({-1, 0, 0}, look), -90, 1e-12);
    Vector3D up{0.3, 0.4, 0.5};
    // The tolerance is wider at the zenith and nadir, where a rounding error of 1e-16 in a sine or
    // cosine can shift the angle by about 1e-8 rad.
    EXPECT_NEAR(SkyUtils::Altitude(up * 2, up), 90, 1e-6);
    EXPECT_NEAR(SkyUtils::Altitude(-up, up), -90, 1e-5);
    // A zero vector has no direction; the result is defined as 90 instead of NaN.
    EXPECT_NEAR(SkyUtils::Altitude(Vector3D::zero(), up), 90, 1e-12);
    EXPECT_NEAR(SkyUtils::Altitude({1, 0, 0}, {0, 1, 0}), 0, 1e-12);
    QuaternionD spin = QuaternionD::AngleAxis(M_PI / 2, Vector3D::up());
    Vector3D p = spin * SkyUtils::Polar(0, 0.5); // body-fixed (0, sin .5, cos .5)
    EXPECT_NEAR(SkyUtils::Longitude(p, spin), 90, 1e-9);
    // The length of the vector does not matter: scaled by 7, it still gives 0.5 rad, or 28.65
    // degrees.
    EXPECT_NEAR(SkyUtils::Latitude(p * 7, spin), 0.5 * 180 / M_PI, 1e-9);
}

TEST(SkyUtilsTest, PixelSizesAreInverse) {
    float px = SkyUtils::PixelSizeByRadius(1080, 0.5, 2, 100);
    // 2 / 100 * 1080 / 0.5 = 43.2 px. The two functions order their arguments differently: radius
    // before distance here, distance before pixel size in the inverse.
    EXPECT_FLOAT_EQ(px, 2.0f / 100 * 1080 / 0.5f);
    EXPECT_NEAR(SkyUtils::RadiusByPixelSize(1080, 0.5, 100, px), 2, 1e-5);
}

TEST(SkyUtilsTest, IsVisibleOnTheWidenedScreenOnlyInFront) {
    Engine::Screen::SetSize(1000, 500);
    QuaternionD q = QuaternionD::identity();
    double tan = 0.5; // half height 250 px at y = 0.5 z
    EXPECT_TRUE(SkyUtils::IsVisible({0, 0, 1}, q, tan, 1));
    // x = 500 px from the centre: on the edge, visible only when it has size.
    EXPECT_FALSE(SkyUtils::IsVisible({1, 0, 1}, q, tan, 0));
    EXPECT_TRUE(SkyUtils::IsVisible({1, 0, 1}, q, tan, 2));
    // y = 0.6 / 0.5 * 250 = 300 px, which is 50 px beyond the edge. A size of 10 reaches back just
    // 5 px.
    EXPECT_FALSE(SkyUtils::IsVisible({0, 0.6, 1}, q, tan, 10));
    EXPECT_TRUE(SkyUtils::IsVisible({0, 0.6, 1}, q, tan, 120)); // 50 px out, half size 60
    // A direction behind the viewer stays hidden however large the object is, even when it lies
    // barely behind the plane through the eye.
    for (double size : {0.0, 1e3, 1e9, std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(SkyUtils::IsVisible({0, 0, -1}, q, tan, size)) << size;
        EXPECT_FALSE(SkyUtils::IsVisible({0.1, 0, -0.01}, q, tan, size)) << size;
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    Engine::Screen::ResetForTests();
}

TEST(SkyUtilsTest, StarDistanceAndScaleRamps) {
    // Input 0 gives the far value 1e12, the same as the large input 1e5, although 10 gives 5e8.
    EXPECT_EQ(SkyUtils::Star3DDistance(0), 1e12);
    EXPECT_EQ(SkyUtils::Star3DDistance(10), 5e8);
    EXPECT_EQ(SkyUtils::Star3DDistance(1e5), 1e12);
    struct Case {
        float scale, big, small;
    };
    // The small ramp rises from 0 to 1 over scales 0 to 4, and the big one takes over from 4 to 6:
    // at 5 it is (5 - 4) / 2 = 0.5. Outside its span each ramp keeps its end value.
    for (auto c : {Case{0, 0, 0}, Case{2, 0, 0.5f}, Case{4, 0, 1}, Case{5, 0.5f, 1}, Case{6, 1, 1}, Case{9, 1, 1},
                   Case{-3, 0, 0}}) {
        EXPECT_FLOAT_EQ(SkyUtils::GetBigScaleKoef(c.scale), c.big) << c.scale;
        EXPECT_FLOAT_EQ(SkyUtils::GetSmallScaleKoef(c.scale), c.small) << c.scale;
    }
    // A local type is enough, since IsInSmallChain needs nothing from its argument but
    // MagnitudeIndex().
    struct Star {
        float index;
        float MagnitudeIndex() const { return index; }
    };
    EXPECT_TRUE(SkyUtils::IsInSmallChain(Star{3.3f}));
    EXPECT_FALSE(SkyUtils::IsInSmallChain(Star{3.35f}));
}

TEST(SkyUtilsTest, BortleInScale) {
    EXPECT_FLOAT_EQ(SkyUtils::BortleInScale(0), 1);
    EXPECT_NEAR(SkyUtils::BortleInScale(1), 0.0367, 1e-4);
    EXPECT_FLOAT_EQ(SkyUtils::BortleInScale(1), 0.09f / 2.45f);
    EXPECT_FLOAT_EQ(SkyUtils::BortleInScale(0.5f), 0.40f / 2.45f);
    // 1/16 lies halfway between the entries 2.45 and 1.55. Their mean 2.00, divided by the 2.45
    // that belongs to input 0, is about 0.816.
    EXPECT_FLOAT_EQ(SkyUtils::BortleInScale(1.0f / 16), (0.5f * 2.45f + 0.5f * 1.55f) / 2.45f);
    // Inputs outside 0 to 1 take the value of the nearer end, and NaN that of input 0.
    EXPECT_FLOAT_EQ(SkyUtils::BortleInScale(-2), 1);
    EXPECT_FLOAT_EQ(SkyUtils::BortleInScale(7), 0.09f / 2.45f);
    EXPECT_FLOAT_EQ(SkyUtils::BortleInScale(std::nanf("")), 1);
}

TEST(SkyUtilsTest, ColourIndexAndTable) {
    struct Case {
        double bv;
        int index;
    };
    // Values from -0.5 to 3.5 spread over 0 to 127 and are cut, not rounded: 0 gives 0.5 / 4 * 127
    // = 15.875, hence 15. Values beyond the ends are clamped, and NaN takes index 0.
    for (auto c : {Case{-0.5, 0}, Case{-3, 0}, Case{0, 15}, Case{3.5, 127}, Case{10, 127}, Case{0.445, 30},
                   Case{std::nan(""), 0}})
        EXPECT_EQ(SkyUtils::ColorIndexFromBV(c.bv), c.index) << c.bv;
    const auto& t = SkyUtils::ColorTableBV();
    EXPECT_FLOAT_EQ(t[0].r, 0.60274f);
    EXPECT_FLOAT_EQ(t[30].g, 1);
    EXPECT_FLOAT_EQ(t[127].b, 0.64706f);
    // Halfway between the keys 41 and 68 is not a key: linear in between.
    EXPECT_NEAR(t[50].g, 0.99608f + (0.86274f - 0.99608f) * 9 / 27, 1e-6);
    for (const auto& c : t) EXPECT_EQ(c.a, 1);
    // 0.95 / 4 * 127 = 30.2 selects entry 30, the white one.
    Engine::Color white = SkyUtils::ColorFromBV(0.45);
    EXPECT_EQ(white.r, 1);
    EXPECT_EQ(white.b, 1);
}

TEST(SkyUtilsTest, HsvToColour) {
    struct Case {
        double h, s, v;
        Engine::Color c;
    };
    // Hue is in degrees. In the last case green is 0.5 * 30 / 60 = 0.25, partway from red to
    // yellow.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0, 1}},
        {120, 1, 1, {0, 1, 0, 1}},
        {240, 1, 1, {0, 0, 1, 1}},
        {300, 1, 1, {1, 0, 1, 1}},
        {60, 1, 1, {1, 1, 0, 1}},
        {180, 1, 1, {0, 1, 1, 1}},
        {0, 0, 0.4, {0.4f, 0.4f, 0.4f, 0.4f}},
        {30, 1, 0.5, {0.5f, 0.25f, 0, 1}},
    };
    for (const auto& c : cases) {
        Engine::Color got = SkyUtils::HSV2Color(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.c.r, 1e-6) << c.h;
        EXPECT_NEAR(got.g, c.c.g, 1e-6) << c.h;
        EXPECT_NEAR(got.b, c.c.b, 1e-6) << c.h;
        EXPECT_NEAR(got.a, c.c.a, 1e-6) << c.h;
    }
    // An infinite hue takes the last branch rather than failing.
    Engine::Color inf = SkyUtils::HSV2Color(std::numeric_limits<double>::infinity(), 1, 1);
    EXPECT_EQ(inf.r, 1);
}

} // namespace
