#pragma once
#include <memory>
#include <string>

#include "common/Services/AdCore/IAd.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::AdCore {

// One place of the app that the ad server fills: its identifier (a panel tag)
// and at most one ad.
class AdUnit {
public:
    AdUnit(std::string id, std::shared_ptr<IAd> ad) : id_(std::move(id)), ad_(std::move(ad)) {}
    // Throws AdFormatException ("Id is null", "Unsupported type of ad") or the ad's own error.
    explicit AdUnit(const Json& node);

    const std::string& Id() const { return id_; }
    const std::shared_ptr<IAd>& Ad() const { return ad_; }
    // The ad of an "ad" node; none for a missing or null one.
    static std::shared_ptr<IAd> ParseAd(const Json* node);
    std::string ToString() const;

private:
    std::string id_;
    std::shared_ptr<IAd> ad_;
};

} // namespace Morvane::Service::AdCore
