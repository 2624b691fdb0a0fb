/*
 * Downloads forecasts, stores them as JSON files and reads them back. DownloadForecast queues the
 * caller under its place, posts one query with two root fields and waits until both parts have
 * arrived; the joined answer is then parsed, written to disk, converted and passed to the waiting
 * callers through Finish. The cache methods build their path from the same coordinates and date,
 * so a download is found again by LoadCachedForecast. Files stay in ServerAndCachedUnits, and
 * conversion to units_ happens on the way out, so changing the units does not make a file stale.
 */
#include "sky/SkyCalculator/Forecast/ForecastDataSource.h"
#include "platform/Core/JsonReader.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/LocationService/LocationH3Extension.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/IBaseServiceStates.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Time/Clock.h"

namespace Morvane::Sky::SkyCalculator {

namespace fs = std::filesystem;
using Service::Core::GraphQL::QueryPool;
using Service::Core::GraphQL::QueryRequest;

// The units asked for here (C, KMPH, KM) have to agree with ServerAndCachedUnits, because the
// answer carries no unit name and is parsed as that system. The two root fields must match the
// tags used in DownloadForecast, and the nested names are the keys the FromDictionary readers look
// up.
const char* const ForecastDataSource::Query =
    "query GetWeatherForecastAndLightPollution($h3Hash: H3Hash!) {\n  weatherForecastByH3(h3Hash:$h3Hash) {\n    "
    "latitude\n    longitude\n    timezone\n    offset\n    currentConditions {\n      dateTime\n      temp(unit: "
    "C)\n      tempFeelsLike(unit: C)\n      weatherIconId\n      windSpeed(unit: KMPH)\n      windDirection\n      "
    "windDirectionDegree\n      humidity\n      visibility(unit: KM)\n      cloudCover\n    }\n    dailyForecast "
    "{\n      dateTime\n      maxTemp(unit: C)\n      minTemp(unit: C)\n      avgTemp(unit: C)\n      "
    "hourlyForecast {\n        dateTime\n        temp(unit: C)\n        tempFeelsLike(unit: C)\n        "
    "weatherIconId\n        windSpeed(unit: KMPH)\n        windDirection\n        windDirectionDegree        \n      "
    "  humidity\n        visibility(unit: KM)\n        cloudCover\n      }\n    }\n  }\n  "
    "lightPollutionByH3(h3Hash:$h3Hash)\n}";

namespace {

constexpr std::int64_t kDayMs = 86400000;

// Last write time in milliseconds since 1970, none when the file is missing.
std::optional<std::int64_t> WriteTimeMs(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

} // namespace

void ForecastDataSource::RegisterServiceClass() {
    ServiceFactory::RegisterPlain<ForecastDataSource>("Morvane.Sky.SkyCalculator.ForecastDataSource");
}

ForecastDataSource::ForecastDataSource() : ForecastDataSource(std::nullopt, 3.0f) {}

// tagReplacements_ maps the root fields of the query to the shorter keys that ForecastData reads
// under "data". The sweep runs last because it needs ContainerName to find the folder; without an
// age nothing is deleted.
ForecastDataSource::ForecastDataSource(std::optional<std::string> containerName, std::optional<float> oldDataAgeInDays)
    : ContainerName(std::move(containerName)), tagReplacements_{{WeatherForecastQueryRootObject, WeatherForecastTag},
                                                                {LightPollutionQueryRootObject, LightPollutionTag}},
      states_(ServiceInitializer::Instance<Service::Core::IBaseServiceStates>()), alive_(std::make_shared<int>(0)) {
    if (oldDataAgeInDays) DeleteOldData(*oldDataAgeInDays);
}

// Falls back to the temporary cache folder when no container is named, and also when a named one
// yields no path.
std::string ForecastDataSource::CombineDirectoryPath() const {
    if (ContainerName)
        if (auto shared = Utils::CombineContainerPath(*ContainerName, DirectoryName)) return *shared;
    return (fs::path(Paths::TemporaryCachePath()) / DirectoryName).string();
}

// Coordinates are cut to two decimals, so 52.5 and 13.25 without a date give
// "forecast_52.50_13.25_now.json", and places that agree to two decimals share a file. With a date
// the last part is seconds since 1970: 1500 ms gives 2, -1500 ms gives -1.
std::string ForecastDataSource::ForecastFileName(std::optional<ForecastTime> date, double latitude, double longitude) {
    std::string when = "now";
    if (date) {
        // Whole seconds, halves rounded up.
        const std::int64_t ms = *date;
        const std::int64_t seconds = ms >= 0 ? (ms + 500) / 1000 : -((-ms - 500 + 999) / 1000);
        when = std::to_string(seconds);
    }
    return std::string(ForecastFilenamePrefix) + Engine::DotNetFormat::ToString(latitude, "F2") + "_" +
           Engine::DotNetFormat::ToString(longitude, "F2") + "_" + when + ".json";
}

std::string ForecastDataSource::CombineForecastDataPath(std::optional<ForecastTime> date, double latitude,
                                                        double longitude) const {
    return (fs::path(CombineDirectoryPath()) / ForecastFileName(date, latitude, longitude)).string();
}

void ForecastDataSource::DeleteOldData(double ageInDays) const {
    const std::string folder = CombineDirectoryPath();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // Files last written before this instant go; an age of 3 days puts it 259200000 ms back. The
    // loop below passes over files without the forecast prefix and the .json extension, and those
    // whose write time cannot be read.
    const std::int64_t limit = Engine::Clock::UtcNowMs() - static_cast<std::int64_t>(ageInDays * kDayMs);
    try {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(ForecastFilenamePrefix, 0) != 0 || entry.path().extension() != ".json") continue;
            auto written = WriteTimeMs(entry.path().string());
            if (written && *written < limit) Utils::DeleteFileSafe(entry.path().string());
        }
    } catch (const fs::filesystem_error& e) {
        Engine::Debug::LogError("GetDirectoryInfoFilesSafe: " + folder + "\nException: " + e.what());
    }
}

