/*
 * Describes the rows of the objects database and how each one maps to its table. A row struct
 * holds plain stored values, and its static DescribeTable pairs column names with member pointers,
 * so reading and writing need no code per table. SQLiteObjectsDB names these structs as the row
 * type of its queries and updates, and ObjectsDB passes the same types on to callers. Rows refer
 * to each other only by integer id, for example a StarsPair to two Star rows, and nothing here
 * resolves or checks such a link. A new stored member needs both a field and a matching Column
 * entry.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/SQLite/Orm/TableMapping.h"

namespace Morvane::Sky::DB {

// Rows of the older objects file, one structure per table, named like the
// table, members named like its columns: the stored properties only, read
// into the sky's own objects by the stores that use them.

struct ObjectsDAL {
    // Catalogue star. SQLiteObjectsDB also reads the NamedStar table into this struct, so the
    // members have to suit both tables. The mapping doubles as the list of searchable columns:
    // SearchStars accepts a column name only if it is found here.
    struct Star {
        std::int32_t id = 0;
        // Optional, so a star without a name stays distinct from one whose name is an empty
        // string.
        std::optional<std::string> name;
        // Right ascension in hours runs over 24 for a full circle, so one hour is 15 degrees: 6
        // here means 90 degrees. Convert before combining it with dec.
        double ra = 0;  // hours
        double dec = 0; // degrees
        float magnitude = 0;
        float bv = 0;
        std::optional<std::string> spectralType;
        std::int32_t HR = 0, HIP = 0, HD = 0;
        std::optional<std::string> Tycho2, Gaia;

        static SQLite::Orm::TableMapping<Star> DescribeTable() { return Describe("Star"); }
        // Takes the table name as a parameter, so another table with the same columns can share
        // this one column list. DescribeTable fixes the name to Star.
        static SQLite::Orm::TableMapping<Star> Describe(const char* table) {
            return SQLite::Orm::TableMapping<Star>(table)
                .PrimaryKey("id", &Star::id)
                .Column("name", &Star::name)
                .Column("ra", &Star::ra)
                .Column("dec", &Star::dec)
                .Column("magnitude", &Star::magnitude)
                .Column("bv", &Star::bv)
                .Column("spectralType", &Star::spectralType)
                .Column("HR", &Star::HR)
                .Column("HIP", &Star::HIP)
                .Column("HD", &Star::HD)
                .Column("Tycho2", &Star::Tycho2)
                .Column("Gaia", &Star::Gaia);
        }
    };

    // One line of a constellation figure, joining two stars. A figure with five lines takes five
    // rows that share a constellationID. No column is mapped as a primary key, because none of the
    // three identifies a row: a star where two lines meet appears in both rows.
    struct StarsPair {
        // star1 and star2 hold Star ids; GetStarsPairs joins them against Star.id to fetch the
        // stars.
        std::int32_t constellationID = 0, star1 = 0, star2 = 0;

        std::string ToString() const {
            return "[StarsPair: constellationID=" + std::to_string(constellationID) +
                   ", star1=" + std::to_string(star1) + ", star2=" + std::to_string(star2) + "]";
        }
        static SQLite::Orm::TableMapping<StarsPair> DescribeTable() {
            return SQLite::Orm::TableMapping<StarsPair>("StarsPair")
                .Column("constellationID", &StarsPair::constellationID)
                .Column("star1", &StarsPair::star1)
                .Column("star2", &StarsPair::star2);
        }
    };

    // Constellation with its position and the placement of its image. The lines of the figure are
    // not part of this row: GetStarsPairs builds them from StarsPair.
    struct Constellation {
        std::int32_t id = 0;
        std::optional<std::string> name, latinName, model;
        double ra = 0, dec = 0;
        std::int32_t numberOfStars = 0, constellationType = 0;
        // The image has its own centre, imageRa and imageDec, kept apart from ra and dec, so
        // moving one pair leaves the other where it was.
        float scale = 0, imageRa = 0, imageDec = 0, angle = 0, magnitude = 0;

        static SQLite::Orm::TableMapping<Constellation> DescribeTable() {
            return SQLite::Orm::TableMapping<Constellation>("Constellation")
                .PrimaryKey("id", &Constellation::id)
                .Column("name", &Constellation::name)
                .Column("ra", &Constellation::ra)
                .Column("dec", &Constellation::dec)
                .Column("latinName", &Constellation::latinName)
                .Column("numberOfStars", &Constellation::numberOfStars)
                .Column("scale", &Constellation::scale)
                .Column("imageRa", &Constellation::imageRa)
                .Column("imageDec", &Constellation::imageDec)
                .Column("angle", &Constellation::angle)
                .Column("model", &Constellation::model)
                .Column("constellationType", &Constellation::constellationType)
                .Column("magnitude", &Constellation::magnitude);
        }
    };

    // Deep-sky object with the values common to all kinds. Values special to a kind sit in the
    // separate DSONebulaInfo, DSOGlobularInfo and DSOGalaxyInfo tables and are fetched by calls of
    // their own.
    struct DeepSpaceObject {
        std::int32_t id = 0;
        std::optional<std::string> name;
        double ra = 0, dec = 0;
        float magnitude = 0;
        std::int32_t objectType = 0, DeepSpaceType = 0;
        // Optional because zero would read as a real size or angle. The two sizes are in
        // arcminutes, 60 to a degree, so a MajorSize of 90 spans 1.5 degrees; the angle is in
        // degrees.
        std::optional<double> MajorSize, MinorSize, OrientationAngle; // arcminutes, degrees
        // Empty when the object is tied to no constellation, so callers need not reserve a special
        // id for that.
        std::optional<std::int32_t> ConstellationId;

        static SQLite::Orm::TableMapping<DeepSpaceObject> DescribeTable() {
            return SQLite::Orm::TableMapping<DeepSpaceObject>("DeepSpaceObject")
                .PrimaryKey("id", &DeepSpaceObject::id)
                .Column("name", &DeepSpaceObject::name)
                .Column("ra", &DeepSpaceObject::ra)
                .Column("dec", &DeepSpaceObject::dec)
                .Column("magnitude", &DeepSpaceObject::magnitude)
                .Column("objectType", &DeepSpaceObject::objectType)
                .Column("MajorSize", &DeepSpaceObject::MajorSize)
                .Column("MinorSize", &DeepSpaceObject::MinorSize)
                .Column("OrientationAngle", &DeepSpaceObject::OrientationAngle)
                .Column("DeepSpaceType", &DeepSpaceObject::DeepSpaceType)
                .Column("ConstellationId", &DeepSpaceObject::ConstellationId);
        }
    };

    // Meteor shower. The days are plain integers, and MeteorObjects returns the rows sorted by
    // startDay, so the meaning of that column also decides the order of the list.
    struct Meteor {
        std::int32_t id = 0;
        std::optional<std::string> name;
        double ra = 0, dec = 0;
        float speed = 0, solarLongitude = 0, populationIndex = 0;
        std::int32_t rating = 0, startDay = 0, finishDay = 0, peakDay = 0, zhr = 0;
        std::optional<std::int32_t> ConstellationId;

        static SQLite::Orm::TableMapping<Meteor> DescribeTable() {
            return SQLite::Orm::TableMapping<Meteor>("Meteor")
                .PrimaryKey("id", &Meteor::id)
                .Column("name", &Meteor::name)
                .Column("ra", &Meteor::ra)
                .Column("dec", &Meteor::dec)
                .Column("speed", &Meteor::speed)
                .Column("rating", &Meteor::rating)
                .Column("startDay", &Meteor::startDay)
                .Column("finishDay", &Meteor::finishDay)
                .Column("peakDay", &Meteor::peakDay)
                .Column("zhr", &Meteor::zhr)
                .Column("solarLongitude", &Meteor::solarLongitude)
                .Column("ConstellationId", &Meteor::ConstellationId)
                .Column("populationIndex", &Meteor::populationIndex);
        }
    };

    // Planet or other body that can have a parent. The mission tables and InteriorObject hold a
    // body id of their own, in parent and parentID, and are queried by it rather than listed here.
    struct PlanetObject {
        std::int32_t id = 0;
        std::optional<std::string> name;
        // Plain integer with a default of 0, not an optional, so a missing parent has no separate
        // state in this struct.
        std::int32_t parentID = 0;
        float radius = 0, fakeRadiusScale = 0;
        bool selectable = false;
        // An integer, unlike the boolean flags around it, so values other than 0 and 1 survive
        // reading and writing. Changing it to bool would lose them.
        std::int32_t hasModel = 0;
        bool hasMissions = false;
        float albedo = 0;

        static SQLite::Orm::TableMapping<PlanetObject> DescribeTable() {
            return SQLite::Orm::TableMapping<PlanetObject>("PlanetObject")
                .PrimaryKey("id", &PlanetObject::id)
                .Column("name", &PlanetObject::name)
                .Column("parentID", &PlanetObject::parentID)
                .Column("radius", &PlanetObject::radius)
                .Column("fakeRadiusScale", &PlanetObject::fakeRadiusScale)
                .Column("selectable", &PlanetObject::selectable)
                .Column("hasModel", &PlanetObject::hasModel)
                .Column("hasMissions", &PlanetObject::hasMissions)
                .Column("albedo", &PlanetObject::albedo);
        }
    };

    // Osculating elements of one asteroid, dwarf planet or comet (AU, degrees,
    // Julian dates; period in years).
    struct EllipticalObject {
        // Key for merging: UpdateEllipticalsFromServer matches server rows to stored rows by this
        // id alone, not by name.
        std::int32_t id = 0;
        std::int32_t type = 0; // sky-object kind: 7, 8 or 9
        std::optional<std::string> name;
        // Several elements depend on each other by the geometry of the ellipse, yet each is stored
        // by itself and nothing here recomputes one from another. With semiMajorAxis 2.5 and
        // eccentricity 0.2, pericenterDistance is 2.5 * 0.8 = 2.0 and apocenterDistance 2.5 * 1.2
        // = 3.0, so a change to one means updating the others too.
        double epoch = 0, period = 0, semiMajorAxis = 0, eccentricity = 0, inclination = 0, ascendingNode = 0;
        double argOfPericenter = 0, meanAnomaly = 0, pericenterDistance = 0, timeOfPericenter = 0, meanMotion = 0;
        double trueAnomaly = 0, apocenterDistance = 0;
        std::int32_t hasModel = 0;
        bool hasTexture = false;
        float radius = 0, fakeRadiusScale = 0, albedo = 0;
        std::optional<std::string> descriptionURL, info;
        // Decides whether a row may be deleted: UpdateEllipticalsFromServer removes a stored row
        // absent from the server list only when this is true, and keeps the others.
        bool fromServer = false;
        double cometObservationJD = 0;
        float cometLinearComaDiameter = 0, cometAngularComaDiameter = 0, cometMagnitude = 0;
        std::optional<std::string> config;

        static SQLite::Orm::TableMapping<EllipticalObject> DescribeTable();
    };

    // One layer of a body's interior. It has no id of its own: rows are found by parentID and read
    // in ascending order of layer, so ById cannot be used with this type.
    struct InteriorObject {
        std::optional<std::string> name;
        std::int32_t parentID = 0, layer = 0;
        float radius = 0, angle = 0;

        static SQLite::Orm::TableMapping<InteriorObject> DescribeTable() {
            return SQLite::Orm::TableMapping<InteriorObject>("InteriorObject")
                .Column("name", &InteriorObject::name)
                .Column("parentID", &InteriorObject::parentID)
                .Column("layer", &InteriorObject::layer)
                .Column("radius", &InteriorObject::radius)
                .Column("angle", &InteriorObject::angle);
        }
    };

    // Common part of the three mission tables. It has no DescribeTable, since there is no table
    // for the base; MissionModelTag uses it to hold a row from whichever table was searched.
    struct MissionObject {
        std::int32_t id = 0, parent = 0;
        std::optional<std::string> name, modelTag;

    protected:
        // Protected, so only the derived mission structs build on it. Each passes itself as Row
        // and its table name, then appends its own columns to the mapping returned.
        template <class Row>
        static SQLite::Orm::TableMapping<Row> DescribeMission(const char* table) {
            // The value types are spelled out because &Row::id names an inherited member and so
            // has the type of a pointer into MissionObject, not Row. With the type given, the
            // pointer can convert to one into Row instead of having to match by deduction.
            return SQLite::Orm::TableMapping<Row>(table)
                .template PrimaryKey<std::int32_t>("id", &Row::id)
                .template Column<std::int32_t>("parent", &Row::parent)
                .template Column<std::optional<std::string>>("name", &Row::name)
                .template Column<std::optional<std::string>>("modelTag", &Row::modelTag);
        }
    };

    // Mission fixed to a place on its parent body; MissionModelTag looks here for
    // MissionOrbitType::Stationary.
    struct LandingMissionObject : MissionObject {
        double latitude = 0, longitude = 0; // degrees on the parent body

        static SQLite::Orm::TableMapping<LandingMissionObject> DescribeTable() {
            return DescribeMission<LandingMissionObject>("LandingMissionObject")
                .Column("latitude", &LandingMissionObject::latitude)
                .Column("longitude", &LandingMissionObject::longitude);
        }
    };

    // Mission on an orbit described by its own elements. MissionModelTag falls back to this table
    // for every orbit type other than Passing and Stationary.
    struct OrbitMissionObject : MissionObject {
        double epoch = 0, period = 0, semiMajorAxis = 0, eccentricity = 0, inclination = 0, ascendingNode = 0;
        double argOfPericenter = 0, meanAnomaly = 0;

        static SQLite::Orm::TableMapping<OrbitMissionObject> DescribeTable();
    };

    // Mission that passes its parent body, placed by a direction and a distance.
    struct PassingMissionObject : MissionObject {
        double latitude = 0, longitude = 0;
        // Measured from the centre, so 1 lies on the surface of a spherical parent and 1.5 is half
        // a radius above it.
        double orbit = 0; // parent radii from its centre

        static SQLite::Orm::TableMapping<PassingMissionObject> DescribeTable() {
            return DescribeMission<PassingMissionObject>("PassingMissionObject")
                .Column("latitude", &PassingMissionObject::latitude)
                .Column("longitude", &PassingMissionObject::longitude)
                .Column("orbit", &PassingMissionObject::orbit);
        }
    };

    // Display settings of an artificial satellite. Rows are looked up by noradID, which is mapped
    // as an ordinary column, and GetSatellite takes the first match.
    struct SatelliteObject {
        std::int32_t noradID = 0;
        // GetSatelliteIcon returns this value as well, so the tag serves both the model and the
        // icon.
        std::optional<std::string> modelTag;
        float baseRotationX = 0, baseRotationY = 0, baseRotationZ = 0, baseRotationAngle = 0;

        static SQLite::Orm::TableMapping<SatelliteObject> DescribeTable() {
            return SQLite::Orm::TableMapping<SatelliteObject>("SatelliteObject")
                .Column("noradID", &SatelliteObject::noradID)
                .Column("modelTag", &SatelliteObject::modelTag)
                .Column("baseRotationX", &SatelliteObject::baseRotationX)
                .Column("baseRotationY", &SatelliteObject::baseRotationY)
                .Column("baseRotationZ", &SatelliteObject::baseRotationZ)
                .Column("baseRotationAngle", &SatelliteObject::baseRotationAngle);
        }
    };

    // Extra values for drawing a nebula, at most one row per id. An object without a row gives an
    // empty result from GetDSONebulaInfo.
    struct DSONebulaInfo {
        std::int32_t id = 0;
        float fade = 0, scale = 0, angle = 0, axisX = 0, axisY = 0, axisZ = 0;

        static SQLite::Orm::TableMapping<DSONebulaInfo> DescribeTable() {
            return SQLite::Orm::TableMapping<DSONebulaInfo>("DSONebulaInfo")
                .PrimaryKey("id", &DSONebulaInfo::id)
                .Column("fade", &DSONebulaInfo::fade)
                .Column("scale", &DSONebulaInfo::scale)
                .Column("angle", &DSONebulaInfo::angle)
                .Column("axisX", &DSONebulaInfo::axisX)
                .Column("axisY", &DSONebulaInfo::axisY)
                .Column("axisZ", &DSONebulaInfo::axisZ);
        }
    };

    // Extra values for a globular cluster, keyed by id. UpdateDSOClusterInfo is the call that
    // writes this type.
    struct DSOGlobularInfo {
        std::int32_t id = 0;
        float concentration = 0, concentrationIndex = 0;

        static SQLite::Orm::TableMapping<DSOGlobularInfo> DescribeTable() {
            return SQLite::Orm::TableMapping<DSOGlobularInfo>("DSOGlobularInfo")
                .PrimaryKey("id", &DSOGlobularInfo::id)
                .Column("concentration", &DSOGlobularInfo::concentration)
                .Column("concentrationIndex", &DSOGlobularInfo::concentrationIndex);
        }
    };

    // Extra value for a galaxy, keyed by id; ObjectsDB offers a read for it but no update.
    struct DSOGalaxyInfo {
        std::int32_t id = 0;
        std::int32_t type = 0;

        static SQLite::Orm::TableMapping<DSOGalaxyInfo> DescribeTable() {
            return SQLite::Orm::TableMapping<DSOGalaxyInfo>("DSOGalaxyInfo")
                .PrimaryKey("id", &DSOGalaxyInfo::id)
                .Column("type", &DSOGalaxyInfo::type);
        }
    };
};

} // namespace Morvane::Sky::DB
