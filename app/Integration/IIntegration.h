#pragma once
#include <string>

#include "app/Integration/IntegrationType.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Integration {

// One partner feature that the server switches on for all, for an area or for
// nobody, and that the user may switch off. Main thread.
class IIntegration {
public:
    virtual ~IIntegration() = default;
    virtual bool IsActive() = 0;
    virtual bool IsActivatedByServer() = 0;
    virtual bool IsActivatedByUser() = 0;
    virtual void IsActivatedByUser(bool value) = 0;
    // Raised with the type and the combined activity whenever a flag changes.
    virtual Event<IntegrationType, bool>& ActiveChanged() = 0;
    virtual const std::string& CountryCode() const = 0;
    virtual void CountryCode(const std::string& code) = 0;
    virtual IntegrationType Type() const = 0;
    virtual void CheckActivity() = 0;
};

} // namespace Morvane::Noctilo::Integration
