/*
 * Answers questions about sky objects from a cache of info objects, with one map per object type.
 * A query goes through With, which takes the lock, has Lookup find or build the info object and
 * runs a small function on it. When the data provider reports changed records, a queued task
 * erases their entries, and the next query builds them anew; until it runs, queries still get the
 * old answers. Maps and mutex sit in a shared core, so a task left over after the service ends
 * finds nothing to do.
 */
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"

#include "common/Utils/Dispatcher.h"
#include "sky/Objects/Info/InfoConstellation.h"
#include "sky/Objects/Info/InfoDeepSpaceObject.h"
#include "sky/Objects/Info/InfoMeteor.h"
#include "sky/Objects/Info/InfoPlanet.h"
#include "sky/Objects/Info/InfoSatellite.h"
#include "sky/Objects/Info/InfoSatelliteGroup.h"
#include "sky/Objects/Info/InfoSmallSolarObject.h"
#include "sky/Objects/Info/InfoStar.h"

namespace Morvane::Sky {

SkyObjectsInfoProvider::SkyObjectsInfoProvider(SkyObjectsDataProvider& dataProvider)
    : dataProvider_(dataProvider), core_(std::make_shared<Core>()) {
    listener_ = dataProvider_.AddObjectsUpdated(
        [this](SkyObjectsDataProvider&, const SkyObjectsDataProvider::RecordPtrs& records) {
            SkyObjectsDataProvider_ObjectsUpdated(records);
        });
}

// The callback holds a raw this, so it has to be removed before the members go. Tasks already
// queued hold only a weak pointer to the core.
SkyObjectsInfoProvider::~SkyObjectsInfoProvider() { dataProvider_.RemoveObjectsUpdated(listener_); }

void SkyObjectsInfoProvider::SkyObjectsDataProvider_ObjectsUpdated(const SkyObjectsDataProvider::RecordPtrs& records) {
    // Runs inside the data provider's lock: only hand the list over.
    std::weak_ptr<Core> weak = core_;
    // Taking syncRoot directly here would reverse the lock order of Lookup, which reads from the
    // data provider while holding it, and could deadlock. The list is captured by value because
    // the task may outlive this call.
    Dispatcher::Add([weak, records] {
        // The strong pointer keeps map and mutex alive for the rest of the task. It is declared
        // before the lock, so the mutex is released before the core can be destroyed.
        auto core = weak.lock();
        if (!core) return;
        std::lock_guard lock(core->syncRoot);
        InfoMap* map = nullptr;
        std::optional<SkyObjectType> mapType;
        for (const auto& record : records) {
            if (!record) continue;
            // An empty mapType differs from any type, so the first record picks a map. After that
            // the map is fetched again only when the type changes: two stars and then a planet
            // cost two fetches.
            if (mapType != record->Type()) {
                mapType = record->Type();
                map = &core->GetMap(*mapType);
            }
            map->erase(record->Id);
        }
    });
}

std::shared_ptr<IInfoObject> SkyObjectsInfoProvider::Lookup(const Key& key) {
    auto& map = core_->GetMap(key.first);
    if (auto it = map.find(key.second); it != map.end()) return it->second;
    auto created = CreateInfoObject(key);
    // A missing record is not cached, so the next query asks the data provider again and finds the
    // record once it is there.
    if (created) map.emplace(key.second, created);
    return created;
}

// Runs with syncRoot held, so neither an override nor a constructor called here may go through
// With or IsCached. Null means that the record is missing or the kind has no case.
std::shared_ptr<IInfoObject> SkyObjectsInfoProvider::CreateInfoObject(const Key& key) {
    auto* provider = &dataProvider_;
    switch (key.first) {
    case SkyObjectType::Star:
        // InfoStar keeps this raw pointer and reads constellation records through it, so the data
        // provider must outlive any use of the cached object.
        if (auto r = dataProvider_.Get<Data::Star>(key)) return std::make_shared<InfoStar>(*r, provider);
        break;
    case SkyObjectType::Planet:
        if (auto r = dataProvider_.Get<Data::Planet>(key)) return std::make_shared<InfoPlanet>(*r);
        break;
    case SkyObjectType::Constellation:
        if (auto r = dataProvider_.Get<Data::Constellation>(key)) return std::make_shared<InfoConstellation>(*r);
        break;
    case SkyObjectType::DeepSpace:
        if (auto r = dataProvider_.Get<Data::DeepSpace>(key))
            return std::make_shared<InfoDeepSpaceObject>(*r, provider);
        break;
    case SkyObjectType::MeteorShower:
        if (auto r = dataProvider_.Get<Data::MeteorShower>(key)) return std::make_shared<InfoMeteor>(*r, provider);
        break;
    case SkyObjectType::Satellite:
        if (auto r = dataProvider_.Get<Data::Satellite>(key)) return std::make_shared<InfoSatellite>(*r);
        break;
    case SkyObjectType::Asteroid:
        if (auto r = dataProvider_.Get<Data::Asteroid>(key)) return std::make_shared<InfoAsteroid>(*r);
        break;
    case SkyObjectType::Dwarf:
        if (auto r = dataProvider_.Get<Data::Dwarf>(key)) return std::make_shared<InfoDwarf>(*r);
        break;
    case SkyObjectType::Comet:
        if (auto r = dataProvider_.Get<Data::Comet>(key)) return std::make_shared<InfoComet>(*r);
        break;
    case SkyObjectType::SatelliteGroup:
        if (auto r = dataProvider_.Get<Data::SatelliteGroup>(key)) return std::make_shared<InfoSatelliteGroup>(*r);
        break;
    default: break;
    }
    return nullptr;
}

// The type of none fixes the return type. The mutex is not recursive, so f must not query the
// service. f runs under the lock because info objects may fill their caches on first use, and the
// result is built before the lock is released.
template <class R, class F>
R SkyObjectsInfoProvider::With(const Key& key, R none, F&& f) {
    std::lock_guard lock(core_->syncRoot);
    auto info = Lookup(key);
    if (!info) return none;
    return f(*info);
}

// Never builds an info object, but GetMap may insert an empty map for a new type, so this call
// also writes and needs the lock.
bool SkyObjectsInfoProvider::IsCached(const Key& key) {
    std::lock_guard lock(core_->syncRoot);
    auto& map = core_->GetMap(key.first);
    return map.count(key.second) != 0;
}

InfoList SkyObjectsInfoProvider::GetTags(const Key& key) {
    return With(key, InfoList(), [](IInfoObject& i) { return i.Tags(); });
}
InfoText SkyObjectsInfoProvider::GetMainTag(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return InfoText(i.MainTag()); });
}
InfoText SkyObjectsInfoProvider::GetGalleryTag(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return InfoText(i.galleryTag()); });
}
InfoText SkyObjectsInfoProvider::GetAnalyticsTag(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return InfoText(i.AnalyticsTag()); });
}
InfoText SkyObjectsInfoProvider::GetName(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return i.name(); });
}
InfoText SkyObjectsInfoProvider::GetTitle(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return i.Title(); });
}
InfoText SkyObjectsInfoProvider::GetShortTitle(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return i.ShortTitle(); });
}
InfoText SkyObjectsInfoProvider::GetComment(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return i.Comment(); });
}
InfoText SkyObjectsInfoProvider::GetEnglishTitle(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return i.EnglishTitle(); });
}
InfoList SkyObjectsInfoProvider::GetAlternativeNames(const Key& key) {
    return With(key, InfoList(), [](IInfoObject& i) { return i.AlternativeNames(); });
}
InfoList SkyObjectsInfoProvider::GetSpecialNames(const Key& key) {
    return With(key, InfoList(), [](IInfoObject& i) { return i.SpecialNames(); });
}
InfoList SkyObjectsInfoProvider::GetLocalizedTypes(const Key& key) {
    return With(key, InfoList(), [](IInfoObject& i) { return i.LocalizedTypes(); });
}
InfoList SkyObjectsInfoProvider::GetEnglishTypes(const Key& key) {
    return With(key, InfoList(), [](IInfoObject& i) { return i.EnglishTypes(); });
}
InfoText SkyObjectsInfoProvider::GetFiguresKind(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return i.GetFiguresKind(); });
}
InfoText SkyObjectsInfoProvider::GetInfographicsKind(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) { return i.GetInfographicsKind(); });
}
ISkyObjectsInfoProvider::TextArray SkyObjectsInfoProvider::GetFactsIdentifiers(const Key& key) {
    return With(key, TextArray(), [](IInfoObject& i) { return i.GetFactsIdentifiers(); });
}
bool SkyObjectsInfoProvider::GetAtlasAvailability(const Key& key) {
    return With(key, false, [](IInfoObject& i) { return i.AtlasAvailability(); });
}
InfoText SkyObjectsInfoProvider::GetValueForKey(const Key& key, const std::string& valueKey,
                                                const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                                                SkyObject* sun, INavigator* navigator) {
    // Capturing by reference is enough, as With runs the function before it returns. The whole
    // computation holds the lock, so a slow value delays other queries.
    return With(key, InfoText(),
                [&](IInfoObject& i) { return i.GetValueForKey(valueKey, date, thisSkyObject, sun, navigator); });
}

