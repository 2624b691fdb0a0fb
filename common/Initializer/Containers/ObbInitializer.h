#pragma once
#include "platform/Scene/Component.h"

namespace Morvane::Initializer {

// Expansion files are ready once it wakes (the package holds everything here).
class ObbInitializer : public Engine::Component {
public:
    bool IsReady() const { return isReady_; }
    void Awake() override { isReady_ = true; }

private:
    bool isReady_ = false;
};

} // namespace Morvane::Initializer
