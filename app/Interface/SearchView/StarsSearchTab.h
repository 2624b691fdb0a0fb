#pragma once
#include <string>
#include <vector>

#include "app/Interface/SearchView/NoctiloSearchTab.h"

namespace Morvane::Noctilo {

// Every live star, by title, brightness, distance (unknown last) or radius;
// the sort also picks what each star row's comment tells.
class StarsSearchTab : public NoctiloSearchTab {
public:
    static constexpr const char* SORT_ALPHABETICAL = "SORT_ALPHABETICAL";
    static constexpr const char* SORT_RADIUS = "SORT_RADIUS";
    static constexpr const char* SORT_BRIGHTNESS = "SORT_BRIGHTNESS";
    static constexpr const char* SORT_DISTANCE = "SORT_DISTANCE";

    explicit StarsSearchTab(NoctiloSearchProvider* provider) : NoctiloSearchTab(provider, "STARS", true) {}
    bool LoadImpl() override;
    std::vector<std::string> SortingTypes() const override;
};

} // namespace Morvane::Noctilo
