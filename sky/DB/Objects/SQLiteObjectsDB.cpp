/*
 * Implements the objects database on a SQLite file. The default constructor first puts a working
 * copy of the bundled file into the persistent data folder, at most once per process, then opens
 * it; later reads and updates go through Db(), which throws when there is no connection. Most
 * reads share a few templates that take the table name from the row's mapping. List reads let
 * query errors reach the caller, while the helpers for single rows turn them into an empty result.
 * Updates write to the working copy and leave the bundled file as it is.
 */
#include "sky/DB/Objects/SQLiteObjectsDB.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "common/SQLite/SQLiteFactory.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/Locations/LocationLanguages.h"
#include "sky/DB/Locations/ProxyLocation.h"
#include "sky/DB/SQLiteLogHelper.h"

namespace Morvane::Sky::DB {
namespace {

namespace fs = std::filesystem;
using SQLite::MakeArgs;
using SQLite::Orm::MappingOf;
using SQLite::Orm::QuoteIdentifier;
using D = ObjectsDAL;

// Guards Prepared() and the whole copying step, so objects built on two threads cannot write the
// working file at the same time.
std::mutex& PrepareLock() {
    static std::mutex m;
    return m;
}
// Shared by all instances in the process. Read or change it only with PrepareLock() held.
bool& Prepared() {
    static bool prepared = false;
    return prepared;
}

// Takes the name from the mapping, so a query cannot drift from the table the struct describes,
// and quotes it for direct use in SQL.
template <class Row>
std::string TableOf() {
    return QuoteIdentifier(MappingOf<Row>().TableName());
}

// Keeps the order of the rows, which carries the sorting done by the query.
LocationRows Converted(const std::vector<ProxyLocation>& rows) {
    LocationRows out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(r.Convert());
    return out;
}

// Works for the mission rows, whose tables have a parent column. InteriorObject calls its column
// parentID and so has its own query.
template <class Row>
std::vector<Row> ByParent(SQLite::ISQLiteConnection& db, std::int32_t bodyId) {
    return db.Query<Row>("SELECT * FROM " + TableOf<Row>() + " WHERE parent = ?", MakeArgs(bodyId));
}

template <class Row>
void AppendIds(std::vector<std::string>& out, const std::vector<Row>& rows) {
    for (const auto& r : rows) out.push_back(std::to_string(r.id));
}

} // namespace

// Uses only the last part of DbFilename, so a name with folders still lands directly in the data
// folder: "data/objects.db" would give "objects.db" there.
std::string SQLiteObjectsDB::DbPath() {
    fs::path name(DbFilename);
    return (fs::path(Paths::PersistentDataPath()) / (name.stem().string() + name.extension().string())).string();
}

// Clears the flag only; the working file stays, and the next PrepareWorkingFile decides again
// whether to replace it.
void SQLiteObjectsDB::ResetPreparationForTests() {
    std::lock_guard lock(PrepareLock());
    Prepared() = false;
}

// Copies the bundled database to DbPath() when there is no working file or when a new version
// starts for the first time. In the second case the bundled file takes the place of the old one,
// so rows written through the update methods are not carried over.
void SQLiteObjectsDB::PrepareWorkingFile() {
    std::lock_guard lock(PrepareLock());
    if (Prepared()) return;
    // Set before any work, so there is one attempt per process however it ends; later constructors
    // go straight to opening.
    Prepared() = true;
    std::string path = DbPath();
    if (fs::exists(path) && !Versions::IsNewVersionLaunch()) return;
    auto bytes = Engine::Resources::LoadBytes(std::string(ResourceFolder) + "/" + DbFilename);
    if (!bytes) {
        Engine::Debug::LogError("SQLiteObjectsDB: Original database does not exist");
        return;
    }
    std::error_code ec;
    // The error_code overload reports trouble without throwing. A folder that already exists is no
    // error, and a real failure shows up when the stream below cannot write.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Written beside and renamed, so a failed write leaves the old file whole.
    std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Closing flushes the buffered bytes, so a full disk is seen in the stream state by the
        // check that follows.
        out.close();
        // The size is compared as well, so a file of 4000 bytes for 4096 loaded is refused. If the
        // size cannot be read, file_size returns the largest possible value, which does not match
        // either.
        if (!out || fs::file_size(partial, ec) != bytes->size()) {
            Engine::Debug::LogError("SQLiteObjectsDB: cannot write " + partial);
            fs::remove(partial, ec);
            return;
        }
    }
    fs::remove(path, ec);
    fs::rename(partial, path, ec);
    // rename sets or clears ec itself, so only its own result is tested here, not one left over
    // from the calls before.
    if (ec) {
        Engine::Debug::LogError("SQLiteObjectsDB: cannot write " + path + ": " + ec.message());
        return;
    }
    bytes.reset();
    Engine::Debug::Log("SQLiteObjectsDB: Database updated from bundle");
}

