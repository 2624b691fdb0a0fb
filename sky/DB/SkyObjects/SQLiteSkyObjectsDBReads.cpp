#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <unordered_map>

#include "common/Utils/TypeName.h"
#include "sky/DB/SQLiteLogHelper.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/DB/SkyObjects/SkyObjectsRowConverter.h"

namespace Morvane::Sky {
namespace {

using SkyObjectsRowConverter::Convert;
using DAL = SkyObjectsDAL;
using SQLite::MakeArgs;

template <class Row, class Key>
std::unordered_map<std::int32_t, std::vector<Row>> GroupBy(const std::vector<Row>& rows, Key key) {
    std::unordered_map<std::int32_t, std::vector<Row>> groups;
    for (const auto& row : rows) groups[key(row)].push_back(row);
    return groups;
}

template <class Row, class Member>
std::vector<std::int32_t> Pluck(const std::vector<Row>& rows, Member member) {
    std::vector<std::int32_t> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(r.*member);
    return out;
}

// A relation list from a group; no rows give no list, as the batch form says.
template <class Row, class Member>
Data::IdList GroupIds(const std::unordered_map<std::int32_t, std::vector<Row>>& groups, std::int32_t id,
                      Member member) {
    auto it = groups.find(id);
    if (it == groups.end()) return std::nullopt;
    return Pluck(it->second, member);
}

template <class Row>
std::string SelectWhere(const std::string& condition) {
    return "SELECT * FROM " + SQLite::Orm::MappingOf<Row>().TableName() + " WHERE " + condition;
}

template <class Rec>
void KeepWith(RecordList<Rec>& list, const std::function<bool(const Rec&)>& keep) {
    if (!list) return;
    std::vector<std::shared_ptr<Rec>> kept;
    kept.reserve(list->size());
    for (auto& r : *list)
        if (keep(*r)) kept.push_back(r);
    *list = std::move(kept);
}

bool HasEphemeris(const IHasEphemeris& object) { return const_cast<IHasEphemeris&>(object).EphemerisRef().has_value(); }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Only the known star columns become identifiers in the statement.
std::string CheckedStarColumn(const std::string& column) {
    std::string name = Lower(column);
    const auto& allowed = SQLiteSkyObjectsDB::SearchableStarColumns();
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
        throw std::invalid_argument("SQLiteSkyObjectsDB.GetStars: not a searchable star column: " + column);
    return name;
}

} // namespace

template <class Row>
std::vector<Row> SQLiteSkyObjectsDB::AllRows() {
    return Db().Query<Row>("SELECT * FROM " + SQLite::Orm::MappingOf<Row>().TableName());
}

template <class Row, class Rec, class Complete>
std::shared_ptr<Rec> SQLiteSkyObjectsDB::ReadOne(std::int32_t id, Complete&& complete) {
    std::optional<Row> row;
    try {
        row = Db().Find<Row>(id);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!row) return nullptr;
    return complete(*row);
}

// --- stars -----------------------------------------------------------------

std::shared_ptr<Data::Star> SQLiteSkyObjectsDB::CompleteStar(const DAL::star& row) {
    auto star = Convert(row);
    star->ConstellationIds = GetConstellationIds(row.id);
    return star;
}

RecordList<Data::Star> SQLiteSkyObjectsDB::CompleteStars(const std::vector<DAL::star>& rows, bool forceBatch) {
    std::vector<std::shared_ptr<Data::Star>> out;
    out.reserve(rows.size());
    if (!forceBatch && rows.size() <= static_cast<std::size_t>(BatchThreshold)) {
        for (const auto& row : rows) out.push_back(CompleteStar(row));
        return out;
    }
    // One statement for the memberships of just these stars: the ids go in
    // bound, as one JSON array.
    std::string ids = "[";
    for (const auto& row : rows) ids += (ids.size() > 1 ? "," : "") + std::to_string(row.id);
    ids += "]";
    auto groups = GroupBy(
        Db().Query<DAL::stars_in_constellation>(
            SelectWhere<DAL::stars_in_constellation>("starId IN (SELECT value FROM json_each(?))"), MakeArgs(ids)),
        [](const DAL::stars_in_constellation& r) { return r.starId; });
    for (const auto& row : rows) {
        auto star = Convert(row);
        star->ConstellationIds = GroupIds(groups, row.id, &DAL::stars_in_constellation::constellationId);
        out.push_back(std::move(star));
    }
    return out;
}

RecordList<Data::Star> SQLiteSkyObjectsDB::ReadStars(const std::string& sql, const SQLite::Args& args,
                                                     bool forceBatch) {
    return CompleteStars(Db().Query<DAL::star>(sql, args), forceBatch);
}

RecordList<Data::Star> SQLiteSkyObjectsDB::GetStars() { return ReadStars("SELECT * FROM star", {}, true); }

RecordList<Data::Star> SQLiteSkyObjectsDB::GetMainStars() { return ReadStars(Select_MainStars_Sql, {}, true); }

RecordList<Data::Star> SQLiteSkyObjectsDB::GetAdditionalMeshStars() {
    return ReadStars("SELECT * FROM star WHERE id > 118055", {}, false);
}

std::vector<std::int32_t> SQLiteSkyObjectsDB::GetStarIds() {
    auto rows = Db().Query<DAL::Id>("SELECT id FROM star");
    return Pluck(rows, &DAL::Id::id);
}

std::shared_ptr<Data::Star> SQLiteSkyObjectsDB::GetStar(std::int32_t id) {
    return ReadOne<DAL::star, Data::Star>(id, [this](const DAL::star& row) { return CompleteStar(row); });
}

RecordList<Data::Star> SQLiteSkyObjectsDB::GetStars(const std::string& column, const std::string& searchText, int limit,
                                                    int skip) {
    return GetStars(std::vector<std::string>{column}, searchText, limit, skip);
}

RecordList<Data::Star> SQLiteSkyObjectsDB::GetStars(const std::vector<std::string>& columns,
                                                    const std::string& searchText, int limit, int skip) {
    if (columns.empty()) throw std::invalid_argument("SQLiteSkyObjectsDB.GetStars: no column to search");
    std::string condition;
    SQLite::Args args;
    for (const auto& column : columns) {
        if (!condition.empty()) condition += " OR ";
        condition += CheckedStarColumn(column) + " LIKE ?";
        args.push_back(searchText + "%");
    }
    args.push_back(static_cast<std::int64_t>(limit));
    args.push_back(static_cast<std::int64_t>(skip));
    return ReadStars(SelectWhere<DAL::star>("(" + condition + ") LIMIT ? OFFSET ?"), args, false);
}

std::vector<std::int32_t> SQLiteSkyObjectsDB::GetConstellationIds(std::int32_t starId) {
    auto rows = Db().Query<DAL::stars_in_constellation>(SelectWhere<DAL::stars_in_constellation>("starId = ?"),
                                                        MakeArgs(starId));
    return Pluck(rows, &DAL::stars_in_constellation::constellationId);
}

// --- constellations ----------------------------------------------------------

std::shared_ptr<Data::Constellation> SQLiteSkyObjectsDB::CompleteConstellation(const DAL::constellation& row) {
    auto c = Convert(row);
    auto members = Db().Query<DAL::stars_in_constellation>(
        SelectWhere<DAL::stars_in_constellation>("constellationId = ?"), MakeArgs(row.id));
    c->StarIds = Pluck(members, &DAL::stars_in_constellation::starId);
    auto pairs = Db().Query<DAL::star_pair>(SelectWhere<DAL::star_pair>("constellationId = ?"), MakeArgs(row.id));
    c->StarPairs.emplace();
    for (const auto& p : pairs) c->StarPairs->emplace_back(p.star1Id, p.star2Id);
    return c;
}

template <class Rec>
RecordList<Rec> SQLiteSkyObjectsDB::ReadLogged(const char* title, const std::function<RecordList<Rec>()>& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        SQLiteLogHelper::LogDbState(title, _dbPath, [this]() -> std::optional<std::string> {
            return Db().ExecuteScalar<std::string>("select cursor from feed_cursors where name='sky_objects';");
        });
        SQLiteLogHelper::ReportError(std::string(title) + ": " + e.what());
        return std::nullopt;
    }
}

