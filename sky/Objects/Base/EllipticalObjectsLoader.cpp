/*
 * Fetches two server views, one of orbital elements and one of descriptions, and turns them into
 * small-body records. A request notes the wanted kind or object, then downloads the elements and,
 * only if those changed, the descriptions. ParseData joins the two cached files by document id,
 * has BuildRecord make a record from each pair and passes the list to the store before Finish
 * tells the listeners. Failed downloads and unreadable files end in Finish too, which clears the
 * noted request so that the next one starts from none.
 */
#include "sky/Objects/Base/EllipticalObjectsLoader.h"
#include "platform/Core/JsonReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "astronomy/TimeUtils.h"
#include "common/Network/DownloadFile.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {
namespace {

using Network::DownloadFile;
using Status = DownloadFile::DownloadStatus;
constexpr double kDaysPerYear = 365.25;

// An unreadable file gives the same empty text as an empty one, and ParseData treats both as a
// failed read.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// "_id" to the row's value; none without a "rows" list.
std::optional<std::vector<std::pair<std::string, Json>>> RowsById(const Json& answer) {
    if (!answer.is_object() || !answer.contains("rows") || !answer["rows"].is_array()) return std::nullopt;
    std::vector<std::pair<std::string, Json>> rows;
    for (const auto& row : answer["rows"]) {
        // A row without an object value or a string _id is passed over instead of failing the
        // whole answer. Rows keep their order, and a repeated id stays as a separate pair.
        if (!row.is_object() || !row.contains("value") || !row["value"].is_object()) continue;
        const auto& value = row["value"];
        if (!value.contains("_id") || !value["_id"].is_string()) continue;
        rows.emplace_back(value["_id"].get<std::string>(), value);
    }
    return rows;
}

// A missing or unreadable number throws here, which costs ParseData the whole record; Optional
// returns none, so its caller can choose a default.
double Required(const Json& node, const char* key) {
    auto v = node.is_object() && node.contains(key) ? JsonHelper::ParseDouble(&node[key]) : std::nullopt;
    if (!v) throw std::runtime_error(std::string("no number for ") + key);
    return *v;
}
std::optional<double> Optional(const Json& node, const char* key) {
    return node.contains(key) ? JsonHelper::ParseDouble(&node[key]) : std::nullopt;
}
std::string Text(const Json& node, const char* key) {
    return node.contains(key) && node[key].is_string() ? node[key].get<std::string>() : std::string();
}

// The two-character escapes the descriptions carry for a tab and a line break.
std::string Unescape(std::string text) {
    // Each hit shrinks two characters to one and the search resumes just past the inserted one: a,
    // backslash, t, b becomes a, tab, b.
    for (auto [from, to] : {std::pair{"\\t", "\t"}, std::pair{"\\n", "\n"}})
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, 2, to);
    return text;
}

} // namespace

EllipticalObjectsLoader::EllipticalObjectsLoader(IEllipticalObjectsStore* store)
    : ServerUrl(Paths::CouchServerURL()), store_(store) {}

std::string EllipticalObjectsLoader::RequestEphemerisUrl() const {
    // The floor picks the day: at JD 2460000.7 the keys are [2460000] and [2460000,{}]. In the
    // database's key order an object sorts after numbers and strings, so the range covers the keys
    // that begin with that day, whatever number or string follows. Julian days change at noon, not
    // at midnight.
    const auto day = std::to_string(static_cast<std::int32_t>(std::floor(Astronomy::TimeUtils::GetNowJD())));
    return ServerUrl + "/morvane-horizons/_design/ephemeris/_view/by_jd?start_key=[" + day + "]&end_key=[" + day +
           ",{}]";
}
std::string EllipticalObjectsLoader::RequestInfoUrl() const {
    return ServerUrl + "/morvane-horizons/_design/objects/_view/by_name";
}
std::string EllipticalObjectsLoader::FileEphemerisPath() const {
    return (std::filesystem::path(Paths::TemporaryCachePath()) / "server_objects_elements").string();
}
std::string EllipticalObjectsLoader::FileInfoPath() const {
    return (std::filesystem::path(Paths::TemporaryCachePath()) / "server_objects_info").string();
}

void EllipticalObjectsLoader::RequestUpdate(SkyObjectType kind) {
    // The kind narrows only what Finish reports; the download and the store update are the same
    // for each form of request.
    requestedType_ = kind;
    RequestUpdate();
}

void EllipticalObjectsLoader::RequestUpdate(const SkyObject& object) {
    requestedType_ = object.type();
    // A non-negative id makes Finish answer through ObjectUpdated instead of ObjectsUpdated.
    requestedId_ = object.id();
    RequestUpdate();
}

