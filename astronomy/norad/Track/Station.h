/*
 * Adds to an observer site a list of masks that hide parts of its sky. Masks are shared and const,
 * so several stations can hold the same one, and none can alter it through this class.
 */
#pragma once
#include <memory>
#include <vector>

#include "astronomy/norad/Site.h"
#include "astronomy/norad/Track/IMask.h"

namespace Morvane::Astronomy::Norad {

// An observer site with horizon masks, tried in the order added.
class Station : public Site {
public:
    Station(double degLat, double degLon, double kmAlt, const GravityModel& ellipsoid = GravityModel::Wgs84(),
            std::vector<std::shared_ptr<const IMask>> masks = {}, std::string name = {})
        : Site(degLat, degLon, kmAlt, ellipsoid, std::move(name)), mMasks(std::move(masks)) {}

    // Returns the live list, not a copy; AddMask may reallocate it and so must not run while a
    // caller iterates.
    const std::vector<std::shared_ptr<const IMask>>& HorizonMasks() const { return mMasks; }
    void AddMask(std::shared_ptr<const IMask> mask) { mMasks.push_back(std::move(mask)); }

private:
    std::vector<std::shared_ptr<const IMask>> mMasks;
};

} // namespace Morvane::Astronomy::Norad
