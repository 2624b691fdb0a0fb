/*
 * Builds Phobos and Deimos from fixed elliptical orbits and IAU rotation models, with a Mars model
 * handed to BodyMath as the last argument. The accessors share one static pair, built together on
 * the first call and tied to the shared Mars. The factories build a new moon around whichever Mars
 * model they are given.
 */
#include "astronomy/bodies/MarsMoons.h"

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/Planets/Celestia/Rotation/MarsMoonsRotation.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/PrimaryPlanets.h"

namespace Morvane::Astronomy {

using namespace Planets::Celestia;

struct MarsMoons::Models {
    std::shared_ptr<IBodyMath> phobos, deimos;
};

const MarsMoons::Models& MarsMoons::Instance() {
    static const Models models = [] {
        Models m;
        // Asking for Mars here also makes sure the planet exists before its moons do.
        m.phobos = CreatePhobos(PrimaryPlanets::mars());
        m.deimos = CreateDeimos(PrimaryPlanets::mars());
        return m;
    }();
    return models;
}

const std::shared_ptr<IBodyMath>& MarsMoons::phobos() { return Instance().phobos; }
const std::shared_ptr<IBodyMath>& MarsMoons::deimos() { return Instance().deimos; }

// Models belong to one thread, so code on a pool thread must pass a Mars model of its own, not the
// shared one.
std::shared_ptr<IBodyMath> MarsMoons::CreatePhobos(const std::shared_ptr<IBodyMath>& mars) {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(9235.60428, 0.0151, 1.082, 16.946, 157.116, 271.138, 0.31891023, 2455198),
        std::make_shared<MarsMoonsRotation::IAUPhobosRotationModel>(), BodyMath::EquatorFrame(), mars);
}

std::shared_ptr<IBodyMath> MarsMoons::CreateDeimos(const std::shared_ptr<IBodyMath>& mars) {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(23455.457144, 0.00033, 1.791, 318.37, 358.233, 158.554, 1.2624407, 2455198),
        std::make_shared<MarsMoonsRotation::IAUDeimosRotationModel>(), BodyMath::EquatorFrame(), mars);
}

} // namespace Morvane::Astronomy
