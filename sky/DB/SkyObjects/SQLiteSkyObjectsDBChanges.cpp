#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/DB/SkyObjects/SkyObjectsRowConverter.h"

#include <stdexcept>

namespace Morvane::Sky {
namespace {

using DAL = SkyObjectsDAL;
using SkyObjectsRowConverter::ToRow;
using SQLite::MakeArgs;

template <class Rec>
const Rec* As(const Data::SkyObject& record) {
    return dynamic_cast<const Rec*>(&record);
}

} // namespace

std::optional<std::string> SQLiteSkyObjectsDB::GetSkyObjectsFeedCursor() {
    try {
        auto row = Db().Find<DAL::feed_cursors>(std::string(SkyObjectsFeedCursorName));
        if (!row) return std::nullopt;
        return row->cursor;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SQLiteSkyObjectsDB::RefuseOnPackagedFile() const {
    if (readOnly_) throw std::runtime_error("SQLiteSkyObjectsDB: no working copy; the packaged DB is not changed");
}

void SQLiteSkyObjectsDB::ApplySkyObjectsChangesFeed(const SkyObjectsChanges* changes,
                                                    const std::optional<std::string>& feedCursor) {
    if (!changes) return;
    RefuseOnPackagedFile();
    auto& db = Db();
    db.RunInTransaction([&] {
        for (const auto& [key, record] : *changes) {
            if (record) InsertOrReplace(*record);
            else Delete(key.first, key.second);
        }
        // Upserted: a file without the cursor row would otherwise drop every
        // page's cursor and restart the feed from the beginning each time.
        db.InsertOrReplace(DAL::feed_cursors{SkyObjectsFeedCursorName, feedCursor});
    });
}

void SQLiteSkyObjectsDB::UpdateTle(const SatelliteTleMap* satIdToTle) {
    if (!satIdToTle) return;
    RefuseOnPackagedFile();
    auto& db = Db();
    db.RunInTransaction([&] {
        for (const auto& [id, tle] : *satIdToTle) db.InsertOrReplace(ToRow(id, tle));
    });
}

void SQLiteSkyObjectsDB::UpdateEphemeris(const SkyObjectEphemerisMap* skyObjToEphemeris) {
    if (!skyObjToEphemeris) return;
    RefuseOnPackagedFile();
    auto& db = Db();
    db.RunInTransaction([&] {
        for (const auto& [key, elements] : *skyObjToEphemeris) db.InsertOrReplace(ToRow(key, elements));
    });
}

void SQLiteSkyObjectsDB::InsertOrReplace(const Data::SkyObject& record) {
    auto& db = Db();
    switch (record.Type()) {
    case SkyObjectType::Star: db.InsertOrReplace(ToRow(*As<Data::Star>(record))); break;
    case SkyObjectType::Planet: db.InsertOrReplace(ToRow(*As<Data::Planet>(record))); break;
    case SkyObjectType::Constellation: {
        const auto& c = *As<Data::Constellation>(record);
        db.InsertOrReplace(ToRow(c));
        ReplaceConstellationRelationsWithStars(c);
        break;
    }
    case SkyObjectType::DeepSpace: db.InsertOrReplace(ToRow(*As<Data::DeepSpace>(record))); break;
    case SkyObjectType::MeteorShower: db.InsertOrReplace(ToRow(*As<Data::MeteorShower>(record))); break;
    case SkyObjectType::Satellite: db.InsertOrReplace(ToRow(*As<Data::Satellite>(record))); break;
    case SkyObjectType::Asteroid: db.InsertOrReplace(ToRow(*As<Data::Asteroid>(record))); break;
    case SkyObjectType::Dwarf: db.InsertOrReplace(ToRow(*As<Data::Dwarf>(record))); break;
    case SkyObjectType::Comet: db.InsertOrReplace(ToRow(*As<Data::Comet>(record))); break;
    case SkyObjectType::SatelliteGroup: {
        const auto& g = *As<Data::SatelliteGroup>(record);
        db.InsertOrReplace(ToRow(g));
        ReplaceSatelliteGroupRelationsWithSatellites(g);
        break;
    }
    default: break;
    }
}

void SQLiteSkyObjectsDB::DeleteRelations(const char* table, const char* column, std::int32_t id) {
    Db().Execute(Combine_Delete_By_Sql(table, column), MakeArgs(id));
}

void SQLiteSkyObjectsDB::ReplaceConstellationRelationsWithStars(const Data::Constellation& c) {
    DeleteRelations(StarsInConstellationTableName, "constellationId", c.Id);
    DeleteRelations(StarPairTableName, "constellationId", c.Id);
    auto& db = Db();
    if (c.StarIds)
        for (auto starId : *c.StarIds) db.Insert(DAL::stars_in_constellation{starId, c.Id});
    if (c.StarPairs)
        for (auto [a, b] : *c.StarPairs) db.Insert(DAL::star_pair{c.Id, a, b});
}

void SQLiteSkyObjectsDB::ReplaceSatelliteGroupRelationsWithSatellites(const Data::SatelliteGroup& g) {
    DeleteRelations(SatellitesInSatelliteGroupTableName, "satelliteGroupId", g.Id);
    if (!g.SatelliteIds) return;
    auto& db = Db();
    for (auto satId : *g.SatelliteIds) db.Insert(DAL::satellites_in_satelliteGroup{satId, g.Id});
}

void SQLiteSkyObjectsDB::Delete(SkyObjectType objectType, std::int32_t objectId) {
    auto& db = Db();
    switch (objectType) {
    case SkyObjectType::Constellation:
        DeleteRelations(StarsInConstellationTableName, "constellationId", objectId);
        DeleteRelations(StarPairTableName, "constellationId", objectId);
        db.Delete<DAL::constellation>(objectId);
        break;
    case SkyObjectType::SatelliteGroup:
        DeleteRelations(SatellitesInSatelliteGroupTableName, "satelliteGroupId", objectId);
        db.Delete<DAL::satelliteGroup>(objectId);
        break;
    case SkyObjectType::Star: db.Delete<DAL::star>(objectId); break;
    case SkyObjectType::Planet: db.Delete<DAL::planet>(objectId); break;
    case SkyObjectType::DeepSpace: db.Delete<DAL::deepSpace>(objectId); break;
    case SkyObjectType::MeteorShower: db.Delete<DAL::meteor>(objectId); break;
    case SkyObjectType::Satellite: db.Delete<DAL::satellite>(objectId); break;
    case SkyObjectType::Asteroid: db.Delete<DAL::asteroid>(objectId); break;
    case SkyObjectType::Dwarf: db.Delete<DAL::dwarf>(objectId); break;
    case SkyObjectType::Comet: db.Delete<DAL::comet>(objectId); break;
    default: break;
    }
}

} // namespace Morvane::Sky
