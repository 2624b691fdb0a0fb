/*
 * Animates an engine quaternion; a null owner makes the base constructor throw
 * std::invalid_argument before the update callback is stored or called.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedQuaternion.h"

namespace Morvane {

class EngineAnimatedQuaternion : public EngineAnimatedEntity<Engine::Quaternion, MathLib::AnimatedQuaternion> {
public:
    EngineAnimatedQuaternion(const Engine::Quaternion& initialValue, UpdateCallback animationUpdate,
                             Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