RecordList<Data::Constellation> SQLiteSkyObjectsDB::GetConstellations() {
    return ReadLogged<Data::Constellation>("SQLiteSkyObjectsDB.GetConstellations", [this] {
        auto rows = AllRows<DAL::constellation>();
        auto members = GroupBy(AllRows<DAL::stars_in_constellation>(),
                               [](const DAL::stars_in_constellation& r) { return r.constellationId; });
        auto pairs = GroupBy(AllRows<DAL::star_pair>(), [](const DAL::star_pair& r) { return r.constellationId; });
        std::vector<std::shared_ptr<Data::Constellation>> out;
        out.reserve(rows.size());
        for (const auto& row : rows) {
            auto c = Convert(row);
            c->StarIds = GroupIds(members, row.id, &DAL::stars_in_constellation::starId);
            if (auto it = pairs.find(row.id); it != pairs.end()) {
                c->StarPairs.emplace();
                for (const auto& p : it->second) c->StarPairs->emplace_back(p.star1Id, p.star2Id);
            }
            out.push_back(std::move(c));
        }
        return RecordList<Data::Constellation>(std::move(out));
    });
}

std::shared_ptr<Data::Constellation> SQLiteSkyObjectsDB::GetConstellation(std::int32_t id) {
    return ReadOne<DAL::constellation, Data::Constellation>(
        id, [this](const DAL::constellation& row) { return CompleteConstellation(row); });
}