// Judges by the file's write time alone and does not open it, so a file that passes may still fail
// to load.
bool ForecastDataSource::IsActualForecastDataInCache(std::optional<ForecastTime> date, double latitude,
                                                     double longitude) {
    const std::string path = CombineForecastDataPath(date, latitude, longitude);
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (ec) Engine::Debug::LogError("GetFileInfoSafe: " + path + "\nException: " + ec.message());
    if (!exists) return false;
    auto written = WriteTimeMs(path);
    if (!written) return false;
    std::int64_t reference = Engine::Clock::UtcNowMs();
    // For a date at least a day past, age is measured from that date instead of now. With a date
    // two days ago, a file written yesterday has a negative age and stays fresh however much time
    // passes, while one written two hours before the date is too old for the one-hour limit.
    if (date && *date + kDayMs <= reference) reference = *date;
    return static_cast<double>(reference - *written) < ActualForecastIntervalInDays * kDayMs;
}

std::optional<ForecastData> ForecastDataSource::LoadCachedForecast(std::optional<ForecastTime> date, double latitude,
                                                                   double longitude) {
    const std::string path = CombineForecastDataPath(date, latitude, longitude);
    if (path.empty()) return std::nullopt;
    auto text = Utils::ReadAllTextSafe(path);
    if (!text) return std::nullopt;
    auto json = Engine::JsonReader::ParseOrDiscarded<Json>(*text, path);
    if (json.is_discarded()) return std::nullopt;
    // The file has no "units" key, so the system is given here. It must be the one
    // DownloadForecast wrote.
    auto forecast = ForecastData::FromDictionary(&json, ServerAndCachedUnits);
    if (forecast) forecast->ConvertSystemOfUnits(units_);
    return forecast;
}

void ForecastDataSource::Finish(const Place& place, const std::optional<ForecastData>& result) {
    auto it = downloadForecastCompletions_.find(place);
    if (it == downloadForecastCompletions_.end()) return;
    // The list is taken out of the map before the callbacks run. One of them may call
    // DownloadForecast for the same place again: that then starts a new request and does not grow
    // the list being walked.
    auto waiting = std::move(it->second);
    downloadForecastCompletions_.erase(it);
    for (auto& completion : waiting)
        if (completion) completion(result);
}

