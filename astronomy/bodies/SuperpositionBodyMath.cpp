/*
 * Adds the positions of two models for the same date and combines their periods, sizes and
 * validity windows to match. Both pointers are dereferenced unchecked, so neither may be null.
 */
#include "astronomy/bodies/SuperpositionBodyMath.h"

#include <algorithm>

namespace Morvane::Astronomy {

SuperpositionBodyMath::SuperpositionBodyMath(BodyPtr parentBody_, BodyPtr childBody_)
    : parentBody(std::move(parentBody_)), childBody(std::move(childBody_)) {
    // The sum is valid only where both windows overlap: 10 to 30 and 20 to 50 leave 20 to 30.
    minValidDate = std::max(parentBody->MinValidDate(), childBody->MinValidDate());
    maxValidDate = std::min(parentBody->MaxValidDate(), childBody->MaxValidDate());
    curvature = 10000;
}

Vector3D SuperpositionBodyMath::GetPosition(double jd) {
    return parentBody->GetPosition(jd) + childBody->GetPosition(jd);
}

double SuperpositionBodyMath::OrbitPeriod(double jd) {
    return std::max(parentBody->OrbitPeriod(jd), childBody->OrbitPeriod(jd));
}

double SuperpositionBodyMath::OrbitSize(double jd) { return parentBody->OrbitSize(jd) + childBody->OrbitSize(jd); }

} // namespace Morvane::Astronomy