// --- kinds without relations -------------------------------------------------

namespace {
template <class Row, class Rec>
std::vector<std::shared_ptr<Rec>> ConvertAll(const std::vector<Row>& rows) {
    std::vector<std::shared_ptr<Rec>> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(Convert(row));
    return out;
}
} // namespace

RecordList<Data::MeteorShower> SQLiteSkyObjectsDB::GetMeteorShowers() {
    return ConvertAll<DAL::meteor, Data::MeteorShower>(AllRows<DAL::meteor>());
}
std::shared_ptr<Data::MeteorShower> SQLiteSkyObjectsDB::GetMeteorShower(std::int32_t id) {
    return ReadOne<DAL::meteor, Data::MeteorShower>(id, [](const DAL::meteor& row) { return Convert(row); });
}

RecordList<Data::Planet> SQLiteSkyObjectsDB::GetPlanets() {
    return ReadLogged<Data::Planet>("SQLiteSkyObjectsDB.GetPlanets", [this] {
        return RecordList<Data::Planet>(ConvertAll<DAL::planet, Data::Planet>(AllRows<DAL::planet>()));
    });
}
std::shared_ptr<Data::Planet> SQLiteSkyObjectsDB::GetPlanet(std::int32_t id) {
    return ReadOne<DAL::planet, Data::Planet>(id, [](const DAL::planet& row) { return Convert(row); });
}

RecordList<Data::DeepSpace> SQLiteSkyObjectsDB::GetDeepSpaceObjects() {
    return ConvertAll<DAL::deepSpace, Data::DeepSpace>(AllRows<DAL::deepSpace>());
}
std::shared_ptr<Data::DeepSpace> SQLiteSkyObjectsDB::GetDeepSpaceObject(std::int32_t id) {
    return ReadOne<DAL::deepSpace, Data::DeepSpace>(id, [](const DAL::deepSpace& row) { return Convert(row); });
}

// --- satellites and groups ---------------------------------------------------

void SQLiteSkyObjectsDB::FillTle(Data::Satellite& satellite) {
    auto rows = Db().Query<DAL::tle>(SelectWhere<DAL::tle>("satelliteId = ?"), MakeArgs(satellite.Id));
    if (rows.size() == 1) satellite.Tle = Convert(rows.front());
}

