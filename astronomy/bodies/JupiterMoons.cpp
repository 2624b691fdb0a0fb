/*
 * Builds Callisto, Ganymede, Europa and Io as BodyMath models, each pairing an L1.2 orbit with its
 * own IAU rotation model and the same equator and ecliptic frames. The accessors read one static
 * set, and the first call to one of them builds all four moons. The factories return a new model
 * on each call. Since models write their caches on reads, a pool thread must build its own through
 * the factories and leave the static set alone.
 */
#include "astronomy/bodies/JupiterMoons.h"

#include "astronomy/Planets/Celestia/Orbit/StelL12Orbit.h"
#include "astronomy/Planets/Celestia/Rotation/JupiterMoonsRotation.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/PrimaryPlanets.h"

namespace Morvane::Astronomy {

using namespace Planets::Celestia;

struct JupiterMoons::Models {
    std::shared_ptr<IBodyMath> callisto, ganymede, europa, io;
};

const JupiterMoons::Models& JupiterMoons::Instance() {
    // The language runs this initializer once, even when first calls race, and later callers get
    // the finished set. The references the accessors return point into it, so they stay valid
    // until static destruction.
    static const Models models = [] {
        // The planets come first, as for every moon class.
        (void)PrimaryPlanets::sun();
        Models m;
        m.callisto = CreateCallisto();
        m.ganymede = CreateGanymede();
        m.europa = CreateEuropa();
        m.io = CreateIo();
        return m;
    }();
    return models;
}

const std::shared_ptr<IBodyMath>& JupiterMoons::callisto() { return Instance().callisto; }
const std::shared_ptr<IBodyMath>& JupiterMoons::ganymede() { return Instance().ganymede; }
const std::shared_ptr<IBodyMath>& JupiterMoons::europa() { return Instance().europa; }
const std::shared_ptr<IBodyMath>& JupiterMoons::io() { return Instance().io; }

// Bypasses Instance, so it neither fills nor touches the static set; the caller holds the only
// reference to the new model.
std::shared_ptr<IBodyMath> JupiterMoons::CreateCallisto() {
    return std::make_shared<BodyMath>(std::make_shared<StelL12Orbit>(StelL12Orbit::L12_CALLISTO),
                                      std::make_shared<JupiterMoonsRotation::IAUCallistoRotationModel>(),
                                      BodyMath::EquatorFrame(), BodyMath::EclipticFrame());
}

std::shared_ptr<IBodyMath> JupiterMoons::CreateGanymede() {
    return std::make_shared<BodyMath>(std::make_shared<StelL12Orbit>(StelL12Orbit::L12_GANYMEDE),
                                      std::make_shared<JupiterMoonsRotation::IAUGanymedeRotationModel>(),
                                      BodyMath::EquatorFrame(), BodyMath::EclipticFrame());
}

std::shared_ptr<IBodyMath> JupiterMoons::CreateEuropa() {
    return std::make_shared<BodyMath>(std::make_shared<StelL12Orbit>(StelL12Orbit::L12_EUROPA),
                                      std::make_shared<JupiterMoonsRotation::IAUEuropaRotationModel>(),
                                      BodyMath::EquatorFrame(), BodyMath::EclipticFrame());
}

std::shared_ptr<IBodyMath> JupiterMoons::CreateIo() {
    return std::make_shared<BodyMath>(std::make_shared<StelL12Orbit>(StelL12Orbit::L12_IO),
                                      std::make_shared<JupiterMoonsRotation::IAUIoRotationModel>(),
                                      BodyMath::EquatorFrame(), BodyMath::EclipticFrame());
}

} // namespace Morvane::Astronomy
