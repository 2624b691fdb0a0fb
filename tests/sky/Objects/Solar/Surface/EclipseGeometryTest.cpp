/*
 * Checks the sizes of the Earth's umbra and penumbra at the Moon and the shader factors derived
 * from them, first on bodies lined up along x and then on computed sky positions around a real
 * eclipse. EarthShadowAt gives the shadow's sizes, while Occluder also decides whether there is a
 * shadow at all. Its arguments run: lit body, light, shadowing body, each with its radius. Lengths
 * are in Earth radii, so the Earth's own radius is passed as 1.
 */
#include "sky/Objects/Solar/Surface/EclipseGeometry.h"

#include "astronomy/AstroConstants.h"
#include "tests/sky/RealSkyFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using Morvane::Sky::EclipseGeometry;
using V = Engine::Vector3;

namespace {

constexpr double kRe = Morvane::Astronomy::AstroConstants::EarthRadiusKM;
// About 109 Earth radii for the Sun and 0.27 for the Moon.
const float kSunRadius = static_cast<float>(696000.0 / kRe);
const float kMoonRadius = static_cast<float>(1737.4 / kRe);
const float kAu = static_cast<float>(Morvane::Astronomy::AstroConstants::AU);

// The Sun is at -x and the Moon at +x, about 60 Earth radii behind the Earth. The umbra narrows on
// the way, from 1 to 0.723, while the penumbra widens to 1.283; the factors then come to about
// 0.83 and 0.71.
TEST(EclipseGeometryTest, TheEarthsShadowAtTheMoonsMeanDistance) {
    const float d = static_cast<float>(384400.0 / kRe);
    auto s = EclipseGeometry::EarthShadowAt(V(-kAu, 0, 0), kSunRadius, V(0, 0, 0), 1.0f, V(d, 0, 0), kMoonRadius);
    EXPECT_NEAR(s.umbra, 0.723, 0.002);
    EXPECT_NEAR(s.penumbra, 1.283, 0.002);
    EXPECT_FLOAT_EQ(s.umbraK, 0.6f / s.umbra);
    EXPECT_FLOAT_EQ(s.penumbraK, 0.4f / (s.penumbra - s.umbra));
}

// At the umbra's apex its size is 0: the shader factors stay finite.
TEST(EclipseGeometryTest, AnUmbraOfSizeZeroGivesBoundedFactors) {
    // The umbra narrows by about (109 - 1) / 23455 per unit of length, so it ends some 217 Earth
    // radii behind the Earth.
    const float alpha = std::asin((kSunRadius - 1.0f) / kAu);
    const float apex = 1.0f / alpha; // the umbra's length behind the Earth
    // The Moon's centre is put one Moon radius beyond the apex, as the sizes are taken at its near
    // side. Without that shift the umbra would miss zero by more than the tolerance.
    auto s = EclipseGeometry::EarthShadowAt(V(-kAu, 0, 0), kSunRadius, V(0, 0, 0), 1.0f, V(apex + kMoonRadius, 0, 0),
                                            kMoonRadius);
    EXPECT_NEAR(s.umbra, 0.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(s.umbraK));
    // The size itself may reach 0, but the divisor may not fall below kMinShadowSize, which bounds
    // the factor.
    EXPECT_LE(s.umbraK, 0.6f / EclipseGeometry::kMinShadowSize);

    auto o = EclipseGeometry::Occluder(V(apex + kMoonRadius, 0, 0), kMoonRadius, V(-kAu, 0, 0), kSunRadius, V(0, 0, 0),
                                       1.0f);
    ASSERT_TRUE(o);
    EXPECT_NEAR(o->umbraSize, 0.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(o->umbraK));
    EXPECT_LE(o->umbraK, 0.5f / EclipseGeometry::kMinShadowSize);
    EXPECT_TRUE(std::isfinite(o->penumbraK));
}

TEST(EclipseGeometryTest, NoOccluderShadowWhileTheOccluderIsFartherFromTheLight) {
    const float d = 60.0f;
    // At -60 the Moon is nearer the light than the Earth is, so the Earth casts nothing on it; at
    // +60 it stands behind the Earth and gets a shadow.
    EXPECT_FALSE(EclipseGeometry::Occluder(V(-d, 0, 0), kMoonRadius, V(-kAu, 0, 0), kSunRadius, V(0, 0, 0), 1.0f));
    auto full = EclipseGeometry::Occluder(V(d, 0, 0), kMoonRadius, V(-kAu, 0, 0), kSunRadius, V(0, 0, 0), 1.0f);
    ASSERT_TRUE(full);
    EXPECT_NEAR(full->normal.x, -1.0f, 1e-6f); // towards the light
    EXPECT_GT(full->shadowSize, full->umbraSize);
    EXPECT_NEAR(full->penumbraSize, full->shadowSize - full->umbraSize, 1e-5f);
}

struct Eclipse : SkyTestSupport::RealSky {
    // Earth-centred positions of the three bodies, Earth radii.
    void At(double jd, V& sun, V& earth, V& moon) {
        auto nav = NavigatorAt(SkyTestSupport::ReferencePlaces()[1]);
        auto f = [](const Morvane::MathLib::Vector3D& p) {
            return V(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
        };
        sun = f(Sun().GetPosition(jd, *nav));
        earth = f(Earth().GetPosition(jd, *nav));
        moon = f(Moon().GetPosition(jd, *nav));
    }
    // The Moon centre's distance from the anti-solar axis, Earth radii.
    static float OffAxis(const V& sun, const V& earth, const V& moon) {
        const V axis = (earth - sun).normalized();
        const V m = moon - earth;
        return (m - axis * V::Dot(m, axis)).magnitude();
    }
};

// 2026-03-03: total lunar eclipse, greatest near 11:33 UTC.
TEST_F(Eclipse, TheMarch2026EclipseIsInTheUmbraAndItsShadowSwitchesOff) {
    // Julian days begin at noon, so .98125 is 0.48125 of a day after midnight, which is 11:33.
    const double greatest = 2461102.98125; // 2026-03-03 11:33 UTC
    V sun, earth, moon;
    At(greatest, sun, earth, moon);
    auto cone = EclipseGeometry::Occluder(moon, kMoonRadius, sun, kSunRadius, earth, 1.0f);
    ASSERT_TRUE(cone);
    auto shadow = EclipseGeometry::EarthShadowAt(sun, kSunRadius, earth, 1.0f, moon, kMoonRadius);
    // Adding the Moon's radius tests its far edge, so the whole disc is inside, with 0.05 of
    // slack. The later check subtracts the radius to test the near edge, so the whole disc is
    // outside.
    EXPECT_LT(OffAxis(sun, earth, moon) + kMoonRadius, shadow.umbra + 0.05f); // totality
    EXPECT_NEAR(shadow.umbra, 0.72, 0.03);

    At(greatest + 4.0 / 24, sun, earth, moon); // four hours later: out of the umbra
    shadow = EclipseGeometry::EarthShadowAt(sun, kSunRadius, earth, 1.0f, moon, kMoonRadius);
    EXPECT_GT(OffAxis(sun, earth, moon) - kMoonRadius, shadow.umbra);

    At(greatest + 11.0, sun, earth, moon); // past last quarter: the Moon is nearer the Sun
    EXPECT_FALSE(EclipseGeometry::Occluder(moon, kMoonRadius, sun, kSunRadius, earth, 1.0f));
}

} // namespace
