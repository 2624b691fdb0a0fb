/*
 * Keeps the live sky objects in one map per kind and brings them in line with the data provider's
 * records. FillObjects builds the maps in bulk, SkyObject adds single objects on demand, and
 * downloaded changes arrive in SkyObjectsDataDownloaderCompletionHandler. Single and downloaded
 * records meet in Merge_Impl, which refreshes an object already held and otherwise creates and
 * stores a new one. An hourly event drives the downloads, mostly of orbital elements alone. The
 * data provider, the satellites loader and the downloader may each be absent, and the code then
 * does without them.
 */
#include "sky/Objects/Base/BaseObjects.h"

#include <map>
#include <mutex>
#include <utility>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Service/IUpdateManager.h"
#include "platform/Core/Debug.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/SatelliteGroup.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/Objects/DwarfSolarObject.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Stars/Star.h"

namespace Morvane::Sky {
namespace {

// Hourly events that fetch orbital elements only; the one after them asks for everything, which
// makes a cycle of 24.
constexpr std::int32_t kHourlyRefreshes = 23;

// One catalogue kind, all records through one factory, into a new map.
template <class Record, class Live>
SimpleObjects::IdMap BuildKind(SkyObjectsDataProvider* provider, SkyObjectType kind,
                               std::shared_ptr<Live> (*create)(const std::shared_ptr<Record>&)) {
    SimpleObjects::IdMap map;
    if (!provider) return map;
    // A record the factory turns into null is skipped, and of two objects with the same id the
    // first stays, because emplace does not overwrite.
    for (const auto& record : provider->Get<Record>(kind))
        if (auto object = create(record)) map.emplace(object->id(), std::move(object));
    return map;
}

// Gives a held asteroid, dwarf or comet its new record together with body math computed from that
// record's elements. If the object or the record is of another class, or the record has no
// elements, the object keeps its old state.
template <class Live, class Record>
void RefreshSmallBody(SkyObject& object, const Data::SkyObjectPtr& record,
                      std::shared_ptr<Astronomy::IBodyMath> (*model)(const Ephemeris&,
                                                                     std::shared_ptr<Astronomy::IBodyMath>)) {
    auto* live = dynamic_cast<Live*>(&object);
    auto* data = dynamic_cast<const Record*>(record.get());
    if (!live || !data || !data->Ephemeris) return;
    live->UpdateData(data, model(*data->Ephemeris, nullptr));
}

// Tells whether a record lacks the orbital elements its kind needs: the Tle for a satellite, the
// Ephemeris for an asteroid, dwarf or comet. A small-body type whose record is not an
// EllipticalBody counts as lacking too, while other kinds, such as stars, pass. The download
// handler drops the records for which this is true.
bool LacksElements(const Data::SkyObject& record) {
    if (auto* satellite = dynamic_cast<const Data::Satellite*>(&record)) return !satellite->Tle.has_value();
    switch (record.Type()) {
    case SkyObjectType::Asteroid:
    case SkyObjectType::Dwarf:
    case SkyObjectType::Comet: {
        auto* body = dynamic_cast<const Data::EllipticalBody*>(&record);
        return !body || !body->Ephemeris.has_value();
    }
    default: return false;
    }
}

} // namespace

BaseObjects::BaseObjects() {
    Engine::Debug::Log("BaseObjects.ActiveLanguage: " + Localization::activeLanguage() + " $" +
                       Localization::Localize("", "name"));
    objectsDataProvider_ = ServiceInitializer::Instance<SkyObjectsDataProvider>();
    updateManager_ = ServiceInitializer::Instance<Service::IUpdateManager>();
    // Without the manager the object still works, but nothing is subscribed, so no hourly refresh
    // takes place.
    if (!updateManager_) {
        Engine::Debug::LogError("BaseObjects: IUpdateManager doesn't exist");
        return;
    }
    // The handler is kept in a member because the destructor has to unsubscribe this same one.
    hourHandler_ = Service::RequestUpdateEventHandler::Of(this, &BaseObjects::OnHourPassed, "BaseObjects.OnHourPassed");
    updateManager_->Subscribe(Service::UpdateEvent::HourPassed, hourHandler_);
}

// The stored manager is touched only if the service registry still returns that same one; after a
// replacement or a shutdown the stored pointer may lead to an object that is gone.
BaseObjects::~BaseObjects() {
    // The set normally lives for the whole run; a shorter life must not leave
    // the timer calling into a dead object.
    if (updateManager_ && ServiceInitializer::Instance<Service::IUpdateManager>() == updateManager_)
        updateManager_->Unsubscribe(Service::UpdateEvent::HourPassed, hourHandler_);
}

// Runs the fill steps in a fixed order and skips the kinds that IsAllowToFillObjects refuses.
// Planets come before satellites, which are created with Earth(), and satellites come before the
// groups, which are built around a leading satellite. Keep both orders when adding a step.
void BaseObjects::FillObjects() {
    struct Step {
        SkyObjectType kind;
        std::function<void()> fill;
    };
    const Step steps[] = {
        {SkyObjectType::Constellation, [this] { FillConstellations(); }},
        {SkyObjectType::DeepSpace, [this] { FillDeepSpaceObjects(); }},
        {SkyObjectType::MeteorShower, [this] { FillMeteors(); }},
        {SkyObjectType::Star, [this] { FillStars(); }},
        {SkyObjectType::Planet, [this] { FillPlanets(); }},
        {SkyObjectType::Asteroid, [this] { FillSmallSolarObjects(SkyObjectType::Asteroid); }},
        {SkyObjectType::Dwarf, [this] { FillSmallSolarObjects(SkyObjectType::Dwarf); }},
        {SkyObjectType::Comet, [this] { FillSmallSolarObjects(SkyObjectType::Comet); }},
        {SkyObjectType::Satellite, [this] { FillSatellites(); }},
        {SkyObjectType::Mission, [this] { FillMissions(); }},
        {SkyObjectType::UFO, [this] { FillUFOs(); }},
        {SkyObjectType::SatelliteGroup, [this] { FillSatelliteGroups(); }},
    };
    for (const auto& step : steps)
        if (IsAllowToFillObjects(step.kind)) step.fill();
}

// The new map is complete before ReplaceMap gets it, so objects whose records are gone are not
// carried over. Without a provider the kind is replaced by an empty map. Deep-space objects,
// meteor showers and stars are filled the same way.
void BaseObjects::FillConstellations() {
    ReplaceMap(
        SkyObjectType::Constellation,
        BuildKind<Data::Constellation>(objectsDataProvider_, SkyObjectType::Constellation, &Constellation::Create));
}

void BaseObjects::FillDeepSpaceObjects() {
    ReplaceMap(SkyObjectType::DeepSpace,
               BuildKind<Data::DeepSpace>(objectsDataProvider_, SkyObjectType::DeepSpace, &DeepSpaceObject::Create));
}

void BaseObjects::FillMeteors() {
    ReplaceMap(SkyObjectType::MeteorShower,
               BuildKind<Data::MeteorShower>(objectsDataProvider_, SkyObjectType::MeteorShower, &Meteor::Create));
}

void BaseObjects::FillStars() {
    Engine::Debug::Log("FillStars.Initialize name table: " + Localization::Localize("", "name"));
    ReplaceMap(SkyObjectType::Star, BuildKind<Data::Star>(objectsDataProvider_, SkyObjectType::Star, &Star::Create));
}

// Planets come from SolarConstructor instead of the provider. The same shared objects go to
// TakeSpecialBodies and into the map, so a later refresh of a planet through the map is seen on
// both sides.
void BaseObjects::FillPlanets() {
    const auto planets = SolarConstructor::CreateSolar();
    TakeSpecialBodies({planets.begin(), planets.end()});
    IdMap map;
    for (const auto& body : planets) map.emplace(body->id(), body);
    ReplaceMap(SkyObjectType::Planet, std::move(map));
}

void BaseObjects::FillSmallSolarObjects(SkyObjectType kind) {
    IdMap map;
    for (auto& body : SolarConstructor::CreateEllipticals(kind)) map.emplace(body->id(), std::move(body));
    ReplaceMap(kind, std::move(map));
}

// Adds a satellite only if its id is free: try_emplace leaves a held one in place, so pointers to
// it stay current and the newcomer is dropped.
void BaseObjects::StoreSatellite(std::shared_ptr<Satellite> satellite) {
    if (!satellite) return;
    satellite->SunAltitude = SunAltitude();
    MapOf(SkyObjectType::Satellite).try_emplace(satellite->id(), satellite);
}

// Fills satellites from two sources, first the loader and then the provider's records. Without a
// loader neither source is used. The set-up runs while one of the loader's three hooks is missing,
// so a later fill with all of them in place does not call InitialLoad again.
void BaseObjects::FillSatellites() {
    ISatellitesLoader* loader = SatellitesLoader();
    if (!loader) return;
    if (!loader->ParentObject || !loader->GetSatellite || !loader->StoreSatellite) {
        loader->ParentObject = Earth();
        // Calls the base lookup by name, so the loader sees only satellites already held; the
        // override in this class would go on to the provider and might create one.
        loader->GetSatellite = [this](std::int32_t id) {
            return std::dynamic_pointer_cast<Satellite>(SimpleObjects::SkyObject(SkyObjectType::Satellite, id));
        };
        loader->StoreSatellite = [this](std::shared_ptr<Satellite> s) { StoreSatellite(std::move(s)); };
        loader->InitialLoad();
    }
    if (!objectsDataProvider_) return;
    // A satellite that already entered the map keeps its place, since StoreSatellite does not
    // replace.
    for (const auto& record : objectsDataProvider_->Get<Data::Satellite>(SkyObjectType::Satellite))
        StoreSatellite(Satellite::Create(record, Earth()));
}

// Looks in the maps first and turns to the provider only for an object not held. The record found
// there goes to Merge, so asking for an object can add it to the maps. Code that holds a reference
// or iterator into a map must not rely on it across this call.
std::shared_ptr<SkyObject> BaseObjects::SkyObject(SkyObjectType kind, std::int32_t id) {
    if (auto held = SimpleObjects::SkyObject(kind, id)) return held;
    if (!objectsDataProvider_) return nullptr;
    auto record = objectsDataProvider_->Get<Data::SkyObject>({kind, id});
    return record ? Merge(record) : nullptr;
}

// The result lists planets first, then asteroids, dwarfs and comets; an object that is not a
// SolarObject is left out.
std::vector<std::shared_ptr<SolarObject>> BaseObjects::SolarObjects() const {
    std::vector<std::shared_ptr<SolarObject>> out;
    for (auto kind : {SkyObjectType::Planet, SkyObjectType::Asteroid, SkyObjectType::Dwarf, SkyObjectType::Comet})
        for (auto& object : SkyObjects(kind))
            if (auto solar = std::dynamic_pointer_cast<SolarObject>(object)) out.push_back(std::move(solar));
    return out;
}

// Finds the satellite that leads a group's record, or null if the record names none or it cannot
// be found. The lookup may create that satellite and store it in the satellite map.
std::shared_ptr<Satellite> BaseObjects::LeadingSatellite(const Data::SkyObjectPtr& record) {
    auto leadingId = SatelliteGroup::LeadingSatelliteId(dynamic_cast<const Data::SatelliteGroup*>(record.get()));
    if (!leadingId) return nullptr;
    return SkyObject<Satellite>(SkyObjectType::Satellite, *leadingId);
}

// Makes a new object from a record without storing it; Merge_Impl does that. The record must not
// be null. Kinds without a case here, such as missions and UFOs, give null, and so does a group
// whose record names no leading satellite.
std::shared_ptr<SkyObject> BaseObjects::Create(const Data::SkyObjectPtr& record) {
    switch (record->Type()) {
    case SkyObjectType::Star: return Star::Create(std::dynamic_pointer_cast<Data::Star>(record));
    case SkyObjectType::Planet: return SolarConstructor::Detached::CreatePlanetObject(record->Id);
    case SkyObjectType::Constellation:
        return Constellation::Create(std::dynamic_pointer_cast<Data::Constellation>(record));
    case SkyObjectType::DeepSpace: return DeepSpaceObject::Create(std::dynamic_pointer_cast<Data::DeepSpace>(record));
    case SkyObjectType::MeteorShower: return Meteor::Create(std::dynamic_pointer_cast<Data::MeteorShower>(record));
    case SkyObjectType::Satellite: {
        auto satellite = Satellite::Create(std::dynamic_pointer_cast<Data::Satellite>(record), Earth());
        // Set here as well as in StoreSatellite, because an object made through Merge_Impl does
        // not pass through that method.
        if (satellite) satellite->SunAltitude = SunAltitude();
        return satellite;
    }
    case SkyObjectType::Asteroid:
    case SkyObjectType::Dwarf:
    case SkyObjectType::Comet: return SolarConstructor::CreateElliptical(record.get());
    case SkyObjectType::SatelliteGroup: {
        auto group = std::dynamic_pointer_cast<Data::SatelliteGroup>(record);
        if (!SatelliteGroup::LeadingSatelliteId(group.get())) return nullptr;
        return SatelliteGroup::Create(group, LeadingSatellite(record));
    }
    default: return nullptr;
    }
}

// Updates a held object in place, so everyone who shares the pointer sees the new data. A record
// or object of an unexpected class is not an error: the cast of the object gives null and nothing
// happens. The parameter type is written Sky::SkyObject because inside this class plain SkyObject
// names the method.
void BaseObjects::Refresh(Sky::SkyObject& object, const Data::SkyObjectPtr& record) {
    switch (record->Type()) {
    case SkyObjectType::Star:
        if (auto* s = dynamic_cast<Star*>(&object)) s->UpdateData(std::dynamic_pointer_cast<Data::Star>(record));
        break;
    case SkyObjectType::Planet:
        if (auto* p = dynamic_cast<PlanetSolarObject*>(&object))
            p->UpdateData(dynamic_cast<const Data::Planet*>(record.get()));
        break;
    case SkyObjectType::Constellation:
        if (auto* c = dynamic_cast<Constellation*>(&object))
            c->UpdateData(std::dynamic_pointer_cast<Data::Constellation>(record));
        break;
    case SkyObjectType::DeepSpace:
        if (auto* d = dynamic_cast<DeepSpaceObject*>(&object))
            d->UpdateData(std::dynamic_pointer_cast<Data::DeepSpace>(record));
        break;
    case SkyObjectType::MeteorShower:
        if (auto* m = dynamic_cast<Meteor*>(&object))
            m->UpdateData(std::dynamic_pointer_cast<Data::MeteorShower>(record));
        break;
    case SkyObjectType::Satellite:
        if (auto* s = dynamic_cast<Satellite*>(&object))
            s->UpdateData(std::dynamic_pointer_cast<Data::Satellite>(record), Earth());
        break;
    case SkyObjectType::Asteroid:
        RefreshSmallBody<AsteroidSolarObject, Data::Asteroid>(object, record, &SolarConstructor::AsteroidBodyMath);
        break;
    case SkyObjectType::Dwarf:
        RefreshSmallBody<DwarfSolarObject, Data::Dwarf>(object, record, &SolarConstructor::DwarfBodyMath);
        break;
    case SkyObjectType::Comet:
        RefreshSmallBody<CometSolarObject, Data::Comet>(object, record, &SolarConstructor::CometBodyMath);
        break;
    case SkyObjectType::SatelliteGroup:
        if (auto* g = dynamic_cast<SatelliteGroup*>(&object)) {
            auto group = std::dynamic_pointer_cast<Data::SatelliteGroup>(record);
            // A record that names no leading satellite leaves the group as it was.
            if (SatelliteGroup::LeadingSatelliteId(group.get())) g->UpdateData(group, LeadingSatellite(record));
        }
        break;
    default: break;
    }
}

// Brings one record into the live set and returns its object, or null if the record is null,
// cannot be turned into an object or is refused by IsAllowedToAdd. That permission is asked only
// for new objects; a held one is refreshed regardless. With suppressEvent the caller has to report
// the change itself, as the download handler does once per kind.
std::shared_ptr<SkyObject> BaseObjects::Merge_Impl(const Data::SkyObjectPtr& record, bool suppressEvent) {
    if (!record) return nullptr;
    IdMap& map = MapOf(record->Type());
    std::shared_ptr<Sky::SkyObject> object;
    if (auto it = map.find(record->Id); it != map.end()) {
        object = it->second;
        Refresh(*object, record);
    } else {
        object = Create(record);
        if (!object || !IsAllowedToAdd(*object)) return nullptr;
        // The leading-satellite lookup may have added to the maps; look the kind up again.
        MapOf(record->Type()).emplace(object->id(), object);
    }
    if (!suppressEvent) ObjectsUpdatedHandler(object->type(), {object});
    return object;
}

// Removes the keys from the live maps and then from the provider; if the provider kept a record,
// SkyObject would bring the object back at the next request. Ids that are not held are passed
// over.
void BaseObjects::RemoveObjects(const std::vector<SkyObjectKey>& keys) {
    for (const auto& [kind, id] : keys) MapOf(kind).erase(id);
    if (objectsDataProvider_ && !keys.empty()) objectsDataProvider_->Remove(keys);
}

// Starts a full download and hands its answer to the completion handler. The two flags of the
// callback are ignored: what arrived is judged by which optional parts of the answer are filled.
void BaseObjects::RequestUpdate() {
    Downloader* downloader = SyncDownloader();
    if (!downloader) {
        Engine::Debug::LogError("BaseObjects.RequestUpdate: no sky-object downloader");
        return;
    }
    downloader->DownloadAndSaveAll(
        [this](bool, bool, const Downloader::FeedAndUpdate& answer) {
            SkyObjectsDataDownloaderCompletionHandler(answer);
        },
        true);
}

// Counts 23 small refreshes, then uses the next hour for a full update and starts again from 0. An
// hour without a downloader is not counted, so it does not bring the full update closer.
void BaseObjects::OnHourPassed() {
    if (numberOfUpdates_ < kHourlyRefreshes) {
        Downloader* downloader = SyncDownloader();
        if (!downloader) return;
        ++numberOfUpdates_;
        downloader->DownloadAndSaveTleAndEphemeris(
            [this](bool, bool, const std::optional<Downloader::TleAndEphemerisUpdate>& update) {
                // The feed part is empty, so the handler only applies new elements to records that
                // are already known.
                SkyObjectsDataDownloaderCompletionHandler({std::nullopt, update});
            });
        return;
    }
    RequestUpdate();
    numberOfUpdates_ = 0;
}

// Works in two stages. Under the provider's lock it collects the records to apply, completes them
// with held or newly downloaded elements and drops those still incomplete. After releasing the
// lock it removes, merges and sends one event per kind.
void BaseObjects::SkyObjectsDataDownloaderCompletionHandler(const Downloader::FeedAndUpdate& answer) {
    const auto& [feed, update] = answer;
    // Kinds in type order so that each kind's event goes out once, in a stable order.
    std::map<SkyObjectType, std::map<std::int32_t, Data::SkyObjectPtr>> work;
    std::vector<SkyObjectKey> removed;
    auto fromProvider = [this](SkyObjectType kind, std::int32_t id) -> Data::SkyObjectPtr {
        return objectsDataProvider_ ? objectsDataProvider_->Get<Data::SkyObject>({kind, id}) : nullptr;
    };
    std::unique_lock<std::recursive_mutex> lock;
    if (objectsDataProvider_) lock = std::unique_lock(objectsDataProvider_->SyncRoot());

    if (feed && feed->SkyObjectsChanges) {
        for (const auto& [key, record] : *feed->SkyObjectsChanges) {
            // A key with a null record means the object was removed.
            if (!record) {
                removed.push_back(key);
                continue;
            }
            // A feed record may come without the parts that are delivered separately. They are
            // taken over from the provider's record here; otherwise a satellite or small body
            // would lose its elements and be dropped further down, even though usable ones are
            // held.
            if (auto* star = dynamic_cast<Data::Star*>(record.get()); star && !star->ConstellationIds) {
                if (objectsDataProvider_) star->ConstellationIds = objectsDataProvider_->GetConstellationIds(star->Id);
            } else if (auto* satellite = dynamic_cast<Data::Satellite*>(record.get()); satellite && !satellite->Tle) {
                if (auto held = std::dynamic_pointer_cast<Data::Satellite>(fromProvider(key.first, key.second)))
                    satellite->Tle = held->Tle;
            } else if (auto* body = dynamic_cast<Data::EllipticalBody*>(record.get()); body && !body->Ephemeris) {
                if (auto held = std::dynamic_pointer_cast<Data::EllipticalBody>(fromProvider(key.first, key.second)))
                    body->Ephemeris = held->Ephemeris;
            }
            work[key.first][key.second] = record;
        }
    }
    // Prefers the record that came with this feed over the provider's, so new elements land on the
    // newest data. Looking up a kind also creates its entry in work, even if no record is found.
    auto recordFor = [&](SkyObjectType kind, std::int32_t id) {
        auto& map = work[kind];
        auto it = map.find(id);
        return it != map.end() ? it->second : fromProvider(kind, id);
    };
    if (update && update->Tle) {
        // Creates the satellite entry even if no Tle fits a known record, so the event for
        // satellites goes out in any case.
        work[SkyObjectType::Satellite];
        for (const auto& [id, tle] : *update->Tle)
            if (auto satellite = std::dynamic_pointer_cast<Data::Satellite>(recordFor(SkyObjectType::Satellite, id))) {
                // An id known neither to the feed nor to the provider is skipped, since elements
                // alone do not make a record.
                satellite->Tle = tle;
                work[SkyObjectType::Satellite][id] = satellite;
            }
    }
    if (update && update->Ephemeris) {
        for (const auto& [key, elements] : *update->Ephemeris)
            if (auto body = std::dynamic_pointer_cast<Data::EllipticalBody>(recordFor(key.first, key.second))) {
                body->Ephemeris = elements;
                work[key.first][key.second] = body;
            }
    }
    // For example, a new satellite with no Tle in the feed, the provider or the update is erased
    // here and reaches neither the provider nor the live maps. The kind's entry stays, possibly
    // empty.
    for (auto& [kind, records] : work) std::erase_if(records, [](const auto& e) { return LacksElements(*e.second); });
    // Released before merging, so event handlers do not run under this lock. The check is needed
    // because without a provider the lock has no mutex, and unlock would then throw.
    if (lock.owns_lock()) lock.unlock();

    // Removal goes first, so a group merged below cannot pick up a leading satellite that this
    // answer has just removed.
    RemoveObjects(removed);
    for (auto& [kind, records] : work) {
        SkyObjectPtrs merged;
        for (auto& [id, record] : records) {
            // The provider takes the record first, so lookups made during Merge_Impl, such as the
            // one for a leading satellite, already find the new data there.
            if (objectsDataProvider_) objectsDataProvider_->Merge(record);
            if (auto object = Merge_Impl(record, true)) merged.push_back(std::move(object));
        }
        // Sent once per kind after all its records are merged, also with an empty list if none of
        // them gave an object.
        ObjectsUpdatedHandler(kind, merged);
    }
}

} // namespace Morvane::Sky
