#include "sky/Objects/Base/ObjectsDBEllipticalStore.h"

#include <optional>
#include <string>

namespace Morvane::Sky {

namespace {

std::string Text(const std::optional<std::string>& column) { return column.value_or(std::string()); }

std::optional<std::string> Column(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

} // namespace

EllipticalObject ObjectsDBEllipticalStore::FromRow(const DB::ObjectsDAL::EllipticalObject& row) {
    EllipticalObject r;
    r.id = row.id;
    r.type = static_cast<SkyObjectType>(row.type);
    r.name = Text(row.name);
    r.epoch = row.epoch;
    r.period = row.period;
    r.semiMajorAxis = row.semiMajorAxis;
    r.eccentricity = row.eccentricity;
    r.inclination = row.inclination;
    r.ascendingNode = row.ascendingNode;
    r.argOfPericenter = row.argOfPericenter;
    r.meanAnomaly = row.meanAnomaly;
    r.pericenterDistance = row.pericenterDistance;
    r.timeOfPericenter = row.timeOfPericenter;
    r.meanMotion = row.meanMotion;
    r.trueAnomaly = row.trueAnomaly;
    r.apocenterDistance = row.apocenterDistance;
    r.hasModel = row.hasModel;
    r.hasTexture = row.hasTexture;
    r.radius = row.radius;
    r.fakeRadiusScale = row.fakeRadiusScale;
    r.albedo = row.albedo;
    r.descriptionURL = Text(row.descriptionURL);
    r.info = Text(row.info);
    r.fromServer = row.fromServer;
    r.cometObservationJD = row.cometObservationJD;
    r.cometLinearComaDiameter = row.cometLinearComaDiameter;
    r.cometAngularComaDiameter = row.cometAngularComaDiameter;
    r.cometMagnitude = row.cometMagnitude;
    r.config = Text(row.config);
    return r;
}

DB::ObjectsDAL::EllipticalObject ObjectsDBEllipticalStore::ToRow(const EllipticalObject& record) {
    DB::ObjectsDAL::EllipticalObject row;
    row.id = record.id;
    row.type = static_cast<std::int32_t>(record.type);
    row.name = Column(record.name);
    row.epoch = record.epoch;
    row.period = record.period;
    row.semiMajorAxis = record.semiMajorAxis;
    row.eccentricity = record.eccentricity;
    row.inclination = record.inclination;
    row.ascendingNode = record.ascendingNode;
    row.argOfPericenter = record.argOfPericenter;
    row.meanAnomaly = record.meanAnomaly;
    row.pericenterDistance = record.pericenterDistance;
    row.timeOfPericenter = record.timeOfPericenter;
    row.meanMotion = record.meanMotion;
    row.trueAnomaly = record.trueAnomaly;
    row.apocenterDistance = record.apocenterDistance;
    row.hasModel = record.hasModel;
    row.hasTexture = record.hasTexture;
    row.radius = record.radius;
    row.fakeRadiusScale = record.fakeRadiusScale;
    row.albedo = record.albedo;
    row.descriptionURL = Column(record.descriptionURL);
    row.info = Column(record.info);
    row.fromServer = record.fromServer;
    row.cometObservationJD = record.cometObservationJD;
    row.cometLinearComaDiameter = record.cometLinearComaDiameter;
    row.cometAngularComaDiameter = record.cometAngularComaDiameter;
    row.cometMagnitude = record.cometMagnitude;
    row.config = Column(record.config);
    return row;
}

std::vector<EllipticalObject> ObjectsDBEllipticalStore::EllipticalObjects() {
    std::vector<EllipticalObject> records;
    for (const auto& row : db_.EllipticalObjects()) records.push_back(FromRow(row));
    return records;
}

void ObjectsDBEllipticalStore::UpdateEllipticalsFromServer(const std::vector<EllipticalObject>& objects) {
    std::vector<DB::ObjectsDAL::EllipticalObject> rows;
    rows.reserve(objects.size());
    for (const auto& record : objects) rows.push_back(ToRow(record));
    db_.UpdateEllipticalsFromServer(rows, nullptr);
}

} // namespace Morvane::Sky
