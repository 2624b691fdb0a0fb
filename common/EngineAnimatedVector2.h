/*
 * Animates an engine Vector2; Target already returns the destination while Value is still on its
 * way there and the update callback follows it.
 */
#pragma once
#include "common/EngineAnimatedEntity.h"
#include "math/AnimatedVector2.h"

namespace Morvane {

class EngineAnimatedVector2 : public EngineAnimatedEntity<Engine::Vector2, MathLib::AnimatedVector2> {
public:
    EngineAnimatedVector2(const Engine::Vector2& initialValue, UpdateCallback animationUpdate,
                          Engine::Ref<Engine::Component> owner)
        : EngineAnimatedEntity(initialValue, std::move(animationUpdate), std::move(owner)) {}
};

} // namespace Morvane