void SQLiteSkyObjectsDB::FillTle(std::vector<std::shared_ptr<Data::Satellite>>& satellites, bool forceBatch) {
    if (!forceBatch && satellites.size() <= static_cast<std::size_t>(BatchThreshold)) {
        for (auto& s : satellites) FillTle(*s);
        return;
    }
    std::unordered_map<std::int32_t, Data::Tle> byId;
    for (const auto& row : AllRows<DAL::tle>())
        if (!byId.emplace(row.satelliteId, Convert(row)).second)
            throw std::runtime_error("SQLiteSkyObjectsDB: two TLE sets for satellite " +
                                     std::to_string(row.satelliteId));
    for (auto& s : satellites)
        if (auto it = byId.find(s->Id); it != byId.end()) s->Tle = it->second;
}

std::shared_ptr<Data::Satellite> SQLiteSkyObjectsDB::CompleteSatellite(const DAL::satellite& row, bool isTleRequired) {
    auto s = Convert(row);
    auto groups = Db().Query<DAL::satellites_in_satelliteGroup>(
        SelectWhere<DAL::satellites_in_satelliteGroup>("satelliteId = ?"), MakeArgs(row.id));
    s->SatelliteGroupIds = Pluck(groups, &DAL::satellites_in_satelliteGroup::satelliteGroupId);
    FillTle(*s);
    if (isTleRequired && !s->Tle) return nullptr;
    return s;
}

RecordList<Data::Satellite> SQLiteSkyObjectsDB::GetSatellites(bool isTleRequired) {
    auto rows = AllRows<DAL::satellite>();
    auto groups = GroupBy(AllRows<DAL::satellites_in_satelliteGroup>(),
                          [](const DAL::satellites_in_satelliteGroup& r) { return r.satelliteId; });
    RecordList<Data::Satellite> out(std::in_place);
    out->reserve(rows.size());
    for (const auto& row : rows) {
        auto s = Convert(row);
        s->SatelliteGroupIds = GroupIds(groups, row.id, &DAL::satellites_in_satelliteGroup::satelliteGroupId);
        out->push_back(std::move(s));
    }
    FillTle(*out, false);
    if (isTleRequired) KeepWith<Data::Satellite>(out, [](const Data::Satellite& s) { return s.Tle.has_value(); });
    return out;
}

std::shared_ptr<Data::Satellite> SQLiteSkyObjectsDB::GetSatellite(std::int32_t id, bool isTleRequired) {
    return ReadOne<DAL::satellite, Data::Satellite>(
        id, [this, isTleRequired](const DAL::satellite& row) { return CompleteSatellite(row, isTleRequired); });
}

std::shared_ptr<Data::SatelliteGroup> SQLiteSkyObjectsDB::CompleteSatelliteGroup(const DAL::satelliteGroup& row) {
    auto g = Convert(row);
    auto members = Db().Query<DAL::satellites_in_satelliteGroup>(
        SelectWhere<DAL::satellites_in_satelliteGroup>("satelliteGroupId = ?"), MakeArgs(row.id));
    g->SatelliteIds = Pluck(members, &DAL::satellites_in_satelliteGroup::satelliteId);
    return g;
}

RecordList<Data::SatelliteGroup> SQLiteSkyObjectsDB::GetSatelliteGroups() {
    auto rows = AllRows<DAL::satelliteGroup>();
    auto members = GroupBy(AllRows<DAL::satellites_in_satelliteGroup>(),
                           [](const DAL::satellites_in_satelliteGroup& r) { return r.satelliteGroupId; });
    std::vector<std::shared_ptr<Data::SatelliteGroup>> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        auto g = Convert(row);
        g->SatelliteIds = GroupIds(members, row.id, &DAL::satellites_in_satelliteGroup::satelliteId);
        out.push_back(std::move(g));
    }
    return out;
}

