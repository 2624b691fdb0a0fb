#pragma once
#include <string>

namespace Morvane {

class AppIndexingDomainIdentifier {
public:
    // The product's web domain, a setting of the build; "defaultAppIndexingDomain" without one.
    static std::string AppIndexingDomain();
};

} // namespace Morvane
