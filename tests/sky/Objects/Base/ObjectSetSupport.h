/*
 * Supplies what the object set tests share: an update timer ticked by hand, a stub satellites
 * loader, a configurable object set, an event recorder and a fixture over a copy of the generated
 * catalogue. The fixture fills the service registry first and builds the object set only when a
 * test first asks for it. A test then sets the loader and the skipped kinds, calls Initialize and
 * listens for events. Teardown runs the other way, dropping the set before the registry is
 * cleared.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Service/IUpdateManager.h"
#include "platform/Time/MainThread.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Base/BaseObjects.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/SatelliteLoader.h"
#include "sky/Objects/SkyObject.h"
#include "tests/common/TempDir.h"

namespace ObjectSetSupport {

using namespace Morvane::Sky;

// A life-cycle timer the test ticks by hand.
class ScriptedUpdateManager : public Morvane::Service::IUpdateManager {
public:
    // Only hour and day handlers are kept; a subscription to another event is accepted and
    // dropped, so it never fires.
    void Subscribe(Morvane::Service::UpdateEvent e, Morvane::Service::RequestUpdateEventHandler h) override {
        if (e == Morvane::Service::UpdateEvent::HourPassed) hour.push_back(std::move(h));
        if (e == Morvane::Service::UpdateEvent::DayPassed) day.push_back(std::move(h));
    }
    // The event argument is ignored: a handler is removed from both lists when target and method
    // match, even if it was subscribed to hour and day separately.
    void Unsubscribe(Morvane::Service::UpdateEvent, const Morvane::Service::RequestUpdateEventHandler& h) override {
        for (auto* list : {&hour, &day})
            std::erase_if(*list, [&](const auto& x) { return x.target == h.target && x.method == h.method; });
    }
    double ForegroundEnteredDefaultDeltaTime() const override { return 0; }
    void ForegroundEnteredDefaultDeltaTime(double) override {}
    void SubscribeToForegroundEnteredAfterCustomDeltaTime(Morvane::Service::RequestUpdateEventHandler,
                                                          double) override {}
    void UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const Morvane::Service::RequestUpdateEventHandler&,
                                                              double) override {}
    void HourPassed() {
        // Iterates over a copy, because a handler may subscribe or unsubscribe while it runs and
        // that would invalidate iterators into the list. A handler removed during a tick is
        // therefore still called in that tick.
        for (auto& h : std::vector(hour)) h.call();
    }
    void DayPassed() {
        for (auto& h : std::vector(day)) h.call();
    }
    std::vector<Morvane::Service::RequestUpdateEventHandler> hour, day;
};

// Stores one satellite of its own while it loads.
class StubLoader : public SatelliteLoader {
public:
    StubLoader() : SatelliteLoader(nullptr) {}
    std::shared_ptr<Satellite> preloaded;
    int loads = 0;
    // `loads` counts calls even when nothing is preloaded. With `preloaded` null the load ends
    // without storing a satellite.
    void InitialLoad() override {
        ++loads;
        if (preloaded) StoreSatellite(preloaded);
    }
};

// The object set as the scene's subclass configures it, with the kinds to
// leave unfilled and the ids to refuse.
class TestObjects : public BaseObjects {
public:
    std::vector<SkyObjectType> skipped;
    std::vector<std::int32_t> refused;
    // Not owned. It stays null unless a test sets it, and must then outlive the object set.
    SkyObjectsDataDownloader* downloader = nullptr;
    void UseLoader(std::shared_ptr<ISatellitesLoader> loader) { SetSatellitesLoader(std::move(loader)); }
    using BaseObjects::Merge_Impl;

protected:
    // A kind in `skipped` is refused at once; any other kind still needs the base class to agree.
    bool IsAllowToFillObjects(SkyObjectType kind) override {
        return std::find(skipped.begin(), skipped.end(), kind) == skipped.end() &&
               BaseObjects::IsAllowToFillObjects(kind);
    }
    // Decides by id alone, without asking the base class, so an id in `refused` is kept out
    // whatever its kind.
    bool IsAllowedToAdd(const Morvane::Sky::SkyObject& o) override {
        return std::find(refused.begin(), refused.end(), o.id()) == refused.end();
    }
    SkyObjectsDataDownloader* SyncDownloader() override { return downloader; }
};

// Every ObjectsUpdated event with the ids it carried.
struct Events {
    struct Event {
        SkyObjectType kind;
        // Holding shared pointers keeps the reported objects alive, so tests can compare them by
        // identity later.
        std::vector<std::shared_ptr<SkyObject>> objects;
    };
    std::vector<Event> list;
    // The callback captures this recorder's address, so the recorder must not be moved and must
    // exist for as long as the set can raise events.
    void Listen(IObjects& set) {
        set.AddObjectsUpdated([this](SkyObjectType k, const SkyObjectPtrs& o) { list.push_back({k, o}); });
    }
    std::size_t Count(SkyObjectType kind) const {
        return static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [&](auto& e) { return e.kind == kind; }));
    }
};

// The shipped catalogue has no satellites yet: two, with element sets, for the
// tests, saved as the changes feed and the element refresh would save them.
// Two element sets of January 2018 the satellites of AddSatellites carry, and then swap.
inline const std::vector<std::pair<std::string, std::string>>& TestElementSets() {
    // Built once and kept for the whole run, so callers may hold the returned reference.
    static const std::vector<std::pair<std::string, std::string>> sets{
        {"1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
         "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614"},
        {"1 33591U 09005A   18020.91958580  .00000107  00000-0  83477-4 0  9992",
         "2 33591  99.1238 356.1693 0014450  24.0615 336.1228 14.12247534461122"}};
    return sets;
}

// Saves the satellites first and then their element sets under the same ids. Id 900001 gets
// NoradId 25001 and element set 0, id 900002 gets 25002 and set 1; a further id would also need a
// further element set.
inline std::vector<std::int32_t> AddSatellites(ISkyObjectsDB& db) {
    SkyObjectsChanges changes;
    SatelliteTleMap tles;
    for (std::int32_t id : {900001, 900002}) {
        auto s = std::make_shared<Data::Satellite>();
        s->Id = id, s->Name = "TEST SAT " + std::to_string(id), s->NoradId = std::to_string(id - 875000);
        changes.push_back({{SkyObjectType::Satellite, id}, s});
        const auto& set = TestElementSets()[id - 900001];
        tles.push_back({id, {set.first, set.second, 2460600.5, 2460800.5}});
    }
    db.ApplySkyObjectsChangesFeed(&changes, std::nullopt);
    db.UpdateTle(&tles);
    return {900001, 900002};
}

inline std::filesystem::path GeneratedCatalogue() {
    return std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
}

// The registry as the sky core finds it: a data provider over a copy of the
// generated catalogue and a scripted update manager.
class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from this method only. A derived SetUp has to test IsSkipped() before
        // it touches db_ or provider_, which are still null then.
        if (!std::filesystem::exists(GeneratedCatalogue()))
            GTEST_SKIP() << "no generated catalogue at " << GeneratedCatalogue();
        Engine::MainThread::SetCurrent();
        // Removes services that an earlier test in the same process may have left registered.
        Morvane::ServiceInitializer::ClearAll();
        file_ = dir_.Path() / "sky_objects.sqlite";
        // Tests write to this copy in the temporary directory, so the generated catalogue stays
        // unchanged for the next one.
        std::filesystem::copy_file(GeneratedCatalogue(), file_);
        db_ = std::make_unique<SQLiteSkyObjectsDB>(file_.string());
        provider_ = std::make_shared<SkyObjectsDataProvider>(*db_);
        Morvane::ServiceInitializer::RegisterInstance<SkyObjectsDataProvider>(provider_);
        updates_ = std::make_shared<ScriptedUpdateManager>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::IUpdateManager>(updates_);
    }
    void TearDown() override {
        // The set goes first, while the registered services still exist and before a derived
        // fixture's event recorder is destroyed.
        objects_.reset();
        Morvane::ServiceInitializer::ClearAll();
    }
    // Built on first use, so that the provider and the update manager are already registered by
    // then.
    TestObjects& Objects() {
        if (!objects_) objects_ = std::make_unique<TestObjects>();
        return *objects_;
    }

    TestSupport::TempDir dir_;
    std::filesystem::path file_;
    // Declared after dir_ and before provider_: the provider refers to this database and must be
    // destroyed first, and the directory last.
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
    std::shared_ptr<SkyObjectsDataProvider> provider_;
    std::shared_ptr<ScriptedUpdateManager> updates_;
    std::unique_ptr<TestObjects> objects_;
};

} // namespace ObjectSetSupport
