#pragma once
#include <string>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::AdCore {

// One button of a house ad: what the server calls it and where it leads.
struct AdAction {
    std::string Id;
    std::string TargetURL; // may be empty: the button only closes the ad
    std::string Title;

    AdAction() = default;
    AdAction(std::string id, std::string targetUrl, std::string title)
        : Id(std::move(id)), TargetURL(std::move(targetUrl)), Title(std::move(title)) {}
    // Throws AdFormatException ("Id is null", "Title is null").
    explicit AdAction(const Json& node);

    std::string ToString() const;
};

} // namespace Morvane::Service::AdCore
