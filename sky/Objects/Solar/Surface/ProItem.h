#pragma once
#include <cstdint>

#include "platform/Scene/Component.h"

namespace Morvane::Sky {

class ProEmmiter;

// One prominence of an emitter: its place in the manager's list and the
// start delay and duration its mesh was written with.
class ProItem : public Engine::Component {
public:
    ProEmmiter* em = nullptr;
    std::int32_t index = 0;
    float currentLifeTime = 0;
    float lifeTime = 0;
    float currentDelayTime = 0; // seconds
    float duration = 0;         // seconds

    static void RegisterComponentType();
};

} // namespace Morvane::Sky
