/*
 * Turns catalogue records into bodies on orbits. A table pairs planet-kind ids with a shared model
 * and a factory for new ones, while small bodies and missions get Kepler, comet or stationary
 * models. CreateSolar and Sun work on the shared models; Detached builds a fresh chain of models
 * and objects for a body. Records come through DataProvider, which prefers the installed provider
 * to the service registry. A parent has to exist before its children, since it goes into their
 * orbits. Missing records, elements or models lead to null, an empty list or a skipped body.
 */
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/Planets/Celestia/Orbit/CometOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/JupiterMoons.h"
#include "astronomy/bodies/MarsMoons.h"
#include "astronomy/bodies/NeptuneMoons.h"
#include "astronomy/bodies/PlutoSystem.h"
#include "astronomy/bodies/PrimaryPlanets.h"
#include "astronomy/bodies/SaturnMoons.h"
#include "astronomy/bodies/StationaryBodyMath.h"
#include "astronomy/bodies/UranusMoons.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Time/MainThread.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/Objects/DwarfSolarObject.h"
#include "sky/Objects/Solar/Objects/SunSolarObject.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using Astronomy::IBodyMath;
using Model = std::shared_ptr<IBodyMath>;
namespace Celestia = Astronomy::Planets::Celestia;

namespace {

constexpr std::int32_t kSunId = 0, kEarthId = 3, kPlutoId = 91;
// Every mission gets this radius, whatever the craft.
constexpr double kMissionRadiusKm = 10;
constexpr double kLandedAltitude = 1.02; // parent radii: just above the surface

// A plain pointer that is not owned here, so the provider has to outlive its use. It is atomic
// because bodies may be built off the main thread.
std::atomic<SkyObjectsDataProvider*> installedProvider{nullptr};

// Both logs the failures of the builders go to.
void LogBoth(const std::string& message) {
    Metrics::CrashReportHelper::Log(message);
    Engine::Debug::LogError(message);
}

// Whatever circles something other than the Sun is a moon, except body 91: (31, 3) gives true, (3,
// 0) false, and 91 false under any parent.
bool IsMoonOf(std::int32_t id, std::int32_t parentId) { return parentId != kSunId && id != kPlutoId; }

// A model of a body id: the shared instance or a new one from the factory.
struct ModelEntry {
    // Plain function pointers, so filling the table creates no model; one is asked for when an
    // entry is called.
    Model (*shared)();
    Model (*create)(const Model& parent);
};

// The getters return a reference while the table needs functions returning a Model by value. This
// wraps a getter known at compile time in such a function, and the caller gets its own share of
// the instance.
template <const Model& (*Get)()>
Model Shared() {
    return Get();
}

// clang-format off
const std::map<std::int32_t, ModelEntry>& ModelTable() {
    using namespace Astronomy;
    // Built once on first use and never changed afterwards, so lookups from several threads need
    // no lock. A moon's id starts with its planet's digit: 52 belongs to 5, 84 to 8. Factories
    // that leave the parent unnamed ignore it, which holds for the Sun, the Moon, the Galilean
    // moons and the Pluto system.
    static const std::map<std::int32_t, ModelEntry> table = {
        {0, {Shared<&PrimaryPlanets::sun>, [](const Model&) { return PrimaryPlanets::CreateSun(); }}},
        {1, {Shared<&PrimaryPlanets::mercury>, [](const Model& p) { return PrimaryPlanets::CreateMercury(p); }}},
        {2, {Shared<&PrimaryPlanets::venus>, [](const Model& p) { return PrimaryPlanets::CreateVenus(p); }}},
        {3, {Shared<&PrimaryPlanets::earth>, [](const Model& p) { return PrimaryPlanets::CreateEarth(p); }}},
        {31, {Shared<&PrimaryPlanets::moon>, [](const Model&) { return PrimaryPlanets::CreateMoon(); }}},
        {4, {Shared<&PrimaryPlanets::mars>, [](const Model& p) { return PrimaryPlanets::CreateMars(p); }}},
        {41, {Shared<&MarsMoons::phobos>, [](const Model& p) { return MarsMoons::CreatePhobos(p); }}},
        {42, {Shared<&MarsMoons::deimos>, [](const Model& p) { return MarsMoons::CreateDeimos(p); }}},
        {5, {Shared<&PrimaryPlanets::jupiter>, [](const Model& p) { return PrimaryPlanets::CreateJupiter(p); }}},
        // The Galilean models carry their parent's frame themselves.
        {51, {Shared<&JupiterMoons::callisto>, [](const Model&) { return JupiterMoons::CreateCallisto(); }}},
        {52, {Shared<&JupiterMoons::ganymede>, [](const Model&) { return JupiterMoons::CreateGanymede(); }}},
        {53, {Shared<&JupiterMoons::europa>, [](const Model&) { return JupiterMoons::CreateEuropa(); }}},
        {54, {Shared<&JupiterMoons::io>, [](const Model&) { return JupiterMoons::CreateIo(); }}},
        {6, {Shared<&PrimaryPlanets::saturn>, [](const Model& p) { return PrimaryPlanets::CreateSaturn(p); }}},
        {61, {Shared<&SaturnMoons::hyperion>, [](const Model& p) { return SaturnMoons::CreateHyperion(p); }}},
        {62, {Shared<&SaturnMoons::iapetus>, [](const Model& p) { return SaturnMoons::CreateIapetus(p); }}},
        {63, {Shared<&SaturnMoons::titan>, [](const Model& p) { return SaturnMoons::CreateTitan(p); }}},
        {64, {Shared<&SaturnMoons::rhea>, [](const Model& p) { return SaturnMoons::CreateRhea(p); }}},
        {65, {Shared<&SaturnMoons::dione>, [](const Model& p) { return SaturnMoons::CreateDione(p); }}},
        {66, {Shared<&SaturnMoons::tethys>, [](const Model& p) { return SaturnMoons::CreateTethys(p); }}},
        {67, {Shared<&SaturnMoons::enceladus>, [](const Model& p) { return SaturnMoons::CreateEnceladus(p); }}},
        {68, {Shared<&SaturnMoons::mimas>, [](const Model& p) { return SaturnMoons::CreateMimas(p); }}},
        {7, {Shared<&PrimaryPlanets::uranus>, [](const Model& p) { return PrimaryPlanets::CreateUranus(p); }}},
        {71, {Shared<&UranusMoons::oberon>, [](const Model& p) { return UranusMoons::CreateOberon(p); }}},
        {72, {Shared<&UranusMoons::titania>, [](const Model& p) { return UranusMoons::CreateTitania(p); }}},
        {73, {Shared<&UranusMoons::umbriel>, [](const Model& p) { return UranusMoons::CreateUmbriel(p); }}},
        {74, {Shared<&UranusMoons::ariel>, [](const Model& p) { return UranusMoons::CreateAriel(p); }}},
        {75, {Shared<&UranusMoons::miranda>, [](const Model& p) { return UranusMoons::CreateMiranda(p); }}},
        {8, {Shared<&PrimaryPlanets::neptune>, [](const Model& p) { return PrimaryPlanets::CreateNeptune(p); }}},
        {81, {Shared<&NeptuneMoons::triton>, [](const Model& p) { return NeptuneMoons::CreateTriton(p); }}},
        {82, {Shared<&NeptuneMoons::larissa>, [](const Model& p) { return NeptuneMoons::CreateLarissa(p); }}},
        {83, {Shared<&NeptuneMoons::proteus>, [](const Model& p) { return NeptuneMoons::CreateProteus(p); }}},
        {84, {Shared<&NeptuneMoons::nereid>, [](const Model& p) { return NeptuneMoons::CreateNereid(p); }}},
        {9, {Shared<&PrimaryPlanets::pluto>, [](const Model& p) { return PrimaryPlanets::CreatePluto(p); }}},
        {91, {Shared<&PlutoSystem::pluto>, [](const Model&) { return PlutoSystem::CreatePluto(); }}},
        {92, {Shared<&PlutoSystem::charon>, [](const Model&) { return PlutoSystem::CreateCharon(); }}},
    };
    return table;
}
// clang-format on

// A body model of a small body: its orbit about the Sun's mean equator and a slow spin.
Model SmallBodyModel(std::shared_ptr<Celestia::Orbit> orbit, double epoch, Model sunBodyMath) {
    // Small bodies share this rotation and differ in the epoch alone, which is that of their
    // elements.
    auto rotation = std::make_shared<Celestia::UniformRotationModel>(10, 0, epoch, 0, 0);
    return std::make_shared<Astronomy::BodyMath>(std::move(orbit), std::move(rotation),
                                                 Astronomy::BodyMath::EquatorFrame(), std::move(sunBodyMath));
}

Model KeplerModel(const Ephemeris& e, Model sunBodyMath) {
    // The orbit wants the pericentre distance, which is a(1 - e): with A = 2.5 and EC = 0.2 that
    // is 2.0 AU, then turned into kilometres.
    auto orbit = std::make_shared<Celestia::EllipticalOrbit>(e.A * (1 - e.EC) * AstroConstants::KmPerAu, e.EC, e.IN,
                                                             e.OM, e.W, e.MA, e.PR, e.JD);
    return SmallBodyModel(std::move(orbit), e.JD, std::move(sunBodyMath));
}

std::shared_ptr<SolarOrbit> SmallBodyOrbit(const Data::SkyObject& record, Model model,
                                           std::shared_ptr<SolarObject> parent) {
    return std::make_shared<SolarOrbit>(record.Name, std::move(parent), std::move(model), false, 1.0);
}

// Parent and model of a small body: around a new Sun on the given model, or the shared Sun.
struct SunChoice {
    std::shared_ptr<SolarObject> parent;
    Model model;
};
// Parent object and model must describe the same Sun, so they are chosen together. A given model
// gets a Sun object of its own; otherwise both are the shared ones. The parent can still be null
// when no Sun record is found, while the model is set.
SunChoice ChooseSun(Model sunBodyMath) {
    if (sunBodyMath) return {SolarConstructor::CreateBaseSun(sunBodyMath), sunBodyMath};
    return {SolarConstructor::CreateBaseSun(), Astronomy::PrimaryPlanets::sun()};
}

template <class T>
std::shared_ptr<T> Record(SkyObjectType type, std::int32_t id) {
    // Without a provider the answer is null, the same as for an unknown id, so callers handle both
    // with one test.
    auto* provider = SolarConstructor::DataProvider();
    return provider ? provider->Get<T>(SkyObjectKey{type, id}) : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> Records(SkyObjectType type) {
    // No provider reads as an empty catalogue.
    auto* provider = SolarConstructor::DataProvider();
    return provider ? provider->Get<T>(type) : std::vector<std::shared_ptr<T>>{};
}

// Guards sharedSun, which is created on first request and may be asked for from several threads.
std::mutex sunMutex;
std::shared_ptr<SunSolarObject> sharedSun;

} // namespace

// Passing null removes the installed provider and brings back the registry lookup in DataProvider.
void SolarConstructor::SetDataProvider(SkyObjectsDataProvider* provider) { installedProvider.store(provider); }

SkyObjectsDataProvider* SolarConstructor::DataProvider() {
    // The installed provider wins on every thread. Without one, a call off the main thread gets
    // null, so a provider has to be installed before bodies are built on a worker.
    if (auto* provider = installedProvider.load()) return provider;
    // The registry has no lock: only the main thread may ask it.
    if (Engine::MainThread::IsCurrent()) return ServiceInitializer::Instance<SkyObjectsDataProvider>();
    return nullptr;
}

// Repeated calls with one id lead to the same getter, so a change made to the model is seen by its
// other holders. An id outside the table gives null.
Model SolarConstructor::SharedModel(std::int32_t id) {
    const auto& table = ModelTable();
    const auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.shared();
}

// Makes a new model on the given parent model, which may be null for a body without one. The
// caller has to build the parent's model first.
Model SolarConstructor::CreateModel(std::int32_t id, const Model& parent) {
    const auto& table = ModelTable();
    const auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.create(parent);
}

std::shared_ptr<SunSolarObject> SolarConstructor::CreateBaseSun(Model sunBodyMath) {
    // A null model is refused here and does not mean the shared Sun; that is what the overload
    // without arguments is for.
    if (!sunBodyMath) return nullptr;
    const auto record = Record<Data::Planet>(SkyObjectType::Planet, kSunId);
    if (!record) return nullptr;
    return std::make_shared<SunSolarObject>(*record, nullptr, std::move(sunBodyMath), false);
}

std::shared_ptr<SunSolarObject> SolarConstructor::CreateBaseSun() { return Sun(); }

std::shared_ptr<SunSolarObject> SolarConstructor::Sun() {
    // The lock is held through the creation, so two first callers cannot build two Suns. The
    // overload called inside takes no lock itself; calling Sun again from there would block, as
    // the mutex is not recursive. If the record is missing, sharedSun stays null and the next call
    // tries again.
    std::lock_guard lock(sunMutex);
    if (!sharedSun) sharedSun = CreateBaseSun(Astronomy::PrimaryPlanets::sun());
    return sharedSun;
}

std::shared_ptr<PlanetSolarObject> SolarConstructor::CreatePlanetObject(const Data::Planet& record,
                                                                        std::shared_ptr<SolarObject> parentObject,
                                                                        Model bodyMath, bool isMoon) {
    // The Sun has no parent and is not a moon, whatever the caller passed for them.
    if (record.Id == kSunId) return std::make_shared<SunSolarObject>(record, nullptr, std::move(bodyMath), false);
    // The configuration is set on the model itself, before the object takes it. With a shared
    // model it therefore reaches the other holders too.
    if (bodyMath) bodyMath->InitConfig(record.Config);
    return std::make_shared<PlanetSolarObject>(record, std::move(parentObject), std::move(bodyMath), isMoon);
}

std::vector<std::shared_ptr<PlanetSolarObject>> SolarConstructor::CreateSolar() {
    auto records = Records<Data::Planet>(SkyObjectType::Planet);
    // Ascending ids put a planet ahead of its moons, 3 before 31 and 5 before 51, which the parent
    // lookup below relies on. Equal ids keep the provider's order.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    std::vector<std::shared_ptr<PlanetSolarObject>> built;
    built.reserve(records.size());
    for (const auto& record : records) {
        const Model model = SharedModel(record->Id);
        if (!model) {
            // The table has a model for every body the catalogue ships.
            Engine::Debug::LogError("SolarConstructor.CreateSolar: no model for planet " + std::to_string(record->Id));
            continue;
        }
        std::shared_ptr<SolarObject> parent;
        bool isMoon = false;
        // A record naming itself as parent is treated as having none.
        if (record->ParentId && *record->ParentId != record->Id) {
            // Parents are looked up among the bodies already built.
            const auto it =
                std::find_if(built.rbegin(), built.rend(), [&](const auto& o) { return o->id() == *record->ParentId; });
            if (it != built.rend()) parent = *it;
            isMoon = IsMoonOf(record->Id, *record->ParentId);
        }
        built.push_back(CreatePlanetObject(*record, std::move(parent), model, isMoon));
    }
    return built;
}

Model SolarConstructor::AsteroidBodyMath(const Ephemeris& elements, Model sunBodyMath) {
    return KeplerModel(elements, std::move(sunBodyMath));
}

Model SolarConstructor::DwarfBodyMath(const Ephemeris& elements, Model sunBodyMath) {
    return KeplerModel(elements, std::move(sunBodyMath));
}

Model SolarConstructor::CometBodyMath(const Ephemeris& e, Model sunBodyMath) {
    // Comets are described by pericentre distance and time of pericentre, which stay finite for a
    // parabolic orbit. At an eccentricity of 1 the semi-major axis used for the other kinds has no
    // finite value.
    auto orbit = std::make_shared<Celestia::CometOrbit>(e.QR, e.EC, e.IN, e.OM, e.W, e.Tp, e.N);
    return SmallBodyModel(std::move(orbit), e.JD, std::move(sunBodyMath));
}

std::shared_ptr<AsteroidSolarObject> SolarConstructor::CreateAsteroid(const Data::Asteroid* record, Model sunBodyMath) {
    // Without elements there is no orbit to build, so the result is null, as for a null record.
    // The same test opens the dwarf and comet versions.
    if (!record || !record->Ephemeris) return nullptr;
    auto sun = ChooseSun(std::move(sunBodyMath));
    // The model and the parent come from one SunChoice, so the orbit is computed about the very
    // Sun the object is attached to.
    auto orbit = SmallBodyOrbit(*record, AsteroidBodyMath(*record->Ephemeris, sun.model), sun.parent);
    return std::make_shared<AsteroidSolarObject>(*record, std::move(orbit));
}

std::shared_ptr<DwarfSolarObject> SolarConstructor::CreateDwarf(const Data::Dwarf* record, Model sunBodyMath) {
    if (!record || !record->Ephemeris) return nullptr;
    auto sun = ChooseSun(std::move(sunBodyMath));
    auto orbit = SmallBodyOrbit(*record, DwarfBodyMath(*record->Ephemeris, sun.model), sun.parent);
    return std::make_shared<DwarfSolarObject>(*record, std::move(orbit));
}

std::shared_ptr<CometSolarObject> SolarConstructor::CreateComet(const Data::Comet* record, Model sunBodyMath,
                                                                SolarObject* earth) {
    if (!record || !record->Ephemeris) return nullptr;
    auto sun = ChooseSun(std::move(sunBodyMath));
    auto orbit = SmallBodyOrbit(*record, CometBodyMath(*record->Ephemeris, sun.model), sun.parent);
    // The Earth pointer is passed on and not kept, so it needs to live no longer than this call
    // and may be null.
    return std::make_shared<CometSolarObject>(*record, std::move(orbit), earth);
}

std::shared_ptr<SolarObject> SolarConstructor::CreateElliptical(const Data::SkyObject* record) {
    if (!record) return nullptr;
    switch (record->Type()) {
    // If the record's class does not match its type, the cast gives null and the creator returns
    // null in turn.
    case SkyObjectType::Asteroid: return CreateAsteroid(dynamic_cast<const Data::Asteroid*>(record));
    case SkyObjectType::Dwarf: return CreateDwarf(dynamic_cast<const Data::Dwarf*>(record));
    case SkyObjectType::Comet: return CreateComet(dynamic_cast<const Data::Comet*>(record));
    default: return nullptr;
    }
}

std::vector<std::shared_ptr<SolarObject>> SolarConstructor::CreateEllipticals(SkyObjectType type) {
    std::vector<std::shared_ptr<SolarObject>> list;
    // Types without osculating elements give an empty list before the provider is asked.
    if (type != SkyObjectType::Asteroid && type != SkyObjectType::Dwarf && type != SkyObjectType::Comet) return list;
    // Records that do not yield a body, such as those without elements, are left out, so the list
    // can be shorter than the catalogue.
    for (const auto& record : Records<Data::SkyObject>(type))
        if (auto object = CreateElliptical(record.get())) list.push_back(std::move(object));
    return list;
}

std::vector<std::shared_ptr<SolarObject>> SolarConstructor::CreateEllipticals() {
    std::vector<std::shared_ptr<SolarObject>> all;
    // The order of kinds is fixed: asteroids, then dwarf planets, then comets.
    for (auto type : {SkyObjectType::Asteroid, SkyObjectType::Dwarf, SkyObjectType::Comet}) {
        auto kind = CreateEllipticals(type);
        all.insert(all.end(), kind.begin(), kind.end());
    }
    return all;
}

std::vector<std::shared_ptr<MissionSolarObject>>
SolarConstructor::CreateMissions(const std::shared_ptr<SolarObject>& parent, IMissionsProvider* provider) {
    std::vector<std::shared_ptr<MissionSolarObject>> missions;
    if (!provider || !parent) return missions;
    // The parent's model is taken from its segment at Julian date 0. A parent without such a
    // segment leaves parentModel null, and the missions are built on that.
    const auto parentOrbit = parent->OrbitByJd(0);
    const Model parentModel = parentOrbit ? parentOrbit->bodyMath : nullptr;
    const SkyObjectType type = parent->type();
    const std::int32_t id = parent->id();

    for (const auto& m : provider->OrbitMissions(type, id)) {
        // Elements are converted as for small bodies, with the period going from years to days: 2
        // years become 730.5.
        auto orbit = std::make_shared<Celestia::EllipticalOrbit>(
            m.semiMajorAxis * (1 - m.eccentricity) * AstroConstants::KmPerAu, m.eccentricity, m.inclination,
            m.ascendingNode, m.argOfPericenter, m.meanAnomaly, m.period * 365.25, m.epoch);
        // A craft on an orbit has no rotation model, hence the null. Its elements refer to the
        // parent's equator frame.
        auto model = std::make_shared<Astronomy::BodyMath>(std::move(orbit), nullptr,
                                                           Astronomy::BodyMath::EquatorFrame(), parentModel);
        auto segment = std::make_shared<SolarOrbit>(m.name, parent, std::move(model), false, 1.0);
        // Only missions on an orbit have a trajectory to draw; the stationary ones below pass
        // false.
        missions.push_back(std::make_shared<MissionSolarObject>(m.id, m.name, segment, kMissionRadiusKm, true));
    }
    // Shared by landed and passing craft, which differ in height and orbit type. It captures by
    // reference and appends to missions, so it is usable only inside this call.
    auto stationary = [&](const MissionObject& m, double latitude, double longitude, double altitude,
                          SolarOrbit::OrbitType kind) {
        auto model = std::make_shared<Astronomy::StationaryBodyMath>(parentModel, latitude, longitude, altitude);
        auto segment = std::make_shared<SolarOrbit>(m.name, parent, kind, std::move(model), false, 1.0);
        missions.push_back(std::make_shared<MissionSolarObject>(m.id, m.name, segment, kMissionRadiusKm, false));
    };
    for (const auto& m : provider->LandingMissions(type, id))
        stationary(m, m.latitude, m.longitude, parent->Radius * kLandedAltitude, SolarOrbit::OrbitType::Stationary);
    for (const auto& m : provider->PassingMissions(type, id))
        stationary(m, m.latitude, m.longitude, parent->Radius * m.orbit, SolarOrbit::OrbitType::Passing);
    return missions;
}

// --- detached copies

SolarConstructor::Detached::Built
SolarConstructor::Detached::CreatePlanetObjectInternal(std::int32_t id, const PlanetLookup& getPlanet) {
    // Works up the parent chain by recursion and builds on the way back down: for body 31 with
    // parent 3 under the Sun, the order is 0, 3, 31. Nothing is remembered between calls, so each
    // one makes its own chain.
    const auto record = getPlanet(id);
    if (!record) return {};
    Built parent;
    bool isMoon = false;
    // The recursion ends at a record with no parent or with itself as parent.
    if (record->ParentId && *record->ParentId != id) {
        isMoon = IsMoonOf(id, *record->ParentId);
        parent = CreatePlanetObjectInternal(*record->ParentId, getPlanet);
        // A parent that failed is logged and dropped as a whole, so object and model are both null
        // together. The body itself is still built, without a parent and with isMoon as found
        // above.
        if (!parent.object || !parent.model) {
            LogBoth("SolarConstructor.Detached.CreatePlanetObjectInternal.Unexpected null parent");
            parent = {};
        }
    }
    // A new model instead of the shared one is what keeps the copy detached: configuring or using
    // it does not touch the models of the live scene.
    Model model = CreateModel(id, parent.model);
    if (!model) return {};
    auto object = SolarConstructor::CreatePlanetObject(*record, parent.object, model, isMoon);
    // The model is returned beside the object because the caller one level down needs it to create
    // the child's model.
    return {std::move(object), std::move(model)};
}

std::optional<std::vector<std::shared_ptr<PlanetSolarObject>>> SolarConstructor::Detached::CreatePlanetObjects() {
    const auto records = Records<Data::Planet>(SkyObjectType::Planet);
    // An empty catalogue gives no value at all, which tells it apart from a list that is empty
    // because no body could be built.
    if (records.empty()) {
        LogBoth("SolarConstructor.Detached.CreatePlanetObjects.Null or empty planets from DB");
        return std::nullopt;
    }
    std::unordered_map<std::int32_t, std::shared_ptr<Data::Planet>> byId;
    // The map answers the parent lookups without going back to the provider. Of records with the
    // same id the first one is kept.
    for (const auto& r : records) byId.emplace(r->Id, r);
    // Holds the map by reference, so it must not outlive this function.
    const PlanetLookup lookup = [&byId](std::int32_t id) -> std::shared_ptr<Data::Planet> {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    };
    std::vector<std::shared_ptr<PlanetSolarObject>> list;
    // No sorting is needed, as each body builds its own parents. The Moon in this list thus hangs
    // on an Earth of its own and not on the Earth object that is also in the list.
    for (const auto& r : records) {
        auto built = CreatePlanetObjectInternal(r->Id, lookup);
        if (built.object) list.push_back(std::move(built.object));
        else LogBoth("SolarConstructor.Detached.CreatePlanetObjects.Null SolarObject " + std::to_string(r->Id));
    }
    return list;
}

std::shared_ptr<PlanetSolarObject> SolarConstructor::Detached::CreatePlanetObject(std::int32_t id) {
    // Asks the provider for each step of the chain, so a missing parent is logged under its own id
    // before the builder reports it.
    const PlanetLookup lookup = [](std::int32_t wanted) {
        auto record = Record<Data::Planet>(SkyObjectType::Planet, wanted);
        if (!record) {
            LogBoth("SolarConstructor.Detached.CreatePlanetObject.Null planet from DB " + std::to_string(wanted));
        }
        return record;
    };
    auto built = CreatePlanetObjectInternal(id, lookup);
    if (!built.object) {
        LogBoth("SolarConstructor.Detached.CreatePlanetObject.Null SolarObject " + std::to_string(id));
        return nullptr;
    }
    return built.object;
}

std::shared_ptr<AsteroidSolarObject> SolarConstructor::Detached::CreateAsteroid(std::int32_t id) {
    const auto record = Record<Data::Asteroid>(SkyObjectType::Asteroid, id);
    // The new Sun model makes ChooseSun build a separate Sun object, so the asteroid shares
    // neither with the live scene. Passing no model would attach it to the shared Sun.
    return record ? SolarConstructor::CreateAsteroid(record.get(), Astronomy::PrimaryPlanets::CreateSun()) : nullptr;
}

std::shared_ptr<DwarfSolarObject> SolarConstructor::Detached::CreateDwarf(std::int32_t id) {
    const auto record = Record<Data::Dwarf>(SkyObjectType::Dwarf, id);
    // Detached in the same way as an asteroid, through a Sun model of its own.
    return record ? SolarConstructor::CreateDwarf(record.get(), Astronomy::PrimaryPlanets::CreateSun()) : nullptr;
}

std::shared_ptr<CometSolarObject> SolarConstructor::Detached::CreateComet(std::int32_t id, SolarObject* earth) {
    const auto record = Record<Data::Comet>(SkyObjectType::Comet, id);
    if (!record) return nullptr;
    // The comet keeps no Earth; one is built only because the shape asks for it.
    std::shared_ptr<PlanetSolarObject> ownEarth;
    // Kept in a local so that the raw pointer handed on below stays valid until the comet is
    // built. If the Earth cannot be built, null is passed, which the comet accepts.
    if (!earth) ownEarth = CreatePlanetObject(kEarthId);
    return SolarConstructor::CreateComet(record.get(), Astronomy::PrimaryPlanets::CreateSun(),
                                         earth ? earth : ownEarth.get());
}

} // namespace Morvane::Sky
