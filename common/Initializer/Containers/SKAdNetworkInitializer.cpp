#include "common/Initializer/Containers/SKAdNetworkInitializer.h"

#include "common/Versions.h"

namespace Morvane::Initializer {

SKAdNetworkInitializer::SKAdNetworkInitializer() {
    // No attribution registry on this platform; the test is still made so
    // the launch kind is fixed as early as on the platforms that have one.
    (void)Versions::IsNewVersionLaunch();
}

} // namespace Morvane::Initializer