void EllipticalObjectsLoader::RequestUpdate() {
    Engine::Debug::Log("EllipticalObjectsLoader.RequestUpdate: url: " + RequestEphemerisUrl() +
                       " path: " + FileEphemerisPath());
    // Elements and ETag go together when a new version launches: with the tag kept, an unchanged
    // answer would end the request before the new version parsed anything. The descriptions may
    // stay, since NotModified is accepted for them below.
    if (Versions::IsNewVersionLaunch()) {
        Engine::Debug::Log("EllipticalObjectsLoader.ClearEphemerisFiles");
        // With an error code passed in, a missing file does not raise an exception.
        std::error_code ignored;
        std::filesystem::remove(FileEphemerisPath(), ignored);
        std::filesystem::remove(FileEphemerisPath() + ".etag", ignored);
    }
    // Both callbacks capture this, so the loader must outlive the downloads.
    DownloadFile::LoadWithEtag(RequestEphemerisUrl(), FileEphemerisPath(), [this](Status status) {
        // Elements unchanged since the last download: nothing new to announce.
        if (status != Status::Complete) {
            // Listeners get empty lists here as well, so an empty list means no news, not that
            // there are no bodies.
            Finish(std::nullopt);
            return;
        }
        DownloadFile::LoadWithEtag(RequestInfoUrl(), FileInfoPath(), [this](Status infoStatus) {
            // NotModified is good enough here: the elements are new, and the cached descriptions
            // still match the server, so the two can be joined.
            if (infoStatus != Status::Complete && infoStatus != Status::NotModified) {
                Finish(std::nullopt);
                return;
            }
            ParseData();
        });
    });
}

std::optional<EllipticalObject> EllipticalObjectsLoader::BuildRecord(const Json& info, const Json& ephemeris) {
    static const std::unordered_map<std::string, SkyObjectType> kSubtypes = {
        {"asteroid", SkyObjectType::Asteroid}, {"comet", SkyObjectType::Comet}, {"dwarf", SkyObjectType::Dwarf}};
    auto subtype = kSubtypes.find(Text(info, "subtype"));
    if (subtype == kSubtypes.end()) return std::nullopt;
    if (!ephemeris.contains("elements") || !ephemeris["elements"].is_object()) return std::nullopt;
    const Json& e = ephemeris["elements"];
    EllipticalObject r;
    r.type = subtype->second;
    // The record's id is spk_id; the document's _id serves only to join the views.
    auto id = info.contains("spk_id") ? JsonHelper::ParseInt(&info["spk_id"]) : std::nullopt;
    if (!id) throw std::runtime_error("no spk_id");
    r.id = *id;
    r.name = Text(info, "name");
    r.info = Unescape(Text(info, "info"));
    r.descriptionURL = Text(info, "info_url");
    // Radius and albedo fall back to 0, so a 0 in the record can mean that the server gave no
    // value.
    r.radius = static_cast<float>(Optional(info, "radius").value_or(0));
    r.albedo = static_cast<float>(Optional(info, "albedo").value_or(0));
    // The config travels as text. A missing one becomes the JSON word null, so the text still
    // parses.
    r.config = info.contains("config") && info["config"].is_object() ? info["config"].dump() : "null";
    // The observation date switches the comet fields on as a group. With it, a missing coma
    // diameter or magnitude rejects the record, while a missing angular diameter becomes 0;
    // without it, none of the three is read.
    if (auto observed = Optional(info, "comet_observation_jd")) {
        r.cometObservationJD = *observed;
        r.cometLinearComaDiameter = static_cast<float>(Required(info, "comet_coma_diameter"));
        r.cometAngularComaDiameter = static_cast<float>(Optional(info, "comet_coma_angular").value_or(0));
        r.cometMagnitude = static_cast<float>(Required(info, "comet_magnitude"));
    }
    // Each element from here on is required, so one missing number rejects the body instead of
    // leaving a half-filled orbit.
    r.epoch = Required(e, "JD");
    // PR is in days and the record holds years: 1461 days give 1461 / 365.25 = 4.
    r.period = Required(e, "PR") / kDaysPerYear;
    r.semiMajorAxis = Required(e, "A");
    r.eccentricity = Required(e, "EC");
    r.inclination = Required(e, "IN");
    r.ascendingNode = Required(e, "OM");
    r.argOfPericenter = Required(e, "W");
    r.meanAnomaly = Required(e, "MA");
    r.pericenterDistance = Required(e, "QR");
    r.timeOfPericenter = Required(e, "Tp");
    r.meanMotion = Required(e, "N");
    r.trueAnomaly = Required(e, "TA");
    r.apocenterDistance = Required(e, "AD");
    return r;
}

