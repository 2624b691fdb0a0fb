#pragma once
#include <cstdint>
#include <memory>

#include "astronomy/TimeZoneRules.h"

namespace Morvane::Astronomy {

// The platform's own idea of the local zone, used when the IANA database
// cannot name the device's zone: its id, text and offset range.
class PlatformLocalZone : public TimeZoneRules {
public:
    virtual int32_t MinOffsetSeconds() const = 0;
    virtual int32_t MaxOffsetSeconds() const = 0;

    // The C library's local time (TZ and /etc/localtime as it reads them).
    static std::shared_ptr<const PlatformLocalZone> CreateSystem();
};

} // namespace Morvane::Astronomy
