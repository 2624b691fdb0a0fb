#pragma once
#include "app/Interface/SearchView/NoctiloSearchTab.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"

namespace Morvane::Noctilo {

// The satellites: the main ones, newest first, then one section per
// category with a row per subcategory that opens its satellites.
class SatellitesSearchTab : public NoctiloSearchTab {
public:
    static constexpr const char* MainCategoryId = "main-v-5";

    explicit SatellitesSearchTab(NoctiloSearchProvider* provider);
    ~SatellitesSearchTab() override;
    bool LoadImpl() override;

private:
    Sky::ISatellitesLoader* loader_ = nullptr;
    // The tab can be released after the loader (with the search index, on its worker).
    Event<const std::vector<Sky::ISatellitesLoader::CategoryPtr>&>::Subscription categoriesListener_;
    Event<const Sky::ISatellitesLoader::CategoryPtr&>::Subscription categoryListener_;
};

} // namespace Morvane::Noctilo
