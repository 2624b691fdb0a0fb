// The Vuv Oved day data at Berlin over the generated catalogue: the ten
// objects' events for a new day, and the same answers again from the memo.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/Interface/VuvOvedPanel/VuvOvedControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"
#include "app/Interface/VuvOvedPanel/VuvOvedProvider.h"
#include "app/NoctiloTypes.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/AssetLocations.h"
#include "common/Interface/Styles.h"
#include "common/LocationService/Location.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Time.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/app/Interface/VuvOvedPanel/NowClock.h"

#include <cstdlib>
#include <vector>

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Noctilo::VuvOved::VuvOvedProvider;
namespace fs = std::filesystem;

// Berlin, fixed.
class Berlin : public Morvane::Sky::ILocationProvider {
public:
    using LocationPtr = Morvane::LocationService::LocationPtr;
    Morvane::Sky::CurrentLocationChangedEventHandler& CurrentLocationChanged() override { return changed_; }
    LocationPtr CurrentLocation() const override { return place_; }
    // The new place is stored without raising changed_, so a subscriber to the event hears nothing
    // of it. The benchmarks below leave the place as constructed.
    void CurrentLocation(LocationPtr value) override { place_ = std::move(value); }
    bool UseDeviceLocation() const override { return false; }
    void UseDeviceLocation(bool) override {}
    // Every day start below is taken in this zone, so a day runs from midnight in Berlin whatever
    // zone the host machine is set to.
    const AstronomyTimeZoneInfo& TimeZone() const override {
        return AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
    }
    bool LocationIsDetermined() const override { return true; }
    std::shared_ptr<const Morvane::Sky::LocationList> Locations(const std::string&) override { return nullptr; }
    LocationPtr NearestLocation(const Morvane::LocationService::Location&, double, const std::string&) override {
        return nullptr;
    }

private:
    // Latitude and longitude in degrees, north and east positive.
    LocationPtr place_ = std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0);
    Morvane::Sky::CurrentLocationChangedEventHandler changed_;
};

// Members are destroyed in reverse order, and the declarations rely on it: the provider goes
// before the navigator, place and bodies it is served from, and records goes before the db it was
// built on. Keep a new member below whatever it refers to.
struct Sky {
    std::unique_ptr<Morvane::Sky::SQLiteSkyObjectsDB> db;
    std::unique_ptr<Morvane::Sky::SkyObjectsDataProvider> records;
    std::map<int, std::shared_ptr<Morvane::Sky::PlanetSolarObject>> bodies;
    Berlin place;
    std::shared_ptr<Morvane::Sky::PlanetNavigator> navigator;
    std::unique_ptr<VuvOvedProvider> provider;
};

// The set-up runs on the first call only and its outcome is kept, a failure included: a null
// result stays null for the rest of the process, and each benchmark that asks is skipped.
// SkipWithError only marks the state, so callers must still test the pointer and return.
Sky* TheSky(benchmark::State& state) {
    static std::unique_ptr<Sky> made = []() -> std::unique_ptr<Sky> {
        const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(file)) return nullptr;
        auto s = std::make_unique<Sky>();
        s->db = std::make_unique<Morvane::Sky::SQLiteSkyObjectsDB>(file.string());
        s->records = std::make_unique<Morvane::Sky::SkyObjectsDataProvider>(*s->db);
        // The constructor class takes a plain pointer, so records has to stay alive; the static in
        // this function keeps it for the process. It is set before CreatePlanetObjects is called,
        // which takes no data source of its own.
        Morvane::Sky::SolarConstructor::SetDataProvider(s->records.get());
        const auto bodies = Morvane::Sky::SolarConstructor::Detached::CreatePlanetObjects();
        if (!bodies) return nullptr;
        for (const auto& body : *bodies) s->bodies[body->id()] = body;
        // The bodies with ids 0 and 3 serve as sun and earth below. Checking for them here means
        // the later at() calls cannot throw.
        if (!s->bodies.count(0) || !s->bodies.count(3)) return nullptr;
        s->navigator = std::make_shared<Morvane::Sky::PlanetNavigator>(s->bodies.at(3), s->place.CurrentLocation());
        // The services function needs the address of the Sky, not ownership. The object is on the
        // heap, so the address still holds after the unique_ptr is moved out into the static.
        Sky* raw = s.get();
        s->provider = std::make_unique<VuvOvedProvider>([raw] {
            VuvOvedProvider::Services services;
            services.sun = raw->bodies.at(0);
            services.earth = raw->bodies.at(3);
            services.navigator = raw->navigator;
            services.locationProvider = &raw->place;
            return services;
        });
        // The benchmarks index objects from 0 up to kItemCount - 1, so a provider with another
        // number of items is refused here.
        if (s->provider->ItemCount() != VuvOvedProvider::kItemCount) return nullptr;
        return s;
    }();
    if (!made) state.SkipWithError("no generated catalogue; run scripts/setup, then build");
    return made.get();
}

