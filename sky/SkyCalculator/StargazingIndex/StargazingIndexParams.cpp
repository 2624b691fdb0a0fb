/*
 * Keeps the stargazing index's parameters as a JSON file that is downloaded, cached on disk and
 * read back. Download either answers from the cache, joins a download already under way or starts
 * one, and LoadCached then turns the file into an object through FromDictionary. The waiting
 * callers and the time of the last good download live in one static state, which has no lock. A
 * failed download still answers its callers with whatever file is on disk, or with nothing, and
 * CreateDefault is never substituted here.
 */
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexParams.h"
#include "platform/Core/JsonReader.h"

#include <filesystem>
#include <memory>

#include "common/Network/DownloadFile.h"
#include "common/Services/Core/ServerSettings.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Time/Clock.h"

namespace Morvane::Sky::SkyCalculator {

namespace {

// A non-empty waiting list is also the mark that a download is under way, so an entry goes in
// before the download starts and the list is emptied when it ends.
struct DownloadState {
    std::vector<std::pair<std::optional<std::string>, StargazingIndexParams::Completion>> waiting;
    std::optional<std::int64_t> downloadTimeMs; // the last good download
    std::optional<std::string> serverUrl;       // tests only
};

DownloadState& State() {
    static DownloadState state;
    return state;
}

// The fields and their keys, in file order.
template <class Params, class F>
void ForEachNumber(Params& p, F&& f) {
    // Params is deduced as const when writing and as non-const when reading, so this one table
    // serves both directions and a key cannot differ between them.
    f("cloudinessBest", p.CloudinessBest);
    f("cloudinessGood", p.CloudinessGood);
    f("cloudinessDefault", p.CloudinessDefault);
    f("visibilityBest", p.VisibilityBest);
    f("visibilityGood", p.VisibilityGood);
    f("visibilityDefault", p.VisibilityDefault);
    f("planetsBest", p.PlanetsBest);
    f("planetsGood", p.PlanetsGood);
    f("pollutionBest", p.PollutionBest);
    f("pollutionGood", p.PollutionGood);
    f("moonBest", p.MoonBest);
    f("moonGood", p.MoonGood);
}

// A missing key or a value that is not an array gives none, while an empty array gives an empty
// list. Items that are not numbers are dropped and later ones move up: [10000, "x", 500] becomes
// [10000, 500].
std::optional<std::vector<double>> ReadList(const Json& params, const char* key) {
    auto it = params.find(key);
    if (it == params.end() || !it->is_array()) return std::nullopt;
    std::vector<double> list;
    for (const auto& v : *it)
        if (v.is_number()) list.push_back(v.get<double>());
    return list;
}

} // namespace

StargazingIndexParams StargazingIndexParams::CreateDefault() {
    StargazingIndexParams p;
    p.CloudinessBest = 0.85;
    p.CloudinessGood = 0.7;
    p.CloudinessDefault = 0.7;
    p.VisibilityBest = 0.97;
    p.VisibilityGood = 0.9;
    p.VisibilityDefault = 0.95;
    p.PlanetsBest = 0.7;
    p.PlanetsGood = 0.5;
    p.PollutionBest = 0.8;
    p.PollutionGood = 0.5;
    p.MoonBest = 0.8;
    p.MoonGood = 0.5;
    // Both lists have six entries, and the limits run from high to low.
    p.VisibilityMetersLimits = std::vector<double>{10000, 5000, 1000, 500, 100, 0};
    p.VisibilityMetersValues = std::vector<double>{1, 0.75, 0.3, 0.15, 0, 0};
    // Dividing by 1.35 scales the top to 1: with c, v and p at 1 and l and m at 0, the sum is 0.25
    // + (0.75 + 0.25) + 0.1 = 1.35.
    p.Equation = "(%%c%%) * (%%v%%) * (%%p%%*0.25 + (0.75 + (1 - %%l%%)/4) + (1 - %%m%%) * 0.1) / 1.35";
    return p;
}

// Only a missing "params" object makes this fail. A number absent from it reads as 0, not as the
// value from CreateDefault, and absent lists or equation stay none.
std::optional<StargazingIndexParams> StargazingIndexParams::FromDictionary(const Json* dictionary) {
    if (!dictionary || !dictionary->is_object()) return std::nullopt;
    auto it = dictionary->find("params");
    if (it == dictionary->end() || !it->is_object()) return std::nullopt;
    const Json& params = *it;
    StargazingIndexParams p;
    ForEachNumber(p, [&](const char* key, double& field) { field = JsonHelper::GetDouble(&params, key).value_or(0); });
    p.VisibilityMetersLimits = ReadList(params, "visibilityMetersLimits");
    p.VisibilityMetersValues = ReadList(params, "visibilityMetersValues");
    if (auto e = params.find("equation"); e != params.end() && e->is_string()) p.Equation = e->get<std::string>();
    return p;
}

// The reverse of FromDictionary. Unset lists and equation are written as null, which
// FromDictionary reads back as unset because it takes only arrays and strings there.
Json StargazingIndexParams::ToDictionary() const {
    Json params = Json::object();
    ForEachNumber(*this, [&](const char* key, const double& field) { params[key] = field; });
    params["visibilityMetersLimits"] = VisibilityMetersLimits ? Json(*VisibilityMetersLimits) : Json(nullptr);
    params["visibilityMetersValues"] = VisibilityMetersValues ? Json(*VisibilityMetersValues) : Json(nullptr);
    params["equation"] = Equation ? Json(*Equation) : Json(nullptr);
    return Json{{"params", std::move(params)}};
}

// The shared container is used only when a name is given and a path for it can be built. Otherwise
// the file goes to the temporary cache folder.
std::string StargazingIndexParams::CombineParamsPath(const std::optional<std::string>& containerName) {
    if (containerName)
        if (auto shared = Utils::CombineContainerPath(*containerName, Filename)) return *shared;
    return (std::filesystem::path(Paths::TemporaryCachePath()) / Filename).string();
}

std::string StargazingIndexParams::CombineParamsUrl() {
    const std::string base = State().serverUrl ? *State().serverUrl : Service::Core::ServerSettings::StaticFilesUrl();
    if (base.empty()) return {};
    return base + "/" + ServerFolder + "/" + Filename;
}

// A file that is absent, cannot be parsed or lacks its "params" object gives none in each case, so
// callers need a single check.
std::optional<StargazingIndexParams>
StargazingIndexParams::LoadCached(const std::optional<std::string>& containerName) {
    auto text = Utils::ReadAllTextSafe(CombineParamsPath(containerName));
    if (!text) return std::nullopt;
    auto json = Engine::JsonReader::ParseOrDiscarded<Json>(*text, "the stargazing parameters");
    if (json.is_discarded()) return std::nullopt;
    return FromDictionary(&json);
}

void StargazingIndexParams::Download(const std::optional<std::string>& containerName, Completion completion) {
    auto& state = State();
    const std::int64_t now = Engine::Clock::UtcNowMs();
    // Within 24 hours of a good download the file on disk is the answer, and the completion runs
    // before Download returns. After 23 hours the cache is read, and after exactly 24 a new
    // download starts.
    if (state.downloadTimeMs && now - *state.downloadTimeMs < NextDownloadDelayMs) {
        if (completion) completion(LoadCached(containerName));
        return;
    }
    state.waiting.emplace_back(containerName, std::move(completion));
    // A second entry means that an earlier caller has already started the download, and finish
    // will answer this one too.
    if (state.waiting.size() > 1) return;
    const std::string url = CombineParamsUrl();
    auto finish = [](Network::DownloadFile::DownloadStatus status) {
        auto& s = State();
        using S = Network::DownloadFile::DownloadStatus;
        // NotModified counts as a good download because the file on disk is still current. Any
        // other status leaves the time alone, so the next call tries again instead of waiting a
        // day.
        if (status == S::Complete || status == S::NotModified) s.downloadTimeMs = Engine::Clock::UtcNowMs();
        if (s.waiting.empty()) return;
        // The list is taken out before any completion runs. A completion may call Download again,
        // which would otherwise append to the vector being looped over and find it non-empty.
        auto waiting = std::move(s.waiting);
        // A moved-from vector has no guaranteed content, and the next Download relies on an empty
        // one.
        s.waiting.clear();
        // Each waiter reads its own container's file.
        for (auto& [container, done] : waiting)
            if (done) done(LoadCached(container));
    };
    if (url.empty()) {
        // No server in this build: the cached file, or the caller's defaults.
        finish(Network::DownloadFile::DownloadStatus::LoadingError);
        return;
    }
    const std::string path = CombineParamsPath(containerName);
    std::error_code ec;
    // With the error code overload, a folder that cannot be created does not throw here.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    Network::DownloadFile::LoadWithEtag(url, path, finish);
}

void StargazingIndexParams::ServerUrlForTests(std::optional<std::string> url) { State().serverUrl = std::move(url); }

// Callers still waiting are dropped without their completions being called, and finish returns
// early if it then finds the list empty.
void StargazingIndexParams::ResetForTests() { State() = DownloadState{}; }

} // namespace Morvane::Sky::SkyCalculator
