#pragma once
#include <memory>
#include <string>

#include "common/Services/Account/AccountCenter.h"

namespace Morvane::Account {

// The app's one account object: the sign-in of AccountCenter, logged under
// its own name, with the refresh of an expiring grant. Lives for the run.
// Main thread.
class AccountManager : public AccountCenter {
public:
    // The first call makes the manager; later calls return it and ignore
    // their arguments.
    static AccountManager& Init(const std::string& applicationIdentifier, const std::string& serverURL,
                                const std::string& scheme);
    static AccountManager* Instance();
    static void ResetForTests();

    // Trades the refresh token for a new grant; a refresh answer that cannot
    // be read signs out, a failed request changes nothing.
    void RequestNewToken();

private:
    AccountManager(const std::string& applicationIdentifier, const std::string& serverURL, const std::string& scheme);
    static std::unique_ptr<AccountManager>& Slot();
};

} // namespace Morvane::Account
