/*
 * Pins down two properties of the plain records for planets, small bodies, interiors and missions:
 * a freshly made one holds zeros and empty text, and a planet row prints in a fixed format. No
 * catalogue is read; the rows are filled in by hand.
 */
#include "sky/Objects/Solar/Mission/LandingMissionObject.h"
#include "sky/Objects/Solar/Mission/OrbitMissionObject.h"
#include "sky/Objects/Solar/Mission/PassingMissionObject.h"
#include "sky/Objects/Solar/Objects/EllipticalObject.h"
#include "sky/Objects/Solar/Objects/InteriorObject.h"
#include "sky/Objects/Solar/Objects/PlanetObject.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;

TEST(SolarRecords, FreshRecordsHoldOnlyZeroValues) {
    // A const object without an initializer compiles only if the class sets its members itself,
    // through initializers or a constructor, so this declaration is already part of the check.
    const PlanetObject p;
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(p.parentID, 0);
    EXPECT_TRUE(p.name.empty());
    // Summing keeps the check short: a single member off zero moves the sum off 0.
    EXPECT_EQ(p.radius + p.fakeRadiusScale + p.albedo, 0.0f);
    EXPECT_FALSE(p.selectable || p.hasMissions);
    EXPECT_EQ(p.hasModel, 0);

    const EllipticalObject e;
    EXPECT_EQ(e.type, SkyObjectType::None);
    EXPECT_EQ(e.epoch + e.period + e.semiMajorAxis + e.eccentricity + e.inclination + e.ascendingNode +
                  e.argOfPericenter + e.meanAnomaly + e.pericenterDistance + e.timeOfPericenter + e.meanMotion +
                  e.trueAnomaly + e.apocenterDistance + e.cometObservationJD,
              0.0);
    EXPECT_EQ(e.radius + e.fakeRadiusScale + e.albedo + e.cometLinearComaDiameter + e.cometAngularComaDiameter +
                  e.cometMagnitude,
              0.0f);
    EXPECT_FALSE(e.hasTexture || e.fromServer);
    EXPECT_TRUE(e.name.empty() && e.descriptionURL.empty() && e.info.empty() && e.config.empty());

    const InteriorObject i;
    EXPECT_TRUE(i.name.empty());
    EXPECT_EQ(i.parentID + i.layer, 0);
    EXPECT_EQ(i.radius + i.angle, 0.0f);

    const OrbitMissionObject o;
    EXPECT_EQ(o.id + o.parent, 0);
    EXPECT_TRUE(o.name.empty() && o.modelTag.empty());
    EXPECT_EQ(o.epoch + o.period + o.semiMajorAxis + o.eccentricity + o.inclination + o.ascendingNode +
                  o.argOfPericenter + o.meanAnomaly,
              0.0);
    const LandingMissionObject l;
    EXPECT_EQ(l.latitude + l.longitude, 0.0);
    const PassingMissionObject s;
    EXPECT_EQ(s.latitude + s.longitude + s.orbit, 0.0);
}

TEST(SolarRecords, PlanetRowTextJoinsIdParentNameRadiusAndScale) {
    struct Case {
        PlanetObject row;
        const char* text;
    };
    PlanetObject moon;
    moon.id = 31, moon.parentID = 3, moon.name = "Moon", moon.radius = 1737.4f, moon.fakeRadiusScale = 1;
    PlanetObject sun;
    sun.id = 0, sun.parentID = -1, sun.name = "Sun", sun.radius = 695700, sun.fakeRadiusScale = 0.25f;
    PlanetObject tiny;
    // parentID is left unset, so the text below shows its default 0.
    tiny.id = 9, tiny.name = "Pluto-Charon barycentre", tiny.radius = 1e-5f, tiny.fakeRadiusScale = 0;
    // Numbers print in their short form: 1737.4f gives 1737.4, not the widened 1737.4000244, and
    // 1e-5f gives 1E-05 with a capital E and two exponent digits. A parent of -1 keeps its sign.
    for (const auto& c : std::initializer_list<Case>{
             {moon, "31:3:Moon radius:1737.4 fakeRadiusScale:1"},
             {sun, "0:-1:Sun radius:695700 fakeRadiusScale:0.25"},
             {tiny, "9:0:Pluto-Charon barycentre radius:1E-05 fakeRadiusScale:0"},
         })
        EXPECT_EQ(c.row.ToString(), c.text);
}

} // namespace
