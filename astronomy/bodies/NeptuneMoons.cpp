/*
 * Builds the models of four Neptunian moons from constant elements and keeps them in one
 * function-local static. The public accessors go through Instance(), so the first call to any of
 * them builds the whole set, and the planets before it. Each factory pairs an elliptical orbit
 * with a uniform rotation and hands over the Neptune model it is given.
 */
#include "astronomy/bodies/NeptuneMoons.h"

#include "astronomy/AstroConstants.h"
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

struct NeptuneMoons::Models {
    std::shared_ptr<IBodyMath> triton, larissa, proteus, nereid;
};

const NeptuneMoons::Models& NeptuneMoons::Instance() {
    // The language runs this initialiser once, even with several threads calling. The factories
    // must not call the accessors above, because re-entering the initialisation of a static is
    // undefined behaviour.
    static const Models models = [] {
        Models m;
        // Asking for Neptune completes the planets' own static first, so at exit that one is
        // destroyed after this one.
        m.triton = CreateTriton(PrimaryPlanets::neptune());
        m.larissa = CreateLarissa(PrimaryPlanets::neptune());
        m.proteus = CreateProteus(PrimaryPlanets::neptune());
        m.nereid = CreateNereid(PrimaryPlanets::neptune());
        return m;
    }();
    return models;
}

const std::shared_ptr<IBodyMath>& NeptuneMoons::triton() { return Instance().triton; }
const std::shared_ptr<IBodyMath>& NeptuneMoons::larissa() { return Instance().larissa; }
const std::shared_ptr<IBodyMath>& NeptuneMoons::proteus() { return Instance().proteus; }
const std::shared_ptr<IBodyMath>& NeptuneMoons::nereid() { return Instance().nereid; }

// The value 5.8768541 goes to both the orbit and the rotation model; change the two together, or
// the spin drifts out of step with the orbit.
std::shared_ptr<IBodyMath> NeptuneMoons::CreateTriton(const std::shared_ptr<IBodyMath>& neptune) {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(354757.17961, 2.285e-5, 156.82624, 147.899288, 293.0924, 315.726316,
                                          5.8768541, 2447763.5),
        std::make_shared<UniformRotationModel>(5.8768541, F(77.41f), 2447763.5, F(110.44f), F(206.17f)),
        BodyMath::EquatorFrame(), neptune);
}

// The value 0.554654 is likewise shared by orbit and rotation.
std::shared_ptr<IBodyMath> NeptuneMoons::CreateLarissa(const std::shared_ptr<IBodyMath>& neptune) {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(73445.0328, 0.0014, 0.744, 324.857, 215.004, 157.543, 0.554654,
                                          AstroConstants::J2000),
        std::make_shared<UniformRotationModel>(0.554654, F(179.41f), 2450085.5, F(46.59f), F(29.36f)),
        BodyMath::EquatorFrame(), neptune);
}

// Orbit and rotation share both 1.122315 and the date 2450085.5.
std::shared_ptr<IBodyMath> NeptuneMoons::CreateProteus(const std::shared_ptr<IBodyMath>& neptune) {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(117529.38241175, 0.0005, 1.09, 330.943, 267.246, 213.916, 1.122315,
                                          2450085.5),
        std::make_shared<UniformRotationModel>(1.122315, F(93.38f), 2450085.5, F(47.09f), F(29.27f)),
        BodyMath::EquatorFrame(), neptune);
}

// Here the rotation model takes 0.48 and the orbit 360.13619, so unlike the other three moons the
// spin is not tied to the orbit.
std::shared_ptr<IBodyMath> NeptuneMoons::CreateNereid(const std::shared_ptr<IBodyMath>& neptune) {
    return std::make_shared<BodyMath>(
        std::make_shared<EllipticalOrbit>(1371733.392, 0.7512, 28.385, 190.678, 17.69, 36.056, 360.13619, 2447763.5),
        std::make_shared<UniformRotationModel>(0.48, F(0.0f), 2447763.5, F(0.0f), F(0.0f)), BodyMath::EquatorFrame(),
        neptune);
}

} // namespace Morvane::Astronomy