namespace {

// Runs f on a star's or deep-sky object's info object; none for other kinds.
template <class R, class F>
R OnCatalogued(IInfoObject& info, R none, F&& f) {
    if (auto* star = dynamic_cast<InfoStar*>(&info)) return f(*star);
    if (auto* dso = dynamic_cast<InfoDeepSpaceObject*>(&info)) return f(*dso);
    return none;
}

} // namespace

InfoText SkyObjectsInfoProvider::GetCatalogName(const Key& key) {
    return With(key, InfoText(),
                [](IInfoObject& i) { return OnCatalogued(i, InfoText(), [](auto& o) { return o.CatalogName(); }); });
}
ISkyObjectsInfoProvider::TextArray SkyObjectsInfoProvider::GetCatalogNames(const Key& key) {
    // InfoStar returns a reference to its cached list; the inner lambda returns by value, so the
    // copy is made while the lock is held.
    return With(key, TextArray(),
                [](IInfoObject& i) { return OnCatalogued(i, TextArray(), [](auto& o) { return o.CatalogNames(); }); });
}
InfoText SkyObjectsInfoProvider::GetOtherCatalog(const Key& key) {
    return With(key, InfoText(),
                [](IInfoObject& i) { return OnCatalogued(i, InfoText(), [](auto& o) { return o.OtherCatalog(); }); });
}

