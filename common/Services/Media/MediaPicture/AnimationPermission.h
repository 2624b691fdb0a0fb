#pragma once
#include "platform/Scene/Component.h"

namespace Morvane::Service::Media {

// Lets a screen freeze the picture fades: a derived component answers false.
class AnimationPermission : public Engine::Component {
public:
    virtual bool AnimationAllowed() const { return true; }
};

} // namespace Morvane::Service::Media
