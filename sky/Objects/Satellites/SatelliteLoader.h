#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Satellites/ISatellitesLoader.h"

namespace Morvane::Service::Core {
class IBaseServiceStates;
}

namespace Morvane::Sky {

class SkyObjectsDataProvider;

// The satellite service of the sky: the category tree, category pages,
// single satellites on demand, the satellites seen from a place (kept per
// resolution-3 H3 cell) and the paged text search. Every satellite that
// arrives is merged into the object set, so each catalogue number exists
// once as a live object. Main thread; answers arrive there.
class SatelliteLoader : public ISatellitesLoader {
public:
    static constexpr int H3Resolution = 3;

    // provider none: the registry's data provider.
    explicit SatelliteLoader(Service::Core::IBaseServiceStates* states, SkyObjectsDataProvider* provider = nullptr);

    const std::vector<CategoryPtr>& Categories() const override { return categories_; }
    CategoryPtr Category(const std::string& identifier) const override;
    std::vector<SatellitePtr> VisibleSatellites(const LocationService::Location* place) const override;
    // Nothing here; the app's loader answers from the cache and asks for its main category.
    void InitialLoad() override {}
    void LoadCategories() override;
    void LoadCategory(const CategoryPtr& category, CategoryCallback callback) override;
    void LoadSatellite(std::int32_t id, SatelliteCallback callback) override;
    void LoadVisible(const LocationService::Location* place, std::int32_t maxMagnitude, std::int32_t maxCount,
                     SatellitesCallback callback) override;
    void Search(const std::string& key, SearchCallback callback) override;
    void CancelSearch() override;
    bool IsSearchEnded() const override { return isSearchEnded_; }

    // The live satellite for a newly loaded one: the existing one refreshed, or the new one stored.
    SatellitePtr MergeSatellite(const SatellitePtr& satellite);
    void MergeCategories(const Satellites::Category& source, Satellites::Category& destination);

    const std::optional<std::string>& CurrentSearchKey() const { return currentSearchKey_; }
    const std::optional<std::string>& CurrentSearchBookmark() const { return currentSearchBookmark_; }
    // The cell text of a place, empty without one.
    static std::string CellOf(const LocationService::Location* place);

    Service::Core::IBaseServiceStates* States;

protected:
    void OnCategoriesLoaded(std::vector<CategoryPtr> categories);
    void OnCategoryUpdated(const CategoryPtr& category);
    void OnVisibleSatellitesUpdated(const std::vector<SatellitePtr>& satellites);
    SkyObjectsDataProvider* Provider() const { return provider_; }
    // Lets answers that outlive the loader find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    void PostSearch(SearchCallback callback);

    SkyObjectsDataProvider* provider_;
    std::vector<CategoryPtr> categories_;
    std::optional<std::string> currentSearchKey_;
    std::optional<std::string> currentSearchBookmark_;
    std::map<std::string, std::vector<std::int32_t>> visibleSatellitesIds_;
    bool isSearchEnded_ = true;
    // Bookmarks of pages that brought nothing new, to stop a server that never moves on.
    std::vector<std::string> seenBookmarks_;
};

} // namespace Morvane::Sky
