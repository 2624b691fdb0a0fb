/*
 * Times satellite work from creating one object to drawing a full frame, with element sets of
 * January 2018 and the planets of the generated catalogue. Every benchmark starts with a Sky,
 * whose Ready must return true before anything else in it is used. Ready pins the clock, lends a
 * data provider to SolarConstructor, finds the Earth and Sun and loads the element sets; the
 * destructor takes back the clock and the provider. The sets then become records or JSON nodes,
 * and from these come the live satellites that are updated, searched for appearances or drawn.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/sky/HeadlessSkyScreen.h"
#include "common/LocationService/Location.h"
#include "common/Utils/JsonHelper.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Clock.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Request.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/Satellite_Appearance.h"
#include "sky/Objects/Satellites/Scene/SatelliteSceneObject.h"
#include "sky/Objects/Satellites/Scene/SatelliteTypes.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Scene/IViewer.h"

namespace {

using namespace Morvane::Sky;
using Morvane::Json;
namespace fs = std::filesystem;

constexpr std::int64_t kNowMs = 1516838400000; // 2018-01-25 00:00 UTC, the element sets' month
// 2440587.5 is the Julian date of the Unix epoch and 86400000 the milliseconds in a day:
// 1516838400000 / 86400000 = 17556 days, which gives 2458143.5.
constexpr double kNowJd = 2440587.5 + kNowMs / 86400000.0;

fs::path Catalogue() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }
fs::path SatelliteData() {
    return fs::path(NOCTILO_INPUT_CACHE) / "gpredict-2.3-72-gc596101-3/usr/share/gpredict/data/satdata/satellites.dat";
}

// One satellite as text. Characters 2 to 6 of line1 must hold the catalogue number, because
// Record, Node and Iss cut it out by position.
struct Sets {
    std::string name, line1, line2;
};

// The packaged satellites of January 2018 ("NAME=", "TLE1=", "TLE2=" per satellite).
std::vector<Sets> LoadSets() {
    std::vector<Sets> sets;
    // A file that cannot be opened gives an empty list, since the first getline fails; Ready then
    // returns false.
    std::ifstream in(SatelliteData());
    std::string line;
    Sets s;
    while (std::getline(in, line)) {
        // rfind with position 0 looks only at the start of the line, so it is a prefix test;
        // substr(5) drops the key and its equals sign.
        if (line.rfind("NAME=", 0) == 0) s.name = line.substr(5);
        if (line.rfind("TLE1=", 0) == 0) s.line1 = line.substr(5);
        // The TLE2 line closes an entry, so NAME and TLE1 have to come before it. The same s is
        // reused for the next satellite and overwritten field by field.
        if (line.rfind("TLE2=", 0) == 0) {
            s.line2 = line.substr(5);
            sets.push_back(s);
        }
    }
    return sets;
}

std::shared_ptr<Data::Satellite> Record(const Sets& s) {
    auto r = std::make_shared<Data::Satellite>();
    // A first line starting "1 25544U" gives "25544". The number loses leading zeros while the
    // text keeps them: "00005" becomes Id 5 and NoradId "00005".
    r->Id = std::atoi(s.line1.substr(2, 5).c_str()), r->Name = s.name, r->NoradId = s.line1.substr(2, 5);
    r->Tle = Data::Tle{s.line1, s.line2, std::nullopt, std::nullopt};
    return r;
}

// The same satellite in the shape of a feed node. Id and number are cut out as in Record, so both
// routes name a satellite alike.
Json Node(const Sets& s) {
    return Json{{"__typename", "Satellite"},
                {"id", std::atoi(s.line1.substr(2, 5).c_str())},
                {"name", s.name},
                {"noradId", s.line1.substr(2, 5)},
                {"elements", {{"tle1", s.line1}, {"tle2", s.line2}}}};
}

// The Earth and Sun of the generated catalogue, the clock in January 2018.
class Sky {
public:
    bool Ready(benchmark::State& state) {
        if (!fs::exists(Catalogue()) || !fs::exists(SatelliteData())) {
            state.SkipWithError("no generated catalogue or satellite inputs; run scripts/setup and build");
            return false;
        }
        // The steps follow their dependence: the database, the provider over it, the provider
        // handed to SolarConstructor, and only then the bodies that are created from it.
        Engine::Clock::SetUtcNowMs(kNowMs);
        db_ = SQLiteSkyObjectsDB::Create(Catalogue().string());
        provider_ = std::make_unique<SkyObjectsDataProvider>(*db_);
        SolarConstructor::SetDataProvider(provider_.get());
        bodies_ = SolarConstructor::Detached::CreatePlanetObjects().value();
        for (const auto& body : bodies_) {
            // Id 3 is the Earth and id 0 the Sun; the other bodies are only kept alive in bodies_.
            if (body->id() == 3) earth = body;
            if (body->id() == 0) sun = body;
        }
        sets = LoadSets();
        return earth && sun && !sets.empty();
    }
    ~Sky() {
        // SolarConstructor holds a plain pointer. This body runs before the members are destroyed,
        // so the pointer is withdrawn while provider_ still exists.
        SolarConstructor::SetDataProvider(nullptr);
        Engine::Clock::Reset();
    }
    // Usable only after Ready, as it needs earth. Degrees, latitude first, north and east
    // positive: 35.6895, 139.6917 is Tokyo and 52.52, 13.405 is Berlin.
    std::unique_ptr<PlanetNavigator> At(double lat, double lon) {
        return std::make_unique<PlanetNavigator>(
            earth, std::make_shared<const Morvane::LocationService::Location>(lat, lon, 0.0));
    }
    std::shared_ptr<SolarObject> earth, sun;
    std::vector<Sets> sets;
    // Declared before provider_, which refers to it: members are destroyed in reverse order, so
    // the provider goes first.
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
    std::unique_ptr<SkyObjectsDataProvider> provider_;

private:
    std::vector<std::shared_ptr<PlanetSolarObject>> bodies_;
};

// One sky frame of 300 satellites: cached positions for the date, then each one's visibility and magnitude.
void BM_SatellitesOneFrame(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    std::vector<std::shared_ptr<Satellite>> satellites;
    // Create may return null for a set; such a set is passed over and does not count towards the
    // 300. The counter at the end reports how many were really made.
    for (const auto& s : sky.sets)
        if (satellites.size() < 300)
            if (auto satellite = Satellite::Create(Record(s), sky.earth)) satellites.push_back(satellite);
    auto navigator = sky.At(35.6895, 139.6917);
    // 0.395 of a day is 9.48 hours, so the frames start at 09:28:48 UTC, inside the ISS pass over
    // Tokyo used further down.
    double jd = kNowJd + 0.395;
    for (auto _ : state) {
        // A sixtieth of a second per pass, as at 60 frames a second, so no date is asked for
        // twice.
        jd += 1.0 / 86400 / 60;
        // The Sun is moved to the new date first, because each magnitude below is worked out with
        // it.
        sky.sun->UpdatePositions(jd, *navigator, nullptr);
        double sum = 0;
        for (const auto& s : satellites) {
            s->UpdatePositions(jd, *navigator, nullptr);
            sum += s->GetMagnitude(sky.sun.get(), jd, *navigator);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["satellites"] = static_cast<double>(satellites.size());
}
BENCHMARK(BM_SatellitesOneFrame)->Unit(benchmark::kMillisecond);

// Goes round all the sets, so the time is an average over many orbits. It includes building the
// record from the text lines.
void BM_SatelliteCreate(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Satellite::Create(Record(sky.sets[i++ % sky.sets.size()]), sky.earth));
}
BENCHMARK(BM_SatelliteCreate)->Unit(benchmark::kMicrosecond);

// A category page of 50 satellites: records read, merged into the data provider and made live.
void BM_CategoryPageOf50(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    Json edges = Json::array();
    // With fewer than 50 sets the page is simply shorter. It is built before the loop, so making
    // the JSON is not timed.
    for (std::size_t i = 0; i < 50 && i < sky.sets.size(); ++i)
        edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", Node(sky.sets[i])}});
    const Json page = {{"content", {{"name", "Brightest"}}}, {"satellites", {{"totalCount", 979}, {"edges", edges}}}};
    std::size_t made = 0;
    for (auto _ : state) {
        // The request is new on each pass but the provider is not: from the second pass on, the
        // same satellites reach a provider that has already been given them.
        auto request = std::make_shared<Satellites::Request>(nullptr, sky.earth, sky.provider_.get());
        // The callback has to be in place before Dispatch delivers the page. It writes to made,
        // which stays 0 if it never runs, so the counter shows whether the page came through.
        request->CategorySatellites("main-v-5", std::string("c0"), [&](auto, auto s) { made = s.size(); });
        request->Dispatch("satelliteCategory", Satellites::Request::Status::Complete, &page);
    }
    state.counters["satellites"] = static_cast<double>(made);
}
BENCHMARK(BM_CategoryPageOf50)->Unit(benchmark::kMillisecond);

// Finds the station by its catalogue number, 25544, and so does not depend on how the file spells
// its name.
std::shared_ptr<Satellite> Iss(Sky& sky) {
    for (const auto& s : sky.sets)
        if (s.line1.substr(2, 5) == "25544") return Satellite::Create(Record(s), sky.earth);
    return nullptr;
}

// The visibility periods over the ISS pass above Tokyo on 2018-01-25 (09:24 to 09:34 UTC).
void BM_VisibilityPeriodsOverAPass(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    auto iss = Iss(sky);
    auto navigator = sky.At(35.6895, 139.6917);
    // Hours and minutes as a fraction of a day: 9 + 24 / 60.0 = 9.4 hours, or about 0.3917. The
    // 60.0 matters, since 24 / 60 in integers would be 0.
    const double from = kNowJd + (9 + 24 / 60.0) / 24, to = kNowJd + (9 + 34 / 60.0) / 24;
    for (auto _ : state) benchmark::DoNotOptimize(iss->VisibilityPeriods(from, to, *navigator, sky.sun.get()));
}
BENCHMARK(BM_VisibilityPeriodsOverAPass)->Unit(benchmark::kMillisecond);

// The next ISS appearance over Berlin searched through a day.
void BM_NextAppearanceOverADay(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    auto iss = Iss(sky);
    auto navigator = sky.At(52.52, 13.405);
    const double from = kNowJd - 4 + 0.05; // Jan 21 01:12, before the first pass of the day
    for (auto _ : state)
        benchmark::DoNotOptimize(Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, from + 1));
}
BENCHMARK(BM_NextAppearanceOverADay)->Unit(benchmark::kMillisecond);

// The same day with a culmination filter no pass meets: the search restarts after every pass.
void BM_AppearancesThroughADay(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    auto iss = Iss(sky);
    auto navigator = sky.At(52.52, 13.405);
    // Midnight UTC of January 21, so the search runs over that whole calendar day.
    const double from = kNowJd - 4;
    for (auto _ : state)
        benchmark::DoNotOptimize(Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, from + 1, 80));
}
BENCHMARK(BM_AppearancesThroughADay)->Unit(benchmark::kMillisecond);

// The sky camera at the observer, looking up with a 90-degree field.
class UpViewer : public IViewer {
public:
    Morvane::MathLib::Vector3D Position() const override { return position; }
    Morvane::MathLib::QuaternionD Rotation() const override { return rotation; }
    // The tangent of half the field: 90 / 2 = 45 degrees, whose tangent is 1. It has to agree with
    // the field of view set on the camera below, as Near does with its near clip plane.
    double Tan() const override { return 1.0; }
    double Near() const override { return 1e-6; }
    double FarMNear() const override { return 1e4; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }
    double Height() const override { return 1080; }
    double Width() const override { return 1920; }
    Morvane::MathLib::Vector3D position;
    Morvane::MathLib::QuaternionD rotation = Morvane::MathLib::QuaternionD::identity();
};

// Only jd moves, pushed on by the benchmark's loop, while NowJd stays fixed. JdStep is one second,
// the same step that the loop takes.
class RunningClock : public ITimeData {
public:
    double NowJd() const override { return kNowJd; }
    double Jd() const override { return jd; }
    double JdStep() const override { return 1.0 / 86400; }
    bool NowMode() const override { return false; }
    double jd = kNowJd + 0.395;
};

// 300 satellites drawn from the satellite template at 1920x1080: each one's
// placement, fade, point and tail, then the frame on the GPU (llvmpipe here).
void BM_SatellitesDrawnFrame(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    BenchSupport::HeadlessSkyScreen screen;
    // Benchmark functions can run several times in one process, so the rendering components are
    // registered only if they are not there yet. This comes before the template is loaded.
    if (!Engine::ComponentRegistry::Find("Engine.MeshFilter")) Engine::RegisterRenderingComponents();
    RegisterSatelliteTypes();
    auto viewer = std::make_shared<UpViewer>();
    auto& hooks = DezOdirBase::Instance();
    // The hooks are shared by the whole process. The lambda holds its own shared pointer, which
    // keeps the viewer alive for as long as the hook is set.
    hooks.GetViewer.Set([viewer] { return viewer; });
    hooks.GetProjectionHighQuality.Set([] { return true; });
    auto navigator = sky.At(35.6895, 139.6917);
    RunningClock clock;
    viewer->position = navigator->Position(clock.jd);
    // The observer's up is the direction of view and forward takes the place of the screen's up,
    // so the camera looks at the zenith.
    viewer->rotation =
        Morvane::MathLib::QuaternionD::LookRotation(navigator->Up(clock.jd), navigator->Forward(clock.jd));
    auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(90);
    camera->SetNearClipPlane(1e-6f);
    camera->transform()->SetRotation(static_cast<Engine::Quaternion>(viewer->rotation));
    const auto original = Engine::Template::Load("Prefabs/Satellites/Satellite");
    std::vector<SatelliteSceneObject*> drawn;
    for (const auto& s : sky.sets) {
        if (drawn.size() >= 300) break;
        auto satellite = Satellite::Create(Record(s), sky.earth);
        // If the template did not load, node is null for every satellite and nothing is drawn; the
        // satellites counter then reads 0.
        Engine::SceneObject* node = satellite && original ? Engine::Instantiate(original) : nullptr;
        auto* drawing = node ? node->GetComponent<SatelliteSceneObject>() : nullptr;
        if (!drawing) continue;
        // The drawing gets plain pointers to the clock, the navigator and the viewer, so these
        // locals must outlive its use. It is given the clock and not a date, so the loop need only
        // change clock.jd.
        drawing->Create(satellite, &clock, navigator.get(), nullptr, viewer.get());
        // All drawn, as if all were up: the cost of a full sky of them.
        drawing->IsVisible = [](Satellite&, double) { return true; };
        drawing->UpdateColors({1, 1, 1, 1}, {0.5f, 0.7f, 1, 1}, {1, 1, 1, 1});
        drawn.push_back(drawing);
    }
    int draws = 0;
    for (auto _ : state) {
        // The date moves first, then every satellite is updated, then the frame is drawn, so the
        // picture belongs to the new date. draws keeps the count of the last frame only.
        clock.jd += 1.0 / 86400;
        for (auto* d : drawn) d->UpdateVisibility(false, 1.0f / 60, true);
        draws = screen.Frame();
    }
    state.counters["satellites"] = static_cast<double>(drawn.size());
    state.counters["draws"] = draws;
    DezOdirBase::ResetForTests();
}
BENCHMARK(BM_SatellitesDrawnFrame)->Unit(benchmark::kMillisecond);

} // namespace
