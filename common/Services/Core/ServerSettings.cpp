#include "common/Services/Core/ServerSettings.h"

namespace Morvane::Service::Core {

std::string ServerSettings::GraphQLUrl(RequestType type) {
    switch (type) {
    case RequestType::Ads: return NOCTILO_ADS_API_URL;
    case RequestType::Weather: return NOCTILO_WEATHER_API_URL;
    case RequestType::Notification: return NOCTILO_NOTIFICATION_API_URL;
    case RequestType::Main: break;
    }
    return NOCTILO_MAIN_API_URL;
}

std::string ServerSettings::StorageUrl() { return NOCTILO_STORAGE_URL; }

std::string ServerSettings::PingAddress() { return NOCTILO_PING_ADDRESS; }

std::string ServerSettings::AccountUrl() { return NOCTILO_ACCOUNT_URL; }

std::string ServerSettings::StaticFilesUrl() { return NOCTILO_STATIC_FILES_URL; }

} // namespace Morvane::Service::Core
