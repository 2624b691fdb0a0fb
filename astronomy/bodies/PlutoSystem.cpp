/*
 * Builds Pluto and Charon as two ellipses about a common point and keeps them in one
 * function-local static. Either accessor builds both on first use. Neither factory takes a parent
 * model, so the pair is placed by fixed frames alone.
 */
#include "astronomy/bodies/PlutoSystem.h"

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/PrimaryPlanets.h"

namespace Morvane::Astronomy {

using namespace Planets::Celestia;

namespace {
// The angles of the uniform models are single-precision constants.
[[maybe_unused]] constexpr double F(float v) { return static_cast<double>(v); }
} // namespace

struct PlutoSystem::Models {
    std::shared_ptr<IBodyMath> pluto, charon;
};

const PlutoSystem::Models& PlutoSystem::Instance() {
    static const Models models = [] {
        // The planets come first, as for every moon class.
        (void)PrimaryPlanets::sun();
        // The sun() call above has already built the complete planet set, not just the Sun,
        // because that accessor goes through a shared instance as well.
        Models m;
        m.pluto = CreatePluto();
        m.charon = CreateCharon();
        return m;
    }();
    return models;
}

const std::shared_ptr<IBodyMath>& PlutoSystem::pluto() { return Instance().pluto; }
const std::shared_ptr<IBodyMath>& PlutoSystem::charon() { return Instance().charon; }

std::shared_ptr<IBodyMath> PlutoSystem::CreatePluto() {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(2035.9818396, 0.003484, 96.168, 223.0539, 337.92, -483.0139, 6.387206,
                                          2452600.5),
        std::make_shared<UniformRotationModel>(6.387206, F(320.75f), 2452600.5, F(115.6f), F(228.34f)),
        BodyMath::EclipticFrame(), BodyMath::EquatorFrame());
}

// Shares its shape, plane and 6.387206 with Pluto's ellipse. The fifth arguments, 337.92 and
// 157.92, differ by 180 and the sixth by a full 360, which keeps the two bodies on opposite sides;
// edit both factories together.
std::shared_ptr<IBodyMath> PlutoSystem::CreateCharon() {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(17466.3345384, 0.003484, 96.168, 223.0539, 157.92, -123.0139, 6.387206,
                                          2452600.5),
        std::make_shared<UniformRotationModel>(6.387206, F(140.4f), 2452600.5, F(115.9f), F(227.3f)),
        BodyMath::EclipticFrame(), BodyMath::EquatorFrame());
}

} // namespace Morvane::Astronomy
