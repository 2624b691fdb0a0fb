#pragma once
#include <cstdint>
#include <memory>

#include "sky/Objects/Satellites/SatelliteLoader.h"

namespace Morvane::Noctilo {

// The app's satellite service: the base loader with the one category the sky
// always draws ("main-v-5"), loaded at start-up from the cache and then the
// server, and the satellites seen from each new place. Main thread.
class NoctiloSatelliteLoader : public Sky::SatelliteLoader {
public:
    static constexpr const char* MainCategoryIdentifier = "main-v-5";
    static constexpr std::int32_t VisibleSatellitesLimit = 300;
    static constexpr std::int32_t VisibleSatellitesMagnitude = 3;

    explicit NoctiloSatelliteLoader(Service::Core::IBaseServiceStates* states,
                                    Sky::SkyObjectsDataProvider* provider = nullptr);
    // Keeps the states alive for as long as the loader asks the service with them.
    explicit NoctiloSatelliteLoader(std::shared_ptr<Service::Core::IBaseServiceStates> states);

    const CategoryPtr& MainCategory() const { return mainCategory_; }
    // The main category answers with its satellites, as the loader holds them (from the cache when
    // offline), rather than the tree's entry, which only counts them.
    CategoryPtr Category(const std::string& identifier) const override;
    // The category tree and the main category: the cached answer first, then the server's (cached again).
    void InitialLoad() override;
    // Asks the server for the satellites visible from the place; the base loader keeps them per cell.
    void UpdateLocation(const LocationService::Location* location);

private:
    void OnMainCategory(const CategoryPtr& answer);

    CategoryPtr mainCategory_;
    std::shared_ptr<Service::Core::IBaseServiceStates> ownStates_;
};

} // namespace Morvane::Noctilo