// Needs neither a record nor the lock: the star names are a static list built once. Null marks a
// type without such a list.
const std::vector<std::string>* SkyObjectsInfoProvider::GetCatalogShortNames(SkyObjectType type) {
    if (type == SkyObjectType::Star) return &InfoStar::CatalogShortNames();
    if (type == SkyObjectType::DeepSpace) return &InfoDeepSpaceObject::CatalogShortNames();
    return nullptr;
}

std::optional<DeepSpaceObject::GlobalType> SkyObjectsInfoProvider::GetGlobalDeepSpaceObjectType(std::int32_t id) {
    using Result = std::optional<DeepSpaceObject::GlobalType>;
    return With({SkyObjectType::DeepSpace, id}, Result(), [](IInfoObject& i) {
        // None covers both a missing record and an info object of another class, which a
        // subclass's CreateInfoObject could return for this type.
        auto* dso = dynamic_cast<InfoDeepSpaceObject*>(&i);
        return dso ? Result(dso->GlobalObjectType()) : Result();
    });
}

// False also covers an unknown object and one outside the solar family, so it does not prove that
// the object exists.
bool SkyObjectsInfoProvider::GetIsMoon(const Key& key) {
    return With(key, false, [](IInfoObject& i) {
        auto* solar = dynamic_cast<InfoSolarObject*>(&i);
        return solar && solar->IsMoon;
    });
}

InfoText SkyObjectsInfoProvider::GetFullName(const Key& key) {
    return With(key, InfoText(), [](IInfoObject& i) {
        // Other kinds give none here even when they have a title.
        auto* satellite = dynamic_cast<InfoSatellite*>(&i);
        return satellite ? satellite->FullName() : InfoText();
    });
}

} // namespace Morvane::Sky
