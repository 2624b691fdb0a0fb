#pragma once
#include <string>

#include "common/Utils/Event.h"

namespace Morvane::Service::Ads {

// Starts one ad network's SDK, once per run. Available once the rules name
// its network. Main thread.
class IAdsInitializer {
public:
    virtual ~IAdsInitializer() = default;

    // (initializer, success, privacy alert shown)
    Event<IAdsInitializer&, bool, bool> InitializationComplete;

    bool IsAvailable() const { return available_; }
    void SetAvailable() { available_ = true; }
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual std::string ClassName() const = 0;

private:
    bool available_ = false;
};

} // namespace Morvane::Service::Ads
