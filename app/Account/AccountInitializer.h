#pragma once
#include <string>

namespace Morvane::Noctilo::Initializer {

// The start-up service that makes the app's one account manager, with this
// edition's OAuth client, the account server of the build's settings and the
// app's own URL scheme.
class AccountInitializer {
public:
    AccountInitializer();

    // The OAuth client identifier: product, store and edition joined by hyphens.
    static std::string ApplicationIdentifier();
    static constexpr const char* Scheme = "noctilo2free";
};

} // namespace Morvane::Noctilo::Initializer
