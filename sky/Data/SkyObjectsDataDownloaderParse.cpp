// Reading the server's answers into catalogue records. Nothing here throws or
// logs: a malformed part becomes an absent value, a skipped element or none.
#include "sky/Data/SkyObjectsDataDownloader.h"
#include "sky/Data/ZonedDateText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <unordered_map>

#include "astronomy/AstroDate.h"
#include "astronomy/CalendarTime.h"
#include "sky/Data/SkyObjectTypeNames.h"

namespace Morvane::Sky {
namespace {

using Downloader = SkyObjectsDataDownloader;

// Null input, a non-object and a missing key all give null, so calls can be nested without checks
// between them. A key whose value is JSON null still gives a pointer, so callers test the type
// themselves. The pointer leads into the caller's document and lives only as long as that does.
const Json* Member(const Json* node, std::string_view key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

// "NaN" and "Infinity" read as text are no coordinate or magnitude: absent.
std::optional<double> Number(const Json* node, std::string_view key) {
    const Json* v = Member(node, key);
    // The type is tested before parsing, so a boolean, null, array or object counts as absent,
    // while a number sent as text still goes to the parser.
    if (!v || !(v->is_number() || v->is_string())) return std::nullopt;
    auto value = JsonHelper::ParseDouble(v);
    return value && std::isfinite(*value) ? value : std::nullopt;
}
// For fields that have no absent state: a missing value and a real zero look the same afterwards.
// Where the difference matters, the readers below call Number and store the optional.
double NumberOr0(const Json* node, std::string_view key) { return Number(node, key).value_or(0); }
std::optional<std::int32_t> Integer(const Json* node, std::string_view key) {
    const Json* v = Member(node, key);
    if (!v || !(v->is_number() || v->is_string())) return std::nullopt;
    return JsonHelper::ParseInt(v);
}
std::optional<std::string> String(const Json* node, std::string_view key) {
    const Json* v = Member(node, key);
    return v && v->is_string() ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}
std::string Text(const Json* node, std::string_view key) { return String(node, key).value_or(""); }
std::optional<bool> Bool(const Json* node, std::string_view key) {
    const Json* v = Member(node, key);
    return v && v->is_boolean() ? std::optional<bool>(v->get<bool>()) : std::nullopt;
}
// Takes the id out of a nested object, so {"id": 7} gives 7. A bare 7 in place of the object gives
// nothing.
std::optional<std::int32_t> Reference(const Json* node, std::string_view key) {
    const Json* v = Member(node, key);
    return v && v->is_object() ? Integer(v, "id") : std::nullopt;
}
// Collects the ids of an array of objects in order, duplicates included, and passes over elements
// without a usable id: [{"id": 3}, 5, {}] gives a list holding just 3.
Data::IdList IdList(const Json* node, std::string_view key) {
    const Json* v = Member(node, key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::int32_t> ids;
    for (const auto& element : *v)
        if (element.is_object())
            if (auto id = Integer(&element, "id")) ids.push_back(*id);
    // An array that yields no id gives the same absent list as a missing key, so a list that is
    // present holds at least one id.
    return ids.empty() ? Data::IdList() : Data::IdList(std::move(ids));
}
std::optional<SourceType> Source(const Json* node, std::string_view key) {
    auto text = String(node, key);
    // Comparing an empty optional with a literal is false, so a missing text falls through both
    // tests to the absent result, as an unknown name does.
    if (text == "Local") return SourceType::Local;
    if (text == "Server") return SourceType::Server;
    return std::nullopt;
}

// Position, magnitude and colour fall back to 0 when missing, but Distance stays absent. Nothing
// here can reject the record, hence no return value.
void ReadStar(Data::Star& r, const Json* n) {
    r.Ra = NumberOr0(n, "ra"), r.Dec = NumberOr0(n, "dec"), r.Magnitude = NumberOr0(n, "magnitude");
    r.Bv = NumberOr0(n, "bv");
    r.Distance = Number(n, "distance");
    r.SpectralType = Text(n, "spectralType");
    r.ConstellationIds = IdList(n, "constellations");
    // Without a catalogue object the five designations keep the values the record was constructed
    // with; with one, a missing designation becomes empty text.
    if (const Json* c = Member(n, "starCatalogs"); c && c->is_object()) {
        r.Hip = Text(c, "HIP"), r.Hr = Text(c, "HR"), r.Hd = Text(c, "HD"), r.Tycho2 = Text(c, "Tycho2");
        r.Gaia = Text(c, "Gaia");
    }
}

// Returning false makes Build discard the whole record. The type is the one field a constellation
// can't do without; it is tested first, before anything is written to the record.
bool ReadConstellation(Data::Constellation& r, const Json* n) {
    auto type = ConstellationTypeFromName(String(n, "constellationType").value_or(""));
    if (!type) return false;
    r.ConstellationType = *type;
    r.Ra = NumberOr0(n, "ra"), r.Dec = NumberOr0(n, "dec"), r.Magnitude = NumberOr0(n, "magnitude");
    r.LatinName = Text(n, "latinName");
    r.NumberOfStars = Integer(n, "numberOfStars").value_or(0);
    r.ImageScale = Number(n, "imageScale"), r.ImageRa = Number(n, "imageRa");
    r.ImageDec = Number(n, "imageDec"), r.ImageAngle = Number(n, "imageAngle");
    r.Model = Text(n, "modelId");
    r.StarIds = IdList(n, "stars");
    if (const Json* pairs = Member(n, "starPairs"); pairs && pairs->is_array()) {
        std::vector<std::pair<std::int32_t, std::int32_t>> read;
        for (const auto& e : *pairs) {
            // Both ends must resolve to an id, since half a line can't be drawn. A pair lacking
            // one is dropped alone and the others stay.
            auto from = Reference(&e, "fromStar"), to = Reference(&e, "toStar");
            if (e.is_object() && from && to) read.emplace_back(*from, *to);
        }
        // StarPairs is assigned only when some pair survived, so an empty or unusable array leaves
        // it as if the key were missing.
        if (!read.empty()) r.StarPairs = std::move(read);
    }
    return true;
}

void ReadMeteorShower(Data::MeteorShower& r, const Json* n) {
    r.Ra = NumberOr0(n, "ra"), r.Dec = NumberOr0(n, "dec"), r.Speed = NumberOr0(n, "speed");
    r.SolarLongitude = NumberOr0(n, "solarLongitude"), r.PopulationIndex = NumberOr0(n, "populationIndex");
    r.Rating = Integer(n, "rating").value_or(0), r.StartDay = Integer(n, "startDay").value_or(0);
    r.FinishDay = Integer(n, "finishDay").value_or(0), r.PeakDay = Integer(n, "peakDay").value_or(0);
    r.Zhr = Integer(n, "zhr").value_or(0);
    // Unlike the numbers above, which become 0, a missing constellation stays absent, so it can't
    // be mistaken for a constellation with id 0.
    r.ConstellationId = Reference(n, "constellation");
}

void ReadSatellite(Data::Satellite& r, const Json* n) {
    r.NoradId = Text(n, "noradId"), r.CosparId = Text(n, "cosparId");
    r.IntrinsicMagnitude = Number(n, "intrinsicMagnitude"), r.MaximumMagnitude = Number(n, "maximumMagnitude");
    r.Model = Text(n, "modelId");
    r.SatelliteGroupIds = IdList(n, "satelliteGroups");
    // Incomplete elements leave Tle absent without rejecting the satellite. Callers that need
    // elements test for them afterwards with CheckTleAndEphemeris.
    r.Tle = Downloader::ParseTle(Member(n, "elements"));
}

void ReadPlanet(Data::Planet& r, const Json* n) {
    r.Radius = NumberOr0(n, "radius"), r.Albedo = NumberOr0(n, "albedo");
    r.Selectable = Bool(n, "selectable").value_or(false), r.HasMissions = Bool(n, "hasMissions").value_or(false);
    r.HasModel = Bool(n, "hasModel");
    r.AbsoluteMagnitude = Number(n, "absoluteMagnitude");
    const Json* config = Member(n, "config");
    // The configuration is kept as JSON text, not interpreted. A missing key and an explicit JSON
    // null both end up as the text "null", so Config holds parsable JSON either way.
    r.Config = config ? config->dump() : "null";
    r.ParentId = Reference(n, "parent");
}

// Takes the base class so that dwarfs, asteroids and comets share one reader. Radius and albedo
// are handed over as optionals, leaving the setters to deal with an absent one.
void ReadSmallBody(Data::EllipticalBody& r, const Json* n) {
    r.SetRadius(Number(n, "radius")), r.SetAlbedo(Number(n, "albedo"));
    r.ModelType = Source(n, "modelType"), r.TextureType = Source(n, "textureType");
    r.AbsoluteMagnitude = Number(n, "absoluteMagnitude");
    r.Slope = Number(n, "slopeParameter");
    r.Ephemeris = Downloader::ParseEphemeris(Member(n, "ephemerisElements"));
}

void ReadComet(Data::Comet& r, const Json* n) {
    // The shared fields come from the common reader; only the three values below are particular to
    // comets.
    ReadSmallBody(r, n);
    r.ObservationJd = Number(n, "observationJd"), r.AngularComaDiameter = Number(n, "angularComaDiameter");
    r.ComaMagnitude = Number(n, "comaMagnitude");
}

// Same contract as ReadConstellation: an unrecognised type returns false and the record is
// dropped, while other missing fields become 0, absent or empty.
bool ReadDeepSpace(Data::DeepSpace& r, const Json* n) {
    auto type = DeepSpaceTypeFromName(String(n, "deepSpaceType").value_or(""));
    if (!type) return false;
    r.DeepSpaceType = *type;
    r.Ra = NumberOr0(n, "ra"), r.Dec = NumberOr0(n, "dec"), r.Magnitude = NumberOr0(n, "magnitude");
    r.Distance = Number(n, "distance"), r.MajorSize = Number(n, "majorSize"), r.MinorSize = Number(n, "minorSize");
    r.OrientationAngle = Number(n, "orientationAngle");
    r.ConstellationId = Reference(n, "constellation");
    r.Catalogs =
        DeepSpaceCatalogCollection::Parse(Member(n, "deepSpaceCatalogs")).value_or(DeepSpaceCatalogCollection{});
    return true;
}

// A record of class R read by `read`; none when a reading that can fail fails.
template <class R, class Read>
Data::SkyObjectPtr Build(const Json* n, Read read) {
    auto r = std::make_shared<R>();
    // The choice is made at compile time from the reader's return type. A reader returning bool
    // may refuse the record; one returning void always yields it. Changing a reader from void to
    // bool is therefore enough to let it reject.
    if constexpr (std::is_same_v<decltype(read(*r, n)), bool>) {
        return read(*r, n) ? r : nullptr;
    } else {
        read(*r, n);
        return r;
    }
}

void ReadSatelliteGroup(Data::SatelliteGroup& r, const Json* n) { r.SatelliteIds = IdList(n, "satellites"); }

// The record of a kind with its fields read; none when the kind's reading fails.
Data::SkyObjectPtr ReadKind(SkyObjectType type, const Json* n) {
    switch (type) {
    case SkyObjectType::Star: return Build<Data::Star>(n, ReadStar);
    case SkyObjectType::Constellation: return Build<Data::Constellation>(n, ReadConstellation);
    case SkyObjectType::MeteorShower: return Build<Data::MeteorShower>(n, ReadMeteorShower);
    case SkyObjectType::Satellite: return Build<Data::Satellite>(n, ReadSatellite);
    case SkyObjectType::Planet: return Build<Data::Planet>(n, ReadPlanet);
    case SkyObjectType::Dwarf: return Build<Data::Dwarf>(n, ReadSmallBody);
    case SkyObjectType::Asteroid: return Build<Data::Asteroid>(n, ReadSmallBody);
    case SkyObjectType::Comet: return Build<Data::Comet>(n, ReadComet);
    case SkyObjectType::DeepSpace: return Build<Data::DeepSpace>(n, ReadDeepSpace);
    case SkyObjectType::SatelliteGroup: return Build<Data::SatelliteGroup>(n, ReadSatelliteGroup);
    // A type with no reader gives null, which ParseSkyObject passes on as no record.
    default: return nullptr;
    }
}

// The kind and id every node needs, also a removal edge that carries nothing else.
std::optional<SkyObjectKey> Address(const Json* node) {
    if (!node || !node->is_object()) return std::nullopt;
    auto type = SkyObjectTypeFromName(String(node, "__typename").value_or(""));
    auto id = Integer(node, "id");
    // Both parts are required, so a key is never made from a type alone or an id alone.
    if (!type || !id) return std::nullopt;
    return SkyObjectKey{*type, *id};
}

// The payload of an answer sits under "data", one member per queried root field. A missing or null
// "data" gives null here, which the callers treat as a failed answer.
const Json* DataRoot(const Json& root, std::string_view field) { return Member(Member(&root, "data"), field); }

} // namespace

// Works in three steps: the address decides the kind, the kind's reader fills its own fields, and
// the fields common to all kinds are set last. A bad address or a refusing reader gives null; a
// missing name or tag gives empty text.
Data::SkyObjectPtr SkyObjectsDataDownloader::ParseSkyObject(const Json* node) {
    auto address = Address(node);
    if (!address) return nullptr;
    auto record = ReadKind(address->first, node);
    if (!record) return nullptr;
    record->Id = address->second;
    record->Name = Text(node, "name");
    record->L10nTag = Text(node, "l10nTag");
    return record;
}

std::optional<Data::Tle> SkyObjectsDataDownloader::ParseTle(const Json* node) {
    auto line1 = String(node, TlesKeys::Tle1), line2 = String(node, TlesKeys::Tle2);
    // The two lines are only usable together, so one missing or empty line makes the whole set
    // absent.
    if (!line1 || !line2 || line1->empty() || line2->empty()) return std::nullopt;
    Data::Tle tle{*line1, *line2, std::nullopt, std::nullopt};
    // The bounds are independent and optional: either can be missing without affecting the other
    // or the lines.
    if (auto min = String(node, TlesKeys::Min)) tle.MinJd = ZonedTextToJd(*min);
    if (auto max = String(node, TlesKeys::Max)) tle.MaxJd = ZonedTextToJd(*max);
    return tle;
}

std::optional<Ephemeris> SkyObjectsDataDownloader::ParseEphemeris(const Json* node) {
    Ephemeris e;
    // Pairs each key with the address of its field in the local result, so one loop reads them
    // all. To add an element, add a row here; it then becomes mandatory as well.
    const std::pair<const char*, double*> keys[] = {
        {"JD", &e.JD}, {"EC", &e.EC}, {"QR", &e.QR}, {"IN", &e.IN}, {"OM", &e.OM}, {"W", &e.W},  {"Tp", &e.Tp},
        {"N", &e.N},   {"MA", &e.MA}, {"TA", &e.TA}, {"A", &e.A},   {"AD", &e.AD}, {"PR", &e.PR}};
    for (auto [key, field] : keys) {
        auto value = Number(node, key);
        // All or nothing: one missing or non-finite value discards the set, so a caller never gets
        // an orbit with an unset element. A value of 0 counts as present.
        if (!value) return std::nullopt;
        *field = *value;
    }
    return e;
}

namespace {
// Id to value in first-seen order; a later element with the same id replaces the value.
template <class V, class Read>
std::optional<std::vector<std::pair<std::int32_t, V>>> IdValueList(const Json* node, std::string_view key, Read read) {
    // Not an array means the list didn't come and gives nothing; an empty array gives an empty
    // list. ParseTleAndEphemeris relies on this difference.
    if (!node || !node->is_array()) return std::nullopt;
    std::vector<std::pair<std::int32_t, V>> out;
    // Holds positions in `out`, not pointers, because the vector may move its elements as it
    // grows.
    std::unordered_map<std::int32_t, std::size_t> at;
    for (const auto& element : *node) {
        if (!element.is_object()) continue;
        auto id = Integer(&element, "id");
        // Member may return null here, so `read` has to accept a null node and return an absent
        // value for it.
        auto value = read(Member(&element, key));
        // This test comes before the duplicate lookup, so an unreadable repeat doesn't wipe out a
        // good earlier value.
        if (!id || !value) continue;
        if (auto it = at.find(*id); it != at.end()) {
            // Ids 5, 7, 5 give two entries: 5 with its second value, then 7.
            out[it->second].second = *value;
        } else {
            at.emplace(*id, out.size());
            out.emplace_back(*id, *value);
        }
    }
    return out;
}
} // namespace

std::optional<SatelliteTleMap> SkyObjectsDataDownloader::ParseTleList(const Json* node) {
    return IdValueList<Data::Tle>(node, "elements", &ParseTle);
}

std::optional<std::vector<std::pair<std::int32_t, Ephemeris>>>
SkyObjectsDataDownloader::ParseEphemerisList(const Json* node) {
    return IdValueList<Ephemeris>(node, "ephemerisElements", &ParseEphemeris);
}

std::optional<SkyObjectsDataDownloader::TleAndEphemerisUpdate>
SkyObjectsDataDownloader::ParseTleAndEphemeris(const Json& root) {
    const Json* data = Member(&root, "data");
    // Only a missing data object fails the whole answer. Below this point each part is absent on
    // its own, so satellites can arrive without orbits and the reverse.
    if (!data || !data->is_object()) return std::nullopt;
    TleAndEphemerisUpdate update;
    update.Tle = ParseTleList(Member(data, Satellites_QueryRootObject));
    const std::pair<const char*, SkyObjectType> kinds[] = {{Dwarfs_QueryRootObject, SkyObjectType::Dwarf},
                                                           {Asteroids_QueryRootObject, SkyObjectType::Asteroid},
                                                           {Comets_QueryRootObject, SkyObjectType::Comet}};
    // Keyed by kind and id together, because the three lists number their objects separately:
    // dwarf 1 and asteroid 1 are two entries.
    std::unordered_map<SkyObjectKey, std::size_t, SkyObjectKeyHash> at;
    for (auto [field, kind] : kinds) {
        auto list = ParseEphemerisList(Member(data, field));
        if (!list) continue;
        // Created by the first list that is an array. Absent therefore means none of the three
        // came, while an empty "dwarfs" array alone gives a present, empty map.
        if (!update.Ephemeris) update.Ephemeris.emplace();
        for (auto& [id, elements] : *list) {
            SkyObjectKey key{kind, id};
            if (auto it = at.find(key); it != at.end()) {
                (*update.Ephemeris)[it->second].second = elements;
            } else {
                // The size is taken before the append, which makes it the index of the entry added
                // on the next line.
                at.emplace(key, update.Ephemeris->size());
                update.Ephemeris->emplace_back(key, elements);
            }
        }
    }
    return update;
}

std::optional<SkyObjectsDataDownloader::SkyObjectsChangesFeed>
SkyObjectsDataDownloader::ParseSkyObjectsChangesFeed(const Json& root) {
    const Json* feedNode = DataRoot(root, SkyObjectsChangesFeed_QueryRootObject);
    if (!feedNode || !feedNode->is_object()) return std::nullopt;
    auto total = JsonHelper::ParseCount(Member(feedNode, "totalCount"));
    auto offset = JsonHelper::ParseCount(Member(feedNode, "offset"));
    const Json* edges = Member(feedNode, "edges");
    // The counts and the edge array are required, as paging can't go on without them. An empty
    // array is a valid page with no changes.
    if (!total || !offset || !edges || !edges->is_array()) return std::nullopt;
    SkyObjectsChangesFeed feed{*total, *offset, std::nullopt, Sky::SkyObjectsChanges{}};
    std::unordered_map<SkyObjectKey, std::size_t, SkyObjectKeyHash> at;
    for (std::size_t i = 0; i < edges->size(); ++i) {
        const Json& edge = (*edges)[i];
        if (!edge.is_object()) continue;
        // Only the last edge supplies the cursor, and it is read before the node is examined, so a
        // last edge with an unusable record still moves the feed forward. An empty page leaves the
        // cursor absent.
        if (i + 1 == edges->size()) feed.FeedCursor = String(&edge, "cursor");
        const bool removed = Bool(&edge, "removed").value_or(false);
        const Json* node = Member(&edge, "node");
        std::optional<SkyObjectKey> key;
        Data::SkyObjectPtr record;
        if (removed) {
            // A removal needs only the address, so a bare node still deletes.
            key = Address(node);
        } else if ((record = ParseSkyObject(node))) {
            // `record` stays null for a removal, so only a live record that was read gets here and
            // provides its own key.
            key = SkyObjectKey{record->Type(), record->Id};
        }
        // A live edge whose record can't be read must be skipped, not stored: a null record would
        // be taken for a removal and delete the object.
        if (!key) continue;
        // The later edge wins but keeps the earlier place. Star 4 changed, planet 2 changed, star
        // 4 removed gives star 4 with a null record, then planet 2.
        if (auto it = at.find(*key); it != at.end()) {
            (*feed.SkyObjectsChanges)[it->second].second = record;
        } else {
            at.emplace(*key, feed.SkyObjectsChanges->size());
            feed.SkyObjectsChanges->emplace_back(*key, record);
        }
    }
    return feed;
}

// Tells whether a record has the orbital data its kind depends on; kinds without such data pass.
// Null passes too, so callers test the record first. The search and fetch parsers apply this, but
// the changes feed keeps records that lack elements.
bool SkyObjectsDataDownloader::CheckTleAndEphemeris(const Data::SkyObject* record) {
    if (!record) return true;
    if (auto* satellite = dynamic_cast<const Data::Satellite*>(record)) return satellite->Tle.has_value();
    if (auto* body = dynamic_cast<const Data::EllipticalBody*>(record)) return body->Ephemeris.has_value();
    return true;
}

std::optional<SkyObjectsDataDownloader::SearchSkyObjectsResult>
SkyObjectsDataDownloader::ParseSearchSkyObjectsResult(const Json& root) {
    const Json* node = DataRoot(root, SearchSkyObjects_QueryRootObject);
    const Json* nodes = Member(node, "nodes");
    // The list was looked up before this test, which is fine because Member accepts a null node. A
    // missing bookmark is not a failure.
    if (!node || !node->is_object() || !nodes || !nodes->is_array()) return std::nullopt;
    SearchSkyObjectsResult result{String(node, "bookmark"), {}};
    // Unusable elements are left out, so the result can be shorter than the server's list, unlike
    // ParseGetSkyObjectsResult.
    for (const auto& element : *nodes)
        if (auto record = ParseSkyObject(&element); record && CheckTleAndEphemeris(record.get()))
            result.SkyObjects.push_back(std::move(record));
    return result;
}

Data::SkyObjectPtr SkyObjectsDataDownloader::ParseGetSkyObjectResult(const Json& root) {
    const Json* node = DataRoot(root, GetSkyObject_QueryRootObject);
    if (!node || !node->is_object()) return nullptr;
    auto record = ParseSkyObject(node);
    // A record without its orbital data is reported just like one that wasn't found: null.
    return record && CheckTleAndEphemeris(record.get()) ? record : nullptr;
}

std::optional<std::vector<Data::SkyObjectPtr>> SkyObjectsDataDownloader::ParseGetSkyObjectsResult(const Json& root) {
    const Json* list = DataRoot(root, GetSkyObjects_QueryRootObject);
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<Data::SkyObjectPtr> out;
    out.reserve(list->size());
    for (const auto& element : *list) {
        auto record = ParseSkyObject(&element);
        // An unusable element leaves a null in its slot, so entry i still belongs to element i of
        // the answer: three elements with a bad second one give record, null, record.
        out.push_back(record && CheckTleAndEphemeris(record.get()) ? record : nullptr);
    }
    return out;
}

SkyObjectsDataDownloader::SkyObjectsChangesFeed
SkyObjectsDataDownloader::CombineConsequent(const SkyObjectsChangesFeed& previous,
                                            const SkyObjectsChangesFeed& consequent) {
    Sky::SkyObjectsChanges changes;
    std::unordered_map<SkyObjectKey, std::size_t, SkyObjectKeyHash> at;
    // The order matters: the earlier page goes in first so that the later one overrides it. A page
    // without changes adds nothing.
    for (const auto* page : {&previous, &consequent}) {
        if (!page->SkyObjectsChanges) continue;
        for (const auto& [key, record] : *page->SkyObjectsChanges) {
            if (auto it = at.find(key); it != at.end()) {
                // A null record overrides as well, so an object changed on the first page and
                // removed on the second ends as a removal.
                changes[it->second].second = record;
            } else {
                at.emplace(key, changes.size());
                changes.emplace_back(key, record);
            }
        }
    }
    // The merged feed starts where the earlier page did and takes the newer total: offset 0 of 700
    // joined with offset 500 of 702 gives offset 0 of 702. If the later page has no cursor, the
    // earlier one is kept so that the position isn't lost.
    return {consequent.TotalCount, previous.Offset, consequent.FeedCursor ? consequent.FeedCursor : previous.FeedCursor,
            std::move(changes)};
}

} // namespace Morvane::Sky
