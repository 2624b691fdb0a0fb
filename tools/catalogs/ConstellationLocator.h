#pragma once
#include "tools/catalogs/BoundaryReader.h"

#include <optional>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// Which constellation holds a point: counts, per constellation, the boundary
// edges a meridian ray from the point to the north pole crosses. An odd count
// means inside, except for the constellation around the pole (UMI), where the
// ray ends inside it and an even count means inside.
class ConstellationLocator {
public:
    explicit ConstellationLocator(const std::vector<BoundaryPath>& paths);
    // Upper-case abbreviation, or none when no constellation (or more than one) claims the point.
    std::optional<std::string> Find(double raHours, double decDegrees) const;

private:
    struct Edge {
        double ra1, dec1, ra2, dec2;
        int left, right; // indices into names_
    };
    static constexpr int kBins = 360;
    std::vector<std::string> names_;
    std::vector<Edge> edges_;
    std::vector<std::vector<int>> bins_;
    int poleIndex_ = -1;
};

} // namespace Noctilo::Catalogs
