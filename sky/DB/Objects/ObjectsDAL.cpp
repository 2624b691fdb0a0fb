/*
 * Describes to the ORM how two row types map to their tables, pairing each column name with the
 * field that holds it. Each description is built as one chain of calls and returned by value.
 */
#include "sky/DB/Objects/ObjectsDAL.h"

namespace Morvane::Sky::DB {

using SQLite::Orm::TableMapping;
using Row = ObjectsDAL::EllipticalObject;

// The texts are the names used in the database and the member pointers are checked by the
// compiler. Renaming a field is therefore caught when building, while a changed text is not and
// must agree with the table.
TableMapping<Row> ObjectsDAL::EllipticalObject::DescribeTable() {
    return TableMapping<Row>("EllipticalObject")
        .PrimaryKey("id", &Row::id)
        .Column("type", &Row::type)
        .Column("name", &Row::name)
        .Column("epoch", &Row::epoch)
        .Column("period", &Row::period)
        .Column("semiMajorAxis", &Row::semiMajorAxis)
        .Column("eccentricity", &Row::eccentricity)
        .Column("inclination", &Row::inclination)
        .Column("ascendingNode", &Row::ascendingNode)
        .Column("argOfPericenter", &Row::argOfPericenter)
        .Column("meanAnomaly", &Row::meanAnomaly)
        .Column("pericenterDistance", &Row::pericenterDistance)
        .Column("timeOfPericenter", &Row::timeOfPericenter)
        .Column("meanMotion", &Row::meanMotion)
        .Column("trueAnomaly", &Row::trueAnomaly)
        .Column("apocenterDistance", &Row::apocenterDistance)
        .Column("hasModel", &Row::hasModel)
        .Column("hasTexture", &Row::hasTexture)
        .Column("radius", &Row::radius)
        .Column("fakeRadiusScale", &Row::fakeRadiusScale)
        .Column("albedo", &Row::albedo)
        .Column("descriptionURL", &Row::descriptionURL)
        .Column("info", &Row::info)
        .Column("fromServer", &Row::fromServer)
        .Column("cometObservationJD", &Row::cometObservationJD)
        .Column("cometLinearComaDiameter", &Row::cometLinearComaDiameter)
        .Column("cometAngularComaDiameter", &Row::cometAngularComaDiameter)
        .Column("cometMagnitude", &Row::cometMagnitude)
        .Column("config", &Row::config);
}

// Its orbital columns have the same names as those in EllipticalObject, but the two lists are
// separate, so a change to one does not reach the other.
TableMapping<ObjectsDAL::OrbitMissionObject> ObjectsDAL::OrbitMissionObject::DescribeTable() {
    using M = OrbitMissionObject;
    // DescribeMission starts the mapping for the mission type, and the orbital columns are then
    // added to what it returns.
    return DescribeMission<M>("OrbitMissionObject")
        .Column("epoch", &M::epoch)
        .Column("period", &M::period)
        .Column("semiMajorAxis", &M::semiMajorAxis)
        .Column("eccentricity", &M::eccentricity)
        .Column("inclination", &M::inclination)
        .Column("ascendingNode", &M::ascendingNode)
        .Column("argOfPericenter", &M::argOfPericenter)
        .Column("meanAnomaly", &M::meanAnomaly);
}

} // namespace Morvane::Sky::DB
