/*
 * Animates a float on the owner component; a zero duration or a disabled owner applies the value
 * without waiting for frames.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedFloat.h"

namespace Morvane {

class EngineAnimatedFloat : public EngineAnimatedEntity<float, MathLib::AnimatedFloat> {
public:
    EngineAnimatedFloat(const float& initialValue, UpdateCallback animationUpdate, Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
