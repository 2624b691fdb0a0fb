/*
 * Animates a MathLib Vector4D; the update callback may be empty, in which case the value still
 * advances and can be read through Value.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedVector4D.h"

namespace Morvane {

class EngineAnimatedVector4D : public EngineAnimatedEntity<MathLib::Vector4D, MathLib::AnimatedVector4D> {
public:
    EngineAnimatedVector4D(const MathLib::Vector4D& initialValue, UpdateCallback animationUpdate,
                           Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
