#pragma once
#include <functional>

#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"

namespace Morvane::Sky {

// A developer's dump of the info service's answers for sixteen sample objects.
class DebugISkyObjectsInfoProvider {
public:
    // The live object of an address, or none; the object set answers it.
    using LiveObjectLookup = std::function<SkyObject*(const SkyObjectKey&)>;

    // Values are dumped only for objects the lookup knows, and only with a Sun.
    static void PrintDebugLogs(ISkyObjectsInfoProvider* provider, const Astronomy::AstroDate& date,
                               INavigator* navigator, const LiveObjectLookup& liveObjects = {});
    // The keys the info card asks for a figures kind; empty for other kinds.
    static const std::vector<std::string>& FiguresKeys(const std::string& figuresKind);
};

} // namespace Morvane::Sky