void ForecastDataSource::DownloadForecast(std::optional<ForecastTime> date, double latitude, double longitude,
                                          Completion completion) {
    if (date) {
        // A dated request is refused at once, before it is queued, and its caller still gets an
        // answer: none.
        Engine::Debug::LogError("ForecastDataSource.DownloadForecast: Not null date is not supported now. ");
        if (completion) completion(std::nullopt);
        return;
    }
    const Place place{latitude, longitude};
    auto& waiting = downloadForecastCompletions_[place];
    waiting.push_back(std::move(completion));
    // A list longer than one means a request for this place is already running, and its answer
    // will serve this caller too. An empty completion is queued as well, so it counts here; Finish
    // skips it. The key is the exact pair of doubles, not the rounded one of the file name.
    if (waiting.size() > 1) return;

    const std::string path = CombineForecastDataPath(date, latitude, longitude);
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);

    // Collects the two parts of one request, which reach the callback separately. The callback
    // holds it by shared pointer, so it outlives this method.
    struct Pending {
        Json answer = Json::object();
        bool finished = false;
    };
    auto pending = std::make_shared<Pending>();
    std::weak_ptr<int> alive = alive_;
    auto request = std::make_shared<QueryRequest>(
        QueryName, Service::Core::RequestType::Weather, Query,
        [this, alive, pending, place, path](const std::string& tag, QueryRequest::Status status, const Json* node) {
            // Has to come before any use of a member: once the source is destroyed, the captured
            // this dangles, and only the weak pointer can tell.
            if (alive.expired()) return;
            if (status != QueryRequest::Status::Complete) {
                Engine::Debug::LogError(Engine::DotNetFormat::Format(
                    "ForecastDataSource.DownloadForecast: completion: {0} error: {1} status: {2}",
                    tag.empty() ? std::string("NULL") : tag, node ? node->dump() : std::string("NULL"),
                    Service::Core::GraphQL::StatusName(status)));
                // The callback may run once per tag, so both parts can fail. The first failure
                // answers the callers; a second is only logged, since by then a new request for
                // the same place may be waiting under that key.
                if (!pending->finished) {
                    pending->finished = true;
                    Finish(place, std::nullopt);
                }
                return;
            }
            if (pending->finished) return;
            auto key = tagReplacements_.find(tag);
            if (key == tagReplacements_.end()) return;
            // A null part is stored as JSON null so that it still counts as arrived; otherwise the
            // callers would wait forever. A null weather part then fails to parse, so nothing is
            // written and the callers get none.
            pending->answer[key->second] = node ? *node : Json(nullptr);
            if (!pending->answer.contains(WeatherForecastTag) || !pending->answer.contains(LightPollutionTag)) return;
            pending->finished = true;
            Json wrapped = Json::object();
            wrapped["data"] = std::move(pending->answer);
            auto forecast = ForecastData::FromDictionary(&wrapped, ServerAndCachedUnits);
            // Only an answer that reads is kept: a broken one would count as fresh for an hour.
            if (forecast && !Utils::WriteAllTextSafe(path, wrapped.dump()))
                Engine::Debug::LogError("ForecastDataSource.DownloadForecast: cannot write " + path);
            // Done after the write, with units_ as it is now: a change of units while the request
            // ran takes effect.
            if (forecast) forecast->ConvertSystemOfUnits(units_);
            Finish(place, forecast);
        });
    // Both tags must be keys of tagReplacements_. The callback ignores a completed part under an
    // unknown tag, and the request succeeds only when both are in.
    request->Tags = {WeatherForecastQueryRootObject, LightPollutionQueryRootObject};
    Json variables = {{"h3Hash", LocationService::LocationH3Extension::H3Hash(latitude, longitude, H3Resolution)}};
    QueryPool::Post(request, variables, states_, true);
}

} // namespace Morvane::Sky::SkyCalculator
