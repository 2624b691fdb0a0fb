/*
 * Maps the services' questions onto the shared address table. Nothing is cached here, so a later
 * ServerAddresses::Load shows in the next call.
 */
#include "common/Services/Core/ServerSettings.h"

#include "common/Services/Core/ServerAddresses.h"

namespace Morvane::Service::Core {

std::string ServerSettings::GraphQLUrl(RequestType type) {
    switch (type) {
    case RequestType::Ads: return ServerAddresses::Get(Server::Ads);
    case RequestType::Weather: return ServerAddresses::Get(Server::Weather);
    case RequestType::Notification: return ServerAddresses::Get(Server::Notification);
    case RequestType::Main: break;
    }
    // Main and a value outside the enum share this answer, so an unexpected type goes to the main
    // server.
    return ServerAddresses::Get(Server::Main);
}

std::string ServerSettings::StorageUrl() { return ServerAddresses::Get(Server::Storage); }

std::string ServerSettings::PingAddress() { return ServerAddresses::Get(Server::Ping); }

std::string ServerSettings::AccountUrl() { return ServerAddresses::Get(Server::Account); }

std::string ServerSettings::StaticFilesUrl() { return ServerAddresses::Get(Server::StaticFiles); }

} // namespace Morvane::Service::Core
