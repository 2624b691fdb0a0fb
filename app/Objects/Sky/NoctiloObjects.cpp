/*
 * Fills the app's object set from the catalogue and the missions provider, and decides through
 * IsAllowedToAdd which constellations may join later. CatalogueConstellations builds them anew
 * from the provider's records for each fill, and the caller picks the regular, Ondrik or Pelmo
 * ones. The regular fill replaces the constellation map, while a themed fill adds to it, announces
 * the additions and then sets the flag that IsAllowedToAdd reads. Missions are found by walking
 * SimpleObjects::SolarObjects, so a body absent from that list brings none.
 */
#include "app/Objects/Sky/NoctiloObjects.h"
#include "app/Objects/MissionsProvider.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/SolarObject.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Services/Core/ServerSettings.h"
#include "platform/Time/Clock.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"

#include <algorithm>
#include <chrono>

namespace Morvane::Noctilo {

namespace {

constexpr double kUnixEpochJd = 2440587.5, kMsPerDay = 86400000.0;

} // namespace

NoctiloObjects::SatellitesLoaderFactory NoctiloObjects::satellitesLoaderFactory;

NoctiloObjects::NoctiloObjects() {
    if (satellitesLoaderFactory) SetSatellitesLoader(satellitesLoaderFactory());
}

NoctiloObjects::~NoctiloObjects() = default;

void NoctiloObjects::Initialize() {
    // Read before the base call, so the request below depends on the state at entry: a call on a
    // set already initialized sends none.
    const bool first = !IsInitialized();
    BaseObjects::Initialize();
    // Every start asks the server for the catalogue's changes; they land in the working copy.
    // Without a server nothing is asked, so nothing fails.
    if (first && !Service::Core::ServerSettings::GraphQLUrl(Service::Core::RequestType::Main).empty()) RequestUpdate();
}

bool NoctiloObjects::IsSeasonDate(unsigned month, unsigned day) { return month == 12 && day >= 16 && day <= 26; }

void NoctiloObjects::LocalMonthDay(unsigned& month, unsigned& day) {
    const int64_t utcMs = Engine::Clock::UtcNowMs();
    // Milliseconds become days counted from the Julian date of the Unix epoch: 43200000 ms is half
    // a day and gives 2440588.0.
    const double jd = static_cast<double>(utcMs) / kMsPerDay + kUnixEpochJd;
    const auto offset = Astronomy::AstronomyTimeZoneInfo::Local().GetUtcOffsetAtInstant(jd);
    // The offset belongs to this very instant, so daylight saving is counted. Flooring the shifted
    // time to days gives the local date: 23:30 UTC on 15 December at one hour ahead is 00:30 on
    // the 16th, in season.
    const std::chrono::sys_time<std::chrono::milliseconds> local{std::chrono::milliseconds(utcMs) + offset};
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local)};
    month = static_cast<unsigned>(date.month());
    day = static_cast<unsigned>(date.day());
}

void NoctiloObjects::FillMissions() {
    Sky::IMissionsProvider* provider = missionsProvider ? missionsProvider : MissionsProvider::Registered();
    if (!provider) return;
    // Missions are stored by id, so one that turns up again under a later planet replaces the
    // earlier entry.
    IdMap& missions = MapOf(Sky::SkyObjectType::Mission);
    for (const auto& planet : SimpleObjects::SolarObjects()) {
        if (!planet || !planet->HasMissions || provider->MissionsTag(planet->type(), planet->id()).empty()) continue;
        for (auto& mission : Sky::SolarConstructor::CreateMissions(planet, provider))
            if (mission) missions[mission->id()] = mission;
    }
}

void NoctiloObjects::FillUFOs() {
    unsigned month = 0, day = 0;
    LocalMonthDay(month, day);
    // Out of season neither santa_ nor the map is touched, so Santa() stays null until a fill
    // falls in season. In season both hold the same object.
    if (!IsSeasonDate(month, day)) return;
    santa_ = std::make_shared<Sky::Santa>();
    MapOf(Sky::SkyObjectType::UFO)[santa_->id()] = santa_;
}

// The list is empty without a data provider, and records for which Create gives null are dropped,
// so callers may dereference every entry.
std::vector<std::shared_ptr<Sky::Constellation>> NoctiloObjects::CatalogueConstellations() const {
    std::vector<std::shared_ptr<Sky::Constellation>> all;
    if (auto* provider = DataProvider())
        for (const auto& record : provider->Get<Sky::Data::Constellation>(Sky::SkyObjectType::Constellation))
            if (auto c = Sky::Constellation::Create(record)) all.push_back(std::move(c));
    return all;
}

void NoctiloObjects::FillConstellations() {
    IdMap map;
    for (auto& c : CatalogueConstellations())
        if (c->IsRegular()) map.emplace(c->id(), std::move(c));
    ReplaceMap(Sky::SkyObjectType::Constellation, std::move(map));
}

void NoctiloObjects::AddConstellations(const std::vector<std::shared_ptr<Sky::Constellation>>& added) {
    Sky::SkyObjectPtrs announced;
    IdMap& map = MapOf(Sky::SkyObjectType::Constellation);
    for (const auto& c : added) {
        map[c->id()] = c;
        announced.push_back(c);
    }
    // Called once after the whole batch is stored, so a listener that looks up any announced
    // constellation finds it in the map.
    ObjectsUpdatedHandler(Sky::SkyObjectType::Constellation, announced);
}

void NoctiloObjects::FillOndrikConstellations() {
    auto all = CatalogueConstellations();
    std::erase_if(all, [](const auto& c) { return !c->IsOndrik(); });
    AddConstellations(all);
    // Set even when the catalogue held no Ondrik constellation, so ones that arrive later are
    // admitted.
    areOndrikConstellationsFilled_ = true;
}

void NoctiloObjects::FillPelmoConstellations() {
    const auto all = CatalogueConstellations();
    const auto it = std::find_if(all.begin(), all.end(), [](const auto& c) { return c->IsPelmo(); });
    // Without a match the flag stays false and later Pelmo changes are still refused, unlike the
    // Ondrik fill. Only the first match is added.
    if (it == all.end()) return;
    AddConstellations({*it});
    arePelmoConstellationsFilled_ = true;
}

std::shared_ptr<Sky::Constellation> NoctiloObjects::Pelmo() const {
    for (const auto& object : SkyObjects(Sky::SkyObjectType::Constellation))
        if (object->name == "Plm") return std::dynamic_pointer_cast<Sky::Constellation>(object);
    return nullptr;
}

bool NoctiloObjects::IsAllowedToAdd(const Sky::SkyObject& object) {
    const auto* c = dynamic_cast<const Sky::Constellation*>(&object);
    // Objects that are not constellations, and regular constellations, follow the base rule; a
    // constellation that is neither regular nor of a filled themed set is refused.
    if (!c || c->IsRegular()) return BaseObjects::IsAllowedToAdd(object);
    return (c->IsOndrik() && areOndrikConstellationsFilled_) || (c->IsPelmo() && arePelmoConstellationsFilled_);
}

} // namespace Morvane::Noctilo
