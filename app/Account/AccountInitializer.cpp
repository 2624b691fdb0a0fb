/*
 * Builds the client identifier "noctilo2-android-free" and, when an object is constructed, passes
 * it to the account manager's Init with the account address and the URL scheme.
 */
#include "app/Account/AccountInitializer.h"

#include "common/Services/Account/AccountManager.h"
#include "common/Services/Core/ServerSettings.h"

namespace Morvane::Noctilo::Initializer {

std::string AccountInitializer::ApplicationIdentifier() {
    const std::string product = "noctilo2", store = "android", edition = "free";
    return product + "-" + store + "-" + edition;
}

AccountInitializer::AccountInitializer() {
    Account::AccountManager::Init(ApplicationIdentifier(), Service::Core::ServerSettings::AccountUrl(), Scheme);
}

} // namespace Morvane::Noctilo::Initializer
