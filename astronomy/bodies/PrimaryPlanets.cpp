/*
 * Assembles the models of the Sun, the planets and the Moon, pairing an orbit theory with a
 * rotation model and the frame that its angles refer to. The accessors read one function-local
 * static that Instance() fills on the first call, so asking for one body builds them all. The Sun
 * is made first and passed to the planet factories, while the Moon is built from fixed frames. The
 * factories are usable on their own and do not touch the shared set.
 */
#include "astronomy/bodies/PrimaryPlanets.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/SunOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87Orbits.h"
#include "astronomy/Planets/Celestia/Rotation/IAULunarRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/IAUPrecessingRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/SEarthRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/SimpleRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"
#include "astronomy/bodies/BodyMath.h"

namespace Morvane::Astronomy {

using namespace Planets::Celestia;

namespace {

// The angles of the uniform and simple models are single-precision constants.
constexpr double F(float v) { return static_cast<double>(v); }

// Gives the series orbit shared ownership, as the body models take it. The name is a plain string,
// so the compiler cannot catch a misspelt one.
std::shared_ptr<Orbit> Vsop(const char* name) { return std::shared_ptr<Orbit>(VSOP87Orbits::CreateVSOP87Orbit(name)); }

} // namespace

// Defined here only, so adding a body to the set leaves the header's private part unchanged.
struct PrimaryPlanets::Models {
    std::shared_ptr<IBodyMath> sun, earth, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune, pluto;
};

const PrimaryPlanets::Models& PrimaryPlanets::Instance() {
    // Initialised once even under concurrent first calls. The factories take the Sun as a
    // parameter instead of calling sun(), which would re-enter this initialisation and be
    // undefined behaviour.
    static const Models models = [] {
        Models m;
        // Has to come first: m.sun is a null pointer until this line, and the planets below would
        // be built with it. The order of the remaining lines does not matter to the factories.
        m.sun = CreateSun();
        m.earth = CreateEarth(m.sun);
        m.moon = CreateMoon();
        m.saturn = CreateSaturn(m.sun);
        m.uranus = CreateUranus(m.sun);
        m.mars = CreateMars(m.sun);
        m.mercury = CreateMercury(m.sun);
        m.venus = CreateVenus(m.sun);
        m.jupiter = CreateJupiter(m.sun);
        m.neptune = CreateNeptune(m.sun);
        m.pluto = CreatePluto(m.sun);
        return m;
    }();
    return models;
}

const std::shared_ptr<IBodyMath>& PrimaryPlanets::sun() { return Instance().sun; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::earth() { return Instance().earth; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::moon() { return Instance().moon; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::mercury() { return Instance().mercury; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::venus() { return Instance().venus; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::mars() { return Instance().mars; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::jupiter() { return Instance().jupiter; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::saturn() { return Instance().saturn; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::uranus() { return Instance().uranus; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::neptune() { return Instance().neptune; }
const std::shared_ptr<IBodyMath>& PrimaryPlanets::pluto() { return Instance().pluto; }

// Both frames are the fixed ecliptic one, as the Sun has no parent model here.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreateSun() {
    return std::make_shared<BodyMath>(std::make_shared<SunOrbit>(),
                                      std::make_shared<SimpleRotationModel>(F(0.0f), F(90.0f), F(25.05f), true),
                                      BodyMath::EclipticFrame(), BodyMath::EclipticFrame());
}

// The ecliptic frame belongs to the rotation model; the orbit hangs on the Sun passed in.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreateEarth(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(Vsop("vsop87-earth"), std::make_shared<SEarthRotationModel>(),
                                      BodyMath::EclipticFrame(), sun);
}

// The ELP theory describes the Moon about the Earth. No Earth or Sun model is passed in, so this
// one keeps no link to either.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreateMoon() {
    return std::make_shared<BodyMath>(std::make_shared<LunarElp82Orbit>(), std::make_shared<IAULunarRotationModel>(),
                                      BodyMath::EquatorFrame(), BodyMath::EclipticFrame());
}

// IAU pole angles are given against the Earth's equator, hence EquatorFrame here and for Venus,
// Mars and the Moon. Using EclipticFrame with them would tilt the axis wrongly.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreateMercury(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(
        Vsop("vsop87-mercury"),
        std::make_shared<IAUPrecessingRotationModel>(281.01, -0.033, 61.45, -0.005, 329.548, 6.1385025),
        BodyMath::EquatorFrame(), sun);
}

// The negative last argument, where Mercury and Mars have positive ones, gives Venus its backward
// spin.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreateVenus(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(
        Vsop("vsop87-venus"), std::make_shared<IAUPrecessingRotationModel>(272.76, 0.0, 67.16, 0.0, 160.2, -1.4813688),
        BodyMath::EquatorFrame(), sun);
}

std::shared_ptr<IBodyMath> PrimaryPlanets::CreateMars(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(
        Vsop("vsop87-mars"),
        std::make_shared<IAUPrecessingRotationModel>(317.68143, -0.1061, 52.8865, -0.0609, 176.63, 350.89198226),
        BodyMath::EquatorFrame(), sun);
}

// From here outwards the rotation angles refer to the ecliptic, so the frame changes along with
// the model class. F keeps the single-precision value: writing 305.38 as a double would move that
// angle by up to about 0.000015.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreateJupiter(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(Vsop("vsop87-jupiter"),
                                      std::make_shared<JupiterRotationModel>(
                                          0.4135380208333333, F(305.38f), AstroConstants::J2000, F(2.22f), F(337.8f)),
                                      BodyMath::EclipticFrame(), sun);
}

// Takes its arguments in the same order as the Jupiter model, but through the plain uniform one.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreateSaturn(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(Vsop("vsop87-saturn"),
                                      std::make_shared<UniformRotationModel>(0.44400925916666667, F(358.93f),
                                                                             AstroConstants::J2000, F(28.052f),
                                                                             F(169.528f)),
                                      BodyMath::EclipticFrame(), sun);
}

std::shared_ptr<IBodyMath> PrimaryPlanets::CreateUranus(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(Vsop("vsop87-uranus"),
                                      std::make_shared<UniformRotationModel>(0.7183333333333333, F(331.13f),
                                                                             AstroConstants::J2000, F(97.722f),
                                                                             F(167.647f)),
                                      BodyMath::EclipticFrame(), sun);
}

// Last of the planets with a VSOP87 series; that theory ends at Neptune.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreateNeptune(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(
        Vsop("vsop87-neptune"),
        std::make_shared<UniformRotationModel>(0.67125, F(228.66f), AstroConstants::J2000, F(28.03f), F(49.24f)),
        BodyMath::EclipticFrame(), sun);
}

// VSOP87 does not cover Pluto, so a single fixed ellipse stands in. Such an ellipse ignores
// perturbations and fits best near its reference date. This is the path about the Sun; the motion
// of Pluto about its barycentre with Charon is modelled in PlutoSystem.
std::shared_ptr<IBodyMath> PrimaryPlanets::CreatePluto(const std::shared_ptr<IBodyMath>& sun) {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(4428386066.315085, 0.2501753599414292, 17.16199718711267, 110.287812906307,
                                          113.3691987692342, 37.59868860482319, 90602.24500390254, 2457218),
        std::make_shared<SimpleRotationModel>(F(300.0f), F(42.95f), 6.387206077575684, false),
        BodyMath::EclipticFrame(), sun);
}

} // namespace Morvane::Astronomy
