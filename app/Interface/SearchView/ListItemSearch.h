#pragma once
#include <optional>
#include <string>

#include "common/Interface/Controls/ListItem.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Noctilo {

class ListItemSearchInfo;

// A sky search row: title, comment and under them the altitude, rise and
// set line. Lays itself out only when its size or its information changed.
class ListItemSearch : public Interface::ListItem {
public:
    ListItemSearchInfo* _info = nullptr;
    float _minBorder = 4;

    void SetInfoText(const std::string& altitude, std::optional<double> rise, std::optional<double> set,
                     const Astronomy::AstronomyTimeZoneInfo& zone);
    void SetInfoColor(const std::string& tag);
    double RiseJD() const;
    double SetJD() const;
    bool HasInfo() const;

    void OnLayout() override;
    void UpdateBordersX() override;
    void UpdateBordersY() override;
    void PrepareLayout() override {}
};

} // namespace Morvane::Noctilo
