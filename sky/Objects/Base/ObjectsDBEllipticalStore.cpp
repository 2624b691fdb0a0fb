/*
 * Converts between the stored elliptical rows and the records that the elements loader works on.
 * Reading turns the rows into records one by one; writing builds the whole row list first and
 * hands it to the database in a single call. Columns that need no conversion go through one shared
 * template, while the kind number and the nullable texts are converted by hand on each side.
 */
#include "sky/Objects/Base/ObjectsDBEllipticalStore.h"

#include <optional>
#include <string>

namespace Morvane::Sky {

namespace {

std::string Text(const std::optional<std::string>& column) { return column.value_or(std::string()); }

// Not an exact inverse of Text: a null column reads as empty and is written back as null, but a
// column that held an empty text is written back as null too.
std::optional<std::string> Column(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// The columns both forms hold alike, copied either way.
template <class From, class To>
void CopyShared(const From& from, To& to) {
    // A column added to both forms has to be added here as well. If it is left out, the code still
    // compiles and the value is lost in both directions.
    to.id = from.id;
    to.epoch = from.epoch;
    to.period = from.period;
    to.semiMajorAxis = from.semiMajorAxis;
    to.eccentricity = from.eccentricity;
    to.inclination = from.inclination;
    to.ascendingNode = from.ascendingNode;
    to.argOfPericenter = from.argOfPericenter;
    to.meanAnomaly = from.meanAnomaly;
    to.pericenterDistance = from.pericenterDistance;
    to.timeOfPericenter = from.timeOfPericenter;
    to.meanMotion = from.meanMotion;
    to.trueAnomaly = from.trueAnomaly;
    to.apocenterDistance = from.apocenterDistance;
    to.hasModel = from.hasModel;
    to.hasTexture = from.hasTexture;
    to.radius = from.radius;
    to.fakeRadiusScale = from.fakeRadiusScale;
    to.albedo = from.albedo;
    to.fromServer = from.fromServer;
    to.cometObservationJD = from.cometObservationJD;
    to.cometLinearComaDiameter = from.cometLinearComaDiameter;
    to.cometAngularComaDiameter = from.cometAngularComaDiameter;
    to.cometMagnitude = from.cometMagnitude;
}

} // namespace

EllipticalObject ObjectsDBEllipticalStore::FromRow(const DB::ObjectsDAL::EllipticalObject& row) {
    EllipticalObject r;
    CopyShared(row, r);
    r.type = static_cast<SkyObjectType>(row.type);
    r.name = Text(row.name);
    r.descriptionURL = Text(row.descriptionURL);
    r.info = Text(row.info);
    r.config = Text(row.config);
    return r;
}

DB::ObjectsDAL::EllipticalObject ObjectsDBEllipticalStore::ToRow(const EllipticalObject& record) {
    DB::ObjectsDAL::EllipticalObject row;
    CopyShared(record, row);
    row.type = static_cast<std::int32_t>(record.type);
    row.name = Column(record.name);
    row.descriptionURL = Column(record.descriptionURL);
    row.info = Column(record.info);
    row.config = Column(record.config);
    return row;
}

// The records are copies, so changing one does not reach the table until it is passed to
// UpdateEllipticalsFromServer.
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
