/*
 * Builds models of eight moons of Saturn and hands out one shared set of them. The first call to a
 * moon accessor enters Instance, which runs the eight factories against the planet from
 * PrimaryPlanets::saturn() and keeps the results in a function-local static. Later accessor calls
 * read that static without building anything. A factory called directly makes a separate model
 * with the parent it is given and leaves the shared set alone.
 */
#include "astronomy/bodies/SaturnMoons.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/Planets/Celestia/Orbit/SaturnMoonsOrbit.h"
#include "astronomy/Planets/Celestia/Rotation/PrecessingRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/SaturnMoonsRotation.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/PrimaryPlanets.h"

namespace Morvane::Astronomy {

using namespace Planets::Celestia;

namespace {
// The angles of the uniform models are single-precision constants.
[[maybe_unused]] constexpr double F(float v) { return static_cast<double>(v); }
} // namespace

// The header only declares this type, which is enough for Instance to return a reference to it. A
// field that the lambda in Instance did not fill would stay a null pointer, and its accessor would
// return it as it is.
struct SaturnMoons::Models {
    std::shared_ptr<IBodyMath> hyperion, iapetus, titan, rhea, dione, tethys, enceladus, mimas;
};

const SaturnMoons::Models& SaturnMoons::Instance() {
    // The language runs this initializer once even when several threads arrive together; the
    // others wait for it. If a factory throws, the static stays unbuilt and the next call tries
    // again. Nothing called from the lambda may ask SaturnMoons for a moon, since re-entering the
    // initialization of a static is undefined.
    static const Models models = [] {
        Models m;
        m.hyperion = CreateHyperion(PrimaryPlanets::saturn());
        m.iapetus = CreateIapetus(PrimaryPlanets::saturn());
        m.titan = CreateTitan(PrimaryPlanets::saturn());
        m.rhea = CreateRhea(PrimaryPlanets::saturn());
        m.dione = CreateDione(PrimaryPlanets::saturn());
        m.tethys = CreateTethys(PrimaryPlanets::saturn());
        m.enceladus = CreateEnceladus(PrimaryPlanets::saturn());
        m.mimas = CreateMimas(PrimaryPlanets::saturn());
        return m;
    }();
    return models;
}

// The reference points into the static set, so it stays valid until static objects are destroyed
// at exit. The pointer is const but the model behind it is not: a change made through it is seen
// by every holder of that model.
const std::shared_ptr<IBodyMath>& SaturnMoons::hyperion() { return Instance().hyperion; }
const std::shared_ptr<IBodyMath>& SaturnMoons::iapetus() { return Instance().iapetus; }
const std::shared_ptr<IBodyMath>& SaturnMoons::titan() { return Instance().titan; }
const std::shared_ptr<IBodyMath>& SaturnMoons::rhea() { return Instance().rhea; }
const std::shared_ptr<IBodyMath>& SaturnMoons::dione() { return Instance().dione; }
const std::shared_ptr<IBodyMath>& SaturnMoons::tethys() { return Instance().tethys; }
const std::shared_ptr<IBodyMath>& SaturnMoons::enceladus() { return Instance().enceladus; }
const std::shared_ptr<IBodyMath>& SaturnMoons::mimas() { return Instance().mimas; }

// Hyperion alone gets a precessing rotation and the BodyMath constructor without a frame argument;
// the other seven pass an IAU rotation model and BodyMath::EquatorFrame(). The values given as
// floats, 0, 61 and 145, are exact in single precision, so widening them with F changes nothing.
std::shared_ptr<IBodyMath> SaturnMoons::CreateHyperion(const std::shared_ptr<IBodyMath>& saturn) {
    return std::make_shared<BodyMath>(
        std::make_shared<SaturnMoonsOrbit::HyperionOrbit>(),
        std::make_shared<PrecessingRotationModel>(5.0, F(0.0f), AstroConstants::J2000, F(61.0f), F(145.0f), 7.0128),
        saturn);
}

std::shared_ptr<IBodyMath> SaturnMoons::CreateIapetus(const std::shared_ptr<IBodyMath>& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<SaturnMoonsOrbit::IapetusOrbit>(),
                                      std::make_shared<SaturnMoonsRotation::IAUIapetusRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

std::shared_ptr<IBodyMath> SaturnMoons::CreateTitan(const std::shared_ptr<IBodyMath>& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<SaturnMoonsOrbit::TitanOrbit>(),
                                      std::make_shared<SaturnMoonsRotation::IAUTitanRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

std::shared_ptr<IBodyMath> SaturnMoons::CreateRhea(const std::shared_ptr<IBodyMath>& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<SaturnMoonsOrbit::RheaOrbit>(),
                                      std::make_shared<SaturnMoonsRotation::IAURheaRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

std::shared_ptr<IBodyMath> SaturnMoons::CreateDione(const std::shared_ptr<IBodyMath>& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<SaturnMoonsOrbit::DioneOrbit>(),
                                      std::make_shared<SaturnMoonsRotation::IAUDioneRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

std::shared_ptr<IBodyMath> SaturnMoons::CreateTethys(const std::shared_ptr<IBodyMath>& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<SaturnMoonsOrbit::TethysOrbit>(),
                                      std::make_shared<SaturnMoonsRotation::IAUTethysRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

std::shared_ptr<IBodyMath> SaturnMoons::CreateEnceladus(const std::shared_ptr<IBodyMath>& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<SaturnMoonsOrbit::EnceladusOrbit>(),
                                      std::make_shared<SaturnMoonsRotation::IAUEnceladusRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

std::shared_ptr<IBodyMath> SaturnMoons::CreateMimas(const std::shared_ptr<IBodyMath>& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<SaturnMoonsOrbit::MimasOrbit>(),
                                      std::make_shared<SaturnMoonsRotation::IAUMimasRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

} // namespace Morvane::Astronomy
