/*
 * Animates an engine Vector4; the base keeps the current value in state shared with the running
 * routine, which may therefore outlive this object.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedVector4.h"

namespace Morvane {

class EngineAnimatedVector4 : public EngineAnimatedEntity<Engine::Vector4, MathLib::AnimatedVector4> {
public:
    EngineAnimatedVector4(const Engine::Vector4& initialValue, UpdateCallback animationUpdate,
                          Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
