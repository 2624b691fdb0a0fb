/*
 * Sorts GraphQL requests by the server that answers them and gives each kind a printable name.
 */
#pragma once
#include <string>

namespace Morvane::Service::Core {

// Which server answers a request.
enum class RequestType { Main = 0, Ads = 1, Weather = 2, Notification = 3 };

inline std::string RequestTypeName(RequestType t) {
    switch (t) {
    case RequestType::Ads: return "Ads";
    case RequestType::Weather: return "Weather";
    case RequestType::Notification: return "Notification";
    case RequestType::Main: break;
    }
    // Reached for Main and also for a value outside the enum, so a name is returned either way.
    return "Main";
}

} // namespace Morvane::Service::Core
