/*
 * Animates a MathLib QuaternionD; a later change takes over from a running one, whose completion
 * then gets false at its next step.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedQuaternionD.h"

namespace Morvane {

class EngineAnimatedQuaternionD : public EngineAnimatedEntity<MathLib::QuaternionD, MathLib::AnimatedQuaternionD> {
public:
    EngineAnimatedQuaternionD(const MathLib::QuaternionD& initialValue, UpdateCallback animationUpdate,
                              Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
