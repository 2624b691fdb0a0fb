#pragma once
#include "platform/Scene/Component.h"

namespace Morvane::Initializer {

// Starts the social-network SDK and reports each activation of the app to it:
// when it wakes and on every return to the foreground.
class SocialSdkInitializer : public Engine::Component {
public:
    void Awake() override { Activate(); }
    void OnApplicationPause(bool paused) override {
        if (!paused) Activate();
    }

private:
    static void Activate();
};

} // namespace Morvane::Initializer
