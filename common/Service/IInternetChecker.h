#pragma once

#include "common/Utils/Event.h"

namespace Morvane::Service {

// The connectivity checker as the life-cycle timer uses it: listeners run
// after each successful check. The checker itself comes with the server
// services; until it is registered no network event is raised.
class IInternetChecker {
public:
    virtual ~IInternetChecker() = default;
    // Several parts listen, so this is a list, never a single slot.
    virtual Event<>& InternetAvailableAction() = 0;
};

} // namespace Morvane::Service
