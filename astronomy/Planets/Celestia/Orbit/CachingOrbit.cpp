/*
 * Serves position and velocity from one slot keyed by the exact date. Each value has its own valid
 * flag, and moving to a new date must invalidate the other value, or it would be answered for the
 * wrong date.
 */
#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

Vector3D CachingOrbit::positionAtTime(double jd) {
    if (jd != lastTime) {
        lastTime = jd;
        lastPosition = computePosition(jd);
        positionCacheValid = true;
        velocityCacheValid = false;
    } else if (!positionCacheValid) {
        lastPosition = computePosition(jd);
        positionCacheValid = true;
    }
    return lastPosition;
}

Vector3D CachingOrbit::velocityAtTime(double jd) {
    if (jd != lastTime) {
        // Runs before the slot is updated, because the default computeVelocity itself calls
        // positionAtTime and changes the date and both flags.
        const Vector3D v = computeVelocity(jd);
        lastVelocity = v;
        lastTime = jd;
        positionCacheValid = false;
        velocityCacheValid = true;
    } else if (!velocityCacheValid) {
        lastVelocity = computeVelocity(jd);
        velocityCacheValid = true;
    }
    return lastVelocity;
}

Vector3D CachingOrbit::computeVelocity(double jd) {
    // The first point goes through the cache, the second does not, so the
    // cache keeps the date jd.
    const Vector3D p0 = positionAtTime(jd);
    const Vector3D p1 = computePosition(jd + ORBITAL_VELOCITY_DIFF_DELTA);
    // Scales one minute's motion to a day: 2 km becomes 2880 km per day.
    return (p1 - p0) * 1440.0;
}

} // namespace Morvane::Astronomy::Planets::Celestia
