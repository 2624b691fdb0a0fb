// The place list over every city of the shipped database in English, on a
// 1080 x 1920 screen: one keystroke of a search with the rows it shows, and a
// reopening that lays out a screenful of rows from the top.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Interface/Location/LocationList.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Interface/InterfaceTypes.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "sky/DB/Locations/LocationsDB.h"
#include "sky/ILocationProvider.h"

namespace {

using Morvane::LocationService::LocationPtr;
using Morvane::Noctilo::LocationList;

// The cities of the database and a place among them, as the sky core's provider gives them.
class Cities : public Morvane::Sky::ILocationProvider {
public:
    // Reads the database once, so the timed loops don't include that query. The first row becomes
    // the current place; with no rows it stays null.
    Cities() {
        auto rows = Morvane::Sky::DB::LocationsDB::Create(NOCTILO_LOCATIONS_DB)->GetLocations("en");
        cities_ = std::make_shared<Morvane::Sky::LocationList>(rows.begin(), rows.end());
        if (!cities_->empty()) current_ = cities_->front();
    }
    Morvane::Sky::CurrentLocationChangedEventHandler& CurrentLocationChanged() override { return changed_; }
    LocationPtr CurrentLocation() const override { return current_; }
    // Stores the place without raising the changed event, so subscribers are not told.
    void CurrentLocation(LocationPtr value) override { current_ = std::move(value); }
    bool UseDeviceLocation() const override { return false; }
    void UseDeviceLocation(bool) override {}
    const Morvane::Astronomy::AstronomyTimeZoneInfo& TimeZone() const override {
        return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    }
    bool LocationIsDetermined() const override { return true; }
    // The language is ignored: every call shares the one English list loaded by the constructor,
    // with no copy made.
    std::shared_ptr<const Morvane::Sky::LocationList> Locations(const std::string&) override { return cities_; }
    // Null answers every request, so code that asks for a nearest place must cope with finding
    // none.
    LocationPtr NearestLocation(const Morvane::LocationService::Location&, double, const std::string&) override {
        return nullptr;
    }
    std::size_t Count() const { return cities_->size(); }

private:
    std::shared_ptr<Morvane::Sky::LocationList> cities_;
    LocationPtr current_;
    Morvane::Sky::CurrentLocationChangedEventHandler changed_;
};

// A screen with the list on it; null when the build made no database.
struct Screen {
    // The early return leaves the list, the cities and the player null, which is why the
    // benchmarks test the list before touching the others. Otherwise the provider is registered
    // after ClearAll, which would drop it, and before the list is created, so the list can find
    // it.
    Screen() {
        if (!std::filesystem::exists(NOCTILO_LOCATIONS_DB)) return;
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Screen::SetSize(1080, 1920);
        Engine::Screen::SetDpi(420);
        Morvane::Device::ResetDPI();
        Morvane::Interface::InterfaceTypes::Register();
        Morvane::ServiceInitializer::ClearAll();
        cities = std::make_unique<Cities>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(cities.get());
        player = std::make_unique<Engine::HeadlessPlayer>();
        // The root drives the layout of the interface below it each frame.
        auto* root = Engine::SceneObject::Create("Root")->AddComponent<Morvane::Noctilo::BaseInterfaceScript>();
        root->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        list = Engine::SceneObject::Create("LocationList", root->sceneObject())->AddComponent<LocationList>();
        list->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        // One frame runs here so that the first layout stays out of the measured loops.
        player->Step(1.0 / 60);
    }
    // The registry holds a plain pointer to the cities, so it is cleared here, before the member
    // that owns them is destroyed. After an early return the player is null and resetting it does
    // nothing.
    ~Screen() {
        player.reset();
        Morvane::ServiceInitializer::ClearAll();
    }
    std::unique_ptr<Cities> cities;
    std::unique_ptr<Engine::HeadlessPlayer> player;
    LocationList* list = nullptr;
};

void BM_LocationListKeystroke(benchmark::State& state) {
    Screen screen;
    if (!screen.list) {
        state.SkipWithError("no generated cities database");
        return;
    }
    // The texts are taken in turn, so the eighth iteration starts again at "s". They mix a growing
    // prefix, a trailing space, other words and a lone bracket, and the reported time is an
    // average over that mix rather than the cost of one search.
    const char* typed[] = {"s", "sa", "san", "san ", "york", "(", "mos"};
    size_t i = 0;
    for (auto _ : state) {
        screen.list->OnTextChanged(typed[i++ % std::size(typed)]);
        screen.player->Step(1.0 / 60);
    }
    state.counters["cities"] = static_cast<double>(screen.cities->Count());
}
BENCHMARK(BM_LocationListKeystroke)->Unit(benchmark::kMillisecond);

void BM_LocationListScreenful(benchmark::State& state) {
    Screen screen;
    if (!screen.list) {
        state.SkipWithError("no generated cities database");
        return;
    }
    for (auto _ : state) {
        screen.list->Set();
        screen.player->Step(1.0 / 60);
    }
    // Counts the rows visible after the last step, which gives the reported time a size to be
    // judged by.
    state.counters["rows"] = static_cast<double>(screen.list->VisibleItems().size());
}
BENCHMARK(BM_LocationListScreenful)->Unit(benchmark::kMillisecond);

} // namespace
