/*
 * Animates an engine Vector3; a new change starts from the current value, so redirecting it midway
 * continues from the point reached so far.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedVector3.h"

namespace Morvane {

class EngineAnimatedVector3 : public EngineAnimatedEntity<Engine::Vector3, MathLib::AnimatedVector3> {
public:
    EngineAnimatedVector3(const Engine::Vector3& initialValue, UpdateCallback animationUpdate,
                          Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
