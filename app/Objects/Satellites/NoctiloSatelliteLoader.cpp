/*
 * Loads the main category in two passes and merges the answers into one category object made in
 * the constructor. OnCategoryUpdated follows each merge, and Category hands out that same object
 * for its identifier.
 */
#include "app/Objects/Satellites/NoctiloSatelliteLoader.h"

#include "sky/Objects/Satellites/Request.h"

#include <memory>
#include <utility>

namespace Morvane::Noctilo {

NoctiloSatelliteLoader::NoctiloSatelliteLoader(Service::Core::IBaseServiceStates* states,
                                               Sky::SkyObjectsDataProvider* provider)
    : Sky::SatelliteLoader(states, provider),
      mainCategory_(std::make_shared<Sky::Satellites::Category>(MainCategoryIdentifier)) {}

NoctiloSatelliteLoader::NoctiloSatelliteLoader(std::shared_ptr<Service::Core::IBaseServiceStates> states)
    : NoctiloSatelliteLoader(states.get()) {
    // Moved only after the delegated constructor has taken the raw pointer.
    ownStates_ = std::move(states);
}

NoctiloSatelliteLoader::CategoryPtr NoctiloSatelliteLoader::Category(const std::string& identifier) const {
    return identifier == MainCategoryIdentifier ? mainCategory_ : Sky::SatelliteLoader::Category(identifier);
}

void NoctiloSatelliteLoader::InitialLoad() {
    // Answers hold only a weak token, so one that comes after the token is gone does not touch the
    // loader.
    std::weak_ptr<bool> alive = alive_;
    auto start = [this, alive](bool post) {
        auto request = std::make_shared<Sky::Satellites::Request>(States, ParentObject, Provider());
        request
            ->Categories([this, alive](std::vector<CategoryPtr> categories) {
                if (alive.lock()) OnCategoriesLoaded(std::move(categories));
            })
            .CategorySatellites(MainCategoryIdentifier, [this, alive](CategoryPtr answer, auto) {
                if (alive.lock()) OnMainCategory(answer);
            });
        if (post) request->Post(true);
        else request->Local();
    };
    start(false);
    start(true);
}

void NoctiloSatelliteLoader::OnMainCategory(const CategoryPtr& answer) {
    // An empty answer leaves the satellites already held in place and signals no update.
    if (!answer) return;
    // Merging keeps the object's address, which SatellitesScript compares with MainCategory().
    MergeCategories(*answer, *mainCategory_);
    OnCategoryUpdated(mainCategory_);
}

void NoctiloSatelliteLoader::UpdateLocation(const LocationService::Location* location) {
    LoadVisible(location, VisibleSatellitesMagnitude, VisibleSatellitesLimit, nullptr);
}

} // namespace Morvane::Noctilo