// The order matters: the working file has to be in place before it is opened.
SQLiteObjectsDB::SQLiteObjectsDB() {
    PrepareWorkingFile();
    Open(DbPath());
}

// Opens the given file as it is, without copying the bundled database or touching the preparation
// flag.
SQLiteObjectsDB::SQLiteObjectsDB(const std::string& dbPath) { Open(dbPath); }

// Close may already have been called by hand; it does nothing the second time.
SQLiteObjectsDB::~SQLiteObjectsDB() { Close(); }

// An exception from the factory is logged and not passed on, which leaves connection_ null. The
// problem then surfaces as an exception from Db() at the first query.
void SQLiteObjectsDB::Open(const std::string& path) {
    if (!fs::exists(path)) SQLiteLogHelper::ReportError("SQLiteObjectsDB.ctor.DB file does not exist");
    try {
        connection_ = SQLite::SQLiteFactory::Instance().CreateConnection(path, false, true);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("SQLiteObjectsDB.ctor: ") + e.what());
    }
    if (!connection_) SQLiteLogHelper::ReportError("SQLiteObjectsDB.ctor.Null DB connection");
}

// Single gate to the connection: queries and updates go through here, so use after Close throws a
// clear error instead of following a null pointer.
SQLite::ISQLiteConnection& SQLiteObjectsDB::Db() {
    if (!connection_) throw std::runtime_error("SQLiteObjectsDB: no database connection");
    return *connection_;
}

void SQLiteObjectsDB::Close() {
    if (!connection_) return;
    connection_->Close();
    // Dropping the pointer is what marks the object as closed, for both Db() and a repeated Close.
    connection_.reset();
}

// Reads the whole table without ORDER BY, so callers must not count on an order.
template <class Row>
std::vector<Row> SQLiteObjectsDB::All() {
    return Db().Query<Row>("SELECT * FROM " + TableOf<Row>());
}