void EllipticalObjectsLoader::ParseData() {
    const std::string ephemerisText = ReadText(FileEphemerisPath()), infoText = ReadText(FileInfoPath());
    if (ephemerisText.empty() || infoText.empty()) {
        Engine::Debug::LogError("EllipticalObjectsLoader.ParseData: Can't read server objects. Ephemeris: " +
                                FileEphemerisPath() + " info: " + FileInfoPath());
        Finish(std::nullopt);
        return;
    }
    try {
        // A fault in either file as a whole ends the request without touching the store; a fault
        // in a single row is caught inside the loop and costs only that body.
        auto ephemerisRows = RowsById(Engine::JsonReader::ParseOrThrow<Json>(ephemerisText, FileEphemerisPath()));
        if (!ephemerisRows) throw std::runtime_error("Can't parse ephemeris data");
        auto infoRows = RowsById(Engine::JsonReader::ParseOrThrow<Json>(infoText, FileInfoPath()));
        if (!infoRows) throw std::runtime_error("Can't parse info data");
        std::unordered_map<std::string, const Json*> ephemerisById;
        // The map points into ephemerisRows, which must stay unchanged until the loop ends. If an
        // id occurs twice, the later row wins.
        for (const auto& [id, value] : *ephemerisRows) ephemerisById[id] = &value;
        std::unordered_map<std::int32_t, EllipticalObject> held;
        if (store_)
            for (auto& r : store_->EllipticalObjects()) held.emplace(r.id, r);

        std::vector<EllipticalObject> list;
        for (const auto& [id, info] : *infoRows) {
            auto e = ephemerisById.find(id);
            if (e == ephemerisById.end()) {
                Engine::Debug::LogError("EllipticalObjectsLoader.ParseData: No orbit ephemeris for " +
                                        Text(info, "name"));
                continue;
            }
            std::optional<EllipticalObject> record;
            try {
                record = BuildRecord(info, *e->second);
            } catch (const std::exception& failure) {
                Engine::Debug::LogError("EllipticalObjectsLoader.ParseData: Can't parse elliptical info. Name: " + id +
                                        " info: " + FileInfoPath() + ". Exception: " + failure.what() + " " +
                                        info.dump());
                continue;
            }
            if (!record) continue;
            // BuildRecord does not set the model and texture flags, so they are carried over from
            // the held record with the same id; otherwise an update would lose them.
            if (auto h = held.find(record->id); h != held.end()) {
                record->hasModel = h->second.hasModel;
                record->hasTexture = h->second.hasTexture;
            }
            record->fromServer = true;
            list.push_back(std::move(*record));
        }
        if (store_) store_->UpdateEllipticalsFromServer(list);
        Finish(list);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError("EllipticalObjectsLoader.ParseData: Can't parse server objects. Ephemeris: " +
                                FileEphemerisPath() + " info: " + FileInfoPath() + ". Exception: " + failure.what());
        Finish(std::nullopt);
    }
}

// Only the presence of data counts here, not its contents: the announced bodies come from
// SolarConstructor.
void EllipticalObjectsLoader::Finish(const std::optional<std::vector<EllipticalObject>>& data) {
    auto ofKind = [](const std::vector<std::shared_ptr<SolarObject>>& all, SkyObjectType kind) {
        SkyObjectPtrs out;
        for (const auto& body : all)
            if (body->type() == kind) out.push_back(body);
        return out;
    };
    // The request is copied and cleared before any listener runs, so a listener that starts a new
    // request from its callback does not have it wiped afterwards.
    const SkyObjectType type = requestedType_;
    const std::int32_t id = requestedId_;
    requestedType_ = SkyObjectType::None;
    requestedId_ = kNoId;
    // kNoId is negative, so a negative id marks a request for a whole kind.
    if (type != SkyObjectType::None && id < 0) {
        if (ObjectsUpdated)
            ObjectsUpdated(type, data ? ofKind(SolarConstructor::CreateEllipticals(), type) : SkyObjectPtrs{});
    } else if (type != SkyObjectType::None) {
        // Which object the answer to a one-object request carries is not settled; it carries none.
        if (ObjectUpdated) ObjectUpdated(nullptr);
    } else if (ObjectsUpdated) {
        // The bodies are built once and split by kind. A general request therefore brings three
        // calls, each with an empty list when there is no data.
        const auto all = data ? SolarConstructor::CreateEllipticals() : std::vector<std::shared_ptr<SolarObject>>{};
        for (auto kind : {SkyObjectType::Comet, SkyObjectType::Asteroid, SkyObjectType::Dwarf})
            ObjectsUpdated(kind, ofKind(all, kind));
    }
}

} // namespace Morvane::Sky
