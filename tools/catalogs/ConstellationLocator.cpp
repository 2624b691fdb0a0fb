/*
 * Finds the constellation at a point by counting the boundary edges north of it. The constructor
 * turns the paths into edges and files each under the right ascension bins it may touch, so Find
 * tests one bin instead of every edge. Each crossed edge counts for both constellations it
 * separates, and the parity of the counts decides.
 */
#include "tools/catalogs/ConstellationLocator.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Noctilo::Catalogs {
namespace {

// Right ascension relative to an edge's start, wrapped into -12..12 hours.
double Wrap(double d) {
    // Adding 36 keeps the fmod argument positive for differences down to -36. A step from 0.5 to
    // 23.5 hours is 23, and 59 mod 24 - 12 gives -1, the short way round.
    d = std::fmod(d + 36.0, 24.0) - 12.0;
    return d;
}

} // namespace

ConstellationLocator::ConstellationLocator(const std::vector<BoundaryPath>& paths) : bins_(kBins) {
    std::map<std::string, int> index;
    auto id = [&](const std::string& n) {
        const auto [it, added] = index.emplace(n, static_cast<int>(names_.size()));
        if (added) names_.push_back(n);
        return it->second;
    };
    for (const BoundaryPath& p : paths) {
        if (p.names.size() != 2) continue;
        const int a = id(p.names[0]);
        const int b = id(p.names[1]);
        for (std::size_t k = 0; k + 1 < p.points.size(); ++k) {
            Edge e{p.points[k].first, p.points[k].second, p.points[k + 1].first, p.points[k + 1].second, a, b};
            const double span = Wrap(e.ra2 - e.ra1);
            if (std::fabs(span) < 1e-9) continue; // a meridian edge never crosses a meridian ray
            const double lo = span > 0 ? e.ra1 : e.ra1 + span;
            // Bins wrap at 0 hours: an edge from 23.98 to 0.01 starts in bin 359 and is also filed
            // in 0 and 1. The spare bins are harmless, as Find checks the exact span.
            const int first = static_cast<int>(std::floor(lo / 24.0 * kBins));
            const int count = static_cast<int>(std::ceil(std::fabs(span) / 24.0 * kBins)) + 1;
            for (int i = 0; i <= count; ++i)
                bins_[((first + i) % kBins + kBins) % kBins].push_back(static_cast<int>(edges_.size()));
            edges_.push_back(e);
        }
    }
    const auto pole = index.find("UMI");
    if (pole != index.end()) poleIndex_ = pole->second;
}

std::optional<std::string> ConstellationLocator::Find(double ra, double dec) const {
    ra = std::fmod(std::fmod(ra, 24.0) + 24.0, 24.0);
    std::vector<int> crossings(names_.size(), 0);
    const int bin = std::min(kBins - 1, static_cast<int>(ra / 24.0 * kBins));
    for (int k : bins_[bin]) {
        const Edge& e = edges_[k];
        const double span = Wrap(e.ra2 - e.ra1);
        const double r = Wrap(ra - e.ra1);
        // Half-open in the direction of travel, so a shared vertex counts once.
        const bool inside = span > 0 ? (r >= 0 && r < span) : (r <= 0 && r > span);
        if (!inside) continue;
        const double edgeDec = e.dec1 + (e.dec2 - e.dec1) * (r / span);
        // An edge exactly at the point's declination is not crossed, so such a point goes to the
        // northern side.
        if (edgeDec <= dec) continue;
        ++crossings[e.left];
        ++crossings[e.right];
    }
    std::optional<std::string> found;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const bool odd = crossings[i] % 2 == 1;
        const bool in = static_cast<int>(i) == poleIndex_ ? !odd : odd;
        if (!in) continue;
        if (found) return std::nullopt;
        found = names_[i];
    }
    return found;
}

} // namespace Noctilo::Catalogs