// A new day: the ten objects' events with an empty memo, one day further each time.
void BM_VuvOvedDayInfoNewDay(benchmark::State& state) {
    auto* s = TheSky(state);
    if (!s) return;
    const double start = Morvane::Astronomy::TimeUtils::StartOfDay(2026, 3, 20, s->place.TimeZone());
    int day = 0;
    // The provider's count of searches runs on across benchmarks, so only the difference from this
    // value belongs to this run. kAvgIterations then divides it by the iterations, giving searches
    // per day.
    const int before = s->provider->DayInfoSearches();
    for (auto _ : state) {
        // Cleared within the timed part, so its small cost is included. It also keeps the wrap
        // below honest: iteration 365 returns to the first date, and without the clearing its
        // answers could come from the memo.
        s->provider->ClearCache();
        // Dates are in days, so iteration 0 asks for 20 March, iteration 1 for 21 March and
        // iteration 364 for the last date before the wrap.
        const double from = start + (day++ % 365);
        for (int i = 0; i < VuvOvedProvider::kItemCount; ++i)
            benchmark::DoNotOptimize(s->provider->GetDayInfo(s->provider->GetSkyObject(i), from));
    }
    // Root searches a new day runs: ten objects, none from the memo.
    state.counters["searches"] =
        benchmark::Counter(s->provider->DayInfoSearches() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VuvOvedDayInfoNewDay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same day again: all ten from the memo.
void BM_VuvOvedDayInfoMemo(benchmark::State& state) {
    auto* s = TheSky(state);
    if (!s) return;
    const double from = Morvane::Astronomy::TimeUtils::StartOfDay(2026, 3, 20, s->place.TimeZone());
    s->provider->ClearCache();
    // Fills the memo before timing starts, so that the loop below measures lookups alone.
    for (int i = 0; i < VuvOvedProvider::kItemCount; ++i) s->provider->GetDayInfo(s->provider->GetSkyObject(i), from);
    // Read after the fill, so the searches that filled the memo are not counted.
    const int searches = s->provider->DayInfoSearches();
    for (auto _ : state) {
        // The time asked for is 0.3 of a day, or 7 h 12 min, after the one used for the fill. The
        // memo therefore has to answer for the whole day and not just for an identical time.
        for (int i = 0; i < VuvOvedProvider::kItemCount; ++i)
            benchmark::DoNotOptimize(s->provider->GetDayInfo(s->provider->GetSkyObject(i), from + 0.3));
    }
    // A total, not an average per iteration, so even a single miss in a long run stays visible; 0
    // means that the memo answered everything.
    state.counters["searches"] = s->provider->DayInfoSearches() - searches;
}
BENCHMARK(BM_VuvOvedDayInfoMemo)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Shared by the entries' set-up, which creates it, and the card benchmark, which steps it.
Engine::HeadlessPlayer& player() {
    static Engine::HeadlessPlayer p;
    return p;
}

// The entries are handed the address of this one clock, so it must outlive them, and one tick
// serves them all.
TestSupport::NowClock& EntriesClock() {
    static TestSupport::NowClock clock;
    return clock;
}

// The types, styles and the ten entries of the shipped template, made once.
const std::vector<Morvane::Noctilo::VuvOved::VuvOvedListItem*>& Entries(Sky* s) {
    // Only the first call's argument is used. That is enough, as TheSky hands out the same object
    // each time.
    static std::vector<Morvane::Noctilo::VuvOved::VuvOvedListItem*> entries = [s] {
        // The environment variable, the extra root and the asset paths are all set before the
        // styles and the template are loaded from them further down.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Morvane::AssetLocations::SetResourcesPath(NOCTILO_SOURCE_DIR "/resources/Resources");
        Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_SOURCE_DIR "/resources/StreamingAssets");
        auto& styles = Morvane::Interface::Styles::Instance();
        styles.Load(Morvane::Interface::Styles::StyleTablePath);
        styles.CurrentModeTag("normal");
        player();
        Morvane::Noctilo::NoctiloTypes::Register();
        Engine::Screen::SetSize(1080, 1920);
        Engine::Time::BeginFrame(1.0 / 60);
        // 0.4 of a day after midnight is 09:36 in Berlin.
        EntriesClock().jd = Morvane::Astronomy::TimeUtils::StartOfDay(2026, 3, 20, s->place.TimeZone()) + 0.4;
        std::vector<Morvane::Noctilo::VuvOved::VuvOvedListItem*> made;
        auto* root = Engine::SceneObject::Create("Entries");
        const auto entry = Engine::Template::Load("Templates/Interface/VuvOved/VuvOvedListItem");
        // A template that did not load gives no entries at all, and a node without the component
        // is passed over, so a failure shows as a short list. Callers have to check the size.
        for (int i = 0; i < VuvOvedProvider::kItemCount && entry; ++i) {
            auto* node = Engine::Instantiate(entry, root->transform());
            auto* item = node ? node->GetComponent<Morvane::Noctilo::VuvOved::VuvOvedListItem>() : nullptr;
            if (!item) continue;
            item->SetState(s->provider->GetSkyObject(i), &EntriesClock(), s->provider.get());
            item->LayoutControl(1080);
            made.push_back(item);
        }
        return made;
    }();
    return entries;
}

// The ten entries of the shipped template at a minute change of the panel's
// clock: comments, pictures and the rise, culmination and set lines again.
void BM_VuvOvedEntriesAtAMinute(benchmark::State& state) {
    auto* s = TheSky(state);
    if (!s) return;
    const auto& entries = Entries(s);
    // With fewer entries the time would be for a smaller job under the same name, so a partial
    // list is refused.
    if (entries.size() != VuvOvedProvider::kItemCount) {
        state.SkipWithError("the entry template did not load");
        return;
    }
    // The entries are not called directly: they hold the shared clock, and the time measured is
    // for all ten together.
    for (auto _ : state) EntriesClock().Tick(60);
}
BENCHMARK(BM_VuvOvedEntriesAtAMinute)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// One frame of the card's expansion out of the Sun's entry at 1080 x 1920:
// the layout pass that advances the animation and the engine's step. The
// card is closed and expanded again, untimed, whenever it comes to rest.
void BM_VuvOvedCardExpandFrame(benchmark::State& state) {
    auto* s = TheSky(state);
    if (!s) return;
    // The entries' set-up registers the types and loads the styles.
    if (Entries(s).empty()) {
        state.SkipWithError("the entry template did not load");
        return;
    }
    // The library may call this function several times while it settles on an iteration count, so
    // the card and its scene are kept between calls. The clock is separate from that of the
    // entries and is not ticked here, so the card's time stands still.
    static TestSupport::NowClock clock;
    static Morvane::Interface::Control* root = nullptr;
    static Morvane::Noctilo::VuvOved::VuvOvedControl* card = nullptr;
    static Morvane::Noctilo::VuvOved::VuvOvedListItem* entry = nullptr;
    if (!card) {
        clock.jd = Morvane::Astronomy::TimeUtils::StartOfDay(2026, 3, 20, s->place.TimeZone()) + 0.4;
        root = Engine::SceneObject::Create("CardRoot")->AddComponent<Morvane::Interface::Control>();
        root->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        auto* entryNode = Engine::Instantiate(Engine::Template::Load("Templates/Interface/VuvOved/VuvOvedListItem"),
                                              root->sceneObject()->transform());
        auto* cardNode = Engine::Instantiate(Engine::Template::Load("Templates/Interface/VuvOved/VuvOvedControl"),
                                             root->sceneObject()->transform());
        if (!entryNode || !cardNode) {
            state.SkipWithError("the card template did not load");
            return;
        }
        entry = entryNode->GetComponent<Morvane::Noctilo::VuvOved::VuvOvedListItem>();
        card = cardNode->GetComponent<Morvane::Noctilo::VuvOved::VuvOvedControl>();
        // The entry gets its state and its size before the card is set up, because the card later
        // expands out of it.
        entry->SetState(s->provider->GetSkyObject(0), &clock, s->provider.get());
        entry->LayoutControl(1080);
        auto* backdrop =
            Engine::SceneObject::Create("Backdrop", root->sceneObject())->AddComponent<Morvane::Interface::Control>();
        card->SetBackdrop(backdrop);
        card->SetProvider(s->provider.get());
        card->Init(&clock);
        // One untimed layout of the whole tree, so that the first Expand starts from controls
        // already placed.
        root->Layout(nullptr);
    }
    int frames = 0, expansions = 0;
    for (auto _ : state) {
        // Tested before each timed frame, so a resting card is restarted rather than measured. If
        // an expansion comes to rest after 30 frames, the 31st iteration enters this branch and
        // then times the first frame of the next one.
        if (!card->IsAnimating()) {
            ++expansions;
            state.PauseTiming();
            // A card that is not shown would start a collapse that never runs.
            if (card->IsShown()) card->Close();
            // Runs the collapse to its end with the same layout and step as a timed frame. The
            // limit of 200 steps, about 3.3 seconds of animation, keeps a card that does not
            // settle from hanging the run.
            for (int i = 0; i < 200 && card->IsAnimating(); ++i) {
                root->Layout(nullptr);
                player().Step(1.0 / 60);
            }
            card->Expand(0, s->provider->GetSkyObject(0), nullptr, entry);
            state.ResumeTiming();
        }
        root->Layout(nullptr);
        // The step is a fixed 1/60 s, not the time really elapsed, so the number of frames in an
        // expansion does not depend on the machine's speed.
        player().Step(1.0 / 60);
        ++frames;
    }
    // Divided by expansions, this gives roughly the frames in one expansion; the last may be cut
    // short when the iterations run out.
    state.counters["frames"] = frames;
    state.counters["expansions"] = expansions;
}
BENCHMARK(BM_VuvOvedCardExpandFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