std::shared_ptr<Data::SatelliteGroup> SQLiteSkyObjectsDB::GetSatelliteGroup(std::int32_t id) {
    return ReadOne<DAL::satelliteGroup, Data::SatelliteGroup>(
        id, [this](const DAL::satelliteGroup& row) { return CompleteSatelliteGroup(row); });
}

// --- bodies with elements ----------------------------------------------------

template <class Rec>
void SQLiteSkyObjectsDB::FillEphemeris(Rec& object) {
    auto rows = Db().Query<DAL::ephemeris>(SelectWhere<DAL::ephemeris>("objectType = ? AND objectId = ?"),
                                           MakeArgs(static_cast<std::int32_t>(object.Type()), object.Id));
    if (rows.size() == 1) object.Ephemeris = Convert(rows.front());
}

template <class Rec>
void SQLiteSkyObjectsDB::FillEphemeris(std::vector<std::shared_ptr<Rec>>& objects, bool forceBatch) {
    if (objects.empty()) return;
    if (!forceBatch && objects.size() <= static_cast<std::size_t>(BatchThreshold)) {
        for (auto& o : objects) FillEphemeris(*o);
        return;
    }
    auto kind = objects.front()->Type();
    auto rows = Db().Query<DAL::ephemeris>(SelectWhere<DAL::ephemeris>("objectType = ?"),
                                           MakeArgs(static_cast<std::int32_t>(kind)));
    std::unordered_map<std::int32_t, Ephemeris> byId;
    for (const auto& row : rows)
        if (!byId.emplace(row.objectId, Convert(row)).second)
            throw std::runtime_error("SQLiteSkyObjectsDB: two element sets for " + ToString(kind) + " " +
                                     std::to_string(row.objectId));
    for (auto& o : objects)
        if (auto it = byId.find(o->Id); it != byId.end()) o->Ephemeris = it->second;
}

template <class Row, class Rec>
RecordList<Rec> SQLiteSkyObjectsDB::ReadEllipticals(bool isEphemerisRequired) {
    RecordList<Rec> out = ConvertAll<Row, Rec>(AllRows<Row>());
    FillEphemeris(*out, false);
    if (isEphemerisRequired) KeepWith<Rec>(out, [](const Rec& r) { return HasEphemeris(r); });
    return out;
}

template <class Row, class Rec>
std::shared_ptr<Rec> SQLiteSkyObjectsDB::ReadElliptical(std::int32_t id, bool isEphemerisRequired) {
    return ReadOne<Row, Rec>(id, [this, isEphemerisRequired](const Row& row) -> std::shared_ptr<Rec> {
        auto r = Convert(row);
        FillEphemeris(*r);
        if (isEphemerisRequired && !r->Ephemeris) return nullptr;
        return r;
    });
}

RecordList<Data::Dwarf> SQLiteSkyObjectsDB::GetDwarfs(bool req) {
    return ReadEllipticals<DAL::dwarf, Data::Dwarf>(req);
}
std::shared_ptr<Data::Dwarf> SQLiteSkyObjectsDB::GetDwarf(std::int32_t id, bool req) {
    return ReadElliptical<DAL::dwarf, Data::Dwarf>(id, req);
}
RecordList<Data::Asteroid> SQLiteSkyObjectsDB::GetAsteroids(bool req) {
    return ReadEllipticals<DAL::asteroid, Data::Asteroid>(req);
}
std::shared_ptr<Data::Asteroid> SQLiteSkyObjectsDB::GetAsteroid(std::int32_t id, bool req) {
    return ReadElliptical<DAL::asteroid, Data::Asteroid>(id, req);
}
RecordList<Data::Comet> SQLiteSkyObjectsDB::GetComets(bool req) {
    return ReadEllipticals<DAL::comet, Data::Comet>(req);
}
std::shared_ptr<Data::Comet> SQLiteSkyObjectsDB::GetComet(std::int32_t id, bool req) {
    return ReadElliptical<DAL::comet, Data::Comet>(id, req);
}

} // namespace Morvane::Sky
