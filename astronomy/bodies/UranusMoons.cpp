/*
 * Builds models of five Uranian moons, each from an orbit, a rotation model and the equator frame,
 * with Uranus as parent. The accessors read one shared set made by Instance, while the Create
 * functions build a separate model on every call.
 */
#include "astronomy/bodies/UranusMoons.h"

#include "astronomy/Planets/Celestia/Orbit/UranMoonsOrbit.h"
#include "astronomy/Planets/Celestia/Rotation/UranusMoonsRotation.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/PrimaryPlanets.h"

namespace Morvane::Astronomy {

using namespace Planets::Celestia;

// Defined here rather than in the header, so a moon can be added to the set without changing the
// layout that users of the header see.
struct UranusMoons::Models {
    std::shared_ptr<IBodyMath> oberon, titania, umbriel, ariel, miranda;
};

// The function-local static is initialised once, even when several threads arrive together; the
// others wait. If a Create call throws, nothing is kept and the next call tries again. Building a
// model must not call these accessors, since re-entering the initialisation is undefined
// behaviour.
const UranusMoons::Models& UranusMoons::Instance() {
    static const Models models = [] {
        Models m;
        m.oberon = CreateOberon(PrimaryPlanets::uranus());
        m.titania = CreateTitania(PrimaryPlanets::uranus());
        m.umbriel = CreateUmbriel(PrimaryPlanets::uranus());
        m.ariel = CreateAriel(PrimaryPlanets::uranus());
        m.miranda = CreateMiranda(PrimaryPlanets::uranus());
        return m;
    }();
    return models;
}

// The accessors return references into the static set, so they stay valid until static destruction
// and copying the pointer is optional.
const std::shared_ptr<IBodyMath>& UranusMoons::oberon() { return Instance().oberon; }
const std::shared_ptr<IBodyMath>& UranusMoons::titania() { return Instance().titania; }
const std::shared_ptr<IBodyMath>& UranusMoons::umbriel() { return Instance().umbriel; }
const std::shared_ptr<IBodyMath>& UranusMoons::ariel() { return Instance().ariel; }
const std::shared_ptr<IBodyMath>& UranusMoons::miranda() { return Instance().miranda; }

// The index passed to the orbit factory counts outward from Uranus, from 0 for Miranda to 4 for
// Oberon. It must match the rotation model beside it, because nothing here checks that the two
// belong to the same moon.
std::shared_ptr<IBodyMath> UranusMoons::CreateOberon(const std::shared_ptr<IBodyMath>& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<Orbit>(UranMoonsOrbit::CreateUranianSatelliteOrbit(4)),
                                      std::make_shared<UranusMoonsRotation::IAUOberonRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

std::shared_ptr<IBodyMath> UranusMoons::CreateTitania(const std::shared_ptr<IBodyMath>& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<Orbit>(UranMoonsOrbit::CreateUranianSatelliteOrbit(3)),
                                      std::make_shared<UranusMoonsRotation::IAUTitaniaRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

std::shared_ptr<IBodyMath> UranusMoons::CreateUmbriel(const std::shared_ptr<IBodyMath>& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<Orbit>(UranMoonsOrbit::CreateUranianSatelliteOrbit(2)),
                                      std::make_shared<UranusMoonsRotation::IAUUmbrielRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

std::shared_ptr<IBodyMath> UranusMoons::CreateAriel(const std::shared_ptr<IBodyMath>& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<Orbit>(UranMoonsOrbit::CreateUranianSatelliteOrbit(1)),
                                      std::make_shared<UranusMoonsRotation::IAUArielRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

std::shared_ptr<IBodyMath> UranusMoons::CreateMiranda(const std::shared_ptr<IBodyMath>& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<Orbit>(UranMoonsOrbit::CreateUranianSatelliteOrbit(0)),
                                      std::make_shared<UranusMoonsRotation::IAUMirandaRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

} // namespace Morvane::Astronomy
