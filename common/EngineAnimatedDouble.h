/*
 * Animates a double frame by frame on the owner component; the update callback has already run by
 * the time the constructor returns.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedDouble.h"

namespace Morvane {

class EngineAnimatedDouble : public EngineAnimatedEntity<double, MathLib::AnimatedDouble> {
public:
    EngineAnimatedDouble(const double& initialValue, UpdateCallback animationUpdate,
                         Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