// Returns the first row of the result. An empty result and a failed query both give nullopt,
// including the error Db() throws after Close, so callers cannot tell the cases apart.
template <class Row>
std::optional<Row> SQLiteObjectsDB::FirstOrNone(const std::string& sql, const SQLite::Args& args) {
    try {
        auto rows = Db().Query<Row>(sql, args);
        if (rows.empty()) return std::nullopt;
        return rows.front();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Needs a table with an id column, which rules out StarsPair, InteriorObject and SatelliteObject.
template <class Row>
std::optional<Row> SQLiteObjectsDB::ById(std::int32_t id) {
    return FirstOrNone<Row>("SELECT * FROM " + TableOf<Row>() + " WHERE id = ?", MakeArgs(id));
}

// --- lists ---------------------------------------------------------------

std::vector<D::DeepSpaceObject> SQLiteObjectsDB::DeepSpaceObjects() { return All<D::DeepSpaceObject>(); }
std::vector<D::Constellation> SQLiteObjectsDB::ConstellationObjects() { return All<D::Constellation>(); }
std::vector<D::Meteor> SQLiteObjectsDB::MeteorObjects() {
    return Db().Query<D::Meteor>("SELECT * FROM Meteor ORDER BY startDay;");
}
std::vector<D::EllipticalObject> SQLiteObjectsDB::EllipticalObjects() { return All<D::EllipticalObject>(); }
std::vector<D::PlanetObject> SQLiteObjectsDB::PlanetObjects() { return All<D::PlanetObject>(); }

LocationRows SQLiteObjectsDB::Locations() {
    return Converted(Db().Query<ProxyLocation>("SELECT * FROM Location ORDER BY Search;"));
}

std::vector<D::Star> SQLiteObjectsDB::StarNamedObjects() { return Db().Query<D::Star>("SELECT * FROM NamedStar"); }

// Builds a prefix search joined by OR. For the columns name and HIP with the text "32", the
// condition becomes name LIKE ? OR HIP LIKE ?, with both names quoted, and the arguments are
// "32%", "32%", limit, skip. LIKE compares numbers by their text, so HIP 32349 matches too.
std::vector<D::Star> SQLiteObjectsDB::SearchStars(const std::vector<std::string>& columns, const std::string& text,
                                                  int limit, int skip) {
    // Without a column the condition would be empty parentheses, which SQLite rejects as a syntax
    // error.
    if (columns.empty()) throw std::invalid_argument("SQLiteObjectsDB.StarObjects: no column to search");
    std::string condition;
    SQLite::Args args;
    for (const auto& column : columns) {
        // Only the table's own columns become identifiers in the statement.
        if (!MappingOf<D::Star>().FindByName(column))
            throw std::invalid_argument("SQLiteObjectsDB.StarObjects: not a star column: " + column);
        if (!condition.empty()) condition += " OR ";
        condition += QuoteIdentifier(column) + " LIKE ?";
        // Added in the same pass as its placeholder, which keeps the arguments in step with the
        // question marks.
        args.push_back(text + "%");
    }
    // Bound last because LIMIT and OFFSET follow the condition. A limit of 20 with a skip of 40
    // returns matches 41 to 60.
    args.push_back(static_cast<std::int64_t>(limit));
    args.push_back(static_cast<std::int64_t>(skip));
    return Db().Query<D::Star>("SELECT * FROM Star WHERE (" + condition + ") LIMIT ? OFFSET ?", args);
}

std::vector<D::Star> SQLiteObjectsDB::StarObjects(const std::string& column, const std::string& text, int limit,
                                                  int skip) {
    return SearchStars({column}, text, limit, skip);
}

// Uses the keys as column names and does not read the values. The map hands them over sorted and
// without duplicates.
std::vector<D::Star> SQLiteObjectsDB::StarObjects(const std::map<std::string, std::string>& columns,
                                                  const std::string& text, int limit, int skip) {
    std::vector<std::string> names;
    for (const auto& entry : columns) names.push_back(entry.first);
    return SearchStars(names, text, limit, skip);
}

// --- missions --------------------------------------------------------------

std::vector<D::LandingMissionObject> SQLiteObjectsDB::LandingMissionObjectsByPlanet(std::int32_t bodyId) {
    return ByParent<D::LandingMissionObject>(Db(), bodyId);
}
std::vector<D::OrbitMissionObject> SQLiteObjectsDB::OrbitMissionObjectsByPlanet(std::int32_t bodyId) {
    return ByParent<D::OrbitMissionObject>(Db(), bodyId);
}
std::vector<D::PassingMissionObject> SQLiteObjectsDB::PassingMissionObjectsByPlanet(std::int32_t bodyId) {
    return ByParent<D::PassingMissionObject>(Db(), bodyId);
}

// The tags are mission ids written as decimal text, landing first, then passing, then orbiting.
// Landing ids 3 and 8 with orbiting id 5 give "3", "8", "5". An id used in two tables appears
// twice.
std::vector<std::string> SQLiteObjectsDB::MissionsTags(std::int32_t bodyId) {
    std::vector<std::string> tags;
    AppendIds(tags, LandingMissionObjectsByPlanet(bodyId));
    AppendIds(tags, PassingMissionObjectsByPlanet(bodyId));
    AppendIds(tags, OrbitMissionObjectsByPlanet(bodyId));
    return tags;
}

std::optional<std::string> SQLiteObjectsDB::MissionModelTag(std::int32_t id, MissionOrbitType orbit) {
    // Declared as the base type so that one variable fits all three tables. The assignment keeps
    // only the shared members, which include modelTag, and an empty result stays empty.
    std::optional<D::MissionObject> mission;
    switch (orbit) {
    case MissionOrbitType::Passing: mission = ById<D::PassingMissionObject>(id); break;
    case MissionOrbitType::Stationary: mission = ById<D::LandingMissionObject>(id); break;
    default: mission = ById<D::OrbitMissionObject>(id); break;
    }
    if (!mission) return std::nullopt;
    // May be empty as well, so a mission without a tag looks the same to the caller as a missing
    // mission.
    return mission->modelTag;
}

// --- single rows -----------------------------------------------------------

std::optional<D::EllipticalObject> SQLiteObjectsDB::GetElliptical(std::int32_t id) {
    return ById<D::EllipticalObject>(id);
}

// Does not use FirstOrNone, because a missing planet is reported together with its cause, which
// that helper would swallow.
std::optional<D::PlanetObject> SQLiteObjectsDB::GetPlanet(std::int32_t id) {
    // Stands as the cause when the query succeeds without a row; an exception replaces it with its
    // own message.
    std::string failure = "no such row";
    try {
        auto rows = Db().Query<D::PlanetObject>("SELECT * FROM PlanetObject WHERE id = ?", MakeArgs(id));
        if (!rows.empty()) return rows.front();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    std::string text = "SQLiteObjectsDB.GetPlanet.Planet not found " + std::to_string(id);
    SQLiteLogHelper::ReportError(text + " Exception " + failure);
    return std::nullopt;
}

// Builds the figure of a constellation as a graph, with stars as vertices and StarsPair rows as
// arcs. The pairs (1,2) and (2,3) give three vertices and two arcs, both using the same object for
// star 2. No pairs give an empty graph; a failed query gives nullopt.
std::optional<StarsGraph> SQLiteObjectsDB::GetStarsPairs(std::int32_t constellationId) {
    try {
        auto pairs =
            Db().Query<D::StarsPair>("SELECT * FROM StarsPair WHERE constellationID = ?", MakeArgs(constellationId));
        // UNION drops duplicates, so a star on several lines is fetched once. The alias StarsPair
        // names the subquery, which is why pairID can be joined through it. The id is bound twice,
        // once for each half of the union.
        auto stars = Db().Query<D::Star>(
            "select * from (select star1 as pairID from StarsPair where constellationID = ? union select star2 as "
            "pairID from StarsPair where constellationID = ?) as StarsPair join Star on (StarsPair.pairID = Star.id)",
            MakeArgs(constellationId, constellationId));
        StarsGraph graph(stars.size());
        for (auto& s : stars) graph.vertices.push_back(std::make_shared<const D::Star>(std::move(s)));
        // The search is linear, which suits the few stars of one figure. It returns null for an id
        // without a Star row, since the join leaves that star out, so the end of an arc can be
        // null.
        auto vertex = [&graph](std::int32_t id) -> std::shared_ptr<const D::Star> {
            for (const auto& v : graph.vertices)
                if (v->id == id) return v;
            return nullptr;
        };
        for (const auto& p : pairs) graph.arcs.emplace_back(vertex(p.star1), vertex(p.star2));
        return graph;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<D::SatelliteObject> SQLiteObjectsDB::GetSatellite(std::int32_t noradId) {
    return FirstOrNone<D::SatelliteObject>("SELECT * FROM SatelliteObject WHERE noradID = ?", MakeArgs(noradId));
}

// The icon is found by the model tag; both an unknown satellite and one without a tag give
// nullopt.
std::optional<std::string> SQLiteObjectsDB::GetSatelliteIcon(std::int32_t noradId) {
    auto row = GetSatellite(noradId);
    if (!row) return std::nullopt;
    return row->modelTag;
}

std::optional<D::DeepSpaceObject> SQLiteObjectsDB::GetDeepSpaceObject(std::int32_t id) {
    return ById<D::DeepSpaceObject>(id);
}

// Sorted by layer, so callers can work through the interior in sequence. A body without layers
// gives an empty list.
std::vector<D::InteriorObject> SQLiteObjectsDB::GetInteriorObjectsBySolarObject(std::int32_t bodyId) {
    return Db().Query<D::InteriorObject>("SELECT * FROM InteriorObject WHERE parentID = ? ORDER BY layer;",
                                         MakeArgs(bodyId));
}

std::optional<D::DSONebulaInfo> SQLiteObjectsDB::GetDSONebulaInfo(std::int32_t id) {
    return ById<D::DSONebulaInfo>(id);
}
std::optional<D::DSOGlobularInfo> SQLiteObjectsDB::GetDSOGlobularInfo(std::int32_t id) {
    return ById<D::DSOGlobularInfo>(id);
}
std::optional<D::DSOGalaxyInfo> SQLiteObjectsDB::GetDSOGalaxyInfo(std::int32_t id) {
    return ById<D::DSOGalaxyInfo>(id);
}
std::optional<D::Meteor> SQLiteObjectsDB::GetMeteorObject(std::int32_t id) { return ById<D::Meteor>(id); }
std::optional<D::Star> SQLiteObjectsDB::GetStarObject(std::int32_t id) { return ById<D::Star>(id); }

// --- locations -------------------------------------------------------------

std::string SQLiteObjectsDB::TranslatedLocationsStatement(std::string_view column) {
    // The column name is joined into the text because a placeholder can stand only for a value;
    // callers pass a name obtained from LocationLanguages::ColumnFor. The alias Name puts the
    // translation where the untranslated name would be. The join requires a row in all three
    // tables, so a location without a translation or sort row is left out, and the sort table is
    // included so that GetLocations can order by it.
    return "SELECT Location.Search, Location.TimeZone,Location.Country, Location.Latitude, Location.Longitude, "
           "Location.Altitude, LocationTranslations." +
           std::string(column) +
           " as Name, LocationTranslations.id FROM Location,LocationTranslations,LocationTranslationsSortIds WHERE "
           "Location.id = LocationTranslations.id AND Location.id = LocationTranslationsSortIds.id";
}

std::string SQLiteObjectsDB::TranslatedLocationStatement(std::string_view column) {
    // Relies on the statement ending inside its WHERE clause; adding an ORDER BY there would break
    // this.
    return TranslatedLocationsStatement(column) + " AND Location.id = ? ;";
}

LocationService::LocationPtr SQLiteObjectsDB::GetLocation(std::int32_t id) {
    auto row = FirstOrNone<ProxyLocation>(
        "SELECT Location.id, Location.Name, Location.Search, Location.TimeZone, Location.Country, Location.Latitude, "
        "Location.Longitude, Location.Altitude FROM Location WHERE Location.id = ?",
        MakeArgs(id));
    return row ? row->Convert() : nullptr;
}

// A code without a translation column (English among them) reads the
// untranslated rows.
LocationService::LocationPtr SQLiteObjectsDB::GetLocation(std::int32_t id, const std::string& language) {
    auto column = LocationLanguages::ColumnFor(language);
    if (!column) return GetLocation(id);
    // The language is known here, so a location without a translation row gives null and does not
    // fall back to the untranslated name.
    auto row = FirstOrNone<ProxyLocation>(TranslatedLocationStatement(*column), MakeArgs(id));
    return row ? row->Convert() : nullptr;
}

// Both paths return a value, possibly an empty list; a failed query throws. The translated list is
// ordered by the column of the same name in the sort table, giving each language its own order,
// while the untranslated list is ordered by Search.
std::optional<LocationRows> SQLiteObjectsDB::GetLocations(const std::string& language) {
    auto column = LocationLanguages::ColumnFor(language);
    if (!column) return Locations();
    return Converted(Db().Query<ProxyLocation>(TranslatedLocationsStatement(*column) +
                                               " ORDER BY LocationTranslationsSortIds." + std::string(*column)));
}

// --- updates ---------------------------------------------------------------

void SQLiteObjectsDB::UpdateConstellation(const D::Constellation& entity) { Db().InsertOrReplace(entity); }
// The entity goes in as a full row, so members left at their defaults are passed along too. To
// change one value, read the row first, alter it and hand it back.
void SQLiteObjectsDB::UpdateDSO(const D::DeepSpaceObject& entity) { Db().InsertOrReplace(entity); }
void SQLiteObjectsDB::UpdateDSOClusterInfo(const D::DSOGlobularInfo& entity) { Db().InsertOrReplace(entity); }
void SQLiteObjectsDB::UpdateDSONebulaInfo(const D::DSONebulaInfo& entity) { Db().InsertOrReplace(entity); }
void SQLiteObjectsDB::UpdateLocationTranslations(const LocationTranslations& entity) { Db().InsertOrReplace(entity); }
void SQLiteObjectsDB::UpdateElliptical(const D::EllipticalObject& entity) { Db().InsertOrReplace(entity); }
void SQLiteObjectsDB::UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& entity) {
    Db().InsertOrReplace(entity);
}

// Takes the service's Location, not a mapped row, so the statement is written by hand. The
// arguments must follow the order of the column list. REPLACE removes a row with the same id
// before inserting.
void SQLiteObjectsDB::UpdateLocation(const LocationService::Location& l) {
    Db().Execute("INSERT OR REPLACE INTO Location (id, Name, Search, TimeZone, Country, Latitude, Longitude, Altitude) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 MakeArgs(l.id, l.Name, l.Search, l.TimeZone, l.Country, l.Latitude, l.Longitude, l.Altitude));
}

// Brings the table in line with the server's list by walking both in order of id. With stored rows
// 1 and 4 from the server, a local row 2, and server ids 2 and 3, row 1 is removed, 2 updated, 3
// inserted and 4 removed. An empty server list therefore deletes every row marked fromServer.
void SQLiteObjectsDB::UpdateEllipticalsFromServer(const std::vector<D::EllipticalObject>& fromServer,
                                                  const OnUpdateEllipticalsDelegate& completion) {
    auto byId = [](const D::EllipticalObject& a, const D::EllipticalObject& b) { return a.id < b.id; };
    auto table = EllipticalObjects();
    // Copied because the parameter is const and the merge needs it sorted.
    auto server = fromServer;
    // Both lists must ascend by id, or the comparison below would take a shared id for an insert
    // and a delete.
    std::stable_sort(table.begin(), table.end(), byId);
    std::stable_sort(server.begin(), server.end(), byId);
    std::vector<D::EllipticalObject> inserted, updated, removed;
    // Rows not marked fromServer are passed over, neither deleted nor reported.
    auto removeIfFromServer = [&](const D::EllipticalObject& row) {
        if (!row.fromServer) return;
        Db().Delete(row);
        removed.push_back(row);
    };
    size_t s = 0, t = 0;
    while (s < server.size() && t < table.size()) {
        if (server[s].id == table[t].id) {
            // Written without comparing contents, so updated holds every shared id, changed or
            // not. A local row with that id is replaced as well and takes the server row's
            // fromServer value.
            Db().InsertOrReplace(server[s]);
            updated.push_back(server[s]);
            ++s, ++t;
        } else if (server[s].id < table[t].id) {
            Db().InsertOrReplace(server[s]);
            inserted.push_back(server[s]);
            ++s;
        } else {
            // The server list is already past this id, so it cannot contain it.
            removeIfFromServer(table[t]);
            ++t;
        }
    }
    // At most one of the two closing loops has work, since the merge stops when either list runs
    // out. Server rows left here have ids above all stored ones.
    for (; s < server.size(); ++s) {
        Db().InsertOrReplace(server[s]);
        inserted.push_back(server[s]);
    }
    for (; t < table.size(); ++t) removeIfFromServer(table[t]);
    // Called once after all writes, even with three empty lists. An exception from a write leaves
    // the method earlier, and the completion is then not called.
    if (completion) completion(inserted, updated, removed);
}

} // namespace Morvane::Sky::DB
