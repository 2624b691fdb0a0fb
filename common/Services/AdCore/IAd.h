#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Services/AdCore/AdAction.h"
#include "common/Services/AdCore/AdType.h"

namespace Morvane::Service::AdCore {

class IInterfaceProvider;

// A house ad as the centre and the presenter see it. Read-only once parsed,
// apart from what Prepare loads. Main thread.
class IAd {
public:
    virtual ~IAd() = default;
    virtual AdType Type() const = 0;
    virtual const std::string& Id() const = 0;
    virtual const std::string& CampaignId() const = 0;
    virtual const std::string& AdId() const = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Text() const = 0;
    virtual const std::vector<AdAction>& Actions() const = 0;
    // The instant the ad stops being valid, in milliseconds since 1970 (UTC).
    virtual int64_t ExpiresAt() const = 0;
    virtual int TriggerCountDelay() const = 0;
    virtual int SessionStartDelay() const = 0;         // seconds after the app started
    virtual int InitialSessionsCountDelay() const = 0; // launches since install
    virtual bool IsExpired() const = 0;
    virtual bool IsReady() const = 0;
    virtual void Prepare(IInterfaceProvider* provider) = 0;
    virtual std::string ToString() const = 0;
};

} // namespace Morvane::Service::AdCore
