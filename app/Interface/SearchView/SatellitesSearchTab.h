#pragma once
#include "app/Interface/SearchView/NoctiloSearchTab.h"

namespace Morvane::Sky {
class ISatellitesLoader;
}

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
    int categoriesListener_ = 0;
    int categoryListener_ = 0;
};

} // namespace Morvane::Noctilo
