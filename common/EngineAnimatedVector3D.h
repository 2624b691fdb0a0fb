/*
 * Animates a MathLib Vector3D; the base deletes copying and so offers no move either, which means
 * a holder constructs it in place.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedVector3D.h"

namespace Morvane {

class EngineAnimatedVector3D : public EngineAnimatedEntity<MathLib::Vector3D, MathLib::AnimatedVector3D> {
public:
    EngineAnimatedVector3D(const MathLib::Vector3D& initialValue, UpdateCallback animationUpdate,
                           Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
