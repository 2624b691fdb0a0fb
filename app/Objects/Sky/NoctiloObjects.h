#pragma once
#include "sky/Objects/Base/BaseObjects.h"
#include "sky/Objects/Santa/ISantaObjects.h"

#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Sky {
class Constellation;
class IMissionsProvider;
class ISatellitesLoader;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// The app's object set over the catalogue's. It fills every kind; it starts
// with the regular constellations only and adds each themed set on demand,
// admitting catalogue changes to a themed set only once that set is in; it adds
// the spacecraft of the missions catalogue; and filled between 16 and 26
// December of the device's local date, it holds the seasonal sleigh as UFO 0
// (the check runs once, at the fill). It owns the satellite service the
// factory makes when it is built. Main thread only.
class NoctiloObjects : public Sky::BaseObjects, public Sky::ISantaObjects {
public:
    // Makes the set's satellite service; the app installs its own, none leaves the set without one.
    using SatellitesLoaderFactory = std::function<std::shared_ptr<Sky::ISatellitesLoader>()>;
    static SatellitesLoaderFactory satellitesLoaderFactory;

    NoctiloObjects();
    ~NoctiloObjects() override;

    std::shared_ptr<Sky::Santa> Santa() const override { return santa_; }
    // December 16 to 26 inclusive.
    static bool IsSeasonDate(unsigned month, unsigned day);
    // The device's local month and day now.
    static void LocalMonthDay(unsigned& month, unsigned& day);

    void Initialize() override;
    void FillUFOs() override;
    void FillConstellations() override;
    // Add a themed set to the regular constellations and announce exactly what came in.
    void FillOndrikConstellations();
    void FillPelmoConstellations();
    // The store's constellation named "Plm", or none.
    std::shared_ptr<Sky::Constellation> Pelmo() const;
    // The spacecraft of every planet the missions catalogue lists, by id.
    void FillMissions() override;
    // The registry's provider until set.
    Sky::IMissionsProvider* missionsProvider = nullptr;

protected:
    bool IsAllowToFillObjects(Sky::SkyObjectType) override { return true; }
    bool IsAllowedToAdd(const Sky::SkyObject& object) override;

private:
    std::vector<std::shared_ptr<Sky::Constellation>> CatalogueConstellations() const;
    void AddConstellations(const std::vector<std::shared_ptr<Sky::Constellation>>& added);

    std::shared_ptr<Sky::Santa> santa_;
    bool areOndrikConstellationsFilled_ = false;
    bool arePelmoConstellationsFilled_ = false;
};

} // namespace Morvane::Noctilo
