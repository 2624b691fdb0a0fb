#pragma once
#include "sky/Data/SkyObjectType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Astronomy {
class IBodyMath;
}

namespace Morvane::Sky::Data {
class Asteroid;
class Comet;
class Dwarf;
class Planet;
class SkyObject;
} // namespace Morvane::Sky::Data

namespace Morvane::Sky {

struct Ephemeris;
class AsteroidSolarObject;
class CometSolarObject;
class DwarfSolarObject;
class IMissionsProvider;
class MissionSolarObject;
class PlanetSolarObject;
class SkyObjectsDataProvider;
class SolarObject;
class SunSolarObject;

// Turns catalogue records into live solar objects: the Sun, planets and moons
// on the astronomy core's shared models, small bodies on models built from
// their elements, missions from a missions provider. The sky's builders run
// on the main thread; Detached builds independent copies with fresh models
// for worker threads. Records come from the data provider set here (else the
// service registry's, on the main thread).
class SolarConstructor {
public:
    // The provider every builder reads; none falls back to the registry's.
    static void SetDataProvider(SkyObjectsDataProvider* provider);
    static SkyObjectsDataProvider* DataProvider();

    // The shared Sun every small body built without a Sun model orbits;
    // built once from the catalogue's Sun record. None without that record.
    static std::shared_ptr<SunSolarObject> Sun();

    // The 36 bodies of the body table, the Sun first, in id order.
    static std::vector<std::shared_ptr<PlanetSolarObject>> CreateSolar();
    static std::shared_ptr<PlanetSolarObject> CreatePlanetObject(const Data::Planet& record,
                                                                 std::shared_ptr<SolarObject> parentObject,
                                                                 std::shared_ptr<Astronomy::IBodyMath> bodyMath,
                                                                 bool isMoon);

    // Asteroids, then dwarf planets, then comets.
    static std::vector<std::shared_ptr<SolarObject>> CreateEllipticals();
    static std::vector<std::shared_ptr<SolarObject>> CreateEllipticals(SkyObjectType type);
    static std::shared_ptr<SolarObject> CreateElliptical(const Data::SkyObject* record);
    static std::shared_ptr<AsteroidSolarObject> CreateAsteroid(const Data::Asteroid* record,
                                                               std::shared_ptr<Astronomy::IBodyMath> sunBodyMath = {});
    static std::shared_ptr<DwarfSolarObject> CreateDwarf(const Data::Dwarf* record,
                                                         std::shared_ptr<Astronomy::IBodyMath> sunBodyMath = {});
    static std::shared_ptr<CometSolarObject> CreateComet(const Data::Comet* record,
                                                         std::shared_ptr<Astronomy::IBodyMath> sunBodyMath = {},
                                                         SolarObject* earth = nullptr);

    static std::shared_ptr<Astronomy::IBodyMath> AsteroidBodyMath(const Ephemeris& elements,
                                                                  std::shared_ptr<Astronomy::IBodyMath> sunBodyMath);
    static std::shared_ptr<Astronomy::IBodyMath> DwarfBodyMath(const Ephemeris& elements,
                                                               std::shared_ptr<Astronomy::IBodyMath> sunBodyMath);
    static std::shared_ptr<Astronomy::IBodyMath> CometBodyMath(const Ephemeris& elements,
                                                               std::shared_ptr<Astronomy::IBodyMath> sunBodyMath);

    // Orbiters, then landers, then craft held above a point, in the provider's order.
    static std::vector<std::shared_ptr<MissionSolarObject>> CreateMissions(const std::shared_ptr<SolarObject>& parent,
                                                                           IMissionsProvider* provider);

    // A new Sun around the model; none for no model. Without a model: the shared Sun.
    static std::shared_ptr<SunSolarObject> CreateBaseSun(std::shared_ptr<Astronomy::IBodyMath> sunBodyMath);
    static std::shared_ptr<SunSolarObject> CreateBaseSun();

    // Independent copies for background work: every call builds fresh models
    // and a whole parent chain of its own, sharing nothing with the sky. Any thread.
    class Detached {
    public:
        static std::optional<std::vector<std::shared_ptr<PlanetSolarObject>>> CreatePlanetObjects();
        static std::shared_ptr<PlanetSolarObject> CreatePlanetObject(std::int32_t id);
        static std::shared_ptr<AsteroidSolarObject> CreateAsteroid(std::int32_t id);
        static std::shared_ptr<DwarfSolarObject> CreateDwarf(std::int32_t id);
        static std::shared_ptr<CometSolarObject> CreateComet(std::int32_t id, SolarObject* earth = nullptr);

    private:
        struct Built {
            std::shared_ptr<PlanetSolarObject> object;
            std::shared_ptr<Astronomy::IBodyMath> model;
        };
        using PlanetLookup = std::function<std::shared_ptr<Data::Planet>(std::int32_t)>;
        static Built CreatePlanetObjectInternal(std::int32_t id, const PlanetLookup& getPlanet);
    };

    // The shared model of a body id (the sky's), or a fresh one from its
    // factory given the parent's model; none for an id outside the table.
    static std::shared_ptr<Astronomy::IBodyMath> SharedModel(std::int32_t id);
    static std::shared_ptr<Astronomy::IBodyMath> CreateModel(std::int32_t id,
                                                             const std::shared_ptr<Astronomy::IBodyMath>& parent);
};

} // namespace Morvane::Sky
